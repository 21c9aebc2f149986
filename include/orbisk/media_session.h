#ifndef ORBISK_MEDIA_SESSION_H
#define ORBISK_MEDIA_SESSION_H

namespace Orbisk {

// The handle of one running stream: releasing the last shared pointer to it
// stops the stream.
class Media_Session {
public:
    virtual ~Media_Session() = 0;
};

} // namespace Orbisk

#endif
