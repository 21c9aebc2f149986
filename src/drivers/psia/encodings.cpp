/*
 * Converts between the library's audio and video encodings and the PSIA codec enumerations in both
 * directions. The forward conversions return 0 for codecs that have no counterpart, while the
 * reverse ones fall back to PCM or MJPEG. A round trip is therefore not always the identity: G726
 * becomes ::PSIA::G726, which to_audio_encoding turns into 0.
 */
#include "drivers/psia/encodings.h"

namespace Orbisk {
namespace PSIA {

using Codec_Type = ::PSIA::Streaming_Channel::Video;

Audio_Encoding to_audio_encoding(::PSIA::Audio_Codec codec)
{
    switch (codec) {
    case ::PSIA::G711alaw:
        return G711_A;
    case ::PSIA::G711ulaw:
        return G711_u;
    default:
        return Audio_Encoding(0);
    }
}

::PSIA::Audio_Codec to_audio_codec(Audio_Encoding encoding)
{
    switch (encoding) {
    case G711_u:
        return ::PSIA::G711ulaw;
    case G711_A:
        return ::PSIA::G711alaw;
    case G726:
        return ::PSIA::G726;
    case AAC:
        return ::PSIA::AAC;
    default:
        return ::PSIA::PCM;
    }
}

Video_Encoding to_video_encoding(Codec_Type::Video_Codec_Type codec)
{
    switch (codec) {
    case Codec_Type::MPEG4:
        return MPEG4;
    case Codec_Type::MJPEG:
        return MJPEG;
    case Codec_Type::H264:
        return H264;
    default:
        return Video_Encoding(0);
    }
}

// For MPEG4, MJPEG and H264, to_video_codec_type(to_video_encoding(c)) gives back c.
Codec_Type::Video_Codec_Type to_video_codec_type(Video_Encoding encoding)
{
    switch (encoding) {
    case H264:
        return Codec_Type::H264;
    case MPEG4:
        return Codec_Type::MPEG4;
    default:
        return Codec_Type::MJPEG;
    }
}

} // namespace PSIA
} // namespace Orbisk
