/*
 * Converts the record enumerations to and from their schema text through one table per
 * enumeration, where the form at index i stands for the value i + 1. append_text and find_text
 * read the same tables, so reordering a table changes both directions at once and also changes
 * what the stored values mean. Value 0, which stands for no value, has no form: writing it appends
 * nothing, and an unmatched text leaves the caller's value as it was.
 */
#include "psia/types.h"

#include <cstddef>

namespace PSIA {

namespace {

// The text forms of an enumeration whose values run from 1 to N, in value order.
template <class E, std::size_t N> bool append_text(std::string& text, E value, const char* const (&forms)[N])
{
    // Shifts the value to a table index: RTSP (2) gives index 1 and the text "RTSP", while 0 gives
    // -1.
    const int index = static_cast<int>(value) - 1;
    // Rejects no value (0) and any value past the table; for example, a Video_Scan_Type of 3
    // against two forms returns false and appends nothing.
    if (index < 0 || index >= static_cast<int>(N)) {
        return false;
    }
    // Appends rather than assigns, so the caller can build a longer text around the form.
    text += forms[index];
    return true;
}

template <class E, std::size_t N>
bool find_text(E& value, const std::string& text, const char* const (&forms)[N])
{
    // A linear search over the forms, with exact byte comparison: "rtsp" or " RTSP" matches
    // nothing.
    for (std::size_t i = 0; i < N; ++i) {
        if (text == forms[i]) {
            // Maps the index back to the value: "H.264" sits at index 3 and yields H264 (4).
            value = static_cast<E>(i + 1);
            return true;
        }
    }
    return false;
}

// The combined form is one entry; "RTSP,HTTP" is not recognised.
const char* const streaming_transports[] = {"HTTP", "RTSP", "HTTP,RTSP"};
const char* const rtp_transport_types[] = {"RTP/UDP", "RTP/TCP", "RTP/UDP,RTP/TCP"};
// Positions must follow the enumeration's values: Codec_3GP is 3, so "3GP" is the third entry.
const char* const video_codec_types[] = {"MPEG4", "MJPEG", "3GP", "H.264", "MPNG"};
const char* const video_scan_types[] = {"progressive", "interlaced"};
const char* const video_quality_control_types[] = {"CBR", "VBR"};
// The two audio channel tables are used only by from_text; no to_text exists for them.
const char* const audio_modes[] = {"listenonly", "talkonly", "talkorlisten", "talkandlisten"};
const char* const microphone_sources[] = {"internal", "external"};

} // namespace

bool to_text(std::string& text, Streaming_Channel::Transport::Control_Protocol::Streaming_Transport value)
{
    return append_text(text, value, streaming_transports);
}

bool to_text(std::string& text, Streaming_Channel::Transport::Unicast::RTP_Transport_Type value)
{
    return append_text(text, value, rtp_transport_types);
}

bool to_text(std::string& text, Streaming_Channel::Video::Video_Codec_Type value)
{
    return append_text(text, value, video_codec_types);
}

bool to_text(std::string& text, Streaming_Channel::Video::Video_Scan_Type value)
{
    return append_text(text, value, video_scan_types);
}

bool to_text(std::string& text, Streaming_Channel::Video::Video_Quality_Control_Type value)
{
    return append_text(text, value, video_quality_control_types);
}

bool from_text(Streaming_Channel::Transport::Control_Protocol::Streaming_Transport& value,
               const std::string& text)
{
    return find_text(value, text, streaming_transports);
}

bool from_text(Streaming_Channel::Transport::Unicast::RTP_Transport_Type& value, const std::string& text)
{
    return find_text(value, text, rtp_transport_types);
}

bool from_text(Streaming_Channel::Video::Video_Codec_Type& value, const std::string& text)
{
    return find_text(value, text, video_codec_types);
}

bool from_text(Streaming_Channel::Video::Video_Scan_Type& value, const std::string& text)
{
    return find_text(value, text, video_scan_types);
}

bool from_text(Streaming_Channel::Video::Video_Quality_Control_Type& value, const std::string& text)
{
    return find_text(value, text, video_quality_control_types);
}

// For example, "talkorlisten" at index 2 stores talkorlisten (3).
bool from_text(Audio_Channel::Audio_Mode& value, const std::string& text)
{
    return find_text(value, text, audio_modes);
}

bool from_text(Audio_Channel::Microphone_Source& value, const std::string& text)
{
    return find_text(value, text, microphone_sources);
}

} // namespace PSIA
