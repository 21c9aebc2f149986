#ifndef ORBISK_RTP_RECEIVE_BUFFER_H
#define ORBISK_RTP_RECEIVE_BUFFER_H

#include <gio/gio.h>
#include <gst/gst.h>

namespace Orbisk {

// The UDP socket on which the engine's RTP source receives the RTP packets
// of one stream (its index in the session description), with a reference
// for the caller; null when that stream has no UDP reader (RTP over TCP, or
// not set up). The reader is the one that feeds the RTP manager's pad
// "recv_rtp_sink_<stream>".
GSocket* rtp_socket_of_stream(GstElement* rtspsrc, unsigned stream);

// The size of the socket's receive buffer as the system reports it; -1 when
// it cannot be read.
int receive_buffer_size(GSocket* socket);

// Asks the system for a receive buffer of the size; returns the size that it
// then reports (what it granted), -1 when it cannot be read.
int set_receive_buffer_size(GSocket* socket, int size);

} // namespace Orbisk

#endif
