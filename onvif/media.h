/*
 * Declares the version 1.0 media client as a Service subclass. Each public operation issues the
 * one service operation of the same name, with tokens passed through as strings. The private
 * templates hold the request shapes those operations share, and all of them lead to exchange_, the
 * one place that uses the proxy. The proxy type is only forward declared, so the generated gSOAP
 * header stays out of files that include this one.
 */
#ifndef ONVIF_MEDIA_H
#define ONVIF_MEDIA_H

#include "onvif/media_types.h"
#include "onvif/service.h"

#include <memory>
#include <string>
#include <vector>

// Declared outside the ONVIF namespace, because the generated proxy lives in the global one.
class MediaBindingProxy;

namespace ONVIF {

// The media service (version 1.0) of a camera: profiles, source and encoder configurations, their options,
// the sources, and stream and snapshot URIs. Every operation is one blocking SOAP call; nothing is cached,
// checked or retried, and failures are the Error that CheckError selects. A single-object answer that lacks
// its object throws Error "No \"Input\" object provided".
class Media : public Service {
public:
    // All arguments go to Service; Media itself only passes clock_offset on.
    Media(const std::string& url, const std::string& user, const std::string& password, int clock_offset);
    // Defined in media.cpp, where MediaBindingProxy is complete, because proxy_ needs the full
    // type to be deleted.
    ~Media() override;

    std::vector<Profile> GetProfiles();
    Profile GetProfile(const std::string& ProfileToken);
    // The camera chooses the token.
    Profile CreateProfile(const std::string& Name);
    // The token is sent even when empty.
    Profile CreateProfile(const std::string& Name, const std::string& Token);
    void DeleteProfile(const std::string& ProfileToken);

    // Each sends the profile and configuration tokens unchanged, even when they are empty.
    void AddVideoSourceConfiguration(const std::string& ProfileToken, const std::string& ConfigurationToken);
    void AddVideoEncoderConfiguration(const std::string& ProfileToken, const std::string& ConfigurationToken);
    void AddAudioSourceConfiguration(const std::string& ProfileToken, const std::string& ConfigurationToken);
    void AddAudioEncoderConfiguration(const std::string& ProfileToken, const std::string& ConfigurationToken);
    void AddPTZConfiguration(const std::string& ProfileToken, const std::string& ConfigurationToken);

    // Only the profile token is sent; the operation name chooses which configuration is removed.
    void RemoveVideoSourceConfiguration(const std::string& ProfileToken);
    void RemoveVideoEncoderConfiguration(const std::string& ProfileToken);
    void RemoveAudioSourceConfiguration(const std::string& ProfileToken);
    void RemoveAudioEncoderConfiguration(const std::string& ProfileToken);
    void RemovePTZConfiguration(const std::string& ProfileToken);

    // Each sends only the configuration token and returns the single configuration in the answer.
    VideoSourceConfiguration GetVideoSourceConfiguration(const std::string& ConfigurationToken);
    VideoEncoderConfiguration GetVideoEncoderConfiguration(const std::string& ConfigurationToken);
    AudioSourceConfiguration GetAudioSourceConfiguration(const std::string& ConfigurationToken);
    AudioEncoderConfiguration GetAudioEncoderConfiguration(const std::string& ConfigurationToken);

    // The whole record is converted and sent; ForcePersistence is passed through unchanged.
    void SetVideoSourceConfiguration(const VideoSourceConfiguration& Configuration, bool ForcePersistence);
    void SetVideoEncoderConfiguration(const VideoEncoderConfiguration& Configuration, bool ForcePersistence);
    void SetAudioEncoderConfiguration(const AudioEncoderConfiguration& Configuration, bool ForcePersistence);

    // These take no arguments, send an empty request, and return the converted Configurations
    // list.
    std::vector<VideoSourceConfiguration> GetVideoSourceConfigurations();
    std::vector<VideoEncoderConfiguration> GetVideoEncoderConfigurations();
    std::vector<AudioSourceConfiguration> GetAudioSourceConfigurations();
    std::vector<AudioEncoderConfiguration> GetAudioEncoderConfigurations();

    // These send only the profile token and return the converted Configurations list.
    std::vector<VideoSourceConfiguration>
    GetCompatibleVideoSourceConfigurations(const std::string& ProfileToken);
    std::vector<VideoEncoderConfiguration>
    GetCompatibleVideoEncoderConfigurations(const std::string& ProfileToken);
    std::vector<AudioSourceConfiguration>
    GetCompatibleAudioSourceConfigurations(const std::string& ProfileToken);
    std::vector<AudioEncoderConfiguration>
    GetCompatibleAudioEncoderConfigurations(const std::string& ProfileToken);

