/*
 * Tests the parsing and printing of audio encodings, video encodings and video resolutions,
 * together with resolution arithmetic, television-standard sizes and the media constants. Single
 * values are checked through table cases that expect either a value or the exact
 * Poco::SyntaxException message. The list parsers run as parameterized suites that start from a
 * list holding a stale entry; each compares both the kept values, as printed text, and every
 * warning logged. A stress case feeds thousands of bad tokens to show that a list parse never
 * stops early.
 */
#include "orbisk/media_types.h"

#include "log_capture.h"

#include <Poco/Exception.h>

#include <gmock/gmock.h>
#include "text_of.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

using namespace Orbisk;
using test_support::Log_Capture;
using testing::HasSubstr;

namespace {

using test_support::text_of;

// A parse case: the text, and either the value or the exact exception message.
template <class T> struct Parse_Case {
    std::string text;
    T expected;
    std::string error; // empty: the text parses
};

// With no expected error, the parse must return the value. Otherwise it must throw
// Poco::SyntaxException with exactly that message; a normal return counts as a failure, and any
// other exception type escapes to fail the test.
template <class T> void check_parse(const Parse_Case<T>& c, T (*parse)(const std::string&))
{
    SCOPED_TRACE("text \"" + c.text + "\"");
    if (c.error.empty()) {
        EXPECT_EQ(parse(c.text), c.expected);
        return;
    }
    try {
        parse(c.text);
        ADD_FAILURE() << "parsed";
    } catch (const Poco::SyntaxException& e) {
        EXPECT_EQ(e.message(), c.error);
    }
}

TEST(Audio_Encoding, parses_every_accepted_name_and_nothing_else)
{
    const std::string bad = "Invalid audio encoding representation: ";
    // Names match without regard to letter case, with or without the dot. A trailing blank, an
    // extra word or a trailing NUL byte is rejected, and empty text gets the bare message without
    // a colon.
    const Parse_Case<Audio_Encoding> cases[] = {
        {"G.711 u-law", G711_u, ""},
        {"g.711", G711_u, ""},
        {"G711", G711_u, ""},
        {"g711U", G711_u, ""},
        {"g.711 A-LAW", G711_A, ""},
        {"G711a", G711_A, ""},
        {"G721", G721, ""},
        {"g723", G723, ""},
        {"G726", G726, ""},
        {"g.726", G726, ""},
        {"aac", AAC, ""},
        {"PCM", PCM, ""},
        {"AMR Audio", AMR, ""},
        {"amr-nb", AMR, ""},
        {"AMR", AMR, ""},
        // The printed name of G711_A is not among the accepted ones.
        {"G711_A", {}, bad + "G711_A"},
        {"G.711 ", {}, bad + "G.711 "},
        {"G.711 u-law x", {}, bad + "G.711 u-law x"},
        {"AMR-WB", {}, bad + "AMR-WB"},
        {std::string("AAC\0", 4), {}, bad + std::string("AAC\0", 4)},
        {"", {}, "Invalid audio encoding representation"},
    };
    for (const auto& c : cases)
        check_parse(c, parse_audio_encoding);
}

TEST(Video_Encoding, parses_every_accepted_name_and_nothing_else)
{
    const std::string bad = "Invalid video encoding representation: ";
    // Only the dotted or plain spellings of H.264 count; a dash or a blank in place of the dot is
    // rejected, and so is plain JPEG.
    const Parse_Case<Video_Encoding> cases[] = {
        {"H264", H264, ""},           {"h.264", H264, ""},          {"MJPEG", MJPEG, ""},
        {"m-jpeg", MJPEG, ""},        {"mpeg4", MPEG4, ""},         {"MPEG-4", MPEG4, ""},
        {"h-264", {}, bad + "h-264"}, {"H 264", {}, bad + "H 264"}, {"JPEG", {}, bad + "JPEG"},
    };
    for (const auto& c : cases)
        check_parse(c, parse_video_encoding);
}

TEST(Video_Resolution, parses_named_sizes_and_width_x_height)
{
    const std::string bad = "Invalid video resolution representation: ";
    // Named sizes match in any letter case. Otherwise the text splits on lower-case x, empty
    // pieces are dropped, and exactly two plain decimal numbers must remain, so x1280xx720x passes
    // while 1x2x3 and 1280x fail. A width beyond the int range also fails.
    const Parse_Case<Video_Resolution> cases[] = {
        {"1080p", {1920, 1080}, ""},
        {"720P", {1280, 720}, ""},
        {"4cif", {704, 576}, ""},
        {"d1", {704, 480}, ""},
        {"vga", {640, 480}, ""},
        {"CIF", {352, 288}, ""},
        {"qcif", {176, 144}, ""},
        {"SQCIF", {128, 96}, ""},
        {"1280x720", {1280, 720}, ""},
        {"x1280xx720x", {1280, 720}, ""}, // empty pieces are dropped
        {"0x0", {0, 0}, ""},
        {"1280X720", {}, bad + "1280X720"}, // only the lower-case letter separates
        {"1280x", {}, bad + "1280x"},
        {"x720", {}, bad + "x720"},
        {"1x2x3", {}, bad + "1x2x3"},
        {"1,280x720", {}, bad + "1,280x720"}, // no thousands separators
        {"HDx720", {}, bad + "HDx720"},
        {"1280 x720", {}, bad + "1280 x720"},
        {"QVGA", {}, bad + "QVGA"},
        {"99999999999x1", {}, bad + "99999999999x1"},
    };
    for (const auto& c : cases)
        check_parse(c, parse_video_resolution);
}

TEST(Media_Text_Forms, print_names_or_numbers)
{
    // Known encodings print as names and any other value as its number, so G711_u prints as G711
    // while Audio_Encoding(42) prints 42.
    const std::pair<Audio_Encoding, const char*> audio[] = {
        {G711_u, "G711"},
        {G711_A, "G711_A"},
        {G721, "G721"},
        {G723, "G723"},
        {G726, "G726"},
        {AAC, "AAC"},
        {PCM, "PCM"},
        {AMR, "AMR"},
        {Audio_Encoding(0), "0"},
        {Audio_Encoding(42), "42"},
    };
    for (const auto& c : audio)
        EXPECT_EQ(text_of(c.first), c.second);
    const std::pair<Video_Encoding, const char*> video[] = {
        {H264, "H264"},           {MJPEG, "MJPEG"},         {MPEG4, "MPEG4"},
        {Video_Encoding(0), "0"}, {Video_Encoding(3), "3"},
    };
    for (const auto& c : video)
        EXPECT_EQ(text_of(c.first), c.second);
    EXPECT_EQ(text_of(Video_Resolution(640, 480)), "640x480");
    EXPECT_EQ(text_of(Video_Resolution()), "0x0");
    // Printed forms read back, except G711_A's.
    EXPECT_EQ(parse_audio_encoding(text_of(G711_u)), G711_u);
    EXPECT_EQ(parse_video_encoding(text_of(MPEG4)), MPEG4);
    EXPECT_EQ(parse_video_resolution(text_of(Video_Resolution(2560, 2048))), Video_Resolution(2560, 2048));
}

TEST(Media_Text_Forms, stream_extraction_reads_a_word_or_for_audio_the_line)
{
    // Video encodings and resolutions read one blank-delimited word. An audio encoding reads the
    // rest of the line after its leading blanks, which is how G.711 A-law arrives whole despite
    // its inner blank, and AAC is then read from the next line.
    std::istringstream in("h.264 vga  G.711 A-law\nAAC");
    Video_Encoding video{};
    Video_Resolution resolution;
    Audio_Encoding first{}, second{};
    ASSERT_TRUE(in >> video >> resolution >> first >> second);
    EXPECT_EQ(video, H264);
    EXPECT_EQ(resolution, Video_Resolution(640, 480));
    EXPECT_EQ(first, G711_A);
    EXPECT_EQ(second, AAC);
    // At the end of the input an extraction fails quietly, as for any value.
    EXPECT_FALSE(in >> video);
    std::istringstream bad("MPEG2");
    // An unknown word, by contrast, throws from the extraction itself rather than setting the fail
    // bit.
    EXPECT_THROW(bad >> video, Poco::SyntaxException);
}

// One list-parser scenario: the text, the separator characters, the values kept in their printed
// form, and the warning texts expected in order.
struct List_Case {
    const char* name;
    std::string text;
    std::string separators;
    std::vector<std::string> parsed; // printed forms
    std::vector<std::string> warnings;
};

void PrintTo(const List_Case& c, std::ostream* out)
{
    *out << c.name;
}

// Converts values to their printed text so that expectations can be written as strings.
template <class T> std::vector<std::string> printed(const std::vector<T>& values)
{
    std::vector<std::string> texts;
    for (const T& value : values)
        texts.push_back(text_of(value));
    return texts;
}

// Runs the list parser on a list that holds a stale entry; it must be cleared.
template <class T>
std::vector<std::string> parse_into_stale(void (*parse)(const std::string&, std::vector<T>&,
                                                        const std::string&),
                                          const List_Case& c, const T& stale)
{
    std::vector<T> out{stale};
    parse(c.text, out, c.separators);
    return printed(out);
}

class List_Parsers : public testing::TestWithParam<List_Case> {
protected:
    // Every captured message must be a warning with an empty source, and their texts, in order,
    // must equal the case's warnings.
    void check(const std::vector<std::string>& parsed)
    {
        EXPECT_EQ(parsed, GetParam().parsed);
        std::vector<std::string> warnings;
        for (const auto& m : capture.messages()) {
            EXPECT_EQ(m.level, Log_Level::warning);
            EXPECT_EQ(m.source, "");
            warnings.push_back(m.text);
        }
        EXPECT_EQ(warnings, GetParam().warnings);
    }

