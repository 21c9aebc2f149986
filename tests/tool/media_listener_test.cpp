// The media test's listener: counting and storing frames, event lines, the
// headers of the output files and their names.
#include "media_listener.h"
#include "output_file_name.h"
#include "program_path.h"

#include "test_frames.h"

#include <gtest/gtest.h>

#include <boost/filesystem/path.hpp>
#include <boost/make_shared.hpp>

#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

using test_support::frame_of;

TEST(Media_Listener, stores_frames_byte_for_byte_with_their_index)
{
    std::string all_bytes;
    for (int c = 0; c < 256; ++c)
        all_bytes += static_cast<char>(c);
    // The s suffix keeps the string going past the embedded NUL. Together with all 256 byte
    // values, an empty frame and a lone newline, these frames show that data is passed on byte for
    // byte.
    const std::vector<std::string> frames{"\r\n\x00 first"s, "", all_bytes, "\n"};

    Media_Listener listener;
    std::ostringstream data;
    std::ostringstream metadata;
    listener.set_data_stream(&data);
    listener.set_metadata_stream(&metadata);
    listener.on_video_frame(frame_of(frames[0]));
    listener.on_audio_frame(frame_of(frames[1]));
    listener.on_video_frame(frame_of(frames[2]));
    // on_video_frame, on_audio_frame and on_frame all write to the same data and index streams.
    listener.on_frame(frame_of(frames[3]));

    EXPECT_EQ(data.str(), frames[0] + frames[1] + frames[2] + frames[3]);
    // Each metadata line is the offset and size of one frame in the data. The first frame is 9
    // bytes (\r, \n, NUL, space and 'first'), so the lines are '0 9', '9 0', '9 256' and '265 1',
    // and the total is 265 + 1 = 266 octets.
    const std::uint64_t third = frames[0].size();
    const std::uint64_t fourth = third + frames[2].size();
    EXPECT_EQ(metadata.str(), "0 " + std::to_string(frames[0].size()) + "\n" + std::to_string(third) +
                                  " 0\n" + std::to_string(third) + " 256\n" + std::to_string(fourth) +
                                  " 1\n");
    EXPECT_EQ(listener.total_frames(), 4u) << "an empty frame is still a frame";
    EXPECT_EQ(listener.total_octets(), data.str().size()) << "last offset plus size is the data's length";
}

TEST(Media_Listener, counts_without_any_stream)
{
    Media_Listener listener;
    listener.on_video_frame(frame_of("abc"));
    // Counting does not need any stream to be set. Invalid content and status events add no frames
    // and no octets.
    listener.on_invalid_content();
    listener.on_status(200, "OK");
    EXPECT_EQ(listener.total_frames(), 1u);
    EXPECT_EQ(listener.total_octets(), 3u);
}

struct Event_Case {
    const char* name;
    std::function<void(Media_Listener&)> event;
    const char* line;
};

class Media_Listener_Events : public testing::TestWithParam<Event_Case> {};

// Each event writes exactly one line between '**** ' and ' ****', or nothing at all.
TEST_P(Media_Listener_Events, each_event_is_one_framed_line)
{
    Media_Listener listener;
    std::ostringstream events;
    listener.set_event_stream(&events);
    GetParam().event(listener);
    EXPECT_EQ(events.str(), GetParam().line);
}

// The last argument names each instance after its case, so a failure shows which event it was. The
// camera-text case shows that \r, \n and ESC each become a space, so 'Bad\r\n\x1b[2JRequest' is
// written as 'Bad   [2JRequest' on a single line.
INSTANTIATE_TEST_SUITE_P(
    Slots, Media_Listener_Events,
    testing::Values(Event_Case{"invalid_content", [](Media_Listener& l) { l.on_invalid_content(); },
                               "**** Invalid content ****\n"},
                    Event_Case{"properties",
                               [](Media_Listener& l) {
                                   l.on_properties_updated("video",
                                                           boost::make_shared<Orbisk::Property_List>());
                               },
                               "**** Properties for \"video\" updated ****\n"},
                    Event_Case{"session_started", [](Media_Listener& l) { l.on_session_started(); },
                               "**** Media session started ****\n"},
                    Event_Case{"not_found", [](Media_Listener& l) { l.on_subsession_not_found("audio"); },
                               "**** Subsession \"audio\" not found ****\n"},
                    Event_Case{"network_error",
                               [](Media_Listener& l) { l.on_network_error(-111, "Connection refused"); },
                               "**** Network error -111, \"Connection refused\" ****\n"},
                    Event_Case{"status", [](Media_Listener& l) { l.on_status(401, "Unauthorized"); },
                               "**** HTTP/RTSP status 401, reason \"Unauthorized\" ****\n"},
                    Event_Case{"codec", [](Media_Listener& l) { l.on_subsession_codec("video", "H264"); },
                               "**** Subsession \"video\" codec is \"H264\" ****\n"},
                    Event_Case{"camera_text_stays_on_its_line",
                               [](Media_Listener& l) { l.on_status(400, "Bad\r\n\x1b[2JRequest"); },
                               "**** HTTP/RTSP status 400, reason \"Bad   [2JRequest\" ****\n"},
                    Event_Case{"statistics_are_not_an_event",
                               [](Media_Listener& l) {
                                   // Reception statistics write nothing to the event stream, hence
                                   // the empty expected text.
                                   l.on_reception_statistics("video", Orbisk::Reception_Statistics());
                               },
                               ""}),
    [](const testing::TestParamInfo<Event_Case>& info) { return std::string(info.param.name); });

