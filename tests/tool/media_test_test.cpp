// The tool's media test against a scripted media control and a clock that
// the test moves: report layout, pairing, filtering, output files.
#include "device_info.h"
#include "media_test.h"
#include "program_path.h"
#include "settings.h"

#include "fake_clock.h"
#include "fake_device.h"
#include "log_capture.h"
#include "temp_dir.h"
#include "test_frames.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <boost/make_shared.hpp>

#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace {

using test_support::Fake_Imaging_Control;
using test_support::Fake_Media_Control;
using test_support::Fake_Reception_Clock;
using test_support::read_file;

// Anchors are the uppercase hex digits of a pointer, two per byte: 16 on a 64-bit build and 8 on a
// 32-bit one.
const std::string anchor_pattern = "[0-9A-F]{" + std::to_string(2 * sizeof(void*)) + "}";

// Anchor identifier -> the token of the item that carries it.
std::map<std::string, std::string> anchors_of(const std::string& report)
{
    std::map<std::string, std::string> anchors;
    // A definition is '&ID' followed by a comment holding the item's token in double quotes.
    // Capture 1 is the ID and capture 2 is the token.
    const std::regex anchor("&(" + anchor_pattern + ") # \"([^\"]*)\"");
    for (std::sregex_iterator i(report.begin(), report.end(), anchor), end; i != end; ++i)
        anchors[(*i)[1]] = (*i)[2];
    return anchors;
}

// The report with every identifier replaced by its item's token.
std::string with_tokens(const std::string& report)
{
    // Copies the text between matches unchanged and replaces each '&ID' or '*ID' with the same
    // sign and the token, so '*' plus hex becomes '*AS0'. The IDs are addresses, not fixed text.
    // An alias with no definition becomes UNKNOWN, so any comparison with it fails where it can be
    // seen.
    const auto anchors = anchors_of(report);
    std::string result;
    const std::regex reference("([&*])(" + anchor_pattern + ")");
    auto last = report.cbegin();
    for (std::sregex_iterator i(report.begin(), report.end(), reference), end; i != end; ++i) {
        result.append(last, (*i)[0].first);
        const auto found = anchors.find((*i)[2]);
        result += (*i)[1].str() + (found == anchors.end() ? "UNKNOWN" : found->second);
        last = (*i)[0].second;
    }
    result.append(last, report.cend());
    return result;
}

// The "source/config" tokens of the stream entries, in report order.
std::vector<std::string> reported_pairs(const std::string& report)
{
    const auto anchors = anchors_of(report);
    std::vector<std::string> pairs;
    // An entry is a source alias with a config alias on the next line. anchors.at throws when an
    // alias has no definition, and that fails the test.
    const std::regex entry("- Source: \\*(" + anchor_pattern + ")\n +Config: \\*(" + anchor_pattern + ")");
    for (std::sregex_iterator i(report.begin(), report.end(), entry), end; i != end; ++i)
        pairs.push_back(anchors.at((*i)[1]) + "/" + anchors.at((*i)[2]));
    return pairs;
}

// Pairs in the order the fake media control was asked to start streams. The reported order is
// compared against this.
std::vector<std::string> started_pairs(const Fake_Media_Control& media)
{
    std::vector<std::string> pairs;
    for (const auto& start : media.starts)
        pairs.push_back(start.source + "/" + start.config);
    return pairs;
}

class Media_Test : public testing::Test {
protected:
    void SetUp() override
    {
        settings::reset();
        // With n_seconds at 0, each stream still gets 23 frames: 3 at the start and 10 at each of
        // the two clock sleeps, matching the results below.
        settings::n_seconds = 0;
        // device_info feeds the plot titles. It is cleared so that fields set by one test do not
        // reach the next.
        device_info = Orbisk::Device_Information();
        saved_program_path_ = program_path;
        // Output files are named beside program_path, so pointing it into the temporary folder
        // keeps every file there.
        program_path = folder / "obk_test";
        environment.events = &events;
        environment.clock = &clock;
        // Each stream gets 3 frames as it starts, 10 while it settles and
        // 10 in each sampled second.
        media->on_start = [this](Orbisk::Media_Listener& listener) {
            // Keeps the listener of the stream started last, so the clock's sleeps can feed it.
            streaming = &listener;
            test_support::deliver_video_frames(listener, 3, std::string(100, 's'));
        };
        // Instead of waiting, each sleep of the fake clock delivers ten 50-byte frames to the
        // current stream.
        clock.on_sleep = [this](Reception_Clock::time_point) {
            if (streaming)
                test_support::deliver_video_frames(*streaming, 10, std::string(50, 'f'));
        };
    }

