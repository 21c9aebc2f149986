#include "drivers/trendnet/imaging_control.h"

#include "drivers/cgi/imaging_rows.h"
#include "drivers/cgi/precondition.h"

namespace Orbisk {
namespace TRENDnet {

namespace {

const char* const source = "trendnet-imaging";
const Range<int> sensor_range(0, 100);

const std::vector<CGI::Imaging_Row>& rows()
{
    static const std::vector<CGI::Imaging_Row> rows{
        {&Imaging_Settings::brightness, "ImageSource.I0.Sensor.Brightness", sensor_range, "Brightness "},
        {&Imaging_Settings::saturation, "ImageSource.I0.Sensor.ColorLevel", sensor_range,
         "Color saturation "},
        {&Imaging_Settings::contrast, "ImageSource.I0.Sensor.Contrast", sensor_range, "Contrast "}};
    return rows;
}

} // namespace

Imaging_Control::Imaging_Control(const boost::shared_ptr<Client>& client) : client_(client)
{
    Log_Stream(Log_Level::debug, log_source)
        << Log_Prefix{"Imaging_Control", this, "Orbisk::TRENDnet::Imaging_Control::Imaging_Control"}
        << "Initializing\n";
}

Imaging_Settings Imaging_Control::imaging_settings(const Video_Source& video)
{
    ORBISK_CGI_REQUIRE(video.token == "0", source);
    Property_List sensor;
    client_->get_params(sensor, "ImageSource.I0.Sensor");
    return CGI::read_imaging_settings(
        sensor, rows(), log_source,
        Log_Prefix{"Imaging_Control", this, "Orbisk::TRENDnet::Imaging_Control::imaging_settings"});
}

void Imaging_Control::set_imaging_settings(const Video_Source& video, const Imaging_Settings& settings)
{
    ORBISK_CGI_REQUIRE(video.token == "0", source);
    client_->set_params(CGI::imaging_parameters(settings, rows()));
}

} // namespace TRENDnet
} // namespace Orbisk
