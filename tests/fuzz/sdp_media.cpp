// SDP trimming on a server's session description, as the RTSP session runs it: the description is parsed
// by the engine, pruned, then described, and the format parameters the session asks for are looked up.
// Pruning leaves each medium's formats distinct and each format one rtpmap and one fmtp at most, and a
// pruned description prunes to itself.
#include "rtsp/gstreamer_runtime.h"
#include "rtsp/sdp_description.h"

#include "fuzz_support.h"

#include <gst/sdp/gstsdpmessage.h>

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

std::string text_of(const GstSDPMessage* sdp)
{
    gchar* text = gst_sdp_message_as_text(sdp);
    const std::string result = text ? text : "";
    g_free(text);
    return result;
}

// At most one rtpmap and one fmtp attribute per payload type, each of a listed type.
void check_pruned(const GstSDPMessage* sdp)
{
    for (guint m = 0; m < gst_sdp_message_medias_len(sdp); ++m) {
        const GstSDPMedia* media = gst_sdp_message_get_media(sdp, m);
        std::bitset<128> listed;
        for (guint f = 0; f < gst_sdp_media_formats_len(media); ++f) {
            const int type = std::atoi(gst_sdp_media_get_format(media, f));
            fuzz_support::expect(type >= 0 && type < 128 && !listed.test(type),
                                 "a format left twice or unparsed");
            listed.set(type);
        }
        std::bitset<128> rtpmap, fmtp;
        for (guint a = 0; a < gst_sdp_media_attributes_len(media); ++a) {
            const GstSDPAttribute* attribute = gst_sdp_media_get_attribute(media, a);
            std::bitset<128>* seen = nullptr;
            if (attribute->key && std::strcmp(attribute->key, "rtpmap") == 0)
                seen = &rtpmap;
            else if (attribute->key && std::strcmp(attribute->key, "fmtp") == 0)
                seen = &fmtp;
            if (!seen)
                continue;
            const int type = std::atoi(attribute->value ? attribute->value : "");
            fuzz_support::expect(type >= 0 && type < 128 && listed.test(type) && !seen->test(type),
                                 "a payload attribute of no listed type, or a second one");
            seen->set(type);
        }
    }
}

} // namespace

// GStreamer's one-time allocations are told from leaks by their callers' names (sanitizers/lsan.supp), which
// only whole allocation stacks show: the frame-pointer unwinder cannot walk through GLib.
extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = (Orbisk::ensure_gstreamer(), true);
    (void)ready;
    GstSDPMessage* sdp = nullptr;
    gst_sdp_message_new(&sdp);
    gst_sdp_message_parse_buffer(data, static_cast<guint>(size), sdp);

    Orbisk::prune_media(sdp);
    check_pruned(sdp);
    const std::string pruned = text_of(sdp);
    Orbisk::prune_media(sdp);
    fuzz_support::expect(text_of(sdp) == pruned, "a pruned description pruned again changes");

    for (const Orbisk::SDP_Media& media : Orbisk::describe_media(sdp)) {
        fuzz_support::expect(media.index < gst_sdp_message_medias_len(sdp), "a medium past the description");
        for (const char* name : {"sprop-parameter-sets", "profile-level-id", "packetization-mode", "config",
                                 "sizelength", "indexlength", "mode"}) {
            std::string value;
            Orbisk::find_format_parameter(media.format_parameters, name, value);
        }
    }
    gst_sdp_message_free(sdp);
    return 0;
}
