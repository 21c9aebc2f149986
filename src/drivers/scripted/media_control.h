#ifndef ORBISK_SRC_SCRIPTED_MEDIA_CONTROL_H
#define ORBISK_SRC_SCRIPTED_MEDIA_CONTROL_H

#include "orbisk/http_client.h"
#include "orbisk/media_control.h"
#include "orbisk/rtsp_stream_manager.h"
#include "scripting/interpreter.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace Orbisk {
namespace Scripting {

// Sources, encoder configurations and streams through the script's entry
// points ("video_sources", "select_video_encoder_config",
// "video_stream_uri", ...). The lists are asked for until the script names
// an element and kept from then on; the active values and the selections
// are asked for on every call.
//
// A stream is described by the script's "<kind>_stream_uri": scheme, path,
// port, authentication, further RTSP subsessions and framing. RTSP streams
// run on the library's RTSP stream managers. HTTP streams run on its HTTP
// stream manager, each part of a multipart body one frame, unless the
// script has a data function ("on_video_data" and the like): it then finds
// the frames in the received bytes (stream_data.h) on the HTTP loop thread,
// and the stream keeps the interpreter, and with it the client, alive.
class Media_Control : public Orbisk::Media_Control {
public:
    // Throws Poco::RuntimeException "Device has no media control" unless the
    // script's "supports_media" returns the boolean true.
    Media_Control(const boost::shared_ptr<HTTP_Client>& client,
                  const boost::shared_ptr<Interpreter>& interpreter);
    ~Media_Control() override;

    std::vector<Audio_Source> audio_sources() override;
    // Each active value throws Poco::NotFoundException when the script gives
    // none that pops.
    Audio_Source active_audio_source() override;
    std::vector<Video_Source> video_sources() override;
    Video_Source active_video_source() override;
    std::vector<Audio_Encoder_Config> audio_encoder_configs() override;
    Audio_Encoder_Config active_audio_encoder_config() override;
    std::vector<Video_Encoder_Config> video_encoder_configs() override;
    Video_Encoder_Config active_video_encoder_config() override;
    // A script refuses a selection by raising an error: Poco::RuntimeException
    // with its text.
    void select_audio_source(const Audio_Source& source) override;
    void select_video_source(const Video_Source& source) override;
    void select_audio_encoder_config(const Audio_Encoder_Config& config) override;
    void select_video_encoder_config(const Video_Encoder_Config& config) override;
    using Orbisk::Media_Control::start_audio_stream;
    using Orbisk::Media_Control::start_video_stream;
    // An empty handle for a scheme other than "http" and "rtsp".
    boost::shared_ptr<Media_Session> start_audio_stream(Media_Listener& listener,
                                                        RTP_Transport transport) override;
    boost::shared_ptr<Media_Session> start_video_stream(Media_Listener& listener,
                                                        RTP_Transport transport) override;
    std::vector<Video_Encoder_Config> secondary_video_encoder_configs() override;
    Video_Encoder_Config active_secondary_video_encoder_config() override;
    void select_secondary_video_encoder_config(const Video_Encoder_Config& config) override;
    boost::shared_ptr<Media_Session> start_secondary_video_stream(Media_Listener& listener,
                                                                  RTP_Transport transport) override;

private:
    template <class T> bool get_media_stuff_(const char* name, bool (*pop)(lua_State*, T&), T& target);
    template <class T>
    void set_media_stuff_(const char* name, void (*push)(lua_State*, const T&), const T& value);
    template <class T>
    std::vector<T> list_(const char* name, bool (*pop)(lua_State*, T&), std::vector<T>& cache);
    template <class T>
    T active_(const char* name, bool (*pop)(lua_State*, T&), T target, const char* missing);
    // Reads what "<kind>_stream_uri" returns over the given defaults.
    void get_stream_info_(const std::string& kind, RTP_Transport transport, std::string& authentication,
                          std::string& scheme, std::string& path, int& port, bool& framed,
                          RTSP_Subsession_Map& subsessions);
    bool has_function_(const std::string& name);
    boost::shared_ptr<Media_Session> start_stream_(const std::string& kind, const std::string& medium,
                                                   Media_Listener& listener, RTP_Transport transport);

    boost::shared_ptr<HTTP_Client> client_;
    boost::shared_ptr<Interpreter> interpreter_;
    std::vector<Audio_Source> audio_sources_;
    std::vector<Video_Source> video_sources_;
    std::vector<Audio_Encoder_Config> audio_encoder_configs_;
    // The main stream's, then the secondary stream's.
    std::vector<Video_Encoder_Config> video_encoder_configs_[2];
};

} // namespace Scripting
} // namespace Orbisk

#endif
