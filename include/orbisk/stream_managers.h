#ifndef ORBISK_STREAM_MANAGERS_H
#define ORBISK_STREAM_MANAGERS_H

#include "orbisk/generic_types.h"

namespace Orbisk {

class HTTP_Stream_Manager;
class RTSP_Stream_Manager;

// The managers through which every driver starts its streams. Root owns them
// and implements this; drivers reach them here, so that they depend on the
// transports and not on what assembles the library.
class Stream_Managers : public Generic_Singleton<Stream_Managers> {
public:
    virtual HTTP_Stream_Manager& http_stream_manager() = 0;
    // The RTSP managers in turn, one per call.
    virtual RTSP_Stream_Manager& rtsp_stream_manager() = 0;

protected:
    Stream_Managers() = default;
    ~Stream_Managers() override = default;
};

} // namespace Orbisk

#endif
