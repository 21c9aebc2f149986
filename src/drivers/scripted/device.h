#ifndef ORBISK_SRC_SCRIPTED_DEVICE_H
#define ORBISK_SRC_SCRIPTED_DEVICE_H

#include "orbisk/device.h"
#include "orbisk/generic_types.h"
#include "orbisk/http_client.h"
#include "scripting/interpreter.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

namespace Orbisk {
namespace Scripting {

class Imaging_Control;
class Media_Control;
class PTZ_Control;

// A camera driven by a Lua script: the script's entry points answer the
// device model's operations, through an interpreter of the device's own
// whose "obk" module makes requests with the device's HTTP client. The
// controls, and the data callbacks of their streams, share the interpreter
// and the client and keep both alive.
//
// Only the operations that the script has an entry point for are delegated;
// the others keep the base class's "not supported" answer.
class Device : public Orbisk::Device {
public:
    // Loads the script and asks its "supports_device" whether the camera is
    // its own; anything but the boolean true throws Poco::ProtocolException
    // "Unsupported device", so that the device manager tries the next API.
    // A script that does not load (a syntax or top-level error), or whose
    // "obk" refuses the device's members, counts as unsupporting, after an
    // error-level log naming it. A file that cannot be opened throws POCO's
    // file exception, and a failure of the client that the script ran into
    // (an authentication failure) leaves unchanged: both end the device
    // manager's search. A script that takes all the memory there is counts
    // as unsupporting too, once its interpreter is closed.
    Device(const std::string& path, const Endpoint& endpoint, const Credentials& credentials,
           const boost::posix_time::time_duration& timeout, const Cancel_Event& cancel);
    ~Device() override;

    std::string api_name() override;
    // Each made on the first request that the script accepts; a refusal is
    // not remembered, so the script is asked again next time.
    boost::shared_ptr<Orbisk::Imaging_Control> imaging_control() override;
    boost::shared_ptr<Orbisk::Media_Control> media_control() override;
    boost::shared_ptr<Orbisk::PTZ_Control> ptz_control() override;
    // Asked of the script until one of manufacturer, model, firmware version
    // and serial number is known; the hardware id stays empty.
    Device_Information device_information() override;

private:
    void load_(const std::string& path);
    void register_();
    bool supports_device_();
    // Closes the interpreter that only this unfinished device holds.
    void close_script_() noexcept;
    template <class Control> boost::shared_ptr<Control> make_control_(const Log_Prefix& prefix);

    std::string api_name_;
    boost::shared_ptr<HTTP_Client> client_;
    boost::shared_ptr<Interpreter> interpreter_;
    boost::shared_ptr<Imaging_Control> imaging_control_;
    boost::shared_ptr<Media_Control> media_control_;
    boost::shared_ptr<PTZ_Control> ptz_control_;
    Device_Information information_;
};

} // namespace Scripting
} // namespace Orbisk

#endif
