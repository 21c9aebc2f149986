// Threaded: also run under ThreadSanitizer.
// Runs GStreamer.
// Streams of the scripted driver: HTTP streams framed by the stream manager
// or by the script's data function on the HTTP loop thread, and RTSP streams
// with the subsessions the script names.
#include "drivers/scripted/device.h"

#include "orbisk/root.h"

#include "fake_http_camera.h"
#include "log_capture.h"
#include "recording_listener.h"
#include "rtsp_test_server.h"
#include "scripted_rtsp_peer.h"

#include <gmock/gmock.h>

#include <condition_variable>
#include <future>
#include <mutex>

using namespace Orbisk;
using test_support::Answer;
using test_support::Fake_Http_Camera;
using test_support::Log_Capture;
using test_support::Recorded_Request;
using test_support::Recording_Listener;
using test_support::RTSP_Test_Server;
using testing::Each;
using testing::StartsWith;

namespace {

const Credentials credentials("admin", "s3cret");

// The filler letter changes with i, so neighbouring frames differ in their content as well as
// their numbers.
std::string picture(unsigned i)
{
    return "picture " + std::to_string(i) + std::string(600, static_cast<char>('a' + i % 26));
}

// Two-byte big-endian length and then the bytes: picture(0) is 609 bytes, so the prefix bytes are
// 2 and 97.
std::string length_prefixed(const std::string& bytes)
{
    return std::string{static_cast<char>(bytes.size() >> 8), static_cast<char>(bytes.size() & 0xFF)} + bytes;
}

// Holds the requests of a route until it is opened, bounded.
class Gate {
public:
    // Runs on the camera's request thread: it counts the request, wakes wait_for_request and holds
    // the answer until open() or 20 seconds.
    Answer pass(const Recorded_Request&)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        ++waiting_;
        changed_.notify_all();
        changed_.wait_for(lock, std::chrono::seconds(20), [this] { return open_; });
        return Answer::text("model=gated\n");
    }
    // True once any request has reached pass, false after 10 seconds without one.
    bool wait_for_request()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [this] { return waiting_ > 0; });
    }
    // Releases every waiting request; requests that come later pass at once.
    void open()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    // Counts every request that ever reached pass; it is never lowered.
    int waiting_ = 0;
    bool open_ = false;
};

class Scripted_Streams : public testing::Test {
protected:
    Scripted_Streams()
    {
        // Every part carries a "HDR:" prefix, for the script's data function to remove.
        camera.route("/header.mjpg", Answer::endless(
                                         test_support::multipart_head("frame"),
                                         [](unsigned i) {
                                             return test_support::multipart_part("frame", "image/jpeg",
                                                                                 "HDR:" + picture(i));
                                         },
                                         std::chrono::milliseconds(20)));
        // A bare HTTP/1.0 header followed by length-prefixed pictures every 5 ms, with no
        // multipart framing.
        camera.route("/raw", Answer::endless(
                                 "HTTP/1.0 200 OK\r\nContent-Type: application/octet-stream\r\n\r\n",
                                 [](unsigned i) { return length_prefixed(picture(i)); },
                                 std::chrono::milliseconds(5)));
    }

    // Runs after every test: no captured log line may contain the password.
    ~Scripted_Streams() override
    {
        for (const std::string& text : capture.texts())
            EXPECT_EQ(text.find("s3cret"), std::string::npos) << text;
    }

    // A device made straight from streams.lua, without the manager's search, with a 30-second
    // timeout.
    boost::shared_ptr<Orbisk::Device> device()
    {
        return boost::shared_ptr<Orbisk::Device>(
            new Scripting::Device(OBK_SOURCE_DIR "/tests/data/scripts/streams.lua", camera.endpoint(),
                                  credentials, boost::posix_time::seconds(30), Cancel_Event()));
    }

    // What the camera tells the script about the stream of the transport.
    void describe(int transport, const std::string& json)
    {
        camera.route("/stream?transport=" + std::to_string(transport),
                     Answer::text(json, "application/json"));
    }

    Log_Capture capture;
    Root root;
    Fake_Http_Camera camera;
};

