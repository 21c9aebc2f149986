#ifndef ORBISK_SRC_DRIVERS_PSIA_CHANNEL_SETUP_H
#define ORBISK_SRC_DRIVERS_PSIA_CHANNEL_SETUP_H

// The edits that a selection or a stream start makes to a streaming channel. Each returns whether it changed
// the channel (so whether the camera must be told) and logs each change. The audio variants need the
// channel's audio part and the video variants its video part.

#include "orbisk/media_types.h"

#include "psia/types.h"

namespace Orbisk {
namespace PSIA {

// The source's token as the audio or video input channel id.
bool setup_streaming_channel(::PSIA::Streaming_Channel& channel, const Audio_Source& source);
bool setup_streaming_channel(::PSIA::Streaming_Channel& channel, const Video_Source& source);
// The codec of the configuration's encoding.
bool setup_streaming_channel(::PSIA::Streaming_Channel& channel, const Audio_Encoder_Config& config);
// Codec, resolution, fixed quality (0 to 100) and maximum frame rate (frames per 100 seconds, 3000 when the
// configuration gives none).
bool setup_streaming_channel(::PSIA::Streaming_Channel& channel, const Video_Encoder_Config& config);
// For a stream start: enables the channel, its unicast transport and, as asked, the audio or video part.
bool setup_streaming_channel(::PSIA::Streaming_Channel& channel, bool audio, bool video);

} // namespace PSIA
} // namespace Orbisk

#endif
