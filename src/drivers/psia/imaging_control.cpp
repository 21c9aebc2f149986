/*
 * Reads and writes the brightness, contrast, sharpness and saturation levels of a video input
 * channel through the PSIA Video service. The camera's integer levels are converted with ilerp
 * over 0 to 100 and converted back with lerp. Writing is a read-modify-write: the channel is
 * fetched, only the given levels are replaced, and the whole channel is sent back.
 */
#include "drivers/psia/imaging_control.h"

#include "drivers/psia/log.h"

#include "orbisk/interpolation.h"

#include "psia/error.h"

namespace Orbisk {
namespace PSIA {

namespace {

void read_level(boost::shared_ptr<float>& setting, const std::optional<::PSIA::Cap<int>>& level)
{
    // A level the channel lacks leaves that setting unset.
    if (level)
        set_optional(setting, ilerp(level->value, 0, 100));
}

void write_level(std::optional<::PSIA::Cap<int>>& level, const boost::shared_ptr<float>& setting)
{
    // An unset setting keeps the level as read from the camera, so update_channel sends back the
    // camera's own value for it.
    if (setting)
        level = ::PSIA::Cap<int>(lerp(*setting, 0, 100));
}

} // namespace

Imaging_Control::Imaging_Control(const std::shared_ptr<::PSIA::Video>& video) : video_(video)
{
    log(Log_Level::debug) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
}

Imaging_Settings Imaging_Control::imaging_settings(const Video_Source& source)
{
    Imaging_Settings settings;
    try {
        const ::PSIA::Video_Input_Channel channel = video_->channel(source.token, false);
        read_level(settings.brightness, channel.brightness_level);
        read_level(settings.contrast, channel.contrast_level);
        read_level(settings.sharpness, channel.sharpness_level);
        read_level(settings.saturation, channel.saturation_level);
    } catch (const ::PSIA::Error& e) {
        // A refusal of the credentials throws here; any other PSIA failure is logged, and the
        // settings keep whatever levels were read before the failure.
        absorb_error(ORBISK_LOG_PREFIX(this), e);
    }
    return settings;
}

void Imaging_Control::set_imaging_settings(const Video_Source& source, const Imaging_Settings& settings)
{
    try {
        ::PSIA::Video_Input_Channel channel = video_->channel(source.token, false);
        write_level(channel.brightness_level, settings.brightness);
        write_level(channel.contrast_level, settings.contrast);
        write_level(channel.sharpness_level, settings.sharpness);
        write_level(channel.saturation_level, settings.saturation);
        // The whole channel goes back, so any fields not touched here carry the values just read.
        video_->update_channel(channel);
    } catch (const ::PSIA::Error& e) {
        absorb_error(ORBISK_LOG_PREFIX(this), e);
    }
}

} // namespace PSIA
} // namespace Orbisk