    void TearDown() override
    {
        program_path = saved_program_path_;
        settings::reset();
    }

    // Each progress line is counted by its '\r'. The tests expect one per stream that receives.
    long progress_lines() const
    {
        const std::string text = events.str();
        return std::count(text.begin(), text.end(), '\r');
    }

    std::string run()
    {
        std::ostringstream out;
        test_media(out, media, imaging, environment);
        return out.str();
    }

    test_support::Temp_Dir folder;
    boost::shared_ptr<Fake_Media_Control> media = boost::make_shared<Fake_Media_Control>();
    boost::shared_ptr<Fake_Imaging_Control> imaging = boost::make_shared<Fake_Imaging_Control>();
    Fake_Reception_Clock clock;
    std::ostringstream events;
    Media_Test_Environment environment;
    Orbisk::Media_Listener* streaming = nullptr;

private:
    std::string saved_program_path_;
};

// Results shared by every stream: 23 frames = 3 + 10 + 10, and 1300 octets = 3 × 100 + 20 × 50.
// The rates are 10 frames and 500 octets per second, with no spread. There is no trailing newline;
// callers add it.
const char* const results = "      Ok:\n"
                            "        Time Limit: 0\n"
                            "        Frame Limit: 4294967295\n"
                            "        Octet Limit: 4294967295\n"
                            "        Total Frames: 23\n"
                            "        Total Octets: 1300\n"
                            "        Frame Rate:\n"
                            "          Mean: 10\n"
                            "          Stdev: 0\n"
                            "        Octet Rate:\n"
                            "          Mean: 500\n"
                            "          Stdev: 0";

TEST_F(Media_Test, report_layout)
{
    // One audio source with two configs gives two audio streams, and one video source with one
    // config gives one video stream. Because VS0 has a brightness value, the imaging test does one
    // Get and one Set.
    media->audio_source_list = {Orbisk::Audio_Source("AS0", 2)};
    media->audio_config_list = {Orbisk::Audio_Encoder_Config("AC0", Orbisk::G711_u, 64000, 8000),
                                Orbisk::Audio_Encoder_Config("AC1", Orbisk::AAC, 32000, 16000)};
    media->video_source_list = {Orbisk::Video_Source("VS0", Orbisk::Video_Resolution(1920, 1080), 25)};
    media->video_config_list = {
        Orbisk::Video_Encoder_Config("VC0", Orbisk::H264, Orbisk::Video_Resolution(1280, 720))};
    imaging->initial["VS0"].brightness = boost::make_shared<float>(0.5f);

    EXPECT_EQ(with_tokens(run()), std::string("Audio Sources:\n"
                                              "  Ok:\n"
                                              "    - Source: &AS0 # \"AS0\"\n"
                                              "        N Channels: 2\n"
                                              "\n"
                                              "Audio Encoder Configs:\n"
                                              "  Ok:\n"
                                              "    - Config: &AC0 # \"AC0\"\n"
                                              "        Encoding: G711\n"
                                              "        Bit Rate: 64000\n"
                                              "        Sample Rate: 8000\n"
                                              "    - Config: &AC1 # \"AC1\"\n"
                                              "        Encoding: AAC\n"
                                              "        Bit Rate: 32000\n"
                                              "        Sample Rate: 16000\n"
                                              "\n"
                                              "Audio Streams:\n"
                                              "  - Source: *AS0\n"
                                              "    Config: *AC0 # G711, 64000 bit/s, 8000 Hz\n"
                                              "    Stream:\n") +
                                      results +
                                      "\n"
                                      "  - Source: *AS0\n"
                                      "    Config: *AC1 # AAC, 32000 bit/s, 16000 Hz\n"
                                      "    Stream:\n" +
                                      results +
                                      "\n\n"
                                      "Video Sources:\n"
                                      "  Ok:\n"
                                      "    - Source: &VS0 # \"VS0\"\n"
                                      "        Resolution: 1920x1080\n"
                                      "        Frame Rate: 25\n"
                                      "\n"
                                      "Video Encoder Configs:\n"
                                      "  Ok:\n"
                                      "    - Config: &VC0 # \"VC0\"\n"
                                      "        Encoding: H264\n"
                                      "        Resolution: 1280x720\n"
                                      "\n"
                                      "Video Streams:\n"
                                      "  - Source: *VS0\n"
                                      "    Config: *VC0 # H264, 1280x720\n"
                                      "    Stream:\n" +
                                      results +
                                      "\n\n"
                                      "Imaging Settings:\n"
                                      "  - Source: *VS0\n"
                                      "    Get:\n"
                                      "      Ok:\n"
                                      "          Brightness: 0.5\n"
                                      "    Set:\n"
                                      "      Ok:\n"
                                      "          Brightness: Yes\n");
    // One release per started stream.
    EXPECT_EQ(media->releases, 3);
    ASSERT_EQ(media->starts.size(), 3u);
    // tcp is off by default, so streams use UDP.
    EXPECT_EQ(media->starts[0].transport, Orbisk::udp);
    // The generator's first value went to the shuffle of the two audio
    // configurations; the next two set the video stream's quality and rate.
    EXPECT_FLOAT_EQ(media->starts[2].quality, 18467.0f / 32767.0f);
    // '% 31' keeps the frame rate between 0 and 30, the range the shuffle test checks.
    EXPECT_EQ(media->starts[2].frame_rate, 6334 % 31);
    EXPECT_EQ(progress_lines(), 3) << "one progress line per stream";
}