TEST(Media_Listener, metadata_headers_describe_the_pair_on_one_line)
{
    Media_Listener listener;
    std::ostringstream metadata;
    // This header is written before any metadata stream is set, so it goes nowhere. Only the copy
    // written after set_metadata_stream appears.
    listener.write_audio_metadata_header(Orbisk::Audio_Source("0", 1),
                                         Orbisk::Audio_Encoder_Config("1", Orbisk::G711_u, 64000, 8000));
    listener.set_metadata_stream(&metadata);
    listener.write_audio_metadata_header(Orbisk::Audio_Source("0", 1),
                                         Orbisk::Audio_Encoder_Config("1", Orbisk::G711_u, 64000, 8000));
    // The newline in the token 'Src\n0' is dropped, so the header reads "Src0" and stays on one
    // line. G711_u is shown as G711.
    listener.write_video_metadata_header(
        Orbisk::Video_Source("Src\n0", Orbisk::Video_Resolution(1920, 1080), 25),
        Orbisk::Video_Encoder_Config("Profile_1", Orbisk::H264, Orbisk::Video_Resolution(1280, 720)));
    EXPECT_EQ(metadata.str(), "# Audio source \"0\", config \"1\" (G711, 64000 bit/s, 8000 Hz)\n"
                              "# Video source \"Src0\", config \"Profile_1\" (H264, 1280x720)\n");
}

TEST(Media_Listener, plot_titles_name_camera_and_pair_with_camera_text_escaped)
{
    Media_Listener listener;
    std::ostringstream plot;
    listener.set_statistics_stream(&plot);
    listener.write_audio_plot_title("Acme", "Cam 1", "10.0.0.5", 8080, Orbisk::Audio_Source("0", 1),
                                    Orbisk::Audio_Encoder_Config("1", Orbisk::AAC, 32000, 16000));
    // The camera's names go inside a double-quoted title string. There '"', '`' and '\' get a
    // backslash and the trailing newline is dropped, so M\odel shows as M\\odel. Single quotes
    // inside the quoted tokens are left as they are, and encoding 0 is printed as its number.
    listener.write_video_plot_title("Ev\"il`id`", "M\\odel\n", "cam", 80,
                                    Orbisk::Video_Source("s'1", Orbisk::Video_Resolution(640, 480), 30),
                                    Orbisk::Video_Encoder_Config("`reboot`", Orbisk::Video_Encoding(0),
                                                                 Orbisk::Video_Resolution(320, 240)));
    EXPECT_EQ(plot.str(), "set title \"Acme Cam 1 at 10.0.0.5:8080\\nAAC, 32000 bit/s, 16000 Hz "
                          "(audio source '0', encoder config '1')\"\n"
                          "set title \"Ev\\\"il\\`id\\` M\\\\odel at cam:80\\n0, 320x240 "
                          "(video source 's'1', encoder config '\\`reboot\\`')\"\n");
}

class Output_File_Names : public testing::Test {
protected:
    // program_path is a global. Saving it and putting it back keeps these tests from changing the
    // path that other tests see.
    void SetUp() override { saved_ = program_path; }
    void TearDown() override { program_path = saved_; }

private:
    std::string saved_;
};

TEST_F(Output_File_Names, ordinary_tokens_give_the_plain_names_beside_the_program)
{
    program_path = "/opt/obk/bin/obk_test";
    // A name is the program path without its extension, then '-' and the kind, source token and
    // config token joined by '-', then '.' and the extension. '.exe' on the program is dropped.
    EXPECT_EQ(make_output_file_name("video", "0", "1", "raw"), "/opt/obk/bin/obk_test-video-0-1.raw");
    EXPECT_EQ(make_output_file_name("audio", "Profile_1", "cfg-2", "metadata"),
              "/opt/obk/bin/obk_test-audio-Profile_1-cfg-2.metadata");
    program_path = "/opt/obk.d/bin/obk_test.exe";
    EXPECT_EQ(make_output_file_name("video", "0", "1", "gnuplot"),
              "/opt/obk.d/bin/obk_test-video-0-1.gnuplot");
}

