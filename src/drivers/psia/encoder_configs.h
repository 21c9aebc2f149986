#ifndef ORBISK_SRC_DRIVERS_PSIA_ENCODER_CONFIGS_H
#define ORBISK_SRC_DRIVERS_PSIA_ENCODER_CONFIGS_H

// The encoder configurations that a camera's streaming channels offer. Every configuration's token is the id
// of the channel that offers it.

#include "orbisk/media_types.h"

#include "psia/types.h"

#include <boost/functional/hash.hpp>
#include <boost/unordered_set.hpp>

#include <array>
#include <cstddef>
#include <vector>

namespace Orbisk {
namespace PSIA {

// How many audio, and how many video, encoder configurations a media control lists at most. Real cameras
// offer a few dozen of each and a few hundred at the very most, while a short answer of option lists
// multiplies into millions (each codec times each resolution), each of which a caller may go on to test
// for seconds. The first configuration left out is named in one warning; later ones go silently.
const std::size_t max_encoder_configs = 4000;

struct Audio_Encoder_Configs {
    std::vector<Audio_Encoder_Config> configs;
    // Whether a configuration was left out for want of room.
    bool cut = false;
};

struct Video_Encoder_Configs {
    std::vector<Video_Encoder_Config> configs;
    // The encoding, width and height of each configuration listed, so that a repeated one is found in
    // constant time.
    boost::unordered_set<std::array<int, 3>, boost::hash<std::array<int, 3>>> listed;
    // Whether a configuration was left out for want of room.
    bool cut = false;
};

// For a channel with an audio part: G711_A, then G711_u, both at 64000 bit/s and 8000 Hz.
void add_audio_encoder_configs(Audio_Encoder_Configs& configs, const ::PSIA::Streaming_Channel& channel);

// For a channel with a video part: every pair of the encodings and the resolutions its option lists offer,
// encodings outer, or its current codec and resolution alone when a value is dynamic or no option list is
// given. A pair already in the list is dropped without a word, so the first channel that offers a pair
// gives its token.
void add_encoder_configs(Video_Encoder_Configs& configs, const ::PSIA::Streaming_Channel& channel);

} // namespace PSIA
} // namespace Orbisk

#endif
