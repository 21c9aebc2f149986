#ifndef ORBISK_MEDIA_LISTENER_H
#define ORBISK_MEDIA_LISTENER_H

#include "orbisk/generic_types.h"
#include "orbisk/media_types.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace Orbisk {

// Receives one stream's media and events, on the stream's thread (never the
// caller's). Every operation does nothing unless overridden. The listener
// must outlive the stream's handle.
class Media_Listener {
public:
    virtual ~Media_Listener();

    virtual void on_audio_frame(const Frame& frame);
    virtual void on_video_frame(const Frame& frame);
    virtual void on_invalid_content();
    virtual void on_properties_updated(const std::string& name, const boost::shared_ptr<Property_List>& properties);
    virtual void on_session_started();
    virtual void on_reception_statistics(const std::string& medium, const Reception_Statistics& statistics);
    virtual void on_subsession_not_found(const std::string& medium);
    virtual void on_network_error(int code, const std::string& message);
    virtual void on_status(int code, const std::string& reason);
    virtual void on_subsession_codec(const std::string& medium, const std::string& codec);
};

} // namespace Orbisk

#endif
