// Threaded: also run under ThreadSanitizer.
// Runs GStreamer.
// The stream manager's threads: sessions that come and go, from any thread
// and from inside the listener operations of the manager's own loop.

#include "orbisk/rtsp_stream_manager.h"

#include "log_capture.h"
#include "recording_listener.h"
#include "rtsp_play.h"
#include "rtsp_server_suite.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <stdexcept>

using Orbisk::RTSP_Stream_Manager;
using test_support::Log_Capture;
using test_support::Recording_Listener;

namespace {

class RTSP_Stream_Manager_Test : public test_support::RTSP_Server_Suite {
protected:
    boost::shared_ptr<Orbisk::Media_Session> video(RTSP_Stream_Manager& manager, Recording_Listener& listener,
                                                   const char* mount = "/h264")
    {
        return test_support::play_rtsp(manager, server_->url(mount), "video", listener);
    }
};

TEST_F(RTSP_Stream_Manager_Test, release_right_after_create_ends_the_session_quietly)
{
    Recording_Listener listener;
    RTSP_Stream_Manager manager;
    for (int i = 0; i < 3; ++i) {
        auto session = video(manager, listener);
        session.reset();
    }
    const std::size_t calls = listener.calls();
    // A stream that runs meanwhile shows that the loop went on.
    Recording_Listener other;
    auto running = video(manager, other);
    ASSERT_TRUE(other.wait_for_frames("video", 10));
    EXPECT_EQ(listener.calls(), calls);
    // The engine may have set a stream up before the release came; only
    // then does it send TEARDOWN.
    EXPECT_LE(server_->count("TEARDOWN"), server_->count("SETUP"));
}

TEST_F(RTSP_Stream_Manager_Test, sessions_created_back_to_back_on_one_manager_both_play)
{
    Recording_Listener first, second;
    RTSP_Stream_Manager manager;
    auto a = video(manager, first);
    auto b = video(manager, second, "/jpeg");
    EXPECT_TRUE(first.wait_for_frames("video", 10));
    EXPECT_TRUE(second.wait_for_frames("video", 10));
    // Both run on the manager's one loop thread.
    EXPECT_EQ(first.threads(), second.threads());
}

TEST_F(RTSP_Stream_Manager_Test, no_callback_runs_once_the_release_has_returned)
{
    Recording_Listener listener, witness;
    RTSP_Stream_Manager manager;
    auto session = video(manager, listener);
    auto other = video(manager, witness);
    ASSERT_TRUE(listener.wait_for_frames("video", 5));
    session.reset();
    const std::size_t calls = listener.calls();
    const std::size_t seen = witness.frame_count("video");
    ASSERT_TRUE(witness.wait_for_frames("video", seen + 10));
    EXPECT_EQ(listener.calls(), calls);
    EXPECT_TRUE(server_->wait_for("TEARDOWN"));
}

TEST_F(RTSP_Stream_Manager_Test, a_listener_may_create_and_release_streams_of_its_own_manager)
{
    Recording_Listener first, second;
    RTSP_Stream_Manager manager;
    std::mutex handles;
    boost::shared_ptr<Orbisk::Media_Session> a;
    boost::shared_ptr<Orbisk::Media_Session> b;
    std::size_t calls_at_release = 0;
    std::size_t frames_at_release = 0;
    first.on_started = [&] {
        // On the loop thread: the new stream starts once this returns, and
        // the released one is silent from now on.
        std::lock_guard<std::mutex> lock(handles);
        b = video(manager, second, "/jpeg");
        a.reset();
        calls_at_release = first.calls();
        frames_at_release = first.frame_count("video");
    };
    {
        std::lock_guard<std::mutex> lock(handles);
        a = video(manager, first);
    }
    ASSERT_TRUE(second.wait_for_frames("video", 10));
    std::lock_guard<std::mutex> lock(handles);
    EXPECT_EQ(first.calls(), calls_at_release);
    EXPECT_EQ(first.frame_count("video"), frames_at_release);
    EXPECT_TRUE(server_->wait_for("TEARDOWN"));
}

TEST_F(RTSP_Stream_Manager_Test, destroying_the_manager_first_leaves_inert_handles)
{
    Recording_Listener listener;
    boost::shared_ptr<Orbisk::Media_Session> session;
    {
        RTSP_Stream_Manager manager;
        session = video(manager, listener);
        ASSERT_TRUE(listener.wait_for_frames("video", 3));
    }
    const std::size_t calls = listener.calls();
    session.reset();
    EXPECT_EQ(listener.calls(), calls);
    // The session ended without a word to the server.
    EXPECT_EQ(server_->count("TEARDOWN"), 0u);
}

std::size_t thread_count()
{
    std::size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        (void)entry;
        ++n;
    }
    return n;
}

TEST_F(RTSP_Stream_Manager_Test, managers_start_no_thread_before_their_first_session)
{
    const std::size_t before = thread_count();
    std::vector<std::unique_ptr<RTSP_Stream_Manager>> managers;
    for (int i = 0; i < 16; ++i)
        managers.push_back(std::make_unique<RTSP_Stream_Manager>());
    EXPECT_LE(thread_count(), before);
}

// Listeners' failures are logged; the stream goes on, and the listener
// hears nothing of them.
TEST_F(RTSP_Stream_Manager_Test, a_throwing_frame_callback_is_logged_and_the_stream_goes_on)
{
    Log_Capture log;
    Recording_Listener listener;
    RTSP_Stream_Manager manager;
    std::atomic<int> thrown{0};
    auto session = manager.create_session(
        server_->url("/h264"), "video",
        [&](const Orbisk::Frame&) {
            ++thrown;
            throw std::runtime_error("disk full");
        },
        &listener, test_support::rtsp_unused_timeout, Orbisk::tcp);
    ASSERT_TRUE(listener.wait([&] { return thrown > 5; }));
    session.reset();
    EXPECT_TRUE(log.contains(Orbisk::Log_Level::error, "The frame callback failed: disk full"));
    EXPECT_FALSE(listener.has_event("network_error")) << testing::PrintToString(listener.events());
    EXPECT_TRUE(listener.has_event("session_started"));
}

// Throws from the first operation that the session calls.
class Throwing_Listener : public Recording_Listener {
public:
    void on_subsession_codec(const std::string& medium, const std::string& codec) override
    {
        Recording_Listener::on_subsession_codec(medium, codec);
        throw std::runtime_error("listener \x1b[2J broken");
    }
};

TEST_F(RTSP_Stream_Manager_Test, a_throwing_listener_operation_is_logged_and_the_stream_goes_on)
{
    Log_Capture log;
    Throwing_Listener listener;
    RTSP_Stream_Manager manager;
    auto session = video(manager, listener);
    ASSERT_TRUE(listener.wait_for_frames("video", 3));
    session.reset();
    EXPECT_TRUE(
        log.contains(Orbisk::Log_Level::error, "The listener operation failed: listener \\x1b[2J broken"));
    EXPECT_FALSE(listener.has_event("network_error")) << testing::PrintToString(listener.events());
}

} // namespace
