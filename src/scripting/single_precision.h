#ifndef ORBISK_SCRIPTING_SINGLE_PRECISION_H
#define ORBISK_SCRIPTING_SINGLE_PRECISION_H

namespace Orbisk {
namespace Scripting {

// A script's number in single precision. Converting a double beyond the float
// range is undefined; these say what it gives instead. Infinities and
// not-a-number carry over, and every other number converts as usual.

// The infinity of the number's sign: for a value that is handed on as it
// is.
float to_float(double number);

// The largest float of the number's sign: for a value that is computed with,
// so that a bound stays a finite bound.
float to_float_saturated(double number);

} // namespace Scripting
} // namespace Orbisk

#endif
