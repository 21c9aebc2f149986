// Threaded: also run under ThreadSanitizer.
// The media test while a stream thread delivers frames and events, as the
// RTSP and HTTP sessions do: counters, files and the event stream are
// shared between that thread and the reception loop.
#include "device_info.h"
#include "media_test.h"
#include "program_path.h"
#include "settings.h"

#include "fake_clock.h"
#include "fake_device.h"
#include "locked_stream.h"
#include "temp_dir.h"
#include "test_frames.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <regex>
#include <sstream>
#include <thread>

namespace {

using test_support::Fake_Media_Control;

// Each test starts from reset settings, with audio and imaging off, so only the media test runs.
// It uses a temporary program path and a fake media control with one 640x480 source and two
// encoder configs, H264 and MJPEG, which share that source.
class Threaded_Media_Test : public testing::Test {
protected:
    void SetUp() override
    {
        settings::reset();
        settings::do_audio = settings::do_imaging = false;
        // Reset first so that values set by an earlier test cannot leak in; the flags set after it
        // are the only settings these tests depend on.
        settings::n_seconds = 0;
        // Both saves are on so that the .raw, .metadata and .gnuplot files exist for the first
        // test to check.
        settings::save_data = settings::save_stat = true;
        device_info = Orbisk::Device_Information();
        saved_program_path_ = program_path;
        // Output files are named from the program path, as
        // folder/obk_test-video-<source>-<config>.*, so they land in the temporary directory.
        program_path = folder / "obk_test";
        // The locked stream receives events from both the stream thread and the reception loop.
        environment.events = &events;

        media->video_source_list = {Orbisk::Video_Source("0", Orbisk::Video_Resolution(640, 480), 25)};
        media->video_config_list = {
            Orbisk::Video_Encoder_Config("0", Orbisk::H264, Orbisk::Video_Resolution()),
            Orbisk::Video_Encoder_Config("1", Orbisk::MJPEG, Orbisk::Video_Resolution())};
        media->on_start = [](Orbisk::Media_Listener& listener) { listener.on_session_started(); };
        // Each call delivers one 188-byte frame filled with the low byte of the delivery count.
        // Whenever that count is a multiple of 20 (0, 20, 40, ...), it also reports statistics and
        // the H264 codec.
        media->while_running = [this](Orbisk::Media_Listener& listener) {
            const std::string frame(188, static_cast<char>(media->deliveries % 256));
            listener.on_video_frame(test_support::frame_of(frame));
            if (media->deliveries % 20 == 0) {
                Orbisk::Reception_Statistics statistics;
                // Received equals expected, so no loss is reported; at delivery 40, both are 41.
                statistics.packets_received = statistics.packets_expected = media->deliveries + 1;
                listener.on_reception_statistics("video", statistics);
                listener.on_subsession_codec("video", "H264");
            }
        };
    }

    void TearDown() override
    {
        program_path = saved_program_path_;
        settings::reset();
    }

    std::string run()
    {
        std::ostringstream out;
        // A null imaging control is passed, so only media is exercised.
        test_media(out, media, boost::shared_ptr<Orbisk::Imaging_Control>(), environment);
        return out.str();
    }

    // Returns the number after the first "key: " in the report; "Total Frames: 12" gives 12. A
    // missing key fails the test and returns 0.
    static std::uint64_t reported(const std::string& report, const std::string& key)
    {
        std::smatch match;
        EXPECT_TRUE(std::regex_search(report, match, std::regex(key + ": (\\d+)"))) << report;
        return match.empty() ? 0 : std::stoull(match[1]);
    }

    test_support::Temp_Dir folder;
    boost::shared_ptr<Fake_Media_Control> media = boost::make_shared<Fake_Media_Control>();
    test_support::Locked_Stream events;
    Media_Test_Environment environment;

private:
    // Restored in TearDown so that later tests see the program path unchanged.
    std::string saved_program_path_;
};

TEST_F(Threaded_Media_Test, frames_from_the_stream_thread_with_a_test_clock)
{
    // Each sleep of the loop lasts until the stream thread has delivered a
    // few more frames (bounded, should it stall).
    test_support::Fake_Reception_Clock clock;
    // Each sleep of the loop waits in real time until five more deliveries have happened, or 20 s
    // have passed: from 10 deliveries, it waits for 15.
    clock.on_sleep = [this](Reception_Clock::time_point) {
        const int target = media->deliveries + 5;
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (media->deliveries < target && std::chrono::steady_clock::now() < give_up)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    environment.clock = &clock;

    const std::string report = run();
    // One start and one release per encoder config.
    EXPECT_EQ(media->starts.size(), 2u);
    EXPECT_EQ(media->releases, 2);
    EXPECT_GE(reported(report, "Total Frames"), 10u);
    // Every frame carries 188 octets, so 12 frames must give 2256.
    EXPECT_EQ(reported(report, "Total Octets"), 188 * reported(report, "Total Frames"));
    EXPECT_THAT(report, testing::Not(testing::HasSubstr("Mean: 0\n")));

    // Every frame that reached the listener is in the data file: the stream
    // stopped before the files were closed.
    for (const char* config : {"0", "1"}) {
        const std::string base = folder / (std::string("obk_test-video-0-") + config);
        const std::string raw = test_support::read_file(base + ".raw");
        const std::string metadata = test_support::read_file(base + ".metadata");
        std::smatch last;
        // The two numbers on the metadata's final line must add up to the raw file's size.
        ASSERT_TRUE(std::regex_search(metadata, last, std::regex("(\\d+) (\\d+)\n$"))) << metadata;
        EXPECT_EQ(raw.size(), std::stoull(last[1]) + std::stoull(last[2]));
        // The gnuplot file must end with its "end" line.
        EXPECT_THAT(test_support::read_file(base + ".gnuplot"), testing::EndsWith("\nend\n"));
    }

    const std::string lines = events.text();
    EXPECT_THAT(lines, testing::HasSubstr("**** Media session started ****\n"));
    EXPECT_THAT(lines, testing::HasSubstr("**** Subsession \"video\" codec is \"H264\" ****\n"));
}

// With one config and no saved files, the run uses the real clock and must finish within 15 s. Its
// event stream must contain a line begun by a carriage return and "  1.0".
TEST_F(Threaded_Media_Test, one_stream_in_real_time)
{
    media->video_config_list.pop_back();
    settings::save_data = settings::save_stat = false;
    const auto begin = std::chrono::steady_clock::now();
    const std::string report = run();
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(15));
    EXPECT_GT(reported(report, "Total Frames"), 0u);
    EXPECT_THAT(report, testing::Not(testing::HasSubstr("Mean: 0\n")));
    EXPECT_THAT(events.text(), testing::HasSubstr("\r  1.0"));
}

} // namespace
