/*
 * Maps a camera's video source settings to imaging values and back. The constructor picks the rows
 * from the VideoSourceFeature bits once. Reads and writes then go through GetVideoSourceConfig and
 * SetVideoSourceConfig for the source's channel, handling only those rows.
 */
#include "drivers/lg/imaging_control.h"

#include "orbisk/interpolation.h"

namespace Orbisk {
namespace LG {

namespace {

struct Feature {
    int bit;
    CGI::Imaging_Row row;
};

// Bit 2 has no row and bit 4, saturation, is only logged; e.g. a word of 9 (bits 0 and 3) gives
// brightness and sharpness.
const Feature features[] = {{0, {&Imaging_Settings::brightness, "brightness", Range<int>(0, 100), nullptr}},
                            {1, {&Imaging_Settings::contrast, "contrast", Range<int>(0, 100), nullptr}},
                            {3, {&Imaging_Settings::sharpness, "sharpness", Range<int>(-2, 2), nullptr}}};
const int saturation_bit = 4;

bool has_bit(int word, int bit)
{
    // The cast to unsigned keeps the shift defined for a negative word.
    return (static_cast<unsigned>(word) >> bit) & 1u;
}

} // namespace

Imaging_Control::Imaging_Control(const boost::shared_ptr<Client>& client) : client_(client)
{
    const int word = client_->properties().get_int("VideoSourceFeature", 0);
    for (const Feature& feature : features)
        if (has_bit(word, feature.bit))
            rows_.push_back(feature.row);
    Log_Stream(Log_Level::trace, log_source) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
    Log_Stream(Log_Level::debug, log_source)
        << ORBISK_LOG_PREFIX(this) << "Brightness " << has_bit(word, 0) << ", contrast " << has_bit(word, 1)
        << ", sharpness " << has_bit(word, 3) << ", saturation " << has_bit(word, saturation_bit) << '\n';
}

Property_List Imaging_Control::source_config_(const Video_Source& video)
{
    Property_List channel;
    channel.add("channel", video.token);
    Property_List config;
    client_->command(config, "GetVideoSourceConfig", channel);
    return config;
}

Imaging_Settings Imaging_Control::imaging_settings(const Video_Source& video)
{
    const Property_List config = source_config_(video);
    Imaging_Settings settings;
    for (const CGI::Imaging_Row& row : rows_)
        set_optional(settings.*row.value,
                     ilerp(config.get_int(row.parameter, 0), row.range.min, row.range.max));
    return settings;
}

void Imaging_Control::set_imaging_settings(const Video_Source& video, const Imaging_Settings& settings)
{
    // Starting from the current configuration keeps the parameters this control does not handle as
    // the camera has them.
    Property_List config = source_config_(video);
    config.set("channel", video.token);
    for (const Property& value : CGI::imaging_parameters(settings, rows_))
        config.set(value.name, value.value);
    client_->call("SetVideoSourceConfig", config);
}

} // namespace LG
} // namespace Orbisk