TEST_F(Media_Test, nothing_without_a_media_control)
{
    std::ostringstream out;
    // A null media control gives no report at all, not even empty sections.
    test_media(out, boost::shared_ptr<Orbisk::Media_Control>(), imaging, environment);
    EXPECT_EQ(out.str(), "");
}

TEST_F(Media_Test, empty_and_failed_lists)
{
    // The newline in the camera's error text comes out as a space, keeping the entry on one line.
    // Lists that succeed but are empty show '[]'.
    media->list_errors["audio configs"] = "No audio\noutputs";
    // With imaging off, the report has no Imaging section.
    settings::do_imaging = false;
    EXPECT_EQ(run(), "Audio Sources:\n"
                     "  Ok: []\n"
                     "\n"
                     "Audio Encoder Configs:\n"
                     "  Error: No audio outputs\n"
                     "\n"
                     "Audio Streams: []\n"
                     "\n"
                     "Video Sources:\n"
                     "  Ok: []\n"
                     "\n"
                     "Video Encoder Configs:\n"
                     "  Ok: []\n"
                     "\n"
                     "Video Streams: []\n"
                     "\n");
    EXPECT_TRUE(media->starts.empty());
}

TEST_F(Media_Test, configurations_switched_off_are_listed_but_not_streamed)
{
    media->audio_source_list = {Orbisk::Audio_Source("AS0", 1)};
    media->audio_config_list = {Orbisk::Audio_Encoder_Config("AC0", Orbisk::G711_u, 64000, 8000),
                                Orbisk::Audio_Encoder_Config("AC1", Orbisk::G711_A, 64000, 8000),
                                Orbisk::Audio_Encoder_Config("AC2", Orbisk::Audio_Encoding(0), 0, 0)};
    // The G711 u-law and A-law switches are off. AC0 and AC1 are still listed, but only AC2, whose
    // encoding 0 belongs to no switch, is streamed.
    settings::g711u = settings::g711a = false;
    settings::do_video = settings::do_imaging = false;
    const std::string report = with_tokens(run());
    EXPECT_THAT(report, testing::HasSubstr("- Config: &AC1 # \"AC1\""));
    EXPECT_THAT(report, testing::HasSubstr("Config: *AC2 # 0, 0 bit/s, 0 Hz\n"))
        << "an encoding the switches do not name is streamed";
    EXPECT_EQ(started_pairs(*media), std::vector<std::string>{"AS0/AC2"});

    // Once AC2 is removed, only switched-off configurations remain, so Audio Streams is empty and
    // nothing is started.
    settings::aac = false;
    media->audio_config_list.pop_back();
    media->starts.clear();
    EXPECT_THAT(run(), testing::EndsWith("Audio Streams: []\n\n"));
    EXPECT_TRUE(media->starts.empty());
}

