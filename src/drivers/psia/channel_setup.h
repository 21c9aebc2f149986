#ifndef ORBISK_SRC_DRIVERS_PSIA_CHANNEL_SETUP_H
#define ORBISK_SRC_DRIVERS_PSIA_CHANNEL_SETUP_H

// The edits that a selection or a stream start makes to a streaming channel. Each returns whether it changed
// the channel (so whether the camera must be told) and logs each change. The audio variants need the
// channel's audio part and the video variants its video part.

#include "orbisk/media_types.h"

#include "psia/types.h"

#include <string>

namespace Orbisk {
namespace PSIA {

bool set_audio_source(::PSIA::Streaming_Channel& channel, const std::string& token);
bool set_video_source(::PSIA::Streaming_Channel& channel, const std::string& token);
bool set_audio_encoder_config(::PSIA::Streaming_Channel& channel, const Audio_Encoder_Config& config);
// Codec, resolution, fixed quality (0 to 100) and maximum frame rate (frames per 100 seconds, 3000 when the
// configuration gives none).
bool set_video_encoder_config(::PSIA::Streaming_Channel& channel, const Video_Encoder_Config& config);
// Enables the channel, its unicast transport and the audio or video part.
bool enable_streaming(::PSIA::Streaming_Channel& channel, bool audio, bool video);

} // namespace PSIA
} // namespace Orbisk

#endif
