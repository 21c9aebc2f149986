#ifndef OBK_TESTS_RTSP_PLAY_H
#define OBK_TESTS_RTSP_PLAY_H

#include "recording_listener.h"

#include "orbisk/rtsp_stream_manager.h"

#include <initializer_list>
#include <string>

namespace test_support {

// The timeout argument of the RTSP stream manager, which takes it for its
// callers' sake and ignores it.
const int rtsp_unused_timeout = 30;

// Plays one medium of the stream at the URL: its frames to the listener's
// frame callback for that medium, the stream's events to the listener.
boost::shared_ptr<Orbisk::Media_Session> play_rtsp(Orbisk::RTSP_Stream_Manager& manager,
                                                   const std::string& url, const std::string& medium,
                                                   Recording_Listener& listener, int transport = Orbisk::tcp);

// The same for several media of one session.
boost::shared_ptr<Orbisk::Media_Session> play_rtsp(Orbisk::RTSP_Stream_Manager& manager,
                                                   const std::string& url,
                                                   std::initializer_list<const char*> media,
                                                   Recording_Listener& listener, int transport = Orbisk::tcp);

} // namespace test_support

#endif
