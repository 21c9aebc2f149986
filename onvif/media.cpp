/*
 * Implements the version 1.0 media client as thin wrappers over one generic exchange. Each public
 * operation names its gSOAP operation and passes two lambdas to exchange_: a fill lambda that
 * writes the request fields using the request's soap context, and a read lambda that converts the
 * response into the library's types. exchange_ passes both to Exchange together with the proxy.
 * Private templates hold the request shapes that repeat: a profile token alone, profile and
 * configuration tokens, a configuration token, a configuration body, no elements, and optional
 * tokens. The constructor creates the proxy and hands it to SetUp before any call.
 */
#include "onvif/media.h"

#include "onvif/argument_line.h"
#include "onvif/convert_support.h"

#include "soapMediaBindingProxy.h"

namespace ONVIF {

namespace {

// Written before the object's address in every line this class logs, and also given to SetUp and
// Exchange.
const char* const short_name = "Media";

// An optional token element: sent only when the token is not empty.
std::string* optional_token(soap* soap, const std::string& token)
{
    // An empty token yields a null pointer, so the element is left out of the request rather than
    // sent empty. For example, GetVideoSourceConfigurationOptions("vsc1") passes an empty
    // ProfileToken, so only ConfigurationToken is sent.
    if (token.empty()) {
        return nullptr;
    }
    // The copy is made with New on the same soap context the request is built in, so the request
    // points at that element and not at the caller's string.
    std::string* element = New<std::string>(soap);
    *element = token;
    return element;
}

VideoSource video_source(const tt__VideoSource* input)
{
    // RequireInput checks for a null entry before any member is read, so a null entry is never
    // dereferenced.
    RequireInput(input);
    VideoSource source;
    source.token = input->token;
    source.Framerate = input->Framerate;
    // A source without the resolution that the schema requires fails like any missing required object.
    Convert(source.Resolution, input->Resolution);
    // Imaging goes through ConvertOptional while Resolution goes through Convert, so only
    // Resolution is treated as required.
    ConvertOptional(source.Imaging, input->Imaging);
    return source;
}

AudioSource audio_source(const tt__AudioSource* input)
{
    // Uses the same null check as video sources; only the token and the channel count are taken
    // from the answer.
    RequireInput(input);
    AudioSource source;
    source.token = input->token;
    source.Channels = input->Channels;
    return source;
}

} // namespace

Media::Media(const std::string& url, const std::string& user, const std::string& password, int clock_offset)
    : Service(url, user, password, clock_offset)
{
    const std::string_view function = ORBISK_FUNCTION_NAME.qualified();
    // The endpoint is read back from Service through url(). SOAP_XML_INDENT asks gSOAP to indent
    // the XML it writes.
    proxy_.reset(new MediaBindingProxy(this->url().c_str(), SOAP_XML_INDENT));
    ONVIF_OBJECT_LOG(short_name, function) << "Created proxy";
    // proxy_ must be set before this line, because SetUp receives its soap context.
    SetUp(proxy_->soap, short_name, function);
}

Media::~Media()
{
    // The proxy is released explicitly, so it is gone before the closing log line is written and
    // before Service's destructor runs.
    proxy_.reset();
    ONVIF_OBJECT_LOG(short_name, ORBISK_FUNCTION_NAME.qualified()) << "Deleted proxy";
}

template <class Request, class Response, class Fill, class Read>
auto Media::exchange_(std::string_view function, const char* name,
                      int (MediaBindingProxy::*operation)(Request*, Response&), Fill fill, Read read)
{
    // Every call of this class ends here. Exchange receives the proxy, the short name for logging,
    // the function and operation names, the member pointer of the gSOAP call, and the two lambdas.
    // The return type is whatever Exchange returns for this Read.
    return Exchange(*proxy_, short_name, function, name, operation, fill, read);
}

template <class Request, class Response>
void Media::profile_operation_(std::string_view function, const char* name,
                               int (MediaBindingProxy::*operation)(Request*, Response&),
                               const std::string& ProfileToken)
{
    // The fill lambda captures ProfileToken by reference, which holds because the blocking
    // exchange ends before this function returns. The read lambda ignores the response, so only
    // failures reach the caller.
    ONVIF_OBJECT_LOG(short_name, function) << ArgumentLine({{"ProfileToken", ProfileToken}});
    exchange_(
        function, name, operation, [&](soap*, Request& request) { request.ProfileToken = ProfileToken; },
        [](const Response&) {});
}

template <class Request, class Response>
void Media::add_configuration_(std::string_view function, const char* name,
                               int (MediaBindingProxy::*operation)(Request*, Response&),
                               const std::string& ProfileToken, const std::string& ConfigurationToken)
{
    // Both tokens are sent unchanged, empty or not; only options_ drops empty tokens.
    ONVIF_OBJECT_LOG(short_name, function)
        << ArgumentLine({{"ProfileToken", ProfileToken}, {"ConfigurationToken", ConfigurationToken}});
    exchange_(
        function, name, operation,
        [&](soap*, Request& request) {
            request.ProfileToken = ProfileToken;
            request.ConfigurationToken = ConfigurationToken;
        },
        [](const Response&) {});
}

template <class Result, class Request, class Response>
Result Media::get_configuration_(std::string_view function, const char* name,
                                 int (MediaBindingProxy::*operation)(Request*, Response&),
                                 const std::string& ConfigurationToken)
{
    // The read lambda converts response.Configuration, the single object of each
    // Get...Configuration answer, into the requested Result type.
    ONVIF_OBJECT_LOG(short_name, function) << ArgumentLine({{"ConfigurationToken", ConfigurationToken}});
    return exchange_(
        function, name, operation,
        [&](soap*, Request& request) { request.ConfigurationToken = ConfigurationToken; },
        [](const Response& response) { return Converted<Result>(response.Configuration); });
}

template <class Request, class Response, class Configuration>
void Media::set_configuration_(std::string_view function, const char* name,
                               int (MediaBindingProxy::*operation)(Request*, Response&),
                               const Configuration& configuration, bool ForcePersistence)
{
    // Only ForcePersistence is logged, written as 1 or 0 by LogLine, for example "ForcePersistence
    // 1"; the configuration itself does not appear in the log.
    ONVIF_OBJECT_LOG(short_name, function) << "ForcePersistence " << ForcePersistence;
    exchange_(
        function, name, operation,
        [&](soap* soap, Request& request) {
            // ConvertRequired takes the soap context and fills request.Configuration from the
            // library's record.
            ConvertRequired(soap, request.Configuration, configuration);
            request.ForcePersistence = ForcePersistence;
        },
        [](const Response&) {});
}

template <class Result, class Request, class Response>
std::vector<Result> Media::list_(std::string_view function, const char* name,
                                 int (MediaBindingProxy::*operation)(Request*, Response&))
{
    // NoRequestElements leaves the request unfilled, and this helper writes no argument line of
    // its own. The result is the answer's Configurations list converted to Result.
    return exchange_(function, name, operation, NoRequestElements(),
                     [](const Response& response) { return ConvertedList<Result>(response.Configurations); });
}

template <class Result, class Request, class Response>
std::vector<Result> Media::compatible_(std::string_view function, const char* name,
                                       int (MediaBindingProxy::*operation)(Request*, Response&),
                                       const std::string& ProfileToken)
{
    // Sends the same request as profile_operation_, but converts and returns the answer's
    // Configurations list.
    ONVIF_OBJECT_LOG(short_name, function) << ArgumentLine({{"ProfileToken", ProfileToken}});
    return exchange_(
        function, name, operation, [&](soap*, Request& request) { request.ProfileToken = ProfileToken; },
        [](const Response& response) { return ConvertedList<Result>(response.Configurations); });
}

template <class Request, class Response, class Read>
auto Media::options_(std::string_view function, const char* name,
                     int (MediaBindingProxy::*operation)(Request*, Response&),
                     const std::string& ConfigurationToken, const std::string& ProfileToken, Read read)
{
    ONVIF_OBJECT_LOG(short_name, function)
        << ArgumentLine({{"ConfigurationToken", ConfigurationToken}, {"ProfileToken", ProfileToken}});
    // The caller supplies the read lambda, because the four options answers differ in shape.
    return exchange_(
        function, name, operation,
        [&](soap* soap, Request& request) {
            // Either token may be empty and is then left out. With both empty, the request carries
            // neither token.
            request.ConfigurationToken = optional_token(soap, ConfigurationToken);
            request.ProfileToken = optional_token(soap, ProfileToken);
        },
        read);
}

std::vector<Profile> Media::GetProfiles()
{
    // No argument line is logged here, as the request carries no elements.
    return exchange_(
        ORBISK_FUNCTION_NAME.qualified(), "GetProfiles", &MediaBindingProxy::GetProfiles, NoRequestElements(),
        [](const _trt__GetProfilesResponse& response) { return ConvertedList<Profile>(response.Profiles); });
}

Profile Media::GetProfile(const std::string& ProfileToken)
{
    const std::string_view function = ORBISK_FUNCTION_NAME.qualified();
    ONVIF_OBJECT_LOG(short_name, function) << ArgumentLine({{"ProfileToken", ProfileToken}});
    return exchange_(
        function, "GetProfile", &MediaBindingProxy::GetProfile,
        [&](soap*, _trt__GetProfile& request) { request.ProfileToken = ProfileToken; },
        [](const _trt__GetProfileResponse& response) { return Converted<Profile>(response.Profile); });
}

Profile Media::CreateProfile(const std::string& Name)
{
    const std::string_view function = ORBISK_FUNCTION_NAME.qualified();
    ONVIF_OBJECT_LOG(short_name, function) << ArgumentLine({{"Name", Name}});
    return exchange_(
        function, "CreateProfile", &MediaBindingProxy::CreateProfile,
        [&](soap*, _trt__CreateProfile& request) { request.Name = Name; },
        [](const _trt__CreateProfileResponse& response) { return Converted<Profile>(response.Profile); });
}

Profile Media::CreateProfile(const std::string& Name, const std::string& Token)
{
    const std::string_view function = ORBISK_FUNCTION_NAME.qualified();
    ONVIF_OBJECT_LOG(short_name, function) << ArgumentLine({{"Name", Name}, {"Token", Token}});
    return exchange_(
        function, "CreateProfile", &MediaBindingProxy::CreateProfile,
        [&](soap* soap, _trt__CreateProfile& request) {
            request.Name = Name;
            // Unlike optional_token, this always allocates the element, which is why an empty
            // Token still goes out.
            request.Token = New<std::string>(soap);
            *request.Token = Token;
        },
        [](const _trt__CreateProfileResponse& response) { return Converted<Profile>(response.Profile); });
}

// The answer carries nothing, so the only result is whether the exchange failed.
void Media::DeleteProfile(const std::string& ProfileToken)
{
    profile_operation_(ORBISK_FUNCTION_NAME.qualified(), "DeleteProfile", &MediaBindingProxy::DeleteProfile,
                       ProfileToken);
}

// The five add operations differ only in the gSOAP member they call and the name they log.
void Media::AddVideoSourceConfiguration(const std::string& ProfileToken,
                                        const std::string& ConfigurationToken)
{
    add_configuration_(ORBISK_FUNCTION_NAME.qualified(), "AddVideoSourceConfiguration",
                       &MediaBindingProxy::AddVideoSourceConfiguration, ProfileToken, ConfigurationToken);
}

void Media::AddVideoEncoderConfiguration(const std::string& ProfileToken,
                                         const std::string& ConfigurationToken)
{
    add_configuration_(ORBISK_FUNCTION_NAME.qualified(), "AddVideoEncoderConfiguration",
                       &MediaBindingProxy::AddVideoEncoderConfiguration, ProfileToken, ConfigurationToken);
}

void Media::AddAudioSourceConfiguration(const std::string& ProfileToken,
                                        const std::string& ConfigurationToken)
{
    add_configuration_(ORBISK_FUNCTION_NAME.qualified(), "AddAudioSourceConfiguration",
                       &MediaBindingProxy::AddAudioSourceConfiguration, ProfileToken, ConfigurationToken);
}

void Media::AddAudioEncoderConfiguration(const std::string& ProfileToken,
                                         const std::string& ConfigurationToken)
{
    add_configuration_(ORBISK_FUNCTION_NAME.qualified(), "AddAudioEncoderConfiguration",
                       &MediaBindingProxy::AddAudioEncoderConfiguration, ProfileToken, ConfigurationToken);
}

void Media::AddPTZConfiguration(const std::string& ProfileToken, const std::string& ConfigurationToken)
{
    add_configuration_(ORBISK_FUNCTION_NAME.qualified(), "AddPTZConfiguration",
                       &MediaBindingProxy::AddPTZConfiguration, ProfileToken, ConfigurationToken);
}

// Only the profile token is sent; the called operation decides which kind of configuration leaves
// the profile.
void Media::RemoveVideoSourceConfiguration(const std::string& ProfileToken)
{
    profile_operation_(ORBISK_FUNCTION_NAME.qualified(), "RemoveVideoSourceConfiguration",
                       &MediaBindingProxy::RemoveVideoSourceConfiguration, ProfileToken);
}

void Media::RemoveVideoEncoderConfiguration(const std::string& ProfileToken)
{
    profile_operation_(ORBISK_FUNCTION_NAME.qualified(), "RemoveVideoEncoderConfiguration",
                       &MediaBindingProxy::RemoveVideoEncoderConfiguration, ProfileToken);
}

void Media::RemoveAudioSourceConfiguration(const std::string& ProfileToken)
{
    profile_operation_(ORBISK_FUNCTION_NAME.qualified(), "RemoveAudioSourceConfiguration",
                       &MediaBindingProxy::RemoveAudioSourceConfiguration, ProfileToken);
}

void Media::RemoveAudioEncoderConfiguration(const std::string& ProfileToken)
{
    profile_operation_(ORBISK_FUNCTION_NAME.qualified(), "RemoveAudioEncoderConfiguration",
                       &MediaBindingProxy::RemoveAudioEncoderConfiguration, ProfileToken);
}

void Media::RemovePTZConfiguration(const std::string& ProfileToken)
{
    profile_operation_(ORBISK_FUNCTION_NAME.qualified(), "RemovePTZConfiguration",
                       &MediaBindingProxy::RemovePTZConfiguration, ProfileToken);
}

// The four getters differ only in the Result type and the gSOAP member they call.
VideoSourceConfiguration Media::GetVideoSourceConfiguration(const std::string& ConfigurationToken)
{
    return get_configuration_<VideoSourceConfiguration>(
        ORBISK_FUNCTION_NAME.qualified(), "GetVideoSourceConfiguration",
        &MediaBindingProxy::GetVideoSourceConfiguration, ConfigurationToken);
}

VideoEncoderConfiguration Media::GetVideoEncoderConfiguration(const std::string& ConfigurationToken)
{
    return get_configuration_<VideoEncoderConfiguration>(
        ORBISK_FUNCTION_NAME.qualified(), "GetVideoEncoderConfiguration",
        &MediaBindingProxy::GetVideoEncoderConfiguration, ConfigurationToken);
}

AudioSourceConfiguration Media::GetAudioSourceConfiguration(const std::string& ConfigurationToken)
{
    return get_configuration_<AudioSourceConfiguration>(
        ORBISK_FUNCTION_NAME.qualified(), "GetAudioSourceConfiguration",
        &MediaBindingProxy::GetAudioSourceConfiguration, ConfigurationToken);
}

AudioEncoderConfiguration Media::GetAudioEncoderConfiguration(const std::string& ConfigurationToken)
{
    return get_configuration_<AudioEncoderConfiguration>(
        ORBISK_FUNCTION_NAME.qualified(), "GetAudioEncoderConfiguration",
        &MediaBindingProxy::GetAudioEncoderConfiguration, ConfigurationToken);
}

// Each setter sends the whole record converted by ConvertRequired, plus ForcePersistence.
void Media::SetVideoSourceConfiguration(const VideoSourceConfiguration& Configuration, bool ForcePersistence)
{
    set_configuration_(ORBISK_FUNCTION_NAME.qualified(), "SetVideoSourceConfiguration",
                       &MediaBindingProxy::SetVideoSourceConfiguration, Configuration, ForcePersistence);
}

void Media::SetVideoEncoderConfiguration(const VideoEncoderConfiguration& Configuration,
                                         bool ForcePersistence)
{
    set_configuration_(ORBISK_FUNCTION_NAME.qualified(), "SetVideoEncoderConfiguration",
                       &MediaBindingProxy::SetVideoEncoderConfiguration, Configuration, ForcePersistence);
}

void Media::SetAudioEncoderConfiguration(const AudioEncoderConfiguration& Configuration,
                                         bool ForcePersistence)
{
    set_configuration_(ORBISK_FUNCTION_NAME.qualified(), "SetAudioEncoderConfiguration",
                       &MediaBindingProxy::SetAudioEncoderConfiguration, Configuration, ForcePersistence);
}

// The list getters send an empty request and differ only in their Result type.
std::vector<VideoSourceConfiguration> Media::GetVideoSourceConfigurations()
{
    return list_<VideoSourceConfiguration>(ORBISK_FUNCTION_NAME.qualified(), "GetVideoSourceConfigurations",
                                           &MediaBindingProxy::GetVideoSourceConfigurations);
}

std::vector<VideoEncoderConfiguration> Media::GetVideoEncoderConfigurations()
{
    return list_<VideoEncoderConfiguration>(ORBISK_FUNCTION_NAME.qualified(), "GetVideoEncoderConfigurations",
                                            &MediaBindingProxy::GetVideoEncoderConfigurations);
}

std::vector<AudioSourceConfiguration> Media::GetAudioSourceConfigurations()
{
    return list_<AudioSourceConfiguration>(ORBISK_FUNCTION_NAME.qualified(), "GetAudioSourceConfigurations",
                                           &MediaBindingProxy::GetAudioSourceConfigurations);
}

std::vector<AudioEncoderConfiguration> Media::GetAudioEncoderConfigurations()
{
    return list_<AudioEncoderConfiguration>(ORBISK_FUNCTION_NAME.qualified(), "GetAudioEncoderConfigurations",
                                            &MediaBindingProxy::GetAudioEncoderConfigurations);
}

// Each compatible getter sends the profile token and returns the converted Configurations list.
std::vector<VideoSourceConfiguration>
Media::GetCompatibleVideoSourceConfigurations(const std::string& ProfileToken)
{
    return compatible_<VideoSourceConfiguration>(
        ORBISK_FUNCTION_NAME.qualified(), "GetCompatibleVideoSourceConfigurations",
        &MediaBindingProxy::GetCompatibleVideoSourceConfigurations, ProfileToken);
}

std::vector<VideoEncoderConfiguration>
Media::GetCompatibleVideoEncoderConfigurations(const std::string& ProfileToken)
{
    return compatible_<VideoEncoderConfiguration>(
        ORBISK_FUNCTION_NAME.qualified(), "GetCompatibleVideoEncoderConfigurations",
        &MediaBindingProxy::GetCompatibleVideoEncoderConfigurations, ProfileToken);
}

std::vector<AudioSourceConfiguration>
Media::GetCompatibleAudioSourceConfigurations(const std::string& ProfileToken)
{
    return compatible_<AudioSourceConfiguration>(
        ORBISK_FUNCTION_NAME.qualified(), "GetCompatibleAudioSourceConfigurations",
        &MediaBindingProxy::GetCompatibleAudioSourceConfigurations, ProfileToken);
}

std::vector<AudioEncoderConfiguration>
Media::GetCompatibleAudioEncoderConfigurations(const std::string& ProfileToken)
{
    return compatible_<AudioEncoderConfiguration>(
        ORBISK_FUNCTION_NAME.qualified(), "GetCompatibleAudioEncoderConfigurations",
        &MediaBindingProxy::GetCompatibleAudioEncoderConfigurations, ProfileToken);
}

VideoSourceConfigurationOptions
Media::GetVideoSourceConfigurationOptions(const std::string& ConfigurationToken,
                                          const std::string& ProfileToken)
{
    // Both tokens go through optional_token, so an empty one is absent from the request.
    return options_(ORBISK_FUNCTION_NAME.qualified(), "GetVideoSourceConfigurationOptions",
                    &MediaBindingProxy::GetVideoSourceConfigurationOptions, ConfigurationToken, ProfileToken,
                    [](const _trt__GetVideoSourceConfigurationOptionsResponse& response) {
                        return Converted<VideoSourceConfigurationOptions>(response.Options);
                    });
}

VideoSourceConfigurationOptions
Media::GetVideoSourceConfigurationOptions(const std::string& ConfigurationToken)
{
    // The empty ProfileToken makes options_ leave that element out.
    return GetVideoSourceConfigurationOptions(ConfigurationToken, std::string());
}

VideoEncoderConfigurationOptions
Media::GetVideoEncoderConfigurationOptions(const std::string& ConfigurationToken,
                                           const std::string& ProfileToken)
{
    return options_(ORBISK_FUNCTION_NAME.qualified(), "GetVideoEncoderConfigurationOptions",
                    &MediaBindingProxy::GetVideoEncoderConfigurationOptions, ConfigurationToken, ProfileToken,
                    [](const _trt__GetVideoEncoderConfigurationOptionsResponse& response) {
                        return Converted<VideoEncoderConfigurationOptions>(response.Options);
                    });
}

VideoEncoderConfigurationOptions
Media::GetVideoEncoderConfigurationOptions(const std::string& ConfigurationToken)
{
    return GetVideoEncoderConfigurationOptions(ConfigurationToken, std::string());
}

AudioSourceConfigurationOptions
Media::GetAudioSourceConfigurationOptions(const std::string& ConfigurationToken,
                                          const std::string& ProfileToken)
{
    return options_(ORBISK_FUNCTION_NAME.qualified(), "GetAudioSourceConfigurationOptions",
                    &MediaBindingProxy::GetAudioSourceConfigurationOptions, ConfigurationToken, ProfileToken,
                    [](const _trt__GetAudioSourceConfigurationOptionsResponse& response) {
                        AudioSourceConfigurationOptions options;
                        // A missing Options element gives default-constructed options instead of
                        // an error.
                        if (response.Options) {
                            options.InputTokensAvailable = response.Options->InputTokensAvailable;
                        }
                        return options;
                    });
}

AudioSourceConfigurationOptions
Media::GetAudioSourceConfigurationOptions(const std::string& ConfigurationToken)
{
    return GetAudioSourceConfigurationOptions(ConfigurationToken, std::string());
}

std::vector<AudioEncoderConfigurationOption>
Media::GetAudioEncoderConfigurationOptions(const std::string& ConfigurationToken,
                                           const std::string& ProfileToken)
{
    return options_(ORBISK_FUNCTION_NAME.qualified(), "GetAudioEncoderConfigurationOptions",
                    &MediaBindingProxy::GetAudioEncoderConfigurationOptions, ConfigurationToken, ProfileToken,
                    [](const _trt__GetAudioEncoderConfigurationOptionsResponse& response) {
                        // A missing Options element gives an empty list instead of an error;
                        // otherwise the inner Options list is converted.
                        return response.Options
                                   ? ConvertedList<AudioEncoderConfigurationOption>(response.Options->Options)
                                   : std::vector<AudioEncoderConfigurationOption>();
                    });
}

std::vector<AudioEncoderConfigurationOption>
Media::GetAudioEncoderConfigurationOptions(const std::string& ConfigurationToken)
{
    return GetAudioEncoderConfigurationOptions(ConfigurationToken, std::string());
}

std::vector<VideoSource> Media::GetVideoSources()
{
    return exchange_(ORBISK_FUNCTION_NAME.qualified(), "GetVideoSources", &MediaBindingProxy::GetVideoSources,
                     NoRequestElements(), [](const _trt__GetVideoSourcesResponse& response) {
                         // Entries are converted one by one, in the order of the answer, through
                         // video_source.
                         std::vector<VideoSource> sources;
                         for (const tt__VideoSource* source : response.VideoSources) {
                             sources.push_back(video_source(source));
                         }
                         return sources;
                     });
}

std::vector<AudioSource> Media::GetAudioSources()
{
    return exchange_(ORBISK_FUNCTION_NAME.qualified(), "GetAudioSources", &MediaBindingProxy::GetAudioSources,
                     NoRequestElements(), [](const _trt__GetAudioSourcesResponse& response) {
                         // Entries are converted one by one, in the order of the answer, through
                         // audio_source.
                         std::vector<AudioSource> sources;
                         for (const tt__AudioSource* source : response.AudioSources) {
                             sources.push_back(audio_source(source));
                         }
                         return sources;
                     });
}

MediaUri Media::GetStreamUri(const StreamSetup& Setup, const std::string& ProfileToken)
{
    const std::string_view function = ORBISK_FUNCTION_NAME.qualified();
    // Only the profile token is logged, not the stream setup.
    ONVIF_OBJECT_LOG(short_name, function) << ArgumentLine({{"ProfileToken", ProfileToken}});
    return exchange_(
        function, "GetStreamUri", &MediaBindingProxy::GetStreamUri,
        [&](soap* soap, _trt__GetStreamUri& request) {
            // StreamSetup is created first and its Transport after it; Transport must exist before
            // Protocol is set through it.
            request.StreamSetup = New<tt__StreamSetup>(soap);
            // The casts do no checking, so the library's stream and protocol values must match the
            // gSOAP enumerations number for number.
            request.StreamSetup->Stream = static_cast<tt__StreamType>(Setup.Stream);
            request.StreamSetup->Transport = New<tt__Transport>(soap);
            request.StreamSetup->Transport->Protocol =
                static_cast<tt__TransportProtocol>(Setup.Transport.Protocol);
            request.ProfileToken = ProfileToken;
        },
        [](const _trt__GetStreamUriResponse& response) { return Converted<MediaUri>(response.MediaUri); });
}

MediaUri Media::GetSnapshotUri(const std::string& ProfileToken)
{
    const std::string_view function = ORBISK_FUNCTION_NAME.qualified();
    ONVIF_OBJECT_LOG(short_name, function) << ArgumentLine({{"ProfileToken", ProfileToken}});
    // Has the same shape as GetStreamUri, but carries no setup element.
    return exchange_(
        function, "GetSnapshotUri", &MediaBindingProxy::GetSnapshotUri,
        [&](soap*, _trt__GetSnapshotUri& request) { request.ProfileToken = ProfileToken; },
        [](const _trt__GetSnapshotUriResponse& response) { return Converted<MediaUri>(response.MediaUri); });
}

void Media::SetSynchronizationPoint(const std::string& ProfileToken)
{
    // Sends only the profile token; the answer is ignored.
    profile_operation_(ORBISK_FUNCTION_NAME.qualified(), "SetSynchronizationPoint",
                       &MediaBindingProxy::SetSynchronizationPoint, ProfileToken);
}

} // namespace ONVIF
