// The reception loop against a clock that the test moves, the progress line,
// the gnuplot script (rendered by gnuplot itself), and one run in real time.
#include "media_listener.h"

#include "fake_clock.h"
#include "process.h"
#include "temp_dir.h"
#include "test_frames.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace {

using test_support::Fake_Reception_Clock;

// The largest 32-bit unsigned value, passed as the frame or byte limit where that limit must not
// end the loop; the dialogue shows the same number as those limits' defaults.
const std::uint32_t no_limit = 4294967295u;

// Delivers the given number of video frames, each a string of size 'x' bytes.
void deliver(Media_Listener& listener, int frames, std::size_t size)
{
    test_support::deliver_video_frames(listener, frames, std::string(size, 'x'));
}

// Delivers the frames planned for each deadline (seconds on the fake clock)
// while the loop sleeps towards it.
class Reception : public testing::Test {
protected:
    void SetUp() override
    {
        // Progress lines go to events and the gnuplot script to plot, so the tests can read both
        // back as text.
        listener.set_event_stream(&events);
        listener.set_statistics_stream(&plot);
        // The deadline being slept towards is the last one recorded, so the frames planned for it
        // land in the interval that ends there.
        clock.on_sleep = [this](Reception_Clock::time_point) {
            const auto plan = frames_at.find(clock.deadlines.back());
            if (plan != frames_at.end())
                deliver(listener, plan->second.first, plan->second.second);
        };
    }

    // Each progress line starts with '\r' to overwrite the previous one, so counting carriage
    // returns counts samples; the initial line of 79 blanks has none.
    std::size_t progress_lines() const
    {
        const std::string text = events.str();
        return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\r'));
    }

    Fake_Reception_Clock clock;
    Media_Listener listener;
    std::ostringstream events;
    std::ostringstream plot;
    std::map<double, std::pair<int, std::size_t>> frames_at; // deadline -> frames, size
};

TEST_F(Reception, zero_time_limit_takes_one_sample_three_seconds_in)
{
    frames_at[2.0] = {10, 100};  // the settling: totals only
    frames_at[3.0] = {25, 1000}; // the first second
    // A time limit of 0 still sleeps to 2 s to settle and then to 3 s for one sample; the 10
    // settling frames count in the total of 35 but not in the 25 f/s rate.
    listener.receive(0, no_limit, no_limit, clock);

    EXPECT_EQ(clock.deadlines, (std::vector<double>{2.0, 3.0}));
    // The line is first blanked with 79 spaces. 25 frames of 1000 bytes in one second give 25.0
    // f/s and 25000 B/s, which is 25000 / 1024 = 24.414 KiB/s. The totals are 35 frames and 10*100
    // + 25*1000 = 26000 B = 25.391 KiB, and with no packet report the last field shows n/a.
    EXPECT_EQ(events.str(), std::string(79, ' ') +
                                "\r  1.000 25.0 f/s   24.414 KiB/s     35   25.391 KiB   n/a %"
                                "\n");
    // Only the frame-rate plot is active, and the data-rate lines stay as gnuplot comments. The
    // data row holds time, frame rate, byte rate, total frames and total bytes.
    EXPECT_EQ(plot.str(), "set terminal pngcairo size 1024,512\n"
                          "set grid\n"
                          "unset key\n"
                          "set xlabel 'Time [s]'\n"
                          "set xrange [0:]\n"
                          "# set ylabel 'Data rate [B/s]'\n"
                          "# plot '-' using 1:3 with lines lw 3 lc 0 title 'Data rate'\n"
                          "# set label \"mean = 25000\\nstdev = 0\" at graph 0.8, graph 0.2\n"
                          "set ylabel 'Frame rate [1/s]'\n"
                          "set yrange [0:]\n"
                          "set label \"mean = 25\\nstdev = 0\" at graph 0.8, graph 0.2\n"
                          "plot '-' using 1:2 with lines lw 3 lc 0 title 'Frame rate'\n"
                          "# begin\n"
                          "1 25 25000 35 26000\n"
                          "end\n");
    EXPECT_EQ(listener.total_frames(), 35u);
}