TEST_F(Scripted_Streams, a_multipart_stream_gives_its_parts_with_the_authentication_asked_for)
{
    test_support::Auth_Config auth;
    auth.offered = {test_support::Auth_Scheme::basic};
    auth.username = "admin";
    auth.password = "s3cret";
    camera.require_auth(auth);
    // Scheme, query and authentication are all taken from the camera's description.
    describe(2, R"({"scheme": "HTTP", "path": "/header.mjpg?x=1", "auth": "Basic"})");
    camera.route(
        "/header.mjpg?x=1",
        Answer::endless(
            test_support::multipart_head("frame"),
            [](unsigned i) { return test_support::multipart_part("frame", "image/jpeg", picture(i)); },
            std::chrono::milliseconds(20)));
    Recording_Listener listener;
    {
        const auto session = device()->media_control()->start_video_stream(listener, udp);
        ASSERT_TRUE(session);
        ASSERT_TRUE(listener.wait_for_frames("video", 3));
    }
    EXPECT_EQ(listener.frames("video")[0], picture(0));
    std::size_t streams = 0;
    for (const Recorded_Request& request : camera.requests()) {
        // Every request for the stream, counted by path without its query, must carry Basic
        // authorization from the first.
        if (request.path() == "/header.mjpg") {
            ++streams;
            EXPECT_THAT(request.get("Authorization"), StartsWith("Basic ")) << "sent with the first request";
        }
    }
    EXPECT_GE(streams, 1u);
}

