/*
 * Holds the run's settings as globals, with their initial values set by reset during static
 * initialisation.
 */
#include "settings.h"

namespace settings {

std::string host;
std::uint16_t port;
std::string username;
std::string password;
std::string api;
std::uint32_t timeout;
std::string general_uri;
std::uint32_t n_seconds;
std::uint32_t n_frames;
std::uint32_t n_octets;
bool save_data;
bool save_stat;
bool do_audio;
bool do_video;
bool do_imaging;
bool do_ptz;
bool tcp;
bool aac;
bool amr;
bool g711a;
bool g711u;
bool g721;
bool g723;
bool g726;
bool pcm;
bool h264;
bool mjpeg;
bool mpeg4;

void reset()
{
    host.clear();
    port = 80;
    username.clear();
    password.clear();
    api.clear();
    timeout = 30;
    general_uri.clear();
    n_seconds = 30;
    // The largest 32-bit value, so by default the frame and byte limits are as far off as the
    // counter allows and the seconds limit ends the reception.
    n_frames = 4294967295u;
    n_octets = 4294967295u;
    save_data = save_stat = false;
    do_audio = do_video = do_imaging = do_ptz = true;
    tcp = false;
    aac = amr = g711a = g711u = g721 = g723 = g726 = pcm = true;
    h264 = mjpeg = mpeg4 = true;
}

namespace {
// Runs reset at static initialisation, after the variables above in this file, so values hold
// before any question or option parser reads them.
const bool initialised = (reset(), true);
} // namespace

} // namespace settings
