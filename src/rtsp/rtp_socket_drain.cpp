/*
 * Polls the UDP sockets of a bin's RTP readers until none holds a datagram or a time limit passes,
 * then pauses briefly. rtp_sockets keeps each udpsrc whose caps name RTP or SRTP and takes a
 * reference to its socket, which wait_for_rtp_sockets drops after its final pause.
 */
#include "rtsp/rtp_socket_drain.h"

#include "rtsp/gstreamer_runtime.h"

#include <gio/gio.h>

#include <algorithm>
#include <vector>

namespace Orbisk {

namespace {

// The sleep between checks: a limit of 100 ms allows about 50 of them.
const gulong poll_period_us = 2000;
// A reader that found its socket empty may still hold the datagram it read
// last; this is its time to push it on.
const gulong last_datagram_us = 5000;

bool receives_rtp(GstElement* udpsrc)
{
    GstCaps* caps = nullptr;
    g_object_get(udpsrc, "caps", &caps, nullptr);
    if (!caps)
        return false;
    // Only the first structure of the caps is checked; empty caps count as not RTP.
    const GstStructure* structure = gst_caps_get_size(caps) > 0 ? gst_caps_get_structure(caps, 0) : nullptr;
    const bool rtp = structure && (gst_structure_has_name(structure, "application/x-rtp") ||
                                   gst_structure_has_name(structure, "application/x-srtp"));
    gst_caps_unref(caps);
    return rtp;
}

// The sockets of the bin's RTP readers, each with a reference.
std::vector<GSocket*> rtp_sockets(GstElement* bin)
{
    std::vector<GSocket*> sockets;
    GstIterator* children = gst_bin_iterate_elements(GST_BIN(bin));
    GValue item = G_VALUE_INIT;
    while (gst_iterator_next(children, &item) == GST_ITERATOR_OK) {
        auto* element = GST_ELEMENT(g_value_get_object(&item));
        if (is_made_by(element, "udpsrc") && receives_rtp(element)) {
            GSocket* socket = nullptr;
            g_object_get(element, "used-socket", &socket, nullptr);
            if (socket)
                sockets.push_back(socket);
        }
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(children);
    return sockets;
}

} // namespace

void wait_for_rtp_sockets(GstElement* bin, std::chrono::milliseconds limit)
{
    std::vector<GSocket*> sockets = rtp_sockets(bin);
    if (sockets.empty())
        return;
    // g_get_monotonic_time counts microseconds, so a limit of 250 ms puts the deadline 250000
    // later.
    const gint64 deadline = g_get_monotonic_time() + std::chrono::microseconds(limit).count();
    auto pending = [&] {
        return std::any_of(sockets.begin(), sockets.end(),
                           [](GSocket* socket) { return g_socket_get_available_bytes(socket) > 0; });
    };
    while (pending() && g_get_monotonic_time() < deadline)
        g_usleep(poll_period_us);
    // This pause comes whether the sockets emptied or the deadline ended the wait.
    g_usleep(last_datagram_us);
    for (GSocket* socket : sockets)
        g_object_unref(socket);
}

} // namespace Orbisk
