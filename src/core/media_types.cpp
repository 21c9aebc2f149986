/*
 * Converts audio and video encodings, video resolutions and TV standards between camera text and
 * values. Tables of accepted names, tried in order and matched case-insensitively by from_repr,
 * feed the parse functions and the stream extractors. Separate tables give each encoding the one
 * form it is printed in. A resolution is looked up among named sizes first and then read as "WxH".
 * List parsing splits a text on the caller's separators, trims each token and keeps only the
 * tokens that parse, logging a warning for the rest. The parse functions throw
 * Poco::SyntaxException on bad text, while the try_ helpers only report failure.
 */
#include "orbisk/media_types.h"

#include "orbisk/logging.h"
#include "orbisk/reprs.h"
#include "orbisk/text.h"

#include <Poco/Ascii.h>
#include <Poco/Bugcheck.h>
#include <Poco/Exception.h>
#include <Poco/NumberParser.h>
#include <Poco/String.h>

#include <algorithm>
#include <cstdint>
#include <istream>

namespace Orbisk {

namespace {

// Names accepted from cameras, tried in order; the first match wins.
const Repr audio_encoding_names[] = {
    {G711_u, "G.711 u-law"}, {G711_u, "G.711"}, {G711_u, "G711"}, {G711_u, "G711u"},
    {G711_A, "G.711 A-law"}, {G711_A, "G711a"}, {G721, "G721"},   {G723, "G723"},
    {G726, "G726"},          {G726, "G.726"},   {AAC, "AAC"},     {PCM, "PCM"},
    {AMR, "AMR audio"},      {AMR, "AMR-NB"},   {AMR, "AMR"},     {0, nullptr},
};

// Matched whole and case-insensitively, so "h.264" gives H264 but "H264 main" matches nothing.
const Repr video_encoding_names[] = {
    {H264, "H264"},   {H264, "H.264"},   {MJPEG, "MJPEG"}, {MJPEG, "M-JPEG"},
    {MPEG4, "MPEG4"}, {MPEG4, "MPEG-4"}, {0, nullptr},
};

} // namespace

// The names accepted from cameras, for from_repr().
template <> struct Reprs_Of<Audio_Encoding> {
    // The address of a namespace-scope array is a constant, which is what lets the pointer be
    // constexpr.
    static constexpr const Repr* table = audio_encoding_names;
};

template <> struct Reprs_Of<Video_Encoding> {
    // Every printed video form ("H264", "MJPEG", "MPEG4") is also in this table, so a printed
    // video encoding parses back to the same value.
    static constexpr const Repr* table = video_encoding_names;
};

namespace {

// The printed forms.
const Repr audio_encoding_texts[] = {
    {G711_u, "G711"}, {G711_A, "G711_A"}, {G721, "G721"}, {G723, "G723"}, {G726, "G726"},
    {AAC, "AAC"},     {PCM, "PCM"},       {AMR, "AMR"},   {0, nullptr},
};

// One entry per value, so print() has a single form to give for each.
const Repr video_encoding_texts[] = {
    {H264, "H264"},
    {MJPEG, "MJPEG"},
    {MPEG4, "MPEG4"},
    {0, nullptr},
};

// A fixed size that a camera may report by name instead of as "WxH".
struct Named_Resolution {
    const char* name;
    Video_Resolution resolution;
};

// Literal sizes keep the table constant-initialised.
const Named_Resolution named_resolutions[] = {
    {"1080p", {1920, 1080}}, {"720p", {1280, 720}}, {"4CIF", {704, 576}}, {"D1", {704, 480}},
    {"VGA", {640, 480}},     {"CIF", {352, 288}},   {"QCIF", {176, 144}}, {"SQCIF", {128, 96}},
};

// Scans up to the entry whose name is null and returns the first name with the value, or nullptr
// when no entry has it.
const char* text_of(int value, const Repr* table)
{
    for (; table->name; ++table)
        if (table->value == value)
            return table->name;
    return nullptr;
}

// Falls back to the number, so a value outside the table still prints: 42 prints as "42".
std::ostream& print(std::ostream& out, int value, const Repr* table)
{
    if (const char* text = text_of(value, table))
        return out << text;
    return out << value;
}

// Camera text: decimal digits only, never a thousands separator.
bool parse_decimal(const std::string& text, int& value)
{
    return Poco::NumberParser::tryParse(text, value, '\0');
}

// Used to catch a TV_Standard cast from an integer that is neither NTSC nor PAL.
bool is_enumerator(TV_Standard tv)
{
    return tv == NTSC || tv == PAL;
}

// Names are tried first, case-insensitively, so "vga" gives 640x480. Otherwise the text is split
// at a lowercase 'x', so "1280x720" gives {1280, 720} and "1280X720" fails. Empty pieces are
// dropped, so "1280xx720" still parses and "x720" does not.
bool try_parse_video_resolution(const std::string& text, Video_Resolution& resolution)
{
    for (const Named_Resolution& named : named_resolutions)
        if (iequals(text, named.name)) {
            resolution = named.resolution;
            return true;
        }
    std::vector<std::string> pieces;
    split(text, pieces, "x");
    // A temporary, so a failed parse leaves the caller's resolution as it was.
    Video_Resolution parsed;
    if (pieces.size() != 2 || !parse_decimal(pieces[0], parsed.width) ||
        !parse_decimal(pieces[1], parsed.height))
        return false;
    resolution = parsed;
    return true;
}

// What the stream extraction of a video encoding or a resolution reads: one word.
bool is_one_word(const std::string& text)
{
    // Any ASCII blank, tab or newline included, disqualifies the text.
    return std::none_of(text.begin(), text.end(), [](char c) { return Poco::Ascii::isSpace(c); });
}

// A list token holds an audio encoding whole, even with blanks inside; a video encoding or a resolution is
// one word.
bool try_parse_token(const std::string& token, Audio_Encoding& encoding)
{
    // Tokens arrive trimmed, so " G.711 u-law " still matches its entry.
    return from_repr(encoding, token);
}

bool try_parse_token(const std::string& token, Video_Encoding& encoding)
{
    return is_one_word(token) && from_repr(encoding, token);
}

bool try_parse_token(const std::string& token, Video_Resolution& resolution)
{
    return is_one_word(token) && try_parse_video_resolution(token, resolution);
}

// Each bad token is named on a line of its own and costs no exception: a camera's list may hold a million
// of them.
template <class T>
void parse_list(const std::string& text, std::vector<T>& out, const std::string& separators, const char* kind)
{
    out.clear();
    std::vector<std::string> tokens;
    split(text, tokens, separators);
    for (const std::string& token : tokens) {
        // A fresh value for each token, so a failed parse cannot leave a value behind for the next
        // one.
        T value{};
        if (try_parse_token(Poco::trim(token), value))
            out.push_back(value);
        else
            log(Log_Level::warning) << "Couldn't parse token \"" << Escaped{token} << "\" as " << kind
                                    << '\n';
    }
}

} // namespace

// Prints from the text table, so G711_u comes out as "G711".
std::ostream& operator<<(std::ostream& out, Audio_Encoding encoding)
{
    return print(out, encoding, audio_encoding_texts);
}

std::ostream& operator<<(std::ostream& out, Video_Encoding encoding)
{
    return print(out, encoding, video_encoding_texts);
}

// Unlike the list parser, a bad text throws, with the text in the exception.
Audio_Encoding parse_audio_encoding(const std::string& text)
{
    Audio_Encoding encoding{};
    if (!from_repr(encoding, text))
        throw Poco::SyntaxException("Invalid audio encoding representation", text);
    return encoding;
}

Video_Encoding parse_video_encoding(const std::string& text)
{
    Video_Encoding encoding{};
    if (!from_repr(encoding, text))
        throw Poco::SyntaxException("Invalid video encoding representation", text);
    return encoding;
}

// Reads the rest of the line after leading blanks, because audio names such as "G.711 u-law" hold
// spaces. Trailing blanks and any later words stay in the token, so "G711 x" throws.
std::istream& operator>>(std::istream& in, Audio_Encoding& encoding)
{
    std::string token;
    if (std::getline(in >> std::ws, token))
        encoding = parse_audio_encoding(token);
    return in;
}

// One word, as a video name never holds a blank.
std::istream& operator>>(std::istream& in, Video_Encoding& encoding)
{
    std::string word;
    if (in >> word)
        encoding = parse_video_encoding(word);
    return in;
}

// Cross-multiplies instead of dividing: for 1920x1080 with 16:9, 1920*9 and 1080*16 are both
// 17280, so the answer is true.
bool Video_Resolution::has_aspect(unsigned a, unsigned b) const
{
    // 64 bits: camera-reported sizes must not overflow.
    return std::int64_t{width} * b == std::int64_t{height} * a;
}

bool operator==(const Video_Resolution& a, const Video_Resolution& b)
{
    return a.width == b.width && a.height == b.height;
}

// Orders by area alone, so 640x480 and 480x640 are each not less than the other even though
// operator== calls them different.
bool operator<(const Video_Resolution& a, const Video_Resolution& b)
{
    return std::int64_t{a.width} * a.height < std::int64_t{b.width} * b.height;
}

// Each side is truncated by integer division: 704x480 / 2 is 352x240.
Video_Resolution operator/(const Video_Resolution& r, int n)
{
    return Video_Resolution(r.width / n, r.height / n);
}

// The "WxH" form that the parser accepts back.
std::ostream& operator<<(std::ostream& out, const Video_Resolution& resolution)
{
    return out << resolution.width << 'x' << resolution.height;
}

Video_Resolution parse_video_resolution(const std::string& text)
{
    Video_Resolution resolution;
    if (!try_parse_video_resolution(text, resolution))
        throw Poco::SyntaxException("Invalid video resolution representation", text);
    return resolution;
}

// Extracts one whitespace-delimited word and throws through parse_video_resolution if it is not a
// resolution.
std::istream& operator>>(std::istream& in, Video_Resolution& resolution)
{
    std::string word;
    if (in >> word)
        resolution = parse_video_resolution(word);
    return in;
}

// NTSC gives 704x480 and PAL gives 704x576. The assertion rejects any other value before the PAL
// branch could take it.
Video_Resolution tv_standard_resolution(TV_Standard tv)
{
    poco_assert(is_enumerator(tv));
    return tv == NTSC ? Video_Resolution(704, 480) : Video_Resolution(704, 576);
}

// Half of each side: 352x288 for PAL and 352x240 for NTSC.
Video_Resolution cif_resolution(TV_Standard tv)
{
    return tv_standard_resolution(tv) / 2;
}

// A quarter of each side: 176x144 for PAL and 176x120 for NTSC.
Video_Resolution qcif_resolution(TV_Standard tv)
{
    return cif_resolution(tv) / 2;
}

namespace Resolutions {

const Video_Resolution r160x120(160, 120), r320x240(320, 240), r640x480(640, 480), r800x600(800, 600),
    r1024x768(1024, 768), r640x360(640, 360), r1024x576(1024, 576), r1280x720(1280, 720),
    r1920x1080(1920, 1080), r1280x1024(1280, 1024), r1440x900(1440, 900), r1600x1200(1600, 1200),
    r1680x1050(1680, 1050), r1920x1200(1920, 1200), r2048x1536(2048, 1536), r2560x1600(2560, 1600),
    r2560x2048(2560, 2048);

// Built on the first call and returned by reference after that. The order is as listed, not by
// area: 640x360 comes after 1024x768.
const std::vector<Video_Resolution>& standard()
{
    static const std::vector<Video_Resolution> all{r160x120,   r320x240,   r640x480,   r800x600,   r1024x768,
                                                   r640x360,   r1024x576,  r1280x720,  r1920x1080, r1280x1024,
                                                   r1440x900,  r1600x1200, r1680x1050, r1920x1200, r2048x1536,
                                                   r2560x1600, r2560x2048};
    return all;
}

} // namespace Resolutions

const Rate_Control default_rate_control(0, 0, vbr);

// Replaces the contents of out. Bad tokens are logged and skipped, never thrown.
void parse_audio_encodings(const std::string& text, std::vector<Audio_Encoding>& out,
                           const std::string& separators)
{
    parse_list(text, out, separators, "audio encoding");
}

void parse_video_encodings(const std::string& text, std::vector<Video_Encoding>& out,
                           const std::string& separators)
{
    parse_list(text, out, separators, "video encoding");
}

void parse_video_resolutions(const std::string& text, std::vector<Video_Resolution>& out,
                             const std::string& separators)
{
    parse_list(text, out, separators, "video resolution");
}

} // namespace Orbisk
