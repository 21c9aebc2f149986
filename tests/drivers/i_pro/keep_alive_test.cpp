// Threaded: also run under ThreadSanitizer.
// The stream keep-alives of the i-Pro media control: they go out from a thread of their own while frames
// arrive, so a camera slow to answer one never holds up the streams, and the device's client stays with
// the caller's thread.
#include "i_pro_camera.h"

#include "drivers/i_pro/media_control.h"

#include "log_capture.h"
#include "recording_listener.h"

#include "orbisk/root.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace {

using namespace Orbisk;
using i_pro_test::I_Pro_Camera;
using test_support::Answer;
using test_support::Log_Capture;
using test_support::Recording_Listener;

const char* const video_target = "/cgi-bin/jpeg?connect=start&UID=7";
const char* const audio_target = "/cgi-bin/audio?connect=start&protocol=http&UID=7";
const char* const video_keep_alive = "/cgi-bin/keep_alive?mode=jpeg&protocol=http&UID=7";
const char* const audio_keep_alive = "/cgi-bin/keep_alive?mode=audio&protocol=http&UID=7";

// The media control with keep-alives at a chosen interval.
class Paced_Media : public Panasonic::i_Pro::Media_Control {
public:
    Paced_Media(const boost::shared_ptr<Panasonic::i_Pro::Client>& client,
                std::chrono::steady_clock::duration interval)
        : Media_Control(client, interval)
    {
    }
};

class I_Pro_Keep_Alive : public testing::Test {
protected:
    void SetUp() override
    {
        camera.http.set_fallback(Answer::text(""));
        const Answer stream = i_pro_test::pictures(std::chrono::milliseconds(10), 200);
        camera.http.route(video_target, stream);
        camera.http.route(audio_target, stream);
    }

    boost::shared_ptr<Orbisk::Media_Control> media(std::chrono::steady_clock::duration interval)
    {
        return boost::make_shared<Paced_Media>(camera.client(), interval);
    }

    std::size_t count_of(const std::string& target) const
    {
        const std::vector<std::string> targets = camera.targets();
        return std::count(targets.begin(), targets.end(), target);
    }

    // True once the camera has seen the target count times; false when a request is awaited longer than the
    // patience.
    bool wait_for(const std::string& target, std::size_t count,
                  std::chrono::milliseconds patience = std::chrono::seconds(10))
    {
        for (std::size_t seen = camera.http.request_count(); count_of(target) < count; ++seen)
            if (!camera.http.wait_for_requests(seen + 1, patience))
                return false;
        return true;
    }

    Root root{[] { return 1u; }};
    I_Pro_Camera camera;
    Recording_Listener listener;
};

TEST_F(I_Pro_Keep_Alive, a_camera_that_never_answers_one_holds_up_neither_frames_nor_control_requests)
{
    // Another camera's stream, on the same HTTP thread as every HTTP stream of the process.
    I_Pro_Camera other;
    other.http.set_fallback(Answer::text(""));
    other.http.route(video_target, i_pro_test::pictures(std::chrono::milliseconds(10), 200));
    auto other_control = boost::make_shared<Paced_Media>(other.client(), std::chrono::hours(1));
    Recording_Listener other_listener;
    auto other_session = other_control->start_video_stream(other_listener, tcp);
    camera.http.route(video_keep_alive, Answer::silence());
    auto control = media(std::chrono::steady_clock::duration::zero());
    auto session = control->start_video_stream(listener, tcp);
    ASSERT_TRUE(wait_for(video_keep_alive, 1));
    // The keep-alive now waits for the camera for as long as the client's timeout; frames of this stream
    // and of the other camera's go on meanwhile, and the caller's thread uses the device's client at the
    // same time.
    const std::size_t frames = listener.frame_count("video");
    const std::size_t other_frames = other_listener.frame_count("video");
    for (int i = 0; i < 5; ++i)
        control->select_video_encoder_config(Video_Encoder_Config("640", MJPEG, Video_Resolution(640, 480)));
    EXPECT_TRUE(listener.wait_for_frames("video", frames + 20, std::chrono::seconds(5)));
    EXPECT_TRUE(other_listener.wait_for_frames("video", other_frames + 20, std::chrono::seconds(5)));
    EXPECT_EQ(count_of("/cgi-bin/set_jpeg?jpeg_resolution=640&jpeg_quality=2"), 5u);
    // Asked for again with every frame, yet waiting once at most behind the one in flight.
    EXPECT_EQ(count_of(video_keep_alive), 1u);
    session.reset();
    // Releasing the control cuts the hanging request short instead of waiting for the camera.
    control.reset();
}

TEST_F(I_Pro_Keep_Alive, none_before_the_interval_has_passed)
{
    auto control = media(std::chrono::hours(1));
    auto session = control->start_video_stream(listener, tcp);
    ASSERT_TRUE(listener.wait_for_frames("video", 10));
    session.reset();
    EXPECT_EQ(count_of(video_keep_alive), 0u);
}

// The one test that waits the camera's interval.
TEST_F(I_Pro_Keep_Alive, the_first_goes_out_thirty_seconds_into_the_stream)
{
    auto control = boost::make_shared<Panasonic::i_Pro::Media_Control>(camera.client());
    const auto start = std::chrono::steady_clock::now();
    auto session = control->start_video_stream(listener, tcp);
    ASSERT_TRUE(listener.wait_for_frames("video", 1));
    EXPECT_EQ(count_of(video_keep_alive), 0u);
    ASSERT_TRUE(wait_for(video_keep_alive, 1, std::chrono::seconds(60)));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    session.reset();
}

TEST_F(I_Pro_Keep_Alive, a_failed_one_is_logged_and_the_stream_goes_on)
{
    Log_Capture capture;
    camera.http.route(audio_keep_alive, Answer::with_status(500));
    auto control = media(std::chrono::steady_clock::duration::zero());
    auto session = control->start_audio_stream(listener, udp);
    // The worker sends one at a time, so the second has gone out after the first failure was logged.
    ASSERT_TRUE(wait_for(audio_keep_alive, 2));
    EXPECT_TRUE(capture.contains("Keep-alive request failed, error message \""));
    EXPECT_TRUE(
        capture.contains("Internal server error: /cgi-bin/keep_alive?mode=audio&protocol=http&UID=7\""));
    const std::size_t frames = listener.frame_count("audio");
    EXPECT_TRUE(listener.wait_for_frames("audio", frames + 5));
    EXPECT_EQ(listener.frame_count("video"), 0u);
}

TEST_F(I_Pro_Keep_Alive, a_stream_outliving_its_control_goes_on_without_keep_alives)
{
    auto control = media(std::chrono::steady_clock::duration::zero());
    auto session = control->start_video_stream(listener, tcp);
    ASSERT_TRUE(wait_for(video_keep_alive, 1));
    control.reset();
    const std::size_t frames = listener.frame_count("video");
    EXPECT_TRUE(listener.wait_for_frames("video", frames + 10));
}

} // namespace
