#ifndef OBK_TEST_RATE_TEXT_H
#define OBK_TEST_RATE_TEXT_H

#include <ostream>

// Number formats of the progress line. Each sets fixed notation and a
// precision on the stream: use them on a line's own buffer.

// "%4.1f f/s"
void write_frame_rate(std::ostream& out, double frames_per_second);
// Binary units above 1024: "1024.000 B", "   1.001 KiB", "MiB", "GiB".
void write_octets(std::ostream& out, double octets);
// write_octets and "/s".
void write_octet_rate(std::ostream& out, double octets_per_second);

#endif
