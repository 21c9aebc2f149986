#ifndef OBK_TEST_SETTINGS_H
#define OBK_TEST_SETTINGS_H

#include <cstdint>
#include <string>

// One variable per command-line option, named after the option. The parser
// or the questions write them before the run; the run only reads them.
namespace settings {

extern std::string host;
extern std::uint16_t port;
extern std::string username;
extern std::string password;
extern std::string api;
extern std::uint32_t timeout;
extern std::string general_uri;

extern std::uint32_t n_seconds;
extern std::uint32_t n_frames;
extern std::uint32_t n_octets;

extern bool save_data;
extern bool save_stat;

extern bool do_audio;
extern bool do_video;
extern bool do_imaging;
extern bool do_ptz;

extern bool tcp;

extern bool aac;
extern bool amr;
extern bool g711a;
extern bool g711u;
extern bool g721;
extern bool g723;
extern bool g726;
extern bool pcm;

extern bool h264;
extern bool mjpeg;
extern bool mpeg4;

// Puts every setting back to its initial value.
void reset();

} // namespace settings

#endif
