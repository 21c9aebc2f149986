// Runs GStreamer.
// Waiting for an RTP reader to empty its socket before the stream ends.

#include "rtsp/rtp_socket_drain.h"

#include "rtsp/gstreamer_runtime.h"

#include <Poco/Net/DatagramSocket.h>
#include <Poco/Net/SocketAddress.h>

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

using std::chrono::milliseconds;

// A bin with one UDP reader on a port of loopback, feeding a sink that
// counts; paused, so that what is sent waits in the socket.
class RTP_Socket_Drain : public testing::Test {
protected:
    // The port is read back only after the change to PAUSED, when udpsrc holds its socket; asked
    // for port 0, it reports the free port the system chose, which send() then targets.
    void SetUp() override
    {
        Orbisk::ensure_gstreamer();
        bin_ = gst_pipeline_new(nullptr);
        reader_ = Orbisk::make_element("udpsrc");
        GstElement* sink = Orbisk::make_element("fakesink");
        GstCaps* caps = gst_caps_from_string(caps_());
        // caps_() is the hook that lets the RTCP fixture below give this same reader RTCP caps
        // instead of RTP ones.
        g_object_set(reader_, "address", "127.0.0.1", "port", 0, "caps", caps, nullptr);
        gst_caps_unref(caps);
        g_object_set(sink, "sync", FALSE, "signal-handoffs", TRUE, nullptr);
        // The handoff handler runs on the streaming thread and gets &received_ as its user data,
        // hence the atomic increment; the unary + turns the capture-less lambda into a plain
        // function pointer for G_CALLBACK.
        g_signal_connect(sink, "handoff", G_CALLBACK(+[](GstElement*, GstBuffer*, GstPad*, gpointer counter) {
                             g_atomic_int_inc(static_cast<gint*>(counter));
                         }),
                         &received_);
        gst_bin_add_many(GST_BIN(bin_), reader_, sink, nullptr);
        ASSERT_TRUE(gst_element_link(reader_, sink));
        ASSERT_NE(gst_element_set_state(bin_, GST_STATE_PAUSED), GST_STATE_CHANGE_FAILURE);
        gint port = 0;
        g_object_get(reader_, "port", &port, nullptr);
        ASSERT_GT(port, 0);
        port_ = static_cast<Poco::UInt16>(port);
    }

    void TearDown() override
    {
        if (bin_) {
            // The bin goes to NULL before its reference is dropped, so its streaming thread stops
            // and the socket closes first.
            gst_element_set_state(bin_, GST_STATE_NULL);
            gst_object_unref(bin_);
        }
    }

    virtual const char* caps_() const { return "application/x-rtp"; }

    // Each datagram is 1000 bytes of 'x' sent from a fresh socket on a system-chosen port;
    // send(20) thus queues 20000 payload bytes in the paused reader.
    void send(int datagrams)
    {
        Poco::Net::DatagramSocket socket(Poco::Net::SocketAddress("127.0.0.1", 0));
        const std::string payload(1000, 'x');
        for (int i = 0; i < datagrams; ++i)
            socket.sendTo(payload.data(), static_cast<int>(payload.size()),
                          Poco::Net::SocketAddress("127.0.0.1", port_));
    }

    // How long the wait took.
    std::chrono::steady_clock::duration timed_wait(milliseconds limit)
    {
        const auto begin = std::chrono::steady_clock::now();
        Orbisk::wait_for_rtp_sockets(bin_, limit);
        return std::chrono::steady_clock::now() - begin;
    }

    // Bytes queued in the reader's socket, or -1 if it reports none; used-socket comes back with a
    // reference, which is dropped after the query.
    gssize waiting() const
    {
        GSocket* socket = nullptr;
        g_object_get(reader_, "used-socket", &socket, nullptr);
        const gssize bytes = socket ? g_socket_get_available_bytes(socket) : -1;
        if (socket)
            g_object_unref(socket);
        return bytes;
    }

    GstElement* bin_ = nullptr;
    GstElement* reader_ = nullptr;
    Poco::UInt16 port_ = 0;
    gint received_ = 0;
};

TEST_F(RTP_Socket_Drain, waits_until_the_reader_has_taken_every_datagram)
{
    send(20);
    ASSERT_GT(waiting(), 0);
    // The reader starts only after the wait has begun.
    std::thread start([this] {
        // The 100 ms delay lets the main thread enter the wait first, so the wait has to see the
        // reader take the queue rather than find it already empty.
        std::this_thread::sleep_for(milliseconds(100));
        gst_element_set_state(bin_, GST_STATE_PLAYING);
    });
    Orbisk::wait_for_rtp_sockets(bin_, milliseconds(10000));
    start.join();
    EXPECT_EQ(waiting(), 0);
}

TEST_F(RTP_Socket_Drain, gives_up_at_the_limit_when_nothing_reads)
{
    send(3);
    // With the bin left paused nothing reads, so the wait must last the whole 200 ms limit and
    // leave the datagrams queued.
    EXPECT_GE(timed_wait(milliseconds(200)), milliseconds(200));
    EXPECT_GT(waiting(), 0);
}

// An RTCP reader is not waited for: the BYE came through it.
class RTCP_Socket_Drain : public RTP_Socket_Drain {
    const char* caps_() const override { return "application/x-rtcp"; }
};

TEST_F(RTCP_Socket_Drain, returns_at_once)
{
    send(3);
    // Returning in under half of the 10000 ms limit, with the datagrams still queued, shows that
    // the RTCP socket was not waited for.
    EXPECT_LT(timed_wait(milliseconds(10000)), milliseconds(5000));
    EXPECT_GT(waiting(), 0);
}

} // namespace
