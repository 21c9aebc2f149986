#include "drivers/scripted/device.h"

#include "drivers/scripted/imaging_control.h"
#include "drivers/scripted/media_control.h"
#include "drivers/scripted/ptz_control.h"
#include "drivers/scripted/script_call.h"
#include "drivers/scripted/table_forms.h"

#include "orbisk/scripts_directory.h"
#include "scripting/lua_boundary.h"
#include "scripting/obk_module.h"

#include <Poco/Exception.h>

#include <new>

namespace Orbisk {
namespace Scripting {

namespace {

bool all_empty(const Device_Information& information)
{
    return information.manufacturer.empty() && information.model.empty() &&
           information.firmware_version.empty() && information.serial_number.empty();
}

} // namespace

Device::Device(const std::string& path, const Endpoint& endpoint, const Credentials& credentials,
               const boost::posix_time::time_duration& timeout, const Cancel_Event& cancel)
    : api_name_(path), client_(new HTTP_Client(endpoint, credentials, timeout, cancel)),
      interpreter_(new Interpreter)
{
    log(Log_Level::trace) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
    try {
        load_(path);
        register_();
        if (!supports_device_())
            throw Poco::ProtocolException("Unsupported device");
        media_control();
        imaging_control();
    } catch (const std::bad_alloc&) {
        // A script may keep all the memory there is (it is not bounded): the
        // host's next allocation fails, wherever that is. Once the script's
        // interpreter is closed, its memory is back, and the script counts
        // as refusing the camera, so that the search goes on.
        close_script_();
        throw Poco::ProtocolException("Unsupported device");
    }
}

Device::~Device()
{
    log_finalizing(ORBISK_LOG_PREFIX(this));
}

// The scripts of the scripts folder come right after the first API of the
// default list: one that does not load must not end the search before the
// later families had their turn.
void Device::load_(const std::string& path)
{
    try {
        interpreter_->load_file(path);
    } catch (const Script_Error&) {
        // The interpreter has logged Lua's message.
        throw Poco::ProtocolException("Unsupported device");
    }
}

// Nor may one whose own "obk" refuses the device's members (a table whose
// metamethods raise errors): like a script that does not load, it cannot be
// the camera's driver. Script errors are logged at error level, and this
// line is the only report of this one: the protected registration throws
// Lua's text without logging it, and the device search logs no more than
// "Unsupported device".
void Device::register_()
{
    try {
        register_device(interpreter_->state(), client_);
    } catch (const Script_Error& e) {
        log(Log_Level::error) << ORBISK_CONSTRUCTOR_LOG_PREFIX(this) << "Couldn't register the device for \""
                              << Escaped{api_name_} << "\": " << Escaped{e.message()} << '\n';
        throw Poco::ProtocolException("Unsupported device");
    }
}

bool Device::supports_device_()
{
    Script_Call call(*interpreter_, ORBISK_CONSTRUCTOR_LOG_PREFIX(this), Script_Call::Locking::unshared);
    call.run("supports_device", 1);
    return call.is_true();
}

void Device::close_script_() noexcept
{
    imaging_control_.reset();
    media_control_.reset();
    ptz_control_.reset();
    interpreter_.reset();
}

std::string Device::api_name()
{
    return api_name_;
}

template <class Control> boost::shared_ptr<Control> Device::make_control_(const Log_Prefix& prefix)
{
    try {
        return boost::shared_ptr<Control>(new Control(client_, interpreter_));
    } catch (const Poco::Exception& e) {
        log(Log_Level::debug) << prefix << Escaped{e.displayText()} << '\n';
        return boost::shared_ptr<Control>();
    }
}

boost::shared_ptr<Orbisk::Imaging_Control> Device::imaging_control()
{
    if (!imaging_control_)
        imaging_control_ = make_control_<Imaging_Control>(ORBISK_LOG_PREFIX(this));
    return imaging_control_;
}

boost::shared_ptr<Orbisk::Media_Control> Device::media_control()
{
    if (!media_control_)
        media_control_ = make_control_<Media_Control>(ORBISK_LOG_PREFIX(this));
    return media_control_;
}

boost::shared_ptr<Orbisk::PTZ_Control> Device::ptz_control()
{
    if (!ptz_control_)
        ptz_control_ = make_control_<PTZ_Control>(ORBISK_LOG_PREFIX(this));
    return ptz_control_;
}

Device_Information Device::device_information()
{
    Script_Call call(*interpreter_, ORBISK_LOG_PREFIX(this));
    if (all_empty(information_)) {
        call.run("device_information", 1);
        call.read(pop_device_information, information_);
    }
    return information_;
}

} // namespace Scripting
} // namespace Orbisk