struct Switch_Case {
    bool* setting;
    int audio_encoding; // 0: a video switch
    // -1 never equals a loop value, so every encoding of that kind must stay allowed for this
    // switch.
    int video_encoding;
};

class Encoding_Switches : public testing::TestWithParam<Switch_Case> {
protected:
    void TearDown() override { settings::reset(); }
};

TEST_P(Encoding_Switches, each_switch_drops_its_encoding_only)
{
    // reset restores the defaults. Only this case's switch is then turned off, so any other
    // encoding found disallowed points to a switch with too wide an effect.
    settings::reset();
    *GetParam().setting = false;
    // Every value each enumeration can hold, those outside the table included.
    for (int encoding = 0; encoding <= 15; ++encoding) {
        Orbisk::Audio_Encoder_Config audio("a", Orbisk::Audio_Encoding(encoding), 0, 0);
        EXPECT_EQ(audio_encoding_disallowed(audio), encoding == GetParam().audio_encoding) << encoding;
    }
    for (int encoding = 0; encoding <= 7; ++encoding) {
        Orbisk::Video_Encoder_Config video("v", Orbisk::Video_Encoding(encoding), Orbisk::Video_Resolution());
        EXPECT_EQ(video_encoding_disallowed(video), encoding == GetParam().video_encoding) << encoding;
    }
}

// Each row ties a switch to the one encoding number it must drop: audio 1 to 8 for the eight audio
// switches, and video 1, 2 and 4 for H264, MJPEG and MPEG4.
INSTANTIATE_TEST_SUITE_P(
    Table, Encoding_Switches,
    testing::Values(Switch_Case{&settings::g711u, 1, -1}, Switch_Case{&settings::g711a, 2, -1},
                    Switch_Case{&settings::g721, 3, -1}, Switch_Case{&settings::g723, 4, -1},
                    Switch_Case{&settings::g726, 5, -1}, Switch_Case{&settings::aac, 6, -1},
                    Switch_Case{&settings::pcm, 7, -1}, Switch_Case{&settings::amr, 8, -1},
                    Switch_Case{&settings::h264, -1, 1}, Switch_Case{&settings::mjpeg, -1, 2},
                    Switch_Case{&settings::mpeg4, -1, 4}));

class Media_Test_Shuffle : public Media_Test {
protected:
    void SetUp() override
    {
        Media_Test::SetUp();
        // Three audio sources, three video sources and three video configs, plus four audio
        // configs below, all in allowed encodings. Every video source has a contrast value, so the
        // imaging test visits all three.
        for (int i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i);
            media->audio_source_list.emplace_back("AS" + n, 1);
            media->video_source_list.emplace_back("VS" + n, Orbisk::Video_Resolution(640, 480), 25);
            media->video_config_list.emplace_back("VC" + n, Orbisk::MJPEG,
                                                  Orbisk::Video_Resolution(320, 240));
            imaging->initial["VS" + n].contrast = boost::make_shared<float>(0.5f);
        }
        for (int i = 0; i < 4; ++i)
            media->audio_config_list.emplace_back("AC" + std::to_string(i), Orbisk::PCM, 128000, 8000);
    }
};

TEST_F(Media_Test_Shuffle, every_alias_names_its_own_item_after_shuffling)
{
    const std::string report = run();
    const auto pairs = reported_pairs(report);
    EXPECT_EQ(pairs, started_pairs(*media));
    // 3 × 4 audio pairs plus 3 × 3 video pairs give 21 streams.
    EXPECT_EQ(pairs.size(), 3u * 4u + 3u * 3u);
    EXPECT_EQ(std::set<std::string>(pairs.begin(), pairs.end()).size(), pairs.size()) << "every pair once";
    EXPECT_NE(pairs.front(), "AS0/AC0") << "the lists were not shuffled";

    // The imaging test visits the video sources in the streams' order.
    std::vector<std::string> stream_sources;
    // Collects the video sources in the order each first appears among the started streams.
    for (const auto& start : media->starts) {
        if (start.kind == "video" &&
            std::find(stream_sources.begin(), stream_sources.end(), start.source) == stream_sources.end())
            stream_sources.push_back(start.source);
    }
    const std::string tokens = with_tokens(report);
    const std::string imaging_part = tokens.substr(tokens.find("Imaging Settings:"));
    std::vector<std::string> imaging_sources;
    // \w+ matches the tokens that with_tokens put in place of the hex anchors.
    const std::regex alias("- Source: \\*(\\w+)");
    for (std::sregex_iterator i(imaging_part.begin(), imaging_part.end(), alias), end; i != end; ++i)
        imaging_sources.push_back((*i)[1]);
    EXPECT_EQ(imaging_sources, stream_sources);
}

