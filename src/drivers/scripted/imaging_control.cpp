/*
 * Imaging settings come from the device script's Lua functions, run on the interpreter that the
 * device and its other controls share. The constructor asks the script's "supports_imaging" once
 * and refuses when the answer is not yes. Each read or write after that is a separate script call,
 * and nothing is cached between calls.
 */
#include "drivers/scripted/imaging_control.h"

#include "drivers/scripted/script_call.h"
#include "drivers/scripted/table_forms.h"

#include "orbisk/scripts_directory.h"

#include <Poco/Exception.h>

namespace Orbisk {
namespace Scripting {

Imaging_Control::Imaging_Control(const boost::shared_ptr<HTTP_Client>& client,
                                 const boost::shared_ptr<Interpreter>& interpreter)
    : client_(client), interpreter_(interpreter)
{
    const Log_Prefix prefix = ORBISK_LOG_PREFIX(this);
    log(Log_Level::trace) << prefix << "Initializing\n";
    // The throw makes the device's make_control_ return a null control, and the script is asked
    // again on the next request.
    if (!script_says_yes(*interpreter_, prefix, "supports_imaging"))
        throw Poco::RuntimeException("Device has no imaging control");
}

Imaging_Control::~Imaging_Control()
{
    log_finalizing(ORBISK_LOG_PREFIX(this));
}

Imaging_Settings Imaging_Control::imaging_settings(const Video_Source& source)
{
    Imaging_Settings settings;
    Script_Call call(*interpreter_, ORBISK_LOG_PREFIX(this));
    // The script gets the source as its one argument and must return one value, which is read into
    // default-constructed settings.
    call.run("imaging_settings", 1, {argument(push_video_source, source)});
    call.read(pop_imaging_settings, settings);
    return settings;
}

void Imaging_Control::set_imaging_settings(const Video_Source& source, const Imaging_Settings& settings)
{
    Script_Call call(*interpreter_, ORBISK_LOG_PREFIX(this));
    // No result is expected back, and the outcome of the call is not checked.
    call.run("set_imaging_settings", 0,
             {argument(push_video_source, source), argument(push_imaging_settings, settings)});
}

} // namespace Scripting
} // namespace Orbisk
