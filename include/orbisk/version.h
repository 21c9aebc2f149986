#ifndef ORBISK_VERSION_H
#define ORBISK_VERSION_H

namespace Orbisk {

// "81.3.16"
extern const char* const version;

// The commit the library was built from: 40 lower-case hex digits.
extern const char* const build_id;

} // namespace Orbisk

#endif