    // An empty token is left out of the request; the one-token forms never send a ProfileToken. The audio
    // options are empty when the answer holds none.
    VideoSourceConfigurationOptions GetVideoSourceConfigurationOptions(const std::string& ConfigurationToken,
                                                                       const std::string& ProfileToken);
    VideoSourceConfigurationOptions GetVideoSourceConfigurationOptions(const std::string& ConfigurationToken);
    VideoEncoderConfigurationOptions
    GetVideoEncoderConfigurationOptions(const std::string& ConfigurationToken,
                                        const std::string& ProfileToken);
    VideoEncoderConfigurationOptions
    GetVideoEncoderConfigurationOptions(const std::string& ConfigurationToken);
    AudioSourceConfigurationOptions GetAudioSourceConfigurationOptions(const std::string& ConfigurationToken,
                                                                       const std::string& ProfileToken);
    AudioSourceConfigurationOptions GetAudioSourceConfigurationOptions(const std::string& ConfigurationToken);
    std::vector<AudioEncoderConfigurationOption>
    GetAudioEncoderConfigurationOptions(const std::string& ConfigurationToken,
                                        const std::string& ProfileToken);
    std::vector<AudioEncoderConfigurationOption>
    GetAudioEncoderConfigurationOptions(const std::string& ConfigurationToken);

    // Entries are converted in order. A video source keeps its token, frame rate, resolution and
    // imaging; an audio source keeps its token and channel count.
    std::vector<VideoSource> GetVideoSources();
    std::vector<AudioSource> GetAudioSources();

    // Sends the stream type and the transport's protocol; a tunnel is not sent.
    MediaUri GetStreamUri(const StreamSetup& Setup, const std::string& ProfileToken);
    // Sends only the profile token and returns the converted MediaUri.
    MediaUri GetSnapshotUri(const std::string& ProfileToken);
    // Sends only the profile token; the answer is ignored.
    void SetSynchronizationPoint(const std::string& ProfileToken);

private:
    // The single path to the proxy: Fill writes the request and Read builds the result from the
    // response. The return type is whatever Exchange returns for them.
    template <class Request, class Response, class Fill, class Read>
    auto exchange_(std::string_view function, const char* name,
                   int (MediaBindingProxy::*operation)(Request*, Response&), Fill fill, Read read);
    // Used for calls whose request is a profile token alone and whose answer is ignored.
    template <class Request, class Response>
    void profile_operation_(std::string_view function, const char* name,
                            int (MediaBindingProxy::*operation)(Request*, Response&),
                            const std::string& ProfileToken);
    // Used for calls that send a profile token and a configuration token and ignore the answer.
    template <class Request, class Response>
    void add_configuration_(std::string_view function, const char* name,
                            int (MediaBindingProxy::*operation)(Request*, Response&),
                            const std::string& ProfileToken, const std::string& ConfigurationToken);
    // Sends a configuration token and returns response.Configuration converted to Result.
    template <class Result, class Request, class Response>
    Result get_configuration_(std::string_view function, const char* name,
                              int (MediaBindingProxy::*operation)(Request*, Response&),
                              const std::string& ConfigurationToken);
    // Sends a converted configuration body plus ForcePersistence and ignores the answer.
    template <class Request, class Response, class Configuration>
    void set_configuration_(std::string_view function, const char* name,
                            int (MediaBindingProxy::*operation)(Request*, Response&),
                            const Configuration& configuration, bool ForcePersistence);
    // Sends no request elements and returns response.Configurations converted to Result.
    template <class Result, class Request, class Response>
    std::vector<Result> list_(std::string_view function, const char* name,
                              int (MediaBindingProxy::*operation)(Request*, Response&));
    // Sends a profile token and returns response.Configurations converted to Result.
    template <class Result, class Request, class Response>
    std::vector<Result> compatible_(std::string_view function, const char* name,
                                    int (MediaBindingProxy::*operation)(Request*, Response&),
                                    const std::string& ProfileToken);
    // Both tokens are optional and dropped when empty; the caller's Read shapes the result.
    template <class Request, class Response, class Read>
    auto options_(std::string_view function, const char* name,
                  int (MediaBindingProxy::*operation)(Request*, Response&),
                  const std::string& ConfigurationToken, const std::string& ProfileToken, Read read);

    // Owned here: created in the constructor and released first in the destructor. Every exchange
    // runs through it.
    std::unique_ptr<MediaBindingProxy> proxy_;
};

} // namespace ONVIF

#endif
