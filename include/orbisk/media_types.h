#ifndef ORBISK_MEDIA_TYPES_H
#define ORBISK_MEDIA_TYPES_H

#include <boost/function.hpp>

#include <cstddef>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace Orbisk {

// 0 stands for an encoding the driver could not tell. The underlying type is
// fixed so that any number a camera or script reports is a valid value.
enum Audio_Encoding : int {
    G711_u = 1, G711_A = 2, G721 = 3, G723 = 4, G726 = 5, AAC = 6, PCM = 7, AMR = 8
};
enum Video_Encoding : int { H264 = 1, MJPEG = 2, MPEG4 = 4 };

// The printed name, or the number for any other value.
std::ostream& operator<<(std::ostream& out, Audio_Encoding encoding);
std::ostream& operator<<(std::ostream& out, Video_Encoding encoding);
// Parsers of the lenient camera names, case ignored; Poco::SyntaxException on
// failure. An audio encoding is the rest of the line (its names hold blanks),
// a video encoding one word.
std::istream& operator>>(std::istream& in, Audio_Encoding& encoding);
std::istream& operator>>(std::istream& in, Video_Encoding& encoding);
Audio_Encoding parse_audio_encoding(const std::string& text);
Video_Encoding parse_video_encoding(const std::string& text);

enum TV_Standard : int { NTSC = 1, PAL = 2 };

struct Video_Resolution {
    int width = 0;
    int height = 0;

    Video_Resolution() = default;
    constexpr Video_Resolution(int width, int height) : width(width), height(height) {}

    bool has_aspect(unsigned a, unsigned b) const;
    bool is_16_9() const { return has_aspect(16, 9); }
};

bool operator==(const Video_Resolution& a, const Video_Resolution& b);
inline bool operator!=(const Video_Resolution& a, const Video_Resolution& b) { return !(a == b); }
// By area.
bool operator<(const Video_Resolution& a, const Video_Resolution& b);
Video_Resolution operator/(const Video_Resolution& r, int n);
std::ostream& operator<<(std::ostream& out, const Video_Resolution& resolution);
// One word: a named size ("VGA", "720p", ...) or width, lower-case 'x', height.
std::istream& operator>>(std::istream& in, Video_Resolution& resolution);
Video_Resolution parse_video_resolution(const std::string& text);

Video_Resolution tv_standard_resolution(TV_Standard tv);
Video_Resolution cif_resolution(TV_Standard tv);
Video_Resolution qcif_resolution(TV_Standard tv);

// The library's 17 standard resolutions, from 160x120 to 2560x2048; constant
// initialised, so other globals may use them.
namespace Resolutions {
extern const Video_Resolution r160x120, r320x240, r640x480, r800x600, r1024x768, r640x360, r1024x576,
    r1280x720, r1920x1080, r1280x1024, r1440x900, r1600x1200, r1680x1050, r1920x1200, r2048x1536,
    r2560x1600, r2560x2048;
// All 17, in the order above.
const std::vector<Video_Resolution>& standard();
} // namespace Resolutions

// Clear the output, then parse each separated, trimmed token; a bad token is
// logged as a warning and skipped.
void parse_audio_encodings(const std::string& text, std::vector<Audio_Encoding>& out,
                           const std::string& separators);
void parse_video_encodings(const std::string& text, std::vector<Video_Encoding>& out,
                           const std::string& separators);
void parse_video_resolutions(const std::string& text, std::vector<Video_Resolution>& out,
                             const std::string& separators);

struct Audio_Source {
    std::string token;
    int n_channels = 0;

    Audio_Source() = default;
    Audio_Source(std::string token, int n_channels) : token(std::move(token)), n_channels(n_channels) {}
};

struct Video_Source {
    std::string token;
    Video_Resolution resolution;
    int frame_rate = 0;

    Video_Source() = default;
    Video_Source(std::string token, const Video_Resolution& resolution, int frame_rate)
        : token(std::move(token)), resolution(resolution), frame_rate(frame_rate) {}
};

struct Audio_Encoder_Config {
    std::string token;
    Audio_Encoding encoding = Audio_Encoding(0);
    int bit_rate = 0;
    int sample_rate = 0;

    Audio_Encoder_Config() = default;
    Audio_Encoder_Config(std::string token, Audio_Encoding encoding, int bit_rate, int sample_rate)
        : token(std::move(token)), encoding(encoding), bit_rate(bit_rate), sample_rate(sample_rate) {}
};

enum Bit_Rate_Mode : int { cbr = 1, vbr = 2 };

struct Rate_Control {
    int frame_rate = 0;
    int reserved = 0; // kept for layout compatibility; unused
    int bit_rate = 0;
    Bit_Rate_Mode bit_rate_mode = vbr;

    Rate_Control() = default;
    constexpr Rate_Control(int frame_rate, int bit_rate, Bit_Rate_Mode mode)
        : frame_rate(frame_rate), bit_rate(bit_rate), bit_rate_mode(mode) {}
};

// Frame rate 0, bit rate 0, variable bit rate.
extern const Rate_Control default_rate_control;

struct Video_Encoder_Config {
    std::string token;
    Video_Encoding encoding = Video_Encoding(0);
    Video_Resolution resolution;
    float quality = 0.75f;
    Rate_Control rate_control;

    Video_Encoder_Config() = default;
    Video_Encoder_Config(std::string token, Video_Encoding encoding, const Video_Resolution& resolution,
                         float quality = 0.75f, const Rate_Control& rate_control = Rate_Control())
        : token(std::move(token)), encoding(encoding), resolution(resolution), quality(quality),
          rate_control(rate_control) {}
};

enum RTP_Transport : int { tcp = 1, udp = 2 };

// One received unit of media; the bytes are valid only during the call that
// hands the frame over.
struct Frame {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;

    Frame() = default;
    Frame(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}
};

using Frame_Callback = boost::function<void(const Frame&)>;

struct Reception_Statistics {
    std::int64_t packets_received = 0;
    std::int64_t packets_expected = 0;
};

} // namespace Orbisk

#endif
