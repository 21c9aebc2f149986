/*
 * Gives each Media_Listener callback an empty body, so a listener need handle only the frames,
 * session events, statistics and errors it cares about. Every other callback is ignored.
 */
#include "orbisk/media_listener.h"

namespace Orbisk {

Media_Listener::~Media_Listener() = default;

void Media_Listener::on_audio_frame(const Frame&) {}
void Media_Listener::on_video_frame(const Frame&) {}
void Media_Listener::on_invalid_content() {}
void Media_Listener::on_properties_updated(const std::string&, const boost::shared_ptr<Property_List>&) {}
void Media_Listener::on_session_started() {}
void Media_Listener::on_reception_statistics(const std::string&, const Reception_Statistics&) {}
void Media_Listener::on_subsession_not_found(const std::string&) {}
// Network errors and status reports are dropped unless handled, code and text alike.
void Media_Listener::on_network_error(int, const std::string&) {}
void Media_Listener::on_status(int, const std::string&) {}
void Media_Listener::on_subsession_codec(const std::string&, const std::string&) {}

} // namespace Orbisk
