/*
 * Drives pan, tilt, zoom and presets of an ONVIF camera through one media profile's PTZ
 * configuration. The constructor picks or prepares that profile, then reads the configuration's
 * options and its node once. Later operations work from those cached copies and from profile_'s
 * token. Moves turn the core's vector into a camera vector clamped into the first listed space of
 * the move's kind, while move_options reports the same first spaces as ranges. Camera calls after
 * construction go through camera_call_, so an ::ONVIF::Error becomes the runtime error from
 * throw_runtime_error.
 */
#include "drivers/onvif/ptz_control.h"

#include "drivers/onvif/log.h"

#include "orbisk/interpolation.h"

#include <Poco/Bugcheck.h>
#include <Poco/Exception.h>

#include <boost/make_shared.hpp>

#include <algorithm>

namespace Orbisk {
namespace ONVIF {

namespace {

// The places that presets lists show at most, whatever a camera claims.
const int max_listed_presets = 256;

// The core's vector in the camera's coordinates: each value clamped into the first space of its kind, the
// part left out when the camera lists no such space.
::ONVIF::PTZVector camera_vector(const PTZ_Vector& vector, const PTZ_Control::Spaces_2D& pan_tilt,
                                 const PTZ_Control::Spaces_1D& zoom)
{
    ::ONVIF::PTZVector result;
    // A camera without a pan-tilt space of this kind leaves PanTilt null, so the request carries
    // zoom only. For example, pan 1.5 in an XRange of -1 to 1 goes out as x 1.
    if (!pan_tilt.empty()) {
        const ::ONVIF::Space2DDescription& space = pan_tilt.front();
        result.PanTilt = std::make_shared<::ONVIF::Vector2D>();
        result.PanTilt->x = clamp_value(vector.pan, space.XRange.Min, space.XRange.Max);
        result.PanTilt->y = clamp_value(vector.tilt, space.YRange.Min, space.YRange.Max);
        // The space URI tells the camera which coordinate system x and y are in, so it must come
        // from the same space as the ranges used for clamping.
        result.PanTilt->space = std::make_shared<std::string>(space.URI);
    }
    if (!zoom.empty()) {
        const ::ONVIF::Space1DDescription& space = zoom.front();
        result.Zoom = std::make_shared<::ONVIF::Vector1D>();
        result.Zoom->x = clamp_value(vector.zoom, space.XRange.Min, space.XRange.Max);
        result.Zoom->space = std::make_shared<std::string>(space.URI);
    }
    return result;
}

// The ranges of the first spaces of a kind; a part without a space stays 0 to 0.
Range<PTZ_Vector> range_of(const PTZ_Control::Spaces_2D& pan_tilt, const PTZ_Control::Spaces_1D& zoom)
{
    Range<PTZ_Vector> range;
    // Pan-tilt and zoom are filled independently: a camera with only a zoom space reports pan and
    // tilt as 0 to 0.
    if (!pan_tilt.empty()) {
        const ::ONVIF::Space2DDescription& space = pan_tilt.front();
        range.min.pan = space.XRange.Min;
        range.max.pan = space.XRange.Max;
        range.min.tilt = space.YRange.Min;
        range.max.tilt = space.YRange.Max;
    }
    if (!zoom.empty()) {
        range.min.zoom = zoom.front().XRange.Min;
        range.max.zoom = zoom.front().XRange.Max;
    }
    return range;
}

// move_options uses this test to decide whether a kind of move is offered at all, and send_move_
// makes the same choice through the empty vector. A kind with only a zoom space still counts.
bool has_spaces(const PTZ_Control::Spaces_2D& pan_tilt, const PTZ_Control::Spaces_1D& zoom)
{
    return !pan_tilt.empty() || !zoom.empty();
}

PTZ_Preset core_preset(const ::ONVIF::PTZPreset& preset)
{
    // Each optional field is copied only when present. A preset with no token keeps an empty
    // token, which goto_preset and store_preset_ treat as a free place.
    PTZ_Preset result;
    if (preset.token) {
        result.token = *preset.token;
    }
    if (preset.Name) {
        result.name = *preset.Name;
    }
    if (const auto& position = preset.PTZPosition) {
        if (position->PanTilt) {
            result.position.pan = position->PanTilt->x;
            result.position.tilt = position->PanTilt->y;
        }
        if (position->Zoom) {
            result.position.zoom = position->Zoom->x;
        }
    }
    return result;
}

// A positive, ordinary duration in milliseconds; none for 0 (until stopped) and for what is no duration.
bool timeout_of(const boost::posix_time::time_duration& duration, ::ONVIF::Duration& milliseconds)
{
    // is_special covers not-a-date-time and the infinities. The millisecond test turns a
    // sub-millisecond duration, such as 500 microseconds, into no timeout rather than a timeout of
    // 0.
    if (duration.is_special() || duration.is_negative() || duration.total_milliseconds() <= 0) {
        return false;
    }
    milliseconds = duration.total_milliseconds();
    return true;
}

} // namespace

PTZ_Control::PTZ_Control(const std::shared_ptr<::ONVIF::Media>& media,
                         const std::shared_ptr<::ONVIF::PTZ>& ptz)
    : media_(media), ptz_(ptz)
{
    // Each call opens a fresh stream carrying this object's log prefix, so each message stands on
    // its own line.
    const auto line = [this](int level) {
        Log_Stream stream = log(level);
        stream << ORBISK_LOG_PREFIX(this);
        return stream;
    };
    line(Log_Level::trace) << "Initializing\n";

    // Constructor calls are not wrapped by camera_call_, so a failing camera call throws the
    // wrapper's own error.
    const std::vector<::ONVIF::Profile> profiles = media_->GetProfiles();
    if (profiles.empty()) {
        throw Poco::NotFoundException("The camera has no media profile");
    }
    // A profile that already has a PTZ configuration is preferred, so the camera is changed only
    // when no profile has one.
    const auto with_ptz = std::find_if(profiles.begin(), profiles.end(), [](const ::ONVIF::Profile& profile) {
        return profile.PTZConfiguration;
    });
    profile_ = with_ptz != profiles.end() ? *with_ptz : profiles.front();

    if (profile_.PTZConfiguration) {
        line(Log_Level::debug) << "Media profile already has PTZ configuration\n";
    } else {
        line(Log_Level::debug) << "Media profile has no PTZ configuration\n";
        line(Log_Level::debug) << "Retrieving available PTZ configurations\n";
        const std::vector<::ONVIF::PTZConfiguration> configurations = ptz_->GetConfigurations();
        if (configurations.empty()) {
            throw Poco::NotFoundException("The camera has no PTZ configuration");
        }
        line(Log_Level::debug) << "Adding PTZ configuration to media profile \"" << Escaped{profile_token_()}
                               << "\"\n";
        // Only the camera's first PTZ configuration is tried.
        media_->AddPTZConfiguration(profile_token_(), configurations.front().token);
        line(Log_Level::debug) << "Profile changed, fetching profile information\n";
        // profile_ is a local copy, so it has to be read again to see the configuration the camera
        // just attached. The check below catches a camera that accepted the call without attaching
        // it.
        profile_ = media_->GetProfile(profile_token_());
        if (!profile_.PTZConfiguration) {
            throw Poco::NotFoundException("The media profile has no PTZ configuration after adding one");
        }
    }

    const ::ONVIF::PTZConfiguration& configuration = *profile_.PTZConfiguration;
    line(Log_Level::debug) << "Retrieving options for PTZ configuration \"" << Escaped{configuration.token}
                           << "\"\n";
    // options_ and node_ are read only here. Spaces or preset limits changed on the camera later
    // are not seen by moves, presets or move_options.
    options_ = ptz_->GetConfigurationOptions(configuration.token);
    line(Log_Level::debug) << "Retrieving information for PTZ node \"" << Escaped{configuration.NodeToken}
                           << "\"\n";
    node_ = ptz_->GetNode(configuration.NodeToken);
}

void PTZ_Control::check_node_(const PTZ_Node& node) const
{
    // Only the token is compared, so a node from another control with the same token passes.
    poco_assert(node.token == profile_.PTZConfiguration->NodeToken);
}

template <class Call> auto PTZ_Control::camera_call_(const Log_Prefix& prefix, Call call)
{
    try {
        // The call's result is passed through. Exceptions other than ::ONVIF::Error are not
        // caught.
        return call();
    } catch (const ::ONVIF::Error& e) {
        throw_runtime_error(prefix, e);
    }
}

std::vector<PTZ_Node> PTZ_Control::nodes()
{
    // Built from the cached node_; the name is empty when the camera gave none.
    return {PTZ_Node(node_.token, node_.Name ? *node_.Name : std::string(), node_.MaximumNumberOfPresets,
                     node_.HomeSupported)};
}

std::vector<PTZ_Preset> PTZ_Control::presets(const PTZ_Node& node)
{
    const Log_Prefix prefix = ORBISK_LOG_PREFIX(this);
    check_node_(node);
    std::vector<::ONVIF::PTZPreset> camera_presets =
        camera_call_(prefix, [&] { return ptz_->GetPresets(profile_token_()); });
    // The node's free places, as presets without a token that update_preset can store.
    for (std::size_t n = camera_presets.size();
         static_cast<long long>(n) < std::min(node_.MaximumNumberOfPresets, max_listed_presets); ++n) {
        ::ONVIF::PTZPreset free_place;
        free_place.Name = std::make_shared<std::string>("Preset " + std::to_string(n));
        camera_presets.push_back(free_place);
    }
    std::vector<PTZ_Preset> result;
    for (const ::ONVIF::PTZPreset& camera_preset : camera_presets) {
        result.push_back(core_preset(camera_preset));
        const PTZ_Preset& preset = result.back();
        log(Log_Level::debug) << prefix << "Preset \"" << Escaped{preset.token} << "\", name \""
                              << Escaped{preset.name} << "\", position " << preset.position << '\n';
    }
    return result;
}

void PTZ_Control::goto_preset(const PTZ_Node& node, const PTZ_Preset& preset)
{
    check_node_(node);
    // Free places have no token, so nothing is sent for them.
    if (preset.token.empty()) {
        return;
    }
    camera_call_(ORBISK_LOG_PREFIX(this), [&] { ptz_->GotoPreset(profile_token_(), preset.token); });
}

std::string PTZ_Control::store_preset_(const PTZ_Node& node, const PTZ_Preset& preset,
                                       const Log_Prefix& prefix)
{
    check_node_(node);
    // Without a token the camera creates a preset and the returned token is its choice. With a
    // token the existing preset is overwritten, and the same token is returned.
    return camera_call_(prefix, [&] {
        if (preset.token.empty()) {
            return ptz_->SetPreset(profile_token_(), preset.name);
        }
        ptz_->SetPreset(profile_token_(), preset.token, preset.name);
        return preset.token;
    });
}

void PTZ_Control::update_preset(const PTZ_Node& node, const PTZ_Preset& preset)
{
    store_preset_(node, preset, ORBISK_LOG_PREFIX(this));
}

void PTZ_Control::update_preset(const PTZ_Node& node, PTZ_Preset& preset)
{
    // Writing the token back means a second update overwrites this preset instead of creating yet
    // another.
    preset.token = store_preset_(node, preset, ORBISK_LOG_PREFIX(this));
}

void PTZ_Control::stop(const PTZ_Node& node)
{
    check_node_(node);
    camera_call_(ORBISK_LOG_PREFIX(this), [&] { ptz_->Stop(profile_token_(), true, true); });
}

template <class Move, class Send>
void PTZ_Control::send_move_(const Log_Prefix& prefix, const PTZ_Node& node, const Move& move,
                             const PTZ_Vector& vector, const Spaces_2D& pan_tilt, const Spaces_1D& zoom,
                             Send send)
{
    check_node_(node);
    // The clamped vector may hold only one part, following which spaces the camera lists for this
    // kind.
    const ::ONVIF::PTZVector camera = camera_vector(vector, pan_tilt, zoom);
    if (!camera.PanTilt && !camera.Zoom) {
        // The camera has no space for this kind of move: the core's "not supported".
        return Orbisk::PTZ_Control::move(node, move);
    }
    // send receives the already clamped camera vector; the move's speed is never added.
    camera_call_(prefix, [&] { send(camera); });
}

void PTZ_Control::move(const PTZ_Node& node, const Relative_PTZ_Move& move)
{
    const ::ONVIF::PTZSpaces& spaces = options_.Spaces;
    // Relative moves use the translation spaces; their speed is not sent.
    send_move_(ORBISK_LOG_PREFIX(this), node, move, move.translation, spaces.RelativePanTiltTranslationSpace,
               spaces.RelativeZoomTranslationSpace, [this](const ::ONVIF::PTZVector& translation) {
                   ptz_->RelativeMove(profile_token_(), translation);
               });
}

void PTZ_Control::move(const PTZ_Node& node, const Continuous_PTZ_Move& move)
{
    const ::ONVIF::PTZSpaces& spaces = options_.Spaces;
    ::ONVIF::Duration timeout = 0;
    // For example, 2 seconds gives timed true and a timeout of 2000. A zero, negative or special
    // duration leaves timed false, and timeout stays 0 and unused.
    const bool timed = timeout_of(move.duration, timeout);
    send_move_(ORBISK_LOG_PREFIX(this), node, move, move.velocity, spaces.ContinuousPanTiltVelocitySpace,
               spaces.ContinuousZoomVelocitySpace, [&](const ::ONVIF::PTZVector& velocity) {
                   if (timed) {
                       ptz_->ContinuousMove(profile_token_(), velocity, timeout);
                   } else {
                       ptz_->ContinuousMove(profile_token_(), velocity);
                   }
               });
}

void PTZ_Control::move(const PTZ_Node& node, const Absolute_PTZ_Move& move)
{
    const ::ONVIF::PTZSpaces& spaces = options_.Spaces;
    // Absolute moves are clamped into the position spaces, so out-of-range targets stop at the
    // range's edge.
    send_move_(ORBISK_LOG_PREFIX(this), node, move, move.position, spaces.AbsolutePanTiltPositionSpace,
               spaces.AbsoluteZoomPositionSpace, [this](const ::ONVIF::PTZVector& position) {
                   ptz_->AbsoluteMove(profile_token_(), position);
               });
}

PTZ_Move_Options PTZ_Control::move_options(const PTZ_Node& node)
{
    const Log_Prefix prefix = ORBISK_LOG_PREFIX(this);
    check_node_(node);
    const ::ONVIF::PTZSpaces& spaces = options_.Spaces;
    // The moves never send speed or duration, so their ranges are reported as 0 to 0.
    const Range<float> no_speed(0, 0);
    const boost::posix_time::time_duration no_time(0, 0, 0);
    PTZ_Move_Options options;
    // Each kind is offered only when the camera lists a space for it. Otherwise its member of
    // options is left unset.
    if (has_spaces(spaces.AbsolutePanTiltPositionSpace, spaces.AbsoluteZoomPositionSpace)) {
        const Range<PTZ_Vector> position =
            range_of(spaces.AbsolutePanTiltPositionSpace, spaces.AbsoluteZoomPositionSpace);
        options.absolute = boost::make_shared<Absolute_PTZ_Move_Options>(position, no_speed);
        log(Log_Level::debug) << prefix << "Absolute position range " << position << '\n';
    }
    if (has_spaces(spaces.ContinuousPanTiltVelocitySpace, spaces.ContinuousZoomVelocitySpace)) {
        const Range<PTZ_Vector> velocity =
            range_of(spaces.ContinuousPanTiltVelocitySpace, spaces.ContinuousZoomVelocitySpace);
        options.continuous = boost::make_shared<Continuous_PTZ_Move_Options>(
            velocity, Range<boost::posix_time::time_duration>(no_time, no_time));
        log(Log_Level::debug) << prefix << "Continuous velocity range " << velocity << '\n';
    }
    if (has_spaces(spaces.RelativePanTiltTranslationSpace, spaces.RelativeZoomTranslationSpace)) {
        const Range<PTZ_Vector> translation =
            range_of(spaces.RelativePanTiltTranslationSpace, spaces.RelativeZoomTranslationSpace);
        options.relative = boost::make_shared<Relative_PTZ_Move_Options>(translation, no_speed);
        log(Log_Level::debug) << prefix << "Relative translation range " << translation << '\n';
    }
    return options;
}

} // namespace ONVIF
} // namespace Orbisk
