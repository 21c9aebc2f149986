#ifndef ORBISK_RTP_SOCKET_DRAIN_H
#define ORBISK_RTP_SOCKET_DRAIN_H

#include <gst/gst.h>

#include <chrono>

namespace Orbisk {

// Waits until the UDP sockets that the bin's RTP readers (udpsrc elements
// whose caps are RTP) receive on hold no datagram, or until the limit has
// passed, and then a little longer for the reader to hand on the last one.
// Returns at once when the bin has no such reader.
void wait_for_rtp_sockets(GstElement* bin, std::chrono::milliseconds limit);

} // namespace Orbisk

#endif
