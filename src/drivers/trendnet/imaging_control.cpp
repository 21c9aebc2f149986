/*
 * Maps the sensor's brightness, color level and contrast properties of the group
 * "ImageSource.I0.Sensor" onto imaging settings through CGI::Group_Imaging_Control, each on the
 * camera's 0-to-100 range.
 */
#include "drivers/trendnet/imaging_control.h"

namespace Orbisk {
namespace TRENDnet {

namespace {

const Range<int> sensor_range(0, 100);

const CGI::Imaging_Group& sensor()
{
    // Built on the first call and shared by every control after it; saturation is read from the
    // camera's ColorLevel.
    static const CGI::Imaging_Group sensor{
        "trendnet-imaging",
        log_source,
        "ImageSource.I0.Sensor",
        {{&Imaging_Settings::brightness, "ImageSource.I0.Sensor.Brightness", sensor_range, nullptr},
         {&Imaging_Settings::saturation, "ImageSource.I0.Sensor.ColorLevel", sensor_range, nullptr},
         {&Imaging_Settings::contrast, "ImageSource.I0.Sensor.Contrast", sensor_range, nullptr}}};
    return sensor;
}

} // namespace

Imaging_Control::Imaging_Control(const boost::shared_ptr<Client>& client)
    : CGI::Group_Imaging_Control(client, sensor())
{
    Log_Stream(Log_Level::debug, log_source) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
}

} // namespace TRENDnet
} // namespace Orbisk
