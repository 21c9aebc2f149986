/*
 * Supplies the non-template helpers of Encoder_Config_List: the keys by which offers are compared,
 * the kind name, and the opening of the full-list warning.
 */
#include "core/encoder_config_list.h"

namespace Orbisk {

Encoder_Config_Key offer_key(const Audio_Encoder_Config& config)
{
    return {{config.encoding, config.bit_rate, config.sample_rate}};
}

Encoder_Config_Key offer_key(const Video_Encoder_Config& config)
{
    return {{config.encoding, config.resolution.width, config.resolution.height}};
}

const char* config_kind(const Audio_Encoder_Config&)
{
    return "audio";
}

const char* config_kind(const Video_Encoder_Config&)
{
    return "video";
}

std::string full_list_notice(std::size_t limit, const char* kind)
{
    // With limit 4000 and kind "video" this gives "Listing only the first 4000 video encoder
    // configs; ".
    return "Listing only the first " + std::to_string(limit) + ' ' + kind + " encoder configs; ";
}

} // namespace Orbisk
