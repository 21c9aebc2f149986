#ifndef ORBISK_SRC_DRIVERS_PSIA_ENCODINGS_H
#define ORBISK_SRC_DRIVERS_PSIA_ENCODINGS_H

// The library's encodings and the PSIA codecs, both ways.

#include "orbisk/media_types.h"

#include "psia/types.h"

namespace Orbisk {
namespace PSIA {

// G.711alaw and G.711ulaw; anything else is no encoding (0).
Audio_Encoding to_audio_encoding(::PSIA::Audio_Codec codec);
// G.711 (both laws), G.726 and AAC; anything else goes as PCM.
::PSIA::Audio_Codec to_audio_codec(Audio_Encoding encoding);
// MPEG4, MJPEG and H.264; anything else (3GP, MPNG) is no encoding (0).
Video_Encoding to_video_encoding(::PSIA::Streaming_Channel::Video::Video_Codec_Type codec);
// H264 and MPEG4; anything else goes as MJPEG.
::PSIA::Streaming_Channel::Video::Video_Codec_Type to_video_codec_type(Video_Encoding encoding);

} // namespace PSIA
} // namespace Orbisk

#endif