TEST_F(Reception, any_zero_limit_gives_exactly_one_sample)
{
    // Each tuple sets one of the three limits to zero and leaves the other two large; each must
    // stop after the single sample at 3 s.
    for (auto limits : {std::make_tuple(0u, no_limit, no_limit), std::make_tuple(30u, 0u, no_limit),
                        std::make_tuple(30u, no_limit, 0u)}) {
        // A new clock and listener for each tuple, so deadlines and statistics from one tuple do
        // not carry into the next.
        Fake_Reception_Clock fresh;
        Media_Listener quiet;
        quiet.receive(std::get<0>(limits), std::get<1>(limits), std::get<2>(limits), fresh);
        EXPECT_EQ(fresh.deadlines, (std::vector<double>{2.0, 3.0}));
        EXPECT_EQ(quiet.frame_rate_statistics().count(), 1u);
    }
}

TEST_F(Reception, frame_limit_reached_while_settling_ends_after_the_first_sample)
{
    frames_at[2.0] = {10, 100};
    // The frame limit of 5 is already passed by the 10 frames delivered while settling; the sample
    // at 3 s still happens, sees no frames, and so records a rate of 0.
    listener.receive(30, 5, no_limit, clock);
    EXPECT_EQ(progress_lines(), 1u);
    EXPECT_EQ(listener.frame_rate_statistics().count(), 1u);
    EXPECT_EQ(listener.frame_rate_statistics().mean(), 0) << "frames of the settling count in no rate";
}

TEST_F(Reception, default_limits_sample_thirty_times_on_a_fixed_grid)
{
    // Odd seconds get 10 frames and even seconds 20, each of 1000 bytes. The thirty samples from 3
    // to 32 s alternate 10 and 20: mean 15, population deviation 5, byte-rate mean 15000, and the
    // last interval, ending at 32 s, reads 20.
    for (int second = 3; second <= 32; ++second)
        frames_at[second] = {second % 2 ? 10 : 20, 1000};
    listener.receive(30, no_limit, no_limit, clock);

    EXPECT_EQ(progress_lines(), 30u);
    // One settling deadline at 2 s plus thirty sample deadlines at whole seconds 3 through 32.
    EXPECT_EQ(clock.deadlines.size(), 31u);
    EXPECT_EQ(clock.deadlines.back(), 32.0);
    EXPECT_DOUBLE_EQ(listener.frame_rate_statistics().mean(), 15);
    EXPECT_DOUBLE_EQ(listener.frame_rate_statistics().stdev(), 5);
    EXPECT_DOUBLE_EQ(listener.octet_rate_statistics().mean(), 15000);
    EXPECT_EQ(listener.frame_rate_statistics().window_average(), 20) << "the latest interval";
    // Every line, the first included, shows the elapsed time with three decimals.
    EXPECT_NE(events.str().find("\r  1.000 10.0 f/s"), std::string::npos);
    EXPECT_NE(events.str().find("\r 30.000 20.0 f/s"), std::string::npos);
}

TEST_F(Reception, a_late_sample_is_followed_at_once_and_a_too_short_interval_carries_over)
{
    // The first sample is taken 2.5 s late, past the second deadline: the
    // loop does not wait for that one, and the interval of under a
    // millisecond is not sampled; its frames go to the next interval.
    clock.on_sleep = [this](Reception_Clock::time_point) {
        const double deadline = clock.deadlines.back();
        if (deadline == 3.0) {
            deliver(listener, 50, 10);
            clock.advance(std::chrono::milliseconds(2500));
        } else if (deadline == 4.0) {
            deliver(listener, 10, 10);
        } else if (deadline == 5.0) {
            deliver(listener, 5, 10);
        }
    };
    // The expected rates are 50 frames at 20 f/s for the first sample, then 10 + 5 = 15 frames
    // over half a second, 30 f/s, for the second. The mean is (20 + 30) / 2 = 25, and the window
    // holds only the latest 30.
    listener.receive(3, no_limit, no_limit, clock);

    EXPECT_EQ(clock.deadlines, (std::vector<double>{2.0, 3.0, 4.0, 5.0}));
    const auto& rates = listener.frame_rate_statistics();
    EXPECT_EQ(rates.count(), 2u);
    EXPECT_DOUBLE_EQ(rates.window_average(), 30) << "15 frames over half a second";
    EXPECT_DOUBLE_EQ(rates.mean(), (20 + 30) / 2.0);
    // The skipped sub-millisecond interval must leave no infinite value in the byte-rate mean.
    EXPECT_FALSE(std::isinf(listener.octet_rate_statistics().mean()));
    EXPECT_EQ(progress_lines(), 2u);
}

