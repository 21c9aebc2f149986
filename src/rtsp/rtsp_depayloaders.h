#ifndef ORBISK_RTSP_DEPAYLOADERS_H
#define ORBISK_RTSP_DEPAYLOADERS_H

#include <string>

namespace Orbisk {

// How a depayloader's output becomes frames.
enum class Frame_Form {
    whole,         // each buffer is one frame
    annex_b_units, // each buffer is an access unit; each NAL unit, without
                   // its start code, is one frame
    rtp_payload    // no depayloader: each RTP packet's payload is one frame
};

struct Depayloader {
    const char* encoding;    // SDP encoding name, upper case
    const char* factory;     // GStreamer element
    const char* output_caps; // caps to ask of it, or null
    Frame_Form form;
};

// The depayloader of an SDP encoding name (compared without regard to
// case), null when the library knows none.
const Depayloader* find_depayloader(const std::string& encoding);

// For media other than audio and video an unknown encoding is still
// received, as plain RTP payloads.
extern const Depayloader rtp_payload_depayloader;

} // namespace Orbisk

#endif