TEST_F(Media_Test_Shuffle, two_runs_test_the_same_pairs_in_the_same_order_with_the_same_values)
{
    // The pairing order, the quality and the frame rate repeat from one run to the next, so
    // test_media draws the same sequence on each run.
    run();
    const auto first = media->starts;
    media->starts.clear();
    run();
    ASSERT_EQ(media->starts.size(), first.size());
    std::set<int> frame_rates;
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(media->starts[i].source + media->starts[i].config, first[i].source + first[i].config);
        EXPECT_EQ(media->starts[i].quality, first[i].quality);
        EXPECT_EQ(media->starts[i].frame_rate, first[i].frame_rate);
        if (first[i].kind == "video") {
            EXPECT_GE(first[i].frame_rate, 0);
            EXPECT_LE(first[i].frame_rate, 30);
            EXPECT_GE(first[i].quality, 0.0f);
            EXPECT_LE(first[i].quality, 1.0f);
            frame_rates.insert(first[i].frame_rate);
        }
    }
    // More than one frame rate among the nine video streams shows that each stream draws its own
    // value rather than sharing one.
    EXPECT_GT(frame_rates.size(), 1u) << "each stream draws its own values";
}

TEST_F(Media_Test_Shuffle, imaging_alone_lists_the_video_sources_in_the_device_order_and_streams_nothing)
{
    // With audio and video streaming off, only the video sources are listed, for the imaging test.
    // They appear in the order the device gave them, and nothing is started.
    settings::do_audio = settings::do_video = false;
    const std::string report = with_tokens(run());
    EXPECT_THAT(report, testing::StartsWith("Video Sources:\n"));
    EXPECT_THAT(report, testing::Not(testing::HasSubstr("Configs")));
    EXPECT_THAT(report, testing::Not(testing::HasSubstr("Streams")));
    EXPECT_THAT(report, testing::HasSubstr("Imaging Settings:\n  - Source: *VS0\n"));
    EXPECT_LT(report.find("- Source: *VS0"), report.find("- Source: *VS1"));
    EXPECT_LT(report.find("- Source: *VS1"), report.find("- Source: *VS2"));
    EXPECT_TRUE(media->starts.empty());

    // Without an imaging control there is no Imaging section.
    imaging.reset();
    EXPECT_THAT(run(), testing::Not(testing::HasSubstr("Imaging")));
}

TEST_F(Media_Test, a_failed_start_reports_its_pair_and_the_next_pair_follows)
{
    media->video_source_list = {Orbisk::Video_Source("VS0", Orbisk::Video_Resolution(640, 480), 25)};
    media->video_config_list = {
        Orbisk::Video_Encoder_Config("VC0", Orbisk::H264, Orbisk::Video_Resolution()),
        Orbisk::Video_Encoder_Config("VC1", Orbisk::H264, Orbisk::Video_Resolution())};
    // Starting VS0/VC1 fails. The error is reported under that entry and no reception follows, so
    // the one progress line comes from VC0.
    media->failing_pairs = {"VS0/VC1"};
    settings::do_audio = settings::do_imaging = false;
    settings::tcp = true;
    const std::string report = with_tokens(run());
    EXPECT_THAT(report, testing::HasSubstr("  - Source: *VS0\n"
                                           "    Config: *VC1 # H264, 0x0\n"
                                           "    Stream:\n"
                                           "      Error: I/O error\n"));
    // The failed start is still recorded as an attempt.
    EXPECT_EQ(media->starts.size(), 2u);
    EXPECT_EQ(media->starts[0].transport, Orbisk::tcp);
    EXPECT_EQ(progress_lines(), 1) << "no reception after a failed start";
}

