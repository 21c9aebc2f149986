#include "rtsp/rtp_receive_buffer.h"

#include "rtsp/gstreamer_runtime.h"

#include <sys/socket.h>

#include <cstdio>
#include <string>

namespace Orbisk {

namespace {

// The stream whose RTP the reader's output goes to; false when it feeds
// anything else (RTCP, or nothing yet).
bool feeds_rtp_of_stream(GstElement* reader, unsigned stream)
{
    GstPad* output = gst_element_get_static_pad(reader, "src");
    if (!output)
        return false;
    GstPad* peer = gst_pad_get_peer(output);
    gst_object_unref(output);
    if (!peer)
        return false;
    gchar* name = gst_pad_get_name(peer);
    gst_object_unref(peer);
    unsigned fed = 0;
    char rest = 0;
    const bool rtp = name && std::sscanf(name, "recv_rtp_sink_%u%c", &fed, &rest) == 1;
    g_free(name);
    return rtp && fed == stream;
}

} // namespace

GSocket* rtp_socket_of_stream(GstElement* rtspsrc, unsigned stream)
{
    GSocket* socket = nullptr;
    GstIterator* children = gst_bin_iterate_elements(GST_BIN(rtspsrc));
    GValue item = G_VALUE_INIT;
    while (!socket && gst_iterator_next(children, &item) == GST_ITERATOR_OK) {
        auto* element = GST_ELEMENT(g_value_get_object(&item));
        if (is_made_by(element, "udpsrc") && feeds_rtp_of_stream(element, stream))
            g_object_get(element, "used-socket", &socket, nullptr);
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(children);
    return socket;
}

int receive_buffer_size(GSocket* socket)
{
    gint size = 0;
    if (!g_socket_get_option(socket, SOL_SOCKET, SO_RCVBUF, &size, nullptr))
        return -1;
    return size;
}

int set_receive_buffer_size(GSocket* socket, int size)
{
    // A refusal leaves the size as it was, which is then what was granted.
    g_socket_set_option(socket, SOL_SOCKET, SO_RCVBUF, size, nullptr);
    return receive_buffer_size(socket);
}

} // namespace Orbisk
