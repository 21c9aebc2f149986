#ifndef ORBISK_ENCODER_CONFIG_LIST_H
#define ORBISK_ENCODER_CONFIG_LIST_H

#include "orbisk/media_types.h"

#include <boost/functional/hash.hpp>
#include <boost/unordered_set.hpp>

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace Orbisk {

// How many audio, and how many video, encoder configurations a driver lists at most. Real cameras offer a
// few dozen of each and a few hundred at the very most (every sensible codec, bit rate and sample rate;
// every resolution of three encodings), while a short answer of option lists can multiply into millions,
// each of which a caller may go on to test for seconds.
const std::size_t max_encoder_configs = 4000;

// What makes two configurations the same offer: the encoding with the bit rate and sample rate, or with the
// width and height. Tokens and the rest do not count.
using Encoder_Config_Key = std::array<int, 3>;
Encoder_Config_Key offer_key(const Audio_Encoder_Config& config);
Encoder_Config_Key offer_key(const Video_Encoder_Config& config);

// "audio" or "video".
const char* config_kind(const Audio_Encoder_Config& config);
const char* config_kind(const Video_Encoder_Config& config);

// "Listing only the first <limit> <kind> encoder configs; ": how each driver's one warning about a full
// list begins.
std::string full_list_notice(std::size_t limit, const char* kind);

// The encoder configurations that a camera's answer expands into, as a driver lists them: each offer once,
// in the order first offered, and no more than a limit. The first configuration refused for want of room is
// kept, so that the driver's one warning can name it; later ones are only counted. Each offer costs
// constant time, and memory stays within the limit.
template <class Config> class Encoder_Config_List {
public:
    enum Outcome { added, duplicate, refused };

    explicit Encoder_Config_List(std::size_t limit = max_encoder_configs) : limit_(limit) {}

    // A configuration equal in key to one offered before is a duplicate, whether there is room or not.
    Outcome offer(const Config& config)
    {
        const Encoder_Config_Key key = offer_key(config);
        if (keys_.count(key) != 0)
            return duplicate;
        const Outcome outcome = append(config);
        if (outcome == added)
            keys_.insert(key);
        return outcome;
    }

    // Adds the configuration while there is room, whether its key was offered before or not: for the lists
    // that keep what repeats.
    Outcome append(const Config& config)
    {
        if (configs_.size() >= limit_) {
            if (left_out_ == 0)
                first_left_out_ = config;
            ++left_out_;
            return refused;
        }
        configs_.push_back(config);
        return added;
    }

    const std::vector<Config>& configs() const { return configs_; }
    std::size_t limit() const { return limit_; }
    // How many offers were refused for want of room; the first of them, when there was one.
    std::size_t left_out() const { return left_out_; }
    const std::optional<Config>& first_left_out() const { return first_left_out_; }
    std::string full_notice() const { return full_list_notice(limit_, config_kind(Config())); }

private:
    std::size_t limit_;
    std::vector<Config> configs_;
    boost::unordered_set<Encoder_Config_Key, boost::hash<Encoder_Config_Key>> keys_;
    std::size_t left_out_ = 0;
    std::optional<Config> first_left_out_;
};

} // namespace Orbisk

#endif
