/*
 * Describes the sensor's three imaging settings as one CGI parameter group and reads it through
 * the generic group control, tolerating a camera that refuses the group.
 */
#include "drivers/uic/imaging_control.h"

#include <Poco/Net/NetException.h>

namespace Orbisk {
namespace UIC {

namespace {

const Range<int> sensor_range(0, 100);

const CGI::Imaging_Group& sensor()
{
    // Each entry ties a setting to its camera parameter under the group prefix, the camera's 0 to
    // 100 range and a label.
    static const CGI::Imaging_Group sensor{
        "uic-imaging",
        log_source,
        "ImageSource.I0.Sensor",
        {{&Imaging_Settings::brightness, "ImageSource.I0.Sensor.Brightness", sensor_range, "Brightness "},
         {&Imaging_Settings::saturation, "ImageSource.I0.Sensor.Saturation", sensor_range,
          "Color saturation "},
         {&Imaging_Settings::contrast, "ImageSource.I0.Sensor.Contrast", sensor_range, "Contrast "}}};
    return sensor;
}

} // namespace

Imaging_Control::Imaging_Control(const boost::shared_ptr<Client>& client)
    : CGI::Group_Imaging_Control(client, sensor())
{
    Log_Stream(Log_Level::debug, log_source) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
}

void Imaging_Control::read_group_(Property_List& parameters)
{
    try {
        CGI::Group_Imaging_Control::read_group_(parameters);
    } catch (const Poco::Net::NotAuthenticatedException& e) {
        Log_Stream(Log_Level::error, log_source)
            << "Not authenticated to access sensor parameters, error message \"" << Escaped{e.message()}
            << "\"\n";
    }
}

} // namespace UIC
} // namespace Orbisk