TEST_F(Scripted_Streams, the_data_function_frames_parts_and_raw_bytes)
{
    // udp video reads transport 2's description, tcp audio reads transport 1's.
    describe(2, R"({"scheme": "http", "path": "/header.mjpg", "data": "header"})");
    describe(1, R"({"scheme": "http", "path": "/raw", "data": "length", "framed": false})");
    const auto control = device()->media_control();
    Recording_Listener parts;
    Recording_Listener raw;
    {
        const auto part_session = control->start_video_stream(parts, udp);
        const auto raw_session = control->start_audio_stream(raw, tcp);
        ASSERT_TRUE(parts.wait_for_frames("video", 3));
        ASSERT_TRUE(raw.wait_for_frames("audio", 3));
    }
    // The data function strips each part's "HDR:" prefix.
    EXPECT_EQ(parts.frames("video")[0], picture(0)) << "the header is left out";
    const std::vector<std::string> frames = raw.frames("audio");
    // Raw frames come in the camera's order, each one the picture without its two length bytes.
    for (std::size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(frames[i], picture(static_cast<unsigned>(i)));
}

// When the data function gives bounds outside the block, the block is dropped and logged; the
// session starts but no frame arrives.
TEST_F(Scripted_Streams, values_outside_the_block_drop_it)
{
    describe(2, R"({"scheme": "http", "path": "/header.mjpg", "data": "invalid"})");
    Recording_Listener listener;
    {
        const auto session = device()->media_control()->start_video_stream(listener, udp);
        ASSERT_TRUE(listener.wait_for_event("session_started"));
        ASSERT_TRUE(
            listener.wait([this] { return capture.contains("Invalid values from the script (begin = 0"); }));
    }
    EXPECT_EQ(listener.frame_count("video"), 0u);
}

TEST_F(Scripted_Streams, a_stream_keeps_the_interpreter_after_the_device_is_released)
{
    describe(2, R"({"scheme": "http", "path": "/header.mjpg", "data": "header"})");
    Recording_Listener listener;
    boost::shared_ptr<Media_Session> session;
    {
        // The device goes out of scope here while the session is still held.
        auto scripted = device();
        session = scripted->media_control()->start_video_stream(listener, udp);
    }
    ASSERT_TRUE(session);
    ASSERT_TRUE(listener.wait_for_frames("video", 3));
    const std::size_t seen = listener.frame_count("video");
    // Frames keep coming after the device is released.
    EXPECT_TRUE(listener.wait_for_frames("video", seen + 3)) << "the data function still runs";
    session.reset();
    EXPECT_FALSE(capture.contains("Invalid values"));
}

// Two devices: while one waits in a control call held by the gate, the other device's stream keeps
// delivering frames.
TEST_F(Scripted_Streams, a_control_call_of_one_device_waiting_on_the_camera_stops_no_stream_of_another)
{
    Gate gate;
    camera.route("/info", [&gate](const Recorded_Request& request) { return gate.pass(request); });
    describe(2, R"({"scheme": "http", "path": "/header.mjpg", "data": "header"})");
    const auto streaming = device();
    const auto waiting = device();
    Recording_Listener listener;
    const auto session = streaming->media_control()->start_video_stream(listener, udp);
    ASSERT_TRUE(listener.wait_for_frames("video", 1));

    auto information = std::async(std::launch::async, [&waiting] { return waiting->device_information(); });
    ASSERT_TRUE(gate.wait_for_request());
    const std::size_t seen = listener.frame_count("video");
    EXPECT_TRUE(listener.wait_for_frames("video", seen + 5));
    // Opening the gate lets the waiting call finish, so get() below returns.
    gate.open();
    EXPECT_EQ(information.get().manufacturer, "alone");
}

// The stream and the control call belong to one device, so the data function cannot run until the
// call returns.
TEST_F(Scripted_Streams, the_data_function_waits_for_a_control_call_of_its_own_device)
{
    Gate gate;
    camera.route("/info", [&gate](const Recorded_Request& request) { return gate.pass(request); });
    describe(2, R"({"scheme": "http", "path": "/header.mjpg", "data": "header"})");
    const auto scripted = device();
    Recording_Listener listener;
    const auto session = scripted->media_control()->start_video_stream(listener, udp);
    ASSERT_TRUE(listener.wait_for_frames("video", 1));

    auto information = std::async(std::launch::async, [&scripted] { return scripted->device_information(); });
    ASSERT_TRUE(gate.wait_for_request());
    const std::size_t seen = listener.frame_count("video");
    // The stream's thread waits for the script call: no frame can come, however long this waits.
    EXPECT_FALSE(listener.wait_for_frames("video", seen + 1, std::chrono::milliseconds(500)));
    gate.open();
    EXPECT_EQ(information.get().manufacturer, "alone") << "no data function ran during the script call";
    EXPECT_TRUE(listener.wait_for_frames("video", seen + 3)) << "and the stream goes on afterwards";
}

// The video session and the audio subsession the script names are both set up over RTSP, each over
// TCP.
TEST_F(Scripted_Streams, an_rtsp_stream_sets_up_the_subsessions_the_script_names)
{
    RTSP_Test_Server server;
    server.start();
    describe(1, R"({"path": "/av", "port": )" + std::to_string(server.port()) +
                    R"(, "subsessions": ["audio"]})");
    Recording_Listener listener;
    {
        const auto session = device()->media_control()->start_video_stream(listener, tcp);
        ASSERT_TRUE(session);
        ASSERT_TRUE(listener.wait_for_frames("video", 3));
    }
    EXPECT_EQ(server.count("SETUP"), 2u) << "video and the script's audio";
    EXPECT_EQ(listener.frame_count("audio"), 0u) << "the named subsession's frames are dropped";
    for (const test_support::RTSP_Request_Record& request : server.requests()) {
        if (request.method == "DESCRIBE") {
            // DESCRIBE goes to the path the script named on the server's port.
            EXPECT_EQ(request.uri, server.url("/av"));
        }
    }
    EXPECT_THAT(server.setup_transports(), Each(testing::HasSubstr("TCP")));
}

// A line break in the path that the camera describes would end the request
// line and add headers and a request of the camera's own, sent to the port it
// names: the session refuses the address, and nothing reaches that port.
TEST_F(Scripted_Streams, an_rtsp_path_with_line_breaks_sends_nothing)
{
    using test_support::Scripted_RTSP_Peer;
    // A peer that answers any request normally with a single H264 video track, so only the path
    // can stop the session.
    Scripted_RTSP_Peer peer([](const test_support::RTSP_Message& request) {
        return Scripted_RTSP_Peer::standard(request, Scripted_RTSP_Peer::sdp({{"video", "H264/90000"}}));
    });
    const std::string port = std::to_string(peer.port());
    describe(1, R"({"scheme": "rtsp", "port": )" + port +
                    R"(, "path": "/av?x=1\r\nX-Injected: 1\r\n\r\nOPTIONS rtsp://127.0.0.1:)" + port +
                    R"(/smuggled RTSP/1.0\r\nCSeq: 9\r\n\r\n"})");
    Recording_Listener listener;
    const auto session = device()->media_control()->start_video_stream(listener, tcp);
    ASSERT_TRUE(session);
    ASSERT_TRUE(listener.wait_for_event("network_error")) << testing::PrintToString(listener.events());
    // A network error is the only event, and the peer sees no connection at all.
    EXPECT_EQ(listener.events(),
              std::vector<std::string>{"network_error -1 The address holds a control character"});
    EXPECT_EQ(peer.connections(), 0u);
}

} // namespace
