/*
 * Starts RTSP sessions for tests. Each requested medium is wired to the listener's frame callback
 * for that medium, and the listener itself receives the session events. The manager's timeout
 * argument is always fixed at rtsp_unused_timeout.
 */
#include "rtsp_play.h"

namespace test_support {

boost::shared_ptr<Orbisk::Media_Session> play_rtsp(Orbisk::RTSP_Stream_Manager& manager,
                                                   const std::string& url, const std::string& medium,
                                                   Recording_Listener& listener, int transport)
{
    return manager.create_session(url, medium, listener.frame_callback(medium), &listener,
                                  rtsp_unused_timeout, transport);
}

boost::shared_ptr<Orbisk::Media_Session> play_rtsp(Orbisk::RTSP_Stream_Manager& manager,
                                                   const std::string& url,
                                                   std::initializer_list<const char*> media,
                                                   Recording_Listener& listener, int transport)
{
    // Holds one entry per medium, keyed by its name, each bound to that medium's frame callback.
    Orbisk::RTSP_Subsession_Map subsessions;
    for (const char* medium : media)
        subsessions[medium] = listener.frame_callback(medium);
    return manager.create_session(url, subsessions, &listener, rtsp_unused_timeout, transport);
}

} // namespace test_support
