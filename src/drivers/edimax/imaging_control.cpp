/*
 * Builds the Edimax imaging control on the shared CGI group control, giving it one static
 * description of the camera's image-sensor parameters.
 */
#include "drivers/edimax/imaging_control.h"

namespace Orbisk {
namespace Edimax {

namespace {

const CGI::Imaging_Group& sensor()
{
    // Built once, on the first call, and shared by every control; each row ties a setting to its
    // camera parameter and range.
    static const CGI::Imaging_Group sensor{
        "edimax-imaging",
        log_source,
        "ImageSensor",
        {{&Imaging_Settings::brightness, "Brightness", Range<int>(0, 120), nullptr, 10},
         {&Imaging_Settings::saturation, "Saturation", Range<int>(0, 88), nullptr, 8},
         {&Imaging_Settings::sharpness, "Sharpness", Range<int>(0, 7), nullptr}}};
    return sensor;
}

} // namespace

Imaging_Control::Imaging_Control(const boost::shared_ptr<Client>& client)
    : CGI::Group_Imaging_Control(client, sensor())
{
    Log_Stream(Log_Level::trace, log_source) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
}

} // namespace Edimax
} // namespace Orbisk