class Media_Test_Files : public Media_Test {
protected:
    void SetUp() override
    {
        Media_Test::SetUp();
        // The manufacturer, model, host and port make up the plot title. The backquotes in the
        // model check their escaping in the plot file.
        device_info.manufacturer = "Acme";
        device_info.model = "C`id`";
        settings::host = "cam.local";
        settings::port = 8080;
        settings::do_audio = settings::do_imaging = false;
        media->video_source_list = {Orbisk::Video_Source("0", Orbisk::Video_Resolution(640, 480), 25)};
        media->video_config_list = {
            Orbisk::Video_Encoder_Config("1", Orbisk::MJPEG, Orbisk::Video_Resolution(320, 240))};
    }

    std::set<std::string> files() const
    {
        std::set<std::string> names;
        // Keeps file names only, in a set, so comparisons ignore the folder and the listing order.
        for (const auto& entry : boost::filesystem::directory_iterator(folder.path()))
            names.insert(entry.path().filename().string());
        return names;
    }
};

TEST_F(Media_Test_Files, data_index_and_plot_beside_the_program)
{
    // save_data writes .raw and .metadata, and save_stat writes .gnuplot.
    settings::save_data = settings::save_stat = true;
    run();
    EXPECT_EQ(files(), (std::set<std::string>{"obk_test-video-0-1.gnuplot", "obk_test-video-0-1.metadata",
                                              "obk_test-video-0-1.raw"}));
    const std::string raw = read_file(folder / "obk_test-video-0-1.raw");
    // 300 's' bytes from the three start frames, then 1000 'f' bytes from the twenty frames
    // delivered at the sleeps, in the order they arrived.
    EXPECT_EQ(raw, std::string(300, 's') + std::string(1000, 'f'));
    const std::string metadata = read_file(folder / "obk_test-video-0-1.metadata");
    // After the header, '0 100' is the first 100-byte frame.
    EXPECT_THAT(metadata,
                testing::StartsWith("# Video source \"0\", config \"1\" (MJPEG, 320x240)\n0 100\n"));
    // The last frame starts at 1300 - 50 = 1250.
    EXPECT_THAT(metadata, testing::EndsWith("\n1250 50\n")) << "last offset plus size is the raw length";
    const std::string plot = read_file(folder / "obk_test-video-0-1.gnuplot");
    EXPECT_THAT(plot, testing::StartsWith("set title \"Acme C\\`id\\` at cam.local:8080\\nMJPEG, 320x240 "
                                          "(video source '0', encoder config '1')\"\n"
                                          "set terminal pngcairo"));
    EXPECT_THAT(plot, testing::EndsWith("\nend\n"));
}

TEST_F(Media_Test_Files, statistics_alone_store_no_frames)
{
    settings::save_stat = true;
    run();
    // save_stat alone gives only the plot file, with no raw data and no index.
    EXPECT_EQ(files(), std::set<std::string>{"obk_test-video-0-1.gnuplot"});
}

TEST_F(Media_Test_Files, hostile_tokens_stay_in_the_folder_and_keep_pairs_apart)
{
    settings::save_data = true;
    // '../x' becomes %2E%2E%2Fx, and the dots in 'a.b' and 'a.c' are encoded too. So both
    // configurations get stems of their own, and every file stays in the folder.
    media->video_source_list[0].token = "../x";
    media->video_config_list = {
        Orbisk::Video_Encoder_Config("a.b", Orbisk::MJPEG, Orbisk::Video_Resolution()),
        Orbisk::Video_Encoder_Config("a.c", Orbisk::MJPEG, Orbisk::Video_Resolution())};
    run();
    EXPECT_EQ(files(), (std::set<std::string>{"obk_test-video-%2E%2E%2Fx-a%2Eb.raw",
                                              "obk_test-video-%2E%2E%2Fx-a%2Eb.metadata",
                                              "obk_test-video-%2E%2E%2Fx-a%2Ec.raw",
                                              "obk_test-video-%2E%2E%2Fx-a%2Ec.metadata"}));
}

