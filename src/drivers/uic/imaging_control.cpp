#include "drivers/uic/imaging_control.h"

#include "drivers/cgi/imaging_rows.h"
#include "drivers/cgi/precondition.h"

#include <Poco/Net/NetException.h>

namespace Orbisk {
namespace UIC {

namespace {

const char* const source = "uic-imaging";
const Range<int> sensor_range(0, 100);

const std::vector<CGI::Imaging_Row>& rows()
{
    static const std::vector<CGI::Imaging_Row> rows{
        {&Imaging_Settings::brightness, "ImageSource.I0.Sensor.Brightness", sensor_range, "Brightness "},
        {&Imaging_Settings::saturation, "ImageSource.I0.Sensor.Saturation", sensor_range,
         "Color saturation "},
        {&Imaging_Settings::contrast, "ImageSource.I0.Sensor.Contrast", sensor_range, "Contrast "}};
    return rows;
}

} // namespace

Imaging_Control::Imaging_Control(const boost::shared_ptr<Client>& client) : client_(client)
{
    Log_Stream(Log_Level::debug, log_source)
        << Log_Prefix{"Imaging_Control", this, "Orbisk::UIC::Imaging_Control::Imaging_Control"}
        << "Initializing\n";
}

Imaging_Settings Imaging_Control::imaging_settings(const Video_Source& video)
{
    ORBISK_CGI_REQUIRE(video.token == "0", source);
    Property_List sensor;
    try {
        client_->get_params(sensor, "ImageSource.I0.Sensor");
    } catch (const Poco::Net::NotAuthenticatedException& e) {
        Log_Stream(Log_Level::error, log_source)
            << "Not authenticated to access sensor parameters, error message \"" << Escaped{e.message()}
            << "\"\n";
    }
    return CGI::read_imaging_settings(
        sensor, rows(), log_source,
        Log_Prefix{"Imaging_Control", this, "Orbisk::UIC::Imaging_Control::imaging_settings"});
}

void Imaging_Control::set_imaging_settings(const Video_Source& video, const Imaging_Settings& settings)
{
    ORBISK_CGI_REQUIRE(video.token == "0", source);
    client_->set_params(CGI::imaging_parameters(settings, rows()));
}

} // namespace UIC
} // namespace Orbisk