TEST_F(Reception, percentage_of_received_packets_or_not_applicable)
{
    Orbisk::Reception_Statistics statistics;
    statistics.packets_received = 9;
    statistics.packets_expected = 0;
    // With 0 packets expected no percentage is printed, and n/a takes its place.
    listener.on_reception_statistics("video", statistics);
    listener.receive(0, no_limit, no_limit, clock);
    EXPECT_THAT(events.str(), testing::EndsWith(" B   n/a %\n")) << "same width as a percentage";

    statistics.packets_received = 999;
    statistics.packets_expected = 1000;
    // The audio report carries default counts; the line must still show 999 of 1000 = 99.9 % from
    // the video report.
    listener.on_reception_statistics("audio", Orbisk::Reception_Statistics());
    listener.on_reception_statistics("video", statistics); // the latest report is the one held
    // Empties the captured text so the second run's line is checked on its own.
    events.str("");
    listener.receive(0, no_limit, no_limit, clock);
    EXPECT_THAT(events.str(), testing::EndsWith(" B  99.9 %\n"));
}

TEST_F(Reception, gnuplot_renders_the_script_and_runs_nothing_from_camera_text)
{
    test_support::Temp_Dir folder;
    const std::string marker = folder / "ran";
    const std::string script = folder / "obk_test-video-0-1.gnuplot";
    {
        std::ofstream file(script);
        Media_Listener writer;
        writer.set_statistics_stream(&file);
        // The title pieces carry backquotes, double quotes, a newline and a backslash; the script
        // must still parse, and the marker file shows whether any backquoted command ran.
        writer.write_video_plot_title("Acme`touch " + marker + "`", "Cam \"1\"\n\\", "127.0.0.1", 554,
                                      Orbisk::Video_Source("0", Orbisk::Video_Resolution(640, 480), 25),
                                      Orbisk::Video_Encoder_Config("1'`touch " + marker + "`", Orbisk::H264,
                                                                   Orbisk::Video_Resolution(640, 480)));
        Fake_Reception_Clock slow;
        int second = 0;
        // Each sleep delivers 25, 30, 20, 25, ... frames of 1500 bytes, cycling with second % 3,
        // so the plot has varying data.
        slow.on_sleep = [&](Reception_Clock::time_point) { deliver(writer, 20 + (++second % 3) * 5, 1500); };
        writer.receive(5, no_limit, no_limit, slow);
    }

    // The inner block has ended, so the ofstream is closed and the script complete before gnuplot
    // reads it.
    const auto result = test_support::run_process("/usr/bin/gnuplot", {script});
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.err, "");
    ASSERT_GE(result.out.size(), 8u);
    // The pngcairo terminal writes PNG data to standard output, and these eight bytes are the PNG
    // file signature.
    EXPECT_EQ(result.out.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_FALSE(boost::filesystem::exists(marker)) << "a backquoted title ran a command";
}

TEST(Reception_In_Real_Time, one_sample_about_three_seconds_after_the_call)
{
    Media_Listener listener;
    std::ostringstream events;
    listener.set_event_stream(&events);
    // Uses the overload without a clock argument. One sample at about 3 s means at least 2.99 s
    // must pass, with 10 s as a ceiling.
    const auto begin = std::chrono::steady_clock::now();
    listener.receive(0, no_limit, no_limit);
    const auto took = std::chrono::steady_clock::now() - begin;
    EXPECT_GE(took, std::chrono::milliseconds(2990));
    EXPECT_LT(took, std::chrono::seconds(10));
    const std::string text = events.str();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 1);
    EXPECT_NE(events.str().find("\r  1.0"), std::string::npos) << events.str();
}

} // namespace
