#ifndef ORBISK_GENERAL_DEVICE_H
#define ORBISK_GENERAL_DEVICE_H

#include "orbisk/device.h"
#include "orbisk/media_control.h"

#include <Poco/URI.h>

#include <boost/shared_ptr.hpp>

namespace Orbisk {

// Media of a camera known only by its stream URLs (each "rtsp" or "http",
// or empty): one source with one encoder configuration per URL.
class General_Media_Control : public Media_Control {
public:
    General_Media_Control(const Poco::URI& video_url, const Poco::URI& audio_url);
    ~General_Media_Control() override;

    std::vector<Audio_Source> audio_sources() override;
    std::vector<Video_Source> video_sources() override;
    std::vector<Audio_Encoder_Config> audio_encoder_configs() override;
    std::vector<Video_Encoder_Config> video_encoder_configs() override;
    using Media_Control::start_audio_stream;
    using Media_Control::start_video_stream;
    boost::shared_ptr<Media_Session> start_audio_stream(Media_Listener& listener, RTP_Transport transport) override;
    boost::shared_ptr<Media_Session> start_video_stream(Media_Listener& listener, RTP_Transport transport) override;

private:
    boost::shared_ptr<Media_Session> start_stream_(const Poco::URI& url, const char* medium,
                                                   const Frame_Callback& callback, Media_Listener& listener,
                                                   RTP_Transport transport);

    Poco::URI video_url_;
    Poco::URI audio_url_;
};

// A device without a control interface: empty information and a media
// control over the given URLs.
class General_Device : public Device {
public:
    General_Device(const Poco::URI& video_url, const Poco::URI& audio_url);
    ~General_Device() override;

    boost::shared_ptr<Media_Control> media_control() override;
    Device_Information device_information() override;

private:
    boost::shared_ptr<General_Media_Control> media_control_;
};

} // namespace Orbisk

#endif
