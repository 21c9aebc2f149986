/*
 * Gives Media_Control its base behaviour. Source and encoder-config lists come back empty, and
 * asking for an active one throws Poco::NotFoundException. Selecting does nothing, and starting a
 * stream returns a null session. The four-argument start functions first select the given source
 * and config, then call the two-argument start. A control with working selection and short-form
 * start thus gets the long form as well.
 */
#include "orbisk/media_control.h"

#include <Poco/Exception.h>

namespace Orbisk {

Media_Control::~Media_Control() = default;

std::vector<Audio_Source> Media_Control::audio_sources()
{
    return {};
}

Audio_Source Media_Control::active_audio_source()
{
    // Throws rather than returning a default value, so a caller never mistakes an empty source for
    // a real one; each active_ accessor below does the same.
    throw Poco::NotFoundException("No active audio source");
}

std::vector<Video_Source> Media_Control::video_sources()
{
    return {};
}

Video_Source Media_Control::active_video_source()
{
    throw Poco::NotFoundException("No active video source");
}

std::vector<Audio_Encoder_Config> Media_Control::audio_encoder_configs()
{
    return {};
}

Audio_Encoder_Config Media_Control::active_audio_encoder_config()
{
    throw Poco::NotFoundException("No active audio encoder configuration");
}

std::vector<Video_Encoder_Config> Media_Control::video_encoder_configs()
{
    return {};
}

Video_Encoder_Config Media_Control::active_video_encoder_config()
{
    throw Poco::NotFoundException("No active video encoder configuration");
}

void Media_Control::select_audio_source(const Audio_Source&) {}

void Media_Control::select_video_source(const Video_Source&) {}

void Media_Control::select_audio_encoder_config(const Audio_Encoder_Config&) {}

void Media_Control::select_video_encoder_config(const Video_Encoder_Config&) {}

boost::shared_ptr<Media_Session> Media_Control::start_audio_stream(const Audio_Source& source,
                                                                   const Audio_Encoder_Config& config,
                                                                   Media_Listener& listener,
                                                                   RTP_Transport transport)
{
    // Selection must come first, because the short form takes neither source nor config and starts
    // with whatever is selected.
    select_audio_source(source);
    select_audio_encoder_config(config);
    return start_audio_stream(listener, transport);
}

boost::shared_ptr<Media_Session> Media_Control::start_audio_stream(Media_Listener&, RTP_Transport)
{
    // A null session means no stream was started; callers must check it before use.
    return boost::shared_ptr<Media_Session>();
}

boost::shared_ptr<Media_Session> Media_Control::start_video_stream(const Video_Source& source,
                                                                   const Video_Encoder_Config& config,
                                                                   Media_Listener& listener,
                                                                   RTP_Transport transport)
{
    select_video_source(source);
    select_video_encoder_config(config);
    // Same order as the audio path: the source, then the config, then the short-form start.
    return start_video_stream(listener, transport);
}

boost::shared_ptr<Media_Session> Media_Control::start_video_stream(Media_Listener&, RTP_Transport)
{
    return boost::shared_ptr<Media_Session>();
}

std::vector<Video_Encoder_Config> Media_Control::secondary_video_encoder_configs()
{
    return {};
}

Video_Encoder_Config Media_Control::active_secondary_video_encoder_config()
{
    // The secondary stream has its own config list and selection, separate from the primary one
    // above.
    throw Poco::NotFoundException("No active video encoder configuration for the secondary stream");
}

void Media_Control::select_secondary_video_encoder_config(const Video_Encoder_Config&) {}

boost::shared_ptr<Media_Session> Media_Control::start_secondary_video_stream(Media_Listener&, RTP_Transport)
{
    // Returns a null session like the other starts, so a secondary stream never starts here.
    return boost::shared_ptr<Media_Session>();
}

} // namespace Orbisk
