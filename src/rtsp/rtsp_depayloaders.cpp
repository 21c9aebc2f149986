/*
 * Maps SDP encoding names to the GStreamer depayloader element, the caps to ask of it, and the way
 * its output becomes frames. find_depayloader scans the static table linearly, without regard to
 * case, and returns a pointer into it, so the result stays valid for the program's life.
 */
#include "rtsp/rtsp_depayloaders.h"

#include "orbisk/text.h"

namespace Orbisk {

namespace {

// H.264 and H.265 come as byte-stream access units: the engine then keeps
// the parameter sets that arrive in-band (the "avc" form moves them into
// the caps), and one buffer per access unit keeps the hand-over cheap.
const Depayloader table[] = {
    {"H264", "rtph264depay", "video/x-h264,stream-format=byte-stream,alignment=au",
     Frame_Form::annex_b_units},
    {"H265", "rtph265depay", "video/x-h265,stream-format=byte-stream,alignment=au",
     Frame_Form::annex_b_units},
    {"JPEG", "rtpjpegdepay", nullptr, Frame_Form::whole},
    {"MP4V-ES", "rtpmp4vdepay", nullptr, Frame_Form::whole},
    {"MPEG4-GENERIC", "rtpmp4gdepay", nullptr, Frame_Form::whole},
    {"MP4A-LATM", "rtpmp4adepay", nullptr, Frame_Form::whole},
    {"H263", "rtph263depay", nullptr, Frame_Form::whole},
    {"H263-1998", "rtph263pdepay", nullptr, Frame_Form::whole},
    {"H263-2000", "rtph263pdepay", nullptr, Frame_Form::whole},
    {"MP2T", "rtpmp2tdepay", nullptr, Frame_Form::whole},
    {"VP8", "rtpvp8depay", nullptr, Frame_Form::whole},
    {"VP9", "rtpvp9depay", nullptr, Frame_Form::whole},
    {"PCMU", "rtppcmudepay", nullptr, Frame_Form::whole},
    {"PCMA", "rtppcmadepay", nullptr, Frame_Form::whole},
    {"G722", "rtpg722depay", nullptr, Frame_Form::whole},
    {"G726", "rtpg726depay", nullptr, Frame_Form::whole},
    {"G726-16", "rtpg726depay", nullptr, Frame_Form::whole},
    {"G726-24", "rtpg726depay", nullptr, Frame_Form::whole},
    {"G726-32", "rtpg726depay", nullptr, Frame_Form::whole},
    {"G726-40", "rtpg726depay", nullptr, Frame_Form::whole},
    {"G729", "rtpg729depay", nullptr, Frame_Form::whole},
    {"L8", "rtpL8depay", nullptr, Frame_Form::whole},
    {"L16", "rtpL16depay", nullptr, Frame_Form::whole},
    {"L24", "rtpL24depay", nullptr, Frame_Form::whole},
    {"AMR", "rtpamrdepay", nullptr, Frame_Form::whole},
    {"AMR-WB", "rtpamrdepay", nullptr, Frame_Form::whole},
    {"MPA", "rtpmpadepay", nullptr, Frame_Form::whole},
    {"OPUS", "rtpopusdepay", nullptr, Frame_Form::whole},
    {"GSM", "rtpgsmdepay", nullptr, Frame_Form::whole},
    {"ILBC", "rtpilbcdepay", nullptr, Frame_Form::whole},
    {"SPEEX", "rtpspeexdepay", nullptr, Frame_Form::whole},
};

} // namespace

// Kept outside the table, so no encoding name ever finds it; the caller picks it explicitly. Its
// null factory makes build_chain_ link the funnel straight to the appsink.
const Depayloader rtp_payload_depayloader = {"", nullptr, nullptr, Frame_Form::rtp_payload};

const Depayloader* find_depayloader(const std::string& encoding)
{
    // The first matching row wins. For example, "h264" matches the "H264" row. Several names share
    // one factory, as "H263-1998" and "H263-2000" do.
    for (const Depayloader& d : table)
        if (iequals(encoding, d.encoding))
            return &d;
    // Null tells the caller that the encoding has no depayloader; the session then fails the
    // subsession for audio and video.
    return nullptr;
}

} // namespace Orbisk
