#ifndef ORBISK_SRC_DRIVERS_PSIA_ENCODER_CONFIGS_H
#define ORBISK_SRC_DRIVERS_PSIA_ENCODER_CONFIGS_H

// The encoder configurations that a camera's streaming channels offer. Every configuration's token is the id
// of the channel that offers it.

#include "orbisk/media_types.h"

#include "psia/types.h"

#include "core/encoder_config_list.h"

namespace Orbisk {
namespace PSIA {

// Each list holds at most max_encoder_configs configurations; the first configuration left out is named in
// one warning, later ones go silently.
using Audio_Encoder_Configs = Encoder_Config_List<Audio_Encoder_Config>;
// A pair of encoding and resolution is listed once.
using Video_Encoder_Configs = Encoder_Config_List<Video_Encoder_Config>;

// For a channel with an audio part: G711_A, then G711_u, both at 64000 bit/s and 8000 Hz.
void add_audio_encoder_configs(Audio_Encoder_Configs& configs, const ::PSIA::Streaming_Channel& channel);

// For a channel with a video part: every pair of the encodings and the resolutions its option lists offer,
// encodings outer, or its current codec and resolution alone when a value is dynamic or no option list is
// given. A pair already in the list is dropped with a debug line ("... already present"), so the first
// channel that offers a pair gives its token.
void add_encoder_configs(Video_Encoder_Configs& configs, const ::PSIA::Streaming_Channel& channel);

} // namespace PSIA
} // namespace Orbisk

#endif
