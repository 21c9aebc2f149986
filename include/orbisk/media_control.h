#ifndef ORBISK_MEDIA_CONTROL_H
#define ORBISK_MEDIA_CONTROL_H

#include "orbisk/media_listener.h"
#include "orbisk/media_session.h"
#include "orbisk/media_types.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Orbisk {

// Sources, encoder configurations and stream starts of a device. Defaults:
// empty lists, "No active ..." for the active queries, selections that do
// nothing and stream starts that return an empty handle.
class Media_Control {
public:
    virtual ~Media_Control() = 0;

    virtual std::vector<Audio_Source> audio_sources();
    virtual Audio_Source active_audio_source();
    virtual std::vector<Video_Source> video_sources();
    virtual Video_Source active_video_source();
    virtual std::vector<Audio_Encoder_Config> audio_encoder_configs();
    virtual Audio_Encoder_Config active_audio_encoder_config();
    virtual std::vector<Video_Encoder_Config> video_encoder_configs();
    virtual Video_Encoder_Config active_video_encoder_config();
    virtual void select_audio_source(const Audio_Source& source);
    virtual void select_video_source(const Video_Source& source);
    virtual void select_audio_encoder_config(const Audio_Encoder_Config& config);
    virtual void select_video_encoder_config(const Video_Encoder_Config& config);
    // Selects the source, then the configuration, then starts the stream.
    virtual boost::shared_ptr<Media_Session> start_audio_stream(const Audio_Source& source,
                                                                const Audio_Encoder_Config& config,
                                                                Media_Listener& listener,
                                                                RTP_Transport transport);
    virtual boost::shared_ptr<Media_Session> start_audio_stream(Media_Listener& listener,
                                                                RTP_Transport transport);
    virtual boost::shared_ptr<Media_Session> start_video_stream(const Video_Source& source,
                                                                const Video_Encoder_Config& config,
                                                                Media_Listener& listener,
                                                                RTP_Transport transport);
    virtual boost::shared_ptr<Media_Session> start_video_stream(Media_Listener& listener,
                                                                RTP_Transport transport);
    virtual std::vector<Video_Encoder_Config> secondary_video_encoder_configs();
    virtual Video_Encoder_Config active_secondary_video_encoder_config();
    virtual void select_secondary_video_encoder_config(const Video_Encoder_Config& config);
    virtual boost::shared_ptr<Media_Session> start_secondary_video_stream(Media_Listener& listener,
                                                                          RTP_Transport transport);
};

} // namespace Orbisk

#endif
