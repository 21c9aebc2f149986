/*
 * Translates four imaging values between the library's 0-to-1 settings and the ranges that the
 * camera reports for them. A table of member pointers ties each library field to the camera's
 * settings field and to its range in the options, so reading and writing both loop over the same
 * rows. imaging_options fetches the options for each source token and caches them. Both public
 * methods get the options first, so a failure to read them throws before any settings are read or
 * sent.
 */
#include "drivers/onvif/imaging_control.h"

#include "drivers/onvif/log.h"

#include "orbisk/interpolation.h"

namespace Orbisk {
namespace ONVIF {

namespace {

using Camera_Settings = ::ONVIF::ImagingSettings;
using Camera_Options = ::ONVIF::ImagingOptions;
using Camera_Range = std::shared_ptr<::ONVIF::FloatRange>;

// One value in the library's settings, the camera's settings and the camera's options.
struct Value_Pair {
    // Pointers to members, applied to a concrete object with .* inside the loops.
    boost::shared_ptr<float> Imaging_Settings::*library;
    std::shared_ptr<float> Camera_Settings::*camera;
    Camera_Range Camera_Options::*range;
};

// To map another float value, add a row here, provided all three members exist with these types.
const Value_Pair value_pairs[] = {
    {&Imaging_Settings::brightness, &Camera_Settings::Brightness, &Camera_Options::Brightness},
    {&Imaging_Settings::saturation, &Camera_Settings::ColorSaturation, &Camera_Options::ColorSaturation},
    {&Imaging_Settings::sharpness, &Camera_Settings::Sharpness, &Camera_Options::Sharpness},
    {&Imaging_Settings::contrast, &Camera_Settings::Contrast, &Camera_Options::Contrast},
};

} // namespace

Imaging_Control::Imaging_Control(const std::shared_ptr<::ONVIF::Imaging>& imaging) : imaging_(imaging)
{
    log(Log_Level::trace) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
}

const ::ONVIF::ImagingOptions& Imaging_Control::imaging_options(const std::string& token)
{
    // The token is the cache key, so each video source asks for its options only once.
    const auto cached = options_cache_.find(token);
    if (cached != options_cache_.end()) {
        return cached->second;
    }
    try {
        // emplace returns an iterator to the new element, and boost::unordered_map keeps element
        // references valid across later inserts. A failed GetOptions caches nothing, so the next
        // call asks again.
        return options_cache_.emplace(token, imaging_->GetOptions(token)).first->second;
    } catch (const ::ONVIF::Error& e) {
        throw_runtime_error(ORBISK_LOG_PREFIX(this), e);
    }
}

Imaging_Settings Imaging_Control::imaging_settings(const Video_Source& source)
{
    const ::ONVIF::ImagingOptions& options = imaging_options(source.token);
    ::ONVIF::ImagingSettings camera;
    try {
        camera = imaging_->GetImagingSettings(source.token);
    } catch (const ::ONVIF::Error& e) {
        throw_runtime_error(ORBISK_LOG_PREFIX(this), e);
    }
    Imaging_Settings settings;
    for (const Value_Pair& pair : value_pairs) {
        // A value or range missing on the camera's side leaves the library field empty rather than
        // guessed.
        const std::shared_ptr<float>& value = camera.*pair.camera;
        const Camera_Range& range = options.*pair.range;
        if (value && range) {
            // Maps the camera value into 0-to-1 over the range: brightness 60 in a range of 0 to
            // 100 reads as 0.6.
            set_optional(settings.*pair.library, ilerp(*value, range->Min, range->Max));
        }
    }
    return settings;
}

void Imaging_Control::set_imaging_settings(const Video_Source& source, const Imaging_Settings& settings)
{
    const ::ONVIF::ImagingOptions& options = imaging_options(source.token);
    ::ONVIF::ImagingSettings camera;
    for (const Value_Pair& pair : value_pairs) {
        const boost::shared_ptr<float>& value = settings.*pair.library;
        const Camera_Range& range = options.*pair.range;
        if (value && range) {
            // The reverse mapping: 0.25 in a range of 0 to 100 sends 25.
            camera.*pair.camera = std::make_shared<float>(lerp(*value, range->Min, range->Max));
        }
    }
    try {
        imaging_->SetImagingSettings(source.token, camera);
    } catch (const ::ONVIF::Error& e) {
        throw_runtime_error(ORBISK_LOG_PREFIX(this), e);
    }
}

} // namespace ONVIF
} // namespace Orbisk
