// The class "Media": profiles and their configurations, sources, encoder
// options, and the stream and snapshot addresses.
#include "scripting/onvif/method_support.h"
#include "scripting/onvif/onvif_module.h"

#include "onvif/media.h"

namespace Orbisk {
namespace Scripting {

namespace {

using Media_Class = Lua_Class<ONVIF::Media>;

// Every method's object is argument 1, so each handler here takes its wrapper through this call
// before reading any other argument, and texts and records start at index 2.
ONVIF::Media& media(lua_State* state)
{
    return Media_Class::check_live(state, 1);
}

// Media.new(url, user, password [, offset]) takes no versions list, unlike PTZ.new. All arguments
// are read first. The constructor runs only inside push_new_object's make, after the userdata
// exists, so a Lua error raised while reading cannot leave a built wrapper without an owner.
int new_media(lua_State* state)
{
    const Service_Arguments arguments = check_service_arguments(state);
    return push_new_object<ONVIF::Media>(state, [&] {
        // str() copies each view into its own std::string, so the wrapper keeps nothing that
        // points into the Lua stack.
        return new ONVIF::Media(arguments.url.str(), arguments.user.str(), arguments.password.str(),
                                arguments.offset);
    });
}

// The operations that differ only in what they call.

// (profile token, configuration token) → nothing.
template <void (ONVIF::Media::*operation)(const std::string&, const std::string&)>
int profile_and_configuration(lua_State* state)
{
    // Both tokens are checked before the operation runs. A missing or non-text token therefore
    // raises its Lua error before any request, and the operation's exception is left for
    // guarded_at_caller.
    ONVIF::Media& service = media(state);
    const Text profile = check_text(state, 2);
    const Text configuration = check_text(state, 3);
    (service.*operation)(profile.str(), configuration.str());
    return 0;
}

// (configuration token [, profile token]) → options; without a profile token
// the one-token form.
template <class Result, Result (ONVIF::Media::*with_profile)(const std::string&, const std::string&),
          Result (ONVIF::Media::*without_profile)(const std::string&)>
Result options(ONVIF::Media& service, const Text& configuration, const Text& profile)
{
    // A null data pointer is what optional_text gives for a missing or nil argument 3. The method
    // tables pass the same overloaded member name for both parameters, and their types pick the
    // two-token and one-token overloads. For example, ("venc", "main") calls the two-token form,
    // while ("venc") or ("venc", nil) calls the one-token form.
    if (profile.data)
        return (service.*with_profile)(configuration.str(), profile.str());
    return (service.*without_profile)(configuration.str());
}

// Lua entry for the options getters: it reads the configuration token and the optional profile
// token, then lets push_result box the result and push its table form.
template <class Result, Result (ONVIF::Media::*with_profile)(const std::string&, const std::string&),
          Result (ONVIF::Media::*without_profile)(const std::string&)>
int get_options(lua_State* state)
{
    ONVIF::Media& service = media(state);
    const Text configuration = check_text(state, 2);
    const Text profile = optional_text(state, 3);
    return push_result(state, [&] {
        return options<Result, with_profile, without_profile>(service, configuration, profile);
    });
}

// create_profile(name [, token]): a missing or nil token calls the one-argument CreateProfile, and
// either result is pushed in its table form.
int create_profile(lua_State* state)
{
    ONVIF::Media& service = media(state);
    const Text name = check_text(state, 2);
    const Text token = optional_text(state, 3);
    return push_result(state, [&] {
        return token.data ? service.CreateProfile(name.str(), token.str())
                          : service.CreateProfile(name.str());
    });
}

// Reads like get_options, but boxes the list itself and pushes it through
// push_audio_encoder_options rather than push_onvif_value. The box is pushed before the request,
// so the vector already belongs to Lua while its table is built. The table ends above the box and
// is the one value returned.
int get_audio_encoder_configuration_options(lua_State* state)
{
    using Options = std::vector<ONVIF::AudioEncoderConfigurationOption>;
    ONVIF::Media& service = media(state);
    const Text configuration = check_text(state, 2);
    const Text profile = optional_text(state, 3);
    Options& result = push_box<Options>(state);
    result = options<Options, &ONVIF::Media::GetAudioEncoderConfigurationOptions,
                     &ONVIF::Media::GetAudioEncoderConfigurationOptions>(service, configuration, profile);
    push_audio_encoder_options(state, result);
    return 1;
}

int get_stream_uri(lua_State* state)
{
    ONVIF::Media& service = media(state);
    // The set-up is read whole before the token. Its box takes the next free
    // stack slot, which is the token's when the token is missing.
    const bool profile_given = has_argument(state, 3);
    const ONVIF::StreamSetup& setup = check_onvif_value<ONVIF::StreamSetup>(state, 2);
    // By now the set-up's box fills slot 3, so check_text alone would read the box; this raises
    // the message check_text would give for a missing string. An explicit nil passes here and
    // fails in check_text as a nil.
    if (!profile_given)
        luaL_argerror(state, 3, "string expected, got no value");
    const Text profile = check_text(state, 3);
    // The set-up stays valid inside the lambda because its box stays on the stack until the
    // handler returns.
    return push_result(state, [&] { return service.GetStreamUri(setup, profile.str()); });
}

using ONVIF::AudioEncoderConfiguration;
using ONVIF::AudioSourceConfiguration;
using ONVIF::Media;
using ONVIF::VideoEncoderConfiguration;
using ONVIF::VideoSourceConfiguration;
// A local alias for the list results of the getters below.
template <class T> using List = std::vector<T>;

// Functions of the class table itself, called without an object.
const luaL_Reg media_statics[] = {
    {"new", guarded_at_caller<new_media>},
    {nullptr, nullptr},
};

// Methods of each Media object. __gc is left unguarded, and every other entry goes through
// guarded_at_caller so a wrapper's exception becomes a Lua error. The compatible-configuration
// getters take a profile token through get_with_token. The null pair ends the list, as luaL_Reg
// arrays require.
const luaL_Reg media_methods[] = {
    {"__gc", Media_Class::gc},
    {"create_profile", guarded_at_caller<create_profile>},
    {"delete_profile", guarded_at_caller<call_with_token<Media, &Media::DeleteProfile>>},
    {"get_profile", guarded_at_caller<get_with_token<Media, ONVIF::Profile, &Media::GetProfile>>},
    {"get_profiles",
     guarded_at_caller<get_without_arguments<Media, List<ONVIF::Profile>, &Media::GetProfiles>>},

    {"add_video_source_configuration",
     guarded_at_caller<profile_and_configuration<&Media::AddVideoSourceConfiguration>>},
    {"add_video_encoder_configuration",
     guarded_at_caller<profile_and_configuration<&Media::AddVideoEncoderConfiguration>>},
    {"add_audio_source_configuration",
     guarded_at_caller<profile_and_configuration<&Media::AddAudioSourceConfiguration>>},
    {"add_audio_encoder_configuration",
     guarded_at_caller<profile_and_configuration<&Media::AddAudioEncoderConfiguration>>},
    {"add_ptz_configuration", guarded_at_caller<profile_and_configuration<&Media::AddPTZConfiguration>>},
    {"remove_video_source_configuration",
     guarded_at_caller<call_with_token<Media, &Media::RemoveVideoSourceConfiguration>>},
    {"remove_video_encoder_configuration",
     guarded_at_caller<call_with_token<Media, &Media::RemoveVideoEncoderConfiguration>>},
    {"remove_audio_source_configuration",
     guarded_at_caller<call_with_token<Media, &Media::RemoveAudioSourceConfiguration>>},
    {"remove_audio_encoder_configuration",
     guarded_at_caller<call_with_token<Media, &Media::RemoveAudioEncoderConfiguration>>},
    {"remove_ptz_configuration", guarded_at_caller<call_with_token<Media, &Media::RemovePTZConfiguration>>},

    {"get_video_sources",
     guarded_at_caller<get_without_arguments<Media, List<ONVIF::VideoSource>, &Media::GetVideoSources>>},
    {"get_audio_sources",
     guarded_at_caller<get_without_arguments<Media, List<ONVIF::AudioSource>, &Media::GetAudioSources>>},

    {"get_video_source_configuration",
     guarded_at_caller<get_with_token<Media, VideoSourceConfiguration, &Media::GetVideoSourceConfiguration>>},
    {"get_video_source_configurations",
     guarded_at_caller<
         get_without_arguments<Media, List<VideoSourceConfiguration>, &Media::GetVideoSourceConfigurations>>},
    {"get_compatible_video_source_configurations",
     guarded_at_caller<get_with_token<Media, List<VideoSourceConfiguration>,
                                      &Media::GetCompatibleVideoSourceConfigurations>>},
    {"set_video_source_configuration",
     guarded_at_caller<
         set_configuration<Media, VideoSourceConfiguration, &Media::SetVideoSourceConfiguration>>},
    {"get_video_source_configuration_options",
     guarded_at_caller<
         get_options<ONVIF::VideoSourceConfigurationOptions, &Media::GetVideoSourceConfigurationOptions,
                     &Media::GetVideoSourceConfigurationOptions>>},

    {"get_audio_source_configuration",
     guarded_at_caller<get_with_token<Media, AudioSourceConfiguration, &Media::GetAudioSourceConfiguration>>},
    {"get_audio_source_configurations",
     guarded_at_caller<
         get_without_arguments<Media, List<AudioSourceConfiguration>, &Media::GetAudioSourceConfigurations>>},
    {"get_compatible_audio_source_configurations",
     guarded_at_caller<get_with_token<Media, List<AudioSourceConfiguration>,
                                      &Media::GetCompatibleAudioSourceConfigurations>>},
    {"get_audio_source_configuration_options",
     guarded_at_caller<
         get_options<ONVIF::AudioSourceConfigurationOptions, &Media::GetAudioSourceConfigurationOptions,
                     &Media::GetAudioSourceConfigurationOptions>>},

    {"get_video_encoder_configuration",
     guarded_at_caller<
         get_with_token<Media, VideoEncoderConfiguration, &Media::GetVideoEncoderConfiguration>>},
    {"get_video_encoder_configurations",
     guarded_at_caller<get_without_arguments<Media, List<VideoEncoderConfiguration>,
                                             &Media::GetVideoEncoderConfigurations>>},
    {"get_compatible_video_encoder_configurations",
     guarded_at_caller<get_with_token<Media, List<VideoEncoderConfiguration>,
                                      &Media::GetCompatibleVideoEncoderConfigurations>>},
    {"set_video_encoder_configuration",
     guarded_at_caller<
         set_configuration<Media, VideoEncoderConfiguration, &Media::SetVideoEncoderConfiguration>>},
    {"get_video_encoder_configuration_options",
     guarded_at_caller<
         get_options<ONVIF::VideoEncoderConfigurationOptions, &Media::GetVideoEncoderConfigurationOptions,
                     &Media::GetVideoEncoderConfigurationOptions>>},

    {"get_audio_encoder_configuration",
     guarded_at_caller<
         get_with_token<Media, AudioEncoderConfiguration, &Media::GetAudioEncoderConfiguration>>},
    {"get_audio_encoder_configurations",
     guarded_at_caller<get_without_arguments<Media, List<AudioEncoderConfiguration>,
                                             &Media::GetAudioEncoderConfigurations>>},
    {"get_compatible_audio_encoder_configurations",
     guarded_at_caller<get_with_token<Media, List<AudioEncoderConfiguration>,
                                      &Media::GetCompatibleAudioEncoderConfigurations>>},
    {"set_audio_encoder_configuration",
     guarded_at_caller<
         set_configuration<Media, AudioEncoderConfiguration, &Media::SetAudioEncoderConfiguration>>},
    {"get_audio_encoder_configuration_options", guarded_at_caller<get_audio_encoder_configuration_options>},

    {"get_stream_uri", guarded_at_caller<get_stream_uri>},
    {"get_snapshot_uri", guarded_at_caller<get_with_token<Media, ONVIF::MediaUri, &Media::GetSnapshotUri>>},
    {"set_synchronization_point", guarded_at_caller<call_with_token<Media, &Media::SetSynchronizationPoint>>},
    {nullptr, nullptr},
};

} // namespace

// Called from register_onvif_module after the Device and Imaging classes and before PTZ and the
// enumeration tables.
void register_media_class(lua_State* state)
{
    Media_Class::register_class(state, "Media", media_statics, media_methods);
}

} // namespace Scripting
} // namespace Orbisk
