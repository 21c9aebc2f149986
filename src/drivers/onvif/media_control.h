#ifndef ORBISK_SRC_ONVIF_MEDIA_CONTROL_H
#define ORBISK_SRC_ONVIF_MEDIA_CONTROL_H

#include "orbisk/generic_types.h"
#include "orbisk/media_control.h"

#include "core/encoder_config_list.h"

#include "onvif/media.h"

#include <boost/unordered_set.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Orbisk {
namespace ONVIF {

// Between the client library's encodings (schema order) and the core's. Values without a counterpart read
// as 0 on the way in and as G711 or JPEG on the way out.
Audio_Encoding to_audio_encoding(::ONVIF::AudioEncoding encoding);
Video_Encoding to_video_encoding(::ONVIF::VideoEncoding encoding);
::ONVIF::AudioEncoding to_onvif_audio_encoding(Audio_Encoding encoding);
::ONVIF::VideoEncoding to_onvif_video_encoding(Video_Encoding encoding);

// Resolutions below 160x120 are never offered.
bool is_usable_resolution(const ::ONVIF::VideoResolution& resolution);

// The media control of an ONVIF camera. It works on the camera's first media profile (or one it creates,
// "OBK_PROFILE", when the camera has none) and offers each encoder configuration once per encoding and
// resolution that the camera allows for it, up to max_encoder_configs of each kind. Selecting a
// configuration writes the caller's values into the camera's configuration (without persistence); streams
// are RTSP sessions on the profile's stream URI.
class Media_Control : public Orbisk::Media_Control {
public:
    // Reads the profiles and builds the lists; throws the wrapper's error when the profiles cannot be read
    // or made. Errors while building the lists only shorten them.
    explicit Media_Control(const std::shared_ptr<::ONVIF::Media>& media);

    std::vector<Audio_Source> audio_sources() override;
    Audio_Source active_audio_source() override;
    std::vector<Video_Source> video_sources() override;
    Video_Source active_video_source() override;
    std::vector<Audio_Encoder_Config> audio_encoder_configs() override;
    Audio_Encoder_Config active_audio_encoder_config() override;
    std::vector<Video_Encoder_Config> video_encoder_configs() override;
    Video_Encoder_Config active_video_encoder_config() override;
    void select_audio_encoder_config(const Audio_Encoder_Config& config) override;
    void select_video_encoder_config(const Video_Encoder_Config& config) override;
    using Orbisk::Media_Control::start_audio_stream;
    using Orbisk::Media_Control::start_video_stream;
    boost::shared_ptr<Media_Session> start_audio_stream(Media_Listener& listener,
                                                        RTP_Transport transport) override;
    boost::shared_ptr<Media_Session> start_video_stream(Media_Listener& listener,
                                                        RTP_Transport transport) override;

private:
    ::ONVIF::Profile& profile_() { return profiles_.front(); }
    void add_profile_(const ::ONVIF::Profile& profile);
    void add_source_(const ::ONVIF::AudioSourceConfiguration& configuration);
    void add_source_(const ::ONVIF::VideoSourceConfiguration& configuration);
    void add_encoder_config_(const ::ONVIF::AudioEncoderConfiguration& configuration);
    void add_encoder_config_(const ::ONVIF::VideoEncoderConfiguration& configuration);
    // Each option's bit rates times its sample rates, up to the first entry that does not fit.
    void offer_options_(const std::string& token,
                        const std::vector<::ONVIF::AudioEncoderConfigurationOption>& options);
    // False when the entry is new but the list is full: the configuration's remaining entries are skipped.
    bool insert_encoder_config_(const Audio_Encoder_Config& config);
    bool insert_encoder_config_(const Video_Encoder_Config& config);
    // Puts the configuration into the profile when it is not there, and reads the profile back.
    void use_configuration_(const Log_Prefix& prefix, const char* kind, const std::string& token,
                            void (::ONVIF::Media::*add)(const std::string&, const std::string&));
    // Writes the caller's values into the camera's configuration; true when something changed.
    bool change_(::ONVIF::AudioEncoderConfiguration& configuration, const Audio_Encoder_Config& config,
                 const Log_Prefix& prefix);
    bool change_(::ONVIF::VideoEncoderConfiguration& configuration, const Video_Encoder_Config& config,
                 const Log_Prefix& prefix);
    void set_video_encoder_configuration_(const ::ONVIF::VideoEncoderConfiguration& configuration);
    boost::shared_ptr<Media_Session> start_stream_(const Log_Prefix& prefix, const char* medium,
                                                   const Frame_Callback& callback, Media_Listener& listener,
                                                   RTP_Transport transport);

    std::shared_ptr<::ONVIF::Media> media_;
    std::vector<::ONVIF::Profile> profiles_;
    std::vector<Audio_Source> audio_sources_;
    std::vector<Video_Source> video_sources_;
    Encoder_Config_List<Audio_Encoder_Config> audio_encoder_configs_;
    Encoder_Config_List<Video_Encoder_Config> video_encoder_configs_;
    // The configurations, by token, whose new entries did not fit: the one warning names the first and
    // counts the others.
    boost::unordered_set<std::string> audio_left_out_;
    boost::unordered_set<std::string> video_left_out_;
    std::map<std::string, Range<float>> quality_ranges_;
};

} // namespace ONVIF
} // namespace Orbisk

#endif
