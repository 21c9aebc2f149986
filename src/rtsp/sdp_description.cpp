#include "rtsp/sdp_description.h"

#include "orbisk/text.h"

#include <cstdlib>

namespace Orbisk {

namespace {

std::string trim(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string encoding_of(const GstSDPMedia* media, int payload)
{
    GstCaps* caps = gst_sdp_media_get_caps_from_media(media, payload);
    if (!caps)
        return std::string();
    std::string encoding;
    const gchar* name = gst_structure_get_string(gst_caps_get_structure(caps, 0), "encoding-name");
    if (name)
        encoding = name;
    gst_caps_unref(caps);
    return encoding;
}

std::string format_parameters_of(const GstSDPMedia* media, const std::string& payload)
{
    for (guint i = 0;; ++i) {
        const gchar* fmtp = gst_sdp_media_get_attribute_val_n(media, "fmtp", i);
        if (!fmtp)
            return std::string();
        const std::string text = fmtp;
        const std::size_t space = text.find(' ');
        if (space != std::string::npos && trim(text.substr(0, space)) == payload)
            return trim(text.substr(space + 1));
    }
}

} // namespace

std::vector<SDP_Media> describe_media(const GstSDPMessage* sdp)
{
    std::vector<SDP_Media> result;
    const guint count = gst_sdp_message_medias_len(sdp);
    for (guint i = 0; i < count; ++i) {
        const GstSDPMedia* media = gst_sdp_message_get_media(sdp, i);
        SDP_Media entry;
        entry.index = i;
        if (const gchar* name = gst_sdp_media_get_media(media))
            entry.medium = name;
        if (gst_sdp_media_formats_len(media) > 0) {
            const gchar* format = gst_sdp_media_get_format(media, 0);
            if (format) {
                entry.encoding = encoding_of(media, std::atoi(format));
                entry.format_parameters = format_parameters_of(media, format);
            }
        }
        result.push_back(std::move(entry));
    }
    return result;
}

bool find_format_parameter(const std::string& format_parameters, const std::string& name, std::string& value)
{
    std::size_t start = 0;
    while (start < format_parameters.size()) {
        std::size_t end = format_parameters.find(';', start);
        if (end == std::string::npos)
            end = format_parameters.size();
        const std::string pair = format_parameters.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        if (iequals(trim(pair.substr(0, equals)), name)) {
            value = equals == std::string::npos ? std::string() : trim(pair.substr(equals + 1));
            return true;
        }
        start = end + 1;
    }
    return false;
}

} // namespace Orbisk