TEST_F(Output_File_Names, hostile_tokens_stay_in_the_folder_and_apart)
{
    program_path = "/opt/obk/bin/obk_test";
    // Every byte except letters, digits, '_' and '-' becomes %XX in uppercase hex. So '../' cannot
    // leave the folder, and a dot in a token is never read as an extension.
    EXPECT_EQ(make_output_file_name("video", "../../etc/passwd", "1", "raw"),
              "/opt/obk/bin/obk_test-video-%2E%2E%2F%2E%2E%2Fetc%2Fpasswd-1.raw");
    // With the extension substituted these two would share a file.
    EXPECT_NE(make_output_file_name("video", "a.b", "c", "raw"),
              make_output_file_name("video", "a.x", "c", "raw"));
    // Shows each kind of byte: space %20, '%' itself %25, a high byte %FF, newline %0A and the dot
    // %2E. The letters, digits, '_' and '-' stay as they are.
    EXPECT_EQ(encode_file_name_token("a b%\xff\n.Z_-9"), "a%20b%25%FF%0A%2EZ_-9");
    EXPECT_EQ(encode_file_name_token(""), "");
}

// The longest name of a stream's files: a numbered suffix and the longest
// extension on its stem.
std::size_t longest_file_name(const std::string& stem)
{
    // Only the file name counts against the 255-byte limit. '~999999.metadata' adds 16 bytes for
    // the largest numbered suffix and the longest extension.
    return boost::filesystem::path(stem).filename().string().size() + std::string("~999999.metadata").size();
}

TEST_F(Output_File_Names, long_tokens_are_cut_to_the_file_name_limit_and_stay_apart)
{
    program_path = "/opt/obk/bin/obk_test";
    const std::string prefix = "/opt/obk/bin/obk_test-video-";
    // Each dot becomes the three bytes %2E.
    const std::string dots(120, '.'); // 360 bytes once encoded
    // A cut token keeps some of its encoded start, then a literal '+' and 32 lowercase hex digits.
    const std::string cut_dots = "(%2E)*\\+[0-9a-f]{32}";
    struct Case {
        std::string source;
        std::string config;
        std::string pattern; // of the name after the prefix
    };
    // In the last case, 20 + 1 + 190 = 211 bytes follow the 15-byte 'obk_test-video-', which makes
    // 226. Adding 16 gives 242, within 255, so neither token is cut. The 150 'a' and 150 'b'
    // tokens fit one at a time but not together, so both are cut.
    const std::vector<Case> cases = {
        {"0", dots, "0-" + cut_dots},
        {dots, "1", cut_dots + "-1"},
        {dots, dots, cut_dots + "-" + cut_dots},
        {std::string(150, 'a'), std::string(150, 'b'), "a+\\+[0-9a-f]{32}-b+\\+[0-9a-f]{32}"},
        // Together within the limit: neither is cut.
        {std::string(20, 's'), std::string(190, 'c'), std::string(20, 's') + "-" + std::string(190, 'c')},
    };
    for (const Case& c : cases) {
        const std::string stem = output_file_stem("video", c.source, c.config);
        ASSERT_EQ(stem.compare(0, prefix.size(), prefix), 0) << stem;
        EXPECT_TRUE(std::regex_match(stem.substr(prefix.size()), std::regex(c.pattern))) << stem;
        EXPECT_LE(longest_file_name(stem), 255u) << stem;
    }
    // The digest is of the whole token: tokens alike in all the kept part
    // still get names of their own.
    EXPECT_NE(output_file_stem("video", "0", dots + "a"), output_file_stem("video", "0", dots + "b"));
    EXPECT_NE(output_file_stem("video", dots + "a", "1"), output_file_stem("video", dots + "b", "1"));
}

TEST_F(Output_File_Names, a_later_stream_with_names_already_taken_gets_a_numbered_suffix)
{
    program_path = "/opt/obk/bin/obk_test";
    Output_File_Stems names;
    // Output_File_Stems remembers every stem it has handed out. A repeat gets '~' and the next
    // free number from 2, counted separately for each stem, so the audio claim still gets the
    // plain name.
    EXPECT_EQ(names.claim("video", "0", "1"), "/opt/obk/bin/obk_test-video-0-1");
    EXPECT_EQ(names.claim("video", "0", "1"), "/opt/obk/bin/obk_test-video-0-1~2");
    EXPECT_EQ(names.claim("audio", "0", "1"), "/opt/obk/bin/obk_test-audio-0-1");
    // The third claim of the same video stem gets ~3, even though an audio claim came in between.
    EXPECT_EQ(names.claim("video", "0", "1"), "/opt/obk/bin/obk_test-video-0-1~3");
    // Tokens joined with their own dashes can meet too.
    EXPECT_EQ(names.claim("video", "a-b", "c"), "/opt/obk/bin/obk_test-video-a-b-c");
    // 'a-b' with 'c' and 'a' with 'b-c' both join to a-b-c, so the second claim is numbered. In
    // the claim below, '~' is encoded as %7E, so '1~2' can never match a numbered suffix.
    EXPECT_EQ(names.claim("video", "a", "b-c"), "/opt/obk/bin/obk_test-video-a-b-c~2");
    // A token that looks numbered is encoded, so it keeps a name of its own.
    EXPECT_EQ(names.claim("video", "0", "1~2"), "/opt/obk/bin/obk_test-video-0-1%7E2");
}

} // namespace