TEST_F(Media_Test_Files, streams_sharing_a_configuration_token_keep_files_of_their_own)
{
    // Three configurations share the token '1', so each stream after the first claims a numbered
    // stem: ~2, then ~3.
    settings::save_data = settings::save_stat = true;
    // One configuration offered in several encodings and resolutions.
    media->video_config_list = {
        Orbisk::Video_Encoder_Config("1", Orbisk::MJPEG, Orbisk::Video_Resolution(320, 240)),
        Orbisk::Video_Encoder_Config("1", Orbisk::H264, Orbisk::Video_Resolution(640, 480)),
        Orbisk::Video_Encoder_Config("1", Orbisk::H264, Orbisk::Video_Resolution(1280, 720))};
    const std::string report = run();

    std::vector<std::string> summaries; // in the order the streams ran
    // The summary after each config alias gives that stream's encoding and resolution.
    const std::regex summary("Config: \\*" + anchor_pattern + " # ([^\n]*)\n");
    for (std::sregex_iterator i(report.begin(), report.end(), summary), end; i != end; ++i)
        summaries.push_back((*i)[1]);
    ASSERT_EQ(summaries.size(), 3u);
    std::set<std::string> expected;
    // Each stream's own summary must appear in its metadata header and in its plot title, which
    // ties every file to the stream that wrote it.
    for (std::size_t i = 0; i < summaries.size(); ++i) {
        // The first stream keeps the plain names.
        const std::string stem = "obk_test-video-0-1" + (i == 0 ? "" : "~" + std::to_string(i + 1));
        for (const char* extension : {".raw", ".metadata", ".gnuplot"})
            expected.insert(stem + extension);
        EXPECT_EQ(read_file(folder / (stem + ".raw")), std::string(300, 's') + std::string(1000, 'f'));
        EXPECT_THAT(read_file(folder / (stem + ".metadata")),
                    testing::StartsWith("# Video source \"0\", config \"1\" (" + summaries[i] + ")\n"));
        EXPECT_THAT(read_file(folder / (stem + ".gnuplot")),
                    testing::HasSubstr(summaries[i] + " (video source"));
    }
    EXPECT_EQ(files(), expected);
}

TEST_F(Media_Test_Files, a_token_too_long_for_a_file_name_still_gets_its_files)
{
    settings::save_data = true;
    // 100 dots encode to 300 bytes, more than the 255-byte name limit. The stem is cut, yet both
    // files still open.
    media->video_config_list[0].token = std::string(100, '.'); // 300 bytes once encoded
    run();
    const auto names = files();
    ASSERT_EQ(names.size(), 2u);
    for (const std::string& name : names) {
        EXPECT_LE(name.size(), 255u);
        // Each name keeps the start of the encoded token after the usual prefix.
        EXPECT_EQ(name.rfind("obk_test-video-0-%2E%2E", 0), 0u) << name;
    }
    const std::string raw = *names.rbegin(); // ".raw" sorts after ".metadata"
    EXPECT_EQ(read_file(folder / raw), std::string(300, 's') + std::string(1000, 'f'));
    // No open error was reported.
    EXPECT_EQ(events.str().find("output file"), std::string::npos) << events.str();
}

TEST_F(Media_Test_Files, a_file_that_cannot_be_opened_is_reported_and_the_stream_goes_on)
{
    settings::save_data = settings::save_stat = true;
    // The folder 'missing' does not exist, so opening each of the three files fails.
    program_path = folder / "missing/obk_test";
    // Log_Capture collects log messages, so each error can also be checked in the log.
    test_support::Log_Capture capture;
    const std::string report = run();

    for (const char* extension : {"raw", "metadata", "gnuplot"}) {
        // Each message gives the full path and the system's reason for the failure.
        const std::string message = "Couldn't open the output file " +
                                    folder / "missing/obk_test-video-0-1." + extension +
                                    ": No such file or directory";
        EXPECT_THAT(events.str(), testing::HasSubstr("Error: " + message + "\n"));
        EXPECT_TRUE(capture.contains(message)) << message;
    }
    // Reception and counting go on without files: all 23 frames are still counted.
    EXPECT_THAT(report, testing::HasSubstr("Total Frames: 23\n"));
}

} // namespace
