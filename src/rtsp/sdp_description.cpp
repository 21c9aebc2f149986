/*
 * Tidies and reads the media sections of a parsed SDP description. prune_media rewrites each
 * medium in place so that its m= line keeps only distinct numeric payload types, and keeps only
 * the first rtpmap and fmtp of each listed type. describe_media sums up each medium by the
 * encoding and format parameters of its first format. find_format_parameter then picks one named
 * value out of such a parameter string. All three rest on payload_type_of to read the leading
 * payload type of a format or attribute value.
 */
#include "rtsp/sdp_description.h"

#include "orbisk/text.h"

#include <bitset>
#include <cstdlib>
#include <cstring>

namespace Orbisk {

namespace {

// RTP payload types are seven bits wide.
const unsigned payload_types = 128;

// Strips spaces, tabs, CR and LF from both ends; a text of only these gives an empty string.
std::string trim(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The payload type that a text starts with (a format of the m= line, or the
// "<format> <text>" value of an rtpmap or fmtp attribute); false when it
// starts with no payload type.
bool payload_type_of(const char* text, unsigned& type)
{
    if (!text)
        return false;
    while (*text == ' ' || *text == '\t')
        ++text;
    unsigned value = 0;
    const char* digit = text;
    // The range is checked after each digit, so a long run of digits returns false before the
    // value can overflow: "128" fails at its third digit.
    for (; *digit >= '0' && *digit <= '9'; ++digit) {
        value = value * 10 + static_cast<unsigned>(*digit - '0');
        if (value >= payload_types)
            return false;
    }
    // At least one digit is needed, and the number must end the text or be followed by a blank. So
    // "96 H264/90000" gives 96, while "96abc" and "" give false.
    if (digit == text || (*digit != '\0' && *digit != ' ' && *digit != '\t'))
        return false;
    type = value;
    return true;
}

std::string encoding_of(const GstSDPMedia* media, int payload)
{
    // When no caps come back for the payload, the encoding stays empty.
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

// The format parameters of a payload type, in one pass over the medium's
// attributes: the first fmtp attribute of that type counts.
std::string format_parameters_of(const GstSDPMedia* media, unsigned payload)
{
    const guint count = gst_sdp_media_attributes_len(media);
    for (guint i = 0; i < count; ++i) {
        const GstSDPAttribute* attribute = gst_sdp_media_get_attribute(media, i);
        unsigned type = 0;
        if (!attribute->key || std::strcmp(attribute->key, "fmtp") != 0 ||
            !payload_type_of(attribute->value, type) || type != payload)
            continue;
        const std::string text = attribute->value;
        // The parameters start after the first blank that follows the leading payload type. "96
        // packetization-mode=1" gives "packetization-mode=1", and a bare "96" gives an empty
        // string.
        const std::size_t space = text.find_first_of(" \t", text.find_first_not_of(" \t"));
        return space == std::string::npos ? std::string() : trim(text.substr(space));
    }
    return std::string();
}

using Payload_Types = std::bitset<payload_types>;

// The distinct payload types of the m= line, in order, and whether the line
// holds anything else.
std::vector<unsigned> listed_payload_types(const GstSDPMedia* media, Payload_Types& listed, bool& other)
{
    std::vector<unsigned> types;
    other = false;
    const guint count = gst_sdp_media_formats_len(media);
    for (guint i = 0; i < count; ++i) {
        unsigned type = 0;
        // A format that is not a payload type, or repeats one already listed, is skipped and marks
        // the line as holding something else, so the medium gets rebuilt.
        if (!payload_type_of(gst_sdp_media_get_format(media, i), type) || listed.test(type)) {
            other = true;
            continue;
        }
        listed.set(type);
        types.push_back(type);
    }
    return types;
}

// Whether an attribute stays: any attribute that is not per payload type,
// and the first rtpmap and the first fmtp of each listed type.
bool keeps(const GstSDPAttribute& attribute, const Payload_Types& listed, Payload_Types& rtpmap,
           Payload_Types& fmtp)
{
    Payload_Types* seen = nullptr;
    if (attribute.key && std::strcmp(attribute.key, "rtpmap") == 0)
        seen = &rtpmap;
    else if (attribute.key && std::strcmp(attribute.key, "fmtp") == 0)
        seen = &fmtp;
    // Attributes without a key, or that are neither rtpmap nor fmtp, always stay.
    if (!seen)
        return true;
    unsigned type = 0;
    // An rtpmap or fmtp is dropped when its value starts with no payload type, names a type absent
    // from the m= line, or repeats a type already kept.
    if (!payload_type_of(attribute.value, type) || !listed.test(type) || seen->test(type))
        return false;
    seen->set(type);
    return true;
}

struct Attribute {
    std::string key;
    bool has_value;
    std::string value;
};

// Empties a medium's attributes and formats from the last one on, so that
// each removal costs the same.
void clear_formats_and_attributes(GstSDPMedia* media)
{
    for (guint n = gst_sdp_media_attributes_len(media); n > 0; --n)
        gst_sdp_media_remove_attribute(media, n - 1);
    for (guint n = gst_sdp_media_formats_len(media); n > 0; --n)
        gst_sdp_media_remove_format(media, n - 1);
}

void prune_medium(GstSDPMedia* media)
{
    Payload_Types listed;
    bool other_formats = false;
    const std::vector<unsigned> types = listed_payload_types(media, listed, other_formats);

    Payload_Types rtpmap, fmtp;
    std::vector<Attribute> kept;
    const guint count = gst_sdp_media_attributes_len(media);
    for (guint i = 0; i < count; ++i) {
        const GstSDPAttribute* attribute = gst_sdp_media_get_attribute(media, i);
        if (keeps(*attribute, listed, rtpmap, fmtp))
            kept.push_back(Attribute{attribute->key ? attribute->key : "", attribute->value != nullptr,
                                     attribute->value ? attribute->value : ""});
    }
    // Nothing was dropped, so the medium is left exactly as it was.
    if (!other_formats && kept.size() == count)
        return;

    // The rebuild keeps the original order of both the formats and the attributes that stay.
    clear_formats_and_attributes(media);
    for (unsigned type : types)
        gst_sdp_media_add_format(media, std::to_string(type).c_str());
    for (const Attribute& attribute : kept)
        gst_sdp_media_add_attribute(media, attribute.key.c_str(),
                                    attribute.has_value ? attribute.value.c_str() : nullptr);
}

} // namespace

void prune_media(GstSDPMessage* sdp)
{
    const guint count = gst_sdp_message_medias_len(sdp);
    // The medium is fetched as const but edited in place through the message that owns it.
    for (guint i = 0; i < count; ++i)
        prune_medium(const_cast<GstSDPMedia*>(gst_sdp_message_get_media(sdp, i)));
}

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
        unsigned payload = 0;
        // Only the first format counts. A medium whose first format is not a payload type gets an
        // empty encoding and empty parameters.
        if (gst_sdp_media_formats_len(media) > 0 &&
            payload_type_of(gst_sdp_media_get_format(media, 0), payload)) {
            entry.encoding = encoding_of(media, static_cast<int>(payload));
            entry.format_parameters = format_parameters_of(media, payload);
        }
        result.push_back(std::move(entry));
    }
    return result;
}

bool find_format_parameter(const std::string& format_parameters, const std::string& name, std::string& value)
{
    std::size_t start = 0;
    // The text is split on ';', and each name is trimmed and compared ignoring case; the first
    // match wins. For "packetization-mode=1; sprop-parameter-sets=abc", asking for
    // "SPROP-parameter-sets" yields "abc". A pair with no '=' matches with an empty value.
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