    // Constructed with the fixture, so it is already collecting when the test body parses.
    Log_Capture capture;
};

// Three empty subclasses give each parser its own instantiation with the same checker.
class Video_Encoding_Lists : public List_Parsers {};
class Audio_Encoding_Lists : public List_Parsers {};
class Video_Resolution_Lists : public List_Parsers {};

TEST_P(Video_Encoding_Lists, keep_good_tokens_in_order_and_warn_of_bad_ones)
{
    check(parse_into_stale(parse_video_encodings, GetParam(), MPEG4));
}

TEST_P(Audio_Encoding_Lists, keep_good_tokens_in_order_and_warn_of_bad_ones)
{
    check(parse_into_stale(parse_audio_encodings, GetParam(), PCM));
}

TEST_P(Video_Resolution_Lists, keep_good_tokens_in_order_and_warn_of_bad_ones)
{
    check(parse_into_stale(parse_video_resolutions, GetParam(), Video_Resolution(1, 1)));
}

// Builds the warning text the parsers log, with the token in quotes.
std::string warning(const std::string& token, const std::string& kind)
{
    return "Couldn't parse token \"" + token + "\" as " + kind;
}

// Names each instantiated test after its case.
const auto name_of = [](const testing::TestParamInfo<List_Case>& info) { return info.param.name; };

// Tokens are trimmed of blanks before parsing, so " MJPEG" counts. Empty tokens, such as the one
// between two commas or after a final separator, are dropped silently. A rejected token is quoted
// untrimmed with its control characters escaped, and empty text leaves an empty list in place of
// the stale entry.
INSTANTIATE_TEST_SUITE_P(Cases, Video_Encoding_Lists,
                         testing::Values(List_Case{"blank_trimmed_empty_dropped",
                                                   "H264, MJPEG,,bogus",
                                                   ",",
                                                   {"H264", "MJPEG"},
                                                   {warning("bogus", "video encoding")}},
                                         List_Case{"bad_token_shown_untrimmed",
                                                   " h.264 ; MPEG 4 ;",
                                                   ";",
                                                   {"H264"},
                                                   {warning(" MPEG 4 ", "video encoding")}},
                                         List_Case{"several_separators_duplicates_kept",
                                                   "MJPEG|mjpeg,M-JPEG",
                                                   "|,",
                                                   {"MJPEG", "MJPEG", "MJPEG"},
                                                   {}},
                                         List_Case{"control_characters_escaped_in_warning",
                                                   "H264\nTrying,MPEG4",
                                                   ",",
                                                   {"MPEG4"},
                                                   {warning("H264\\nTrying", "video encoding")}},
                                         List_Case{"empty_text_clears", "", ",", {}, {}}),
                         name_of);

// A token of blanks alone is warned about rather than dropped like an empty one, and its warning
// keeps the blank; G711_A is refused here too.
INSTANTIATE_TEST_SUITE_P(
    Cases, Audio_Encoding_Lists,
    testing::Values(List_Case{"names_with_blanks",
                              " G.711 u-law |AMR audio|G711_A",
                              "|",
                              {"G711", "AMR"},
                              {warning("G711_A", "audio encoding")}},
                    List_Case{
                        "blank_token", "AAC, ,PCM", ",", {"AAC", "PCM"}, {warning(" ", "audio encoding")}}),
    name_of);

// Each resolution token must be a single word after trimming, so an inner blank, trailing junk or
// a capital X makes the whole token fail. The outer blanks of " 352x288 " are trimmed away.
INSTANTIATE_TEST_SUITE_P(Cases, Video_Resolution_Lists,
                         testing::Values(List_Case{"one_word_each",
                                                   "1280 x720;640x480;vga",
                                                   ";",
                                                   {"640x480", "640x480"},
                                                   {warning("1280 x720", "video resolution")}},
                                         List_Case{"token_consumed_whole",
                                                   "720p junk,1080P",
                                                   ",",
                                                   {"1920x1080"},
                                                   {warning("720p junk", "video resolution")}},
                                         List_Case{"capital_x",
                                                   "1280X720, 352x288 ",
                                                   ",",
                                                   {"352x288"},
                                                   {warning("1280X720", "video resolution")}}),
                         name_of);

// A camera's list of two thousand distinct bad tokens among good ones: each bad token is named on its own
// line, in order, and skipped; none stops the parse or costs the good tokens after it.
TEST(List_Parsers, hostile_list_names_every_bad_token_and_keeps_the_good_ones)
{
    // Each round adds two bad tokens around one good 640x480. The first bad token, ix, has a
    // single piece once its empty piece is dropped; the second, xi with a trailing blank, keeps
    // that blank in its warning. Together this gives 2000 kept sizes and 4000 warnings.
    const int bad = 2000;
    std::string text;
    for (int i = 0; i < bad; ++i)
        text += std::to_string(i) + "x,640x480,x" + std::to_string(i) + " ,";
    Log_Capture capture;
    std::vector<Video_Resolution> resolutions;
    parse_video_resolutions(text, resolutions, ",");
    EXPECT_EQ(resolutions.size(), static_cast<std::size_t>(bad));
    EXPECT_EQ(std::count(resolutions.begin(), resolutions.end(), Video_Resolution(640, 480)), bad);
    const std::vector<std::string> warnings = capture.texts_at(Log_Level::warning);
    ASSERT_EQ(warnings.size(), 2u * bad);
    EXPECT_EQ(warnings.front(), warning("0x", "video resolution"));
    EXPECT_EQ(warnings[1], warning("x0 ", "video resolution"));
    EXPECT_EQ(warnings.back(), warning("x" + std::to_string(bad - 1) + " ", "video resolution"));

    // The encoding lists the same way.
    capture.clear();
    std::vector<Video_Encoding> encodings;
    // None of these tokens is an encoding, so each of the three per round is warned about and only
    // the leading H264 survives.
    parse_video_encodings("H264," + text, encodings, ",");
    EXPECT_EQ(encodings, std::vector<Video_Encoding>{H264});
    EXPECT_EQ(capture.texts_at(Log_Level::warning).size(), 3u * bad);
    capture.clear();
    std::vector<Audio_Encoding> audio;
    // The text ends with a separator, so the appended G.711 forms the final token and is kept.
    parse_audio_encodings(text + "G.711", audio, ",");
    EXPECT_EQ(audio, std::vector<Audio_Encoding>{G711_u});
    EXPECT_EQ(capture.texts_at(Log_Level::warning).size(), 3u * bad);
}

TEST(Video_Resolution, aspect_ordering_and_division)
{
    // 640x480 is 4:3 because 640 * 3 equals 480 * 4.
    EXPECT_TRUE(Video_Resolution(640, 480).has_aspect(4, 3));
    EXPECT_FALSE(Video_Resolution(640, 480).has_aspect(16, 9));
    EXPECT_TRUE(Video_Resolution(1920, 1080).is_16_9());
    EXPECT_TRUE(Video_Resolution(640, 360).is_16_9());
    EXPECT_FALSE(Video_Resolution(1280, 1024).is_16_9());
    // Sizes a camera may report must not overflow the products.
    EXPECT_TRUE(Video_Resolution(1600000000, 900000000).is_16_9());

    // The expectations fit an order by pixel count: 1024x768 has 786432 pixels against 921600 for
    // 1280x720, and equal counts such as 640x360 and 360x640 are neither less. The last pair, at
    // 2.5e9 and 3.6e9 pixels, exceeds the int range.
    EXPECT_TRUE(Video_Resolution(1280, 720) < Video_Resolution(1280, 1024));
    EXPECT_TRUE(Video_Resolution(1024, 768) < Video_Resolution(1280, 720));
    EXPECT_FALSE(Video_Resolution(640, 360) < Video_Resolution(360, 640));
    EXPECT_FALSE(Video_Resolution(360, 640) < Video_Resolution(640, 360));
    EXPECT_TRUE(Video_Resolution(50000, 50000) < Video_Resolution(60000, 60000));

    // Division applies to each side and truncates, so 705x481 halves to 352x240.
    EXPECT_EQ(Video_Resolution(1920, 1080) / 2, Video_Resolution(960, 540));
    EXPECT_EQ(Video_Resolution(705, 481) / 2, Video_Resolution(352, 240));
}

TEST(Video_Resolution, tv_standard_sizes)
{
    EXPECT_EQ(tv_standard_resolution(NTSC), Video_Resolution(704, 480));
    EXPECT_EQ(tv_standard_resolution(PAL), Video_Resolution(704, 576));
    EXPECT_EQ(cif_resolution(NTSC), Video_Resolution(352, 240));
    EXPECT_EQ(cif_resolution(PAL), Video_Resolution(352, 288));
    EXPECT_EQ(qcif_resolution(NTSC), Video_Resolution(176, 120));
    EXPECT_EQ(qcif_resolution(PAL), Video_Resolution(176, 144));
    // 0 and 3 lie outside the enumeration, so the call must fail an assertion whose message quotes
    // the check is_enumerator(tv).
    for (const int tv : {0, 3}) {
        try {
            qcif_resolution(TV_Standard(tv));
            ADD_FAILURE() << tv << " accepted";
        } catch (const Poco::AssertionViolationException& e) {
            EXPECT_THAT(e.message(), HasSubstr("is_enumerator(tv)"));
        }
    }
}

TEST(Media_Constants, standard_resolutions_and_default_rate_control)
{
    // The standard list keeps this declared order rather than being sorted by size, with 2560x2048
    // last.
    const std::vector<std::string> expected{"160x120",   "320x240",   "640x480",   "800x600",   "1024x768",
                                            "640x360",   "1024x576",  "1280x720",  "1920x1080", "1280x1024",
                                            "1440x900",  "1600x1200", "1680x1050", "1920x1200", "2048x1536",
                                            "2560x1600", "2560x2048"};
    EXPECT_EQ(printed(Resolutions::standard()), expected);
    EXPECT_EQ(Resolutions::r1920x1080, Video_Resolution(1920, 1080));
    EXPECT_EQ(Resolutions::r2560x2048, Resolutions::standard().back());

    EXPECT_EQ(default_rate_control.frame_rate, 0);
    EXPECT_EQ(default_rate_control.bit_rate, 0);
    EXPECT_EQ(default_rate_control.bit_rate_mode, vbr);
    // A config built without a quality gets 0.75, plus the default rate control's mode and frame
    // rate.
    const Video_Encoder_Config config("0", MJPEG, Resolutions::r640x480);
    EXPECT_FLOAT_EQ(config.quality, 0.75f);
    EXPECT_EQ(config.rate_control.bit_rate_mode, default_rate_control.bit_rate_mode);
    EXPECT_EQ(config.rate_control.frame_rate, default_rate_control.frame_rate);
}

} // namespace
