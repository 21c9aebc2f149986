/*
 * Maps the four imaging settings of video source "0" onto the camera's sensor parameters through
 * one row table. Reading fetches the sensor groups and converts them through the table, and
 * writing builds the parameter update from the same table, so both directions agree on names and
 * on the 0..100 range.
 */
#include "drivers/pocketnet/imaging_control.h"

#include "drivers/cgi/imaging_rows.h"
#include "drivers/cgi/precondition.h"

namespace Orbisk {
namespace PocketNet {

namespace {

const char* const source = "pocketnet-imaging";
const Range<int> sensor_range(0, 100);

const std::vector<CGI::Imaging_Row>& rows()
{
    // Each row ties a setting to its parameter name and the sensor's 0..100 range, so a sensor
    // value of 50 corresponds to 0.5 on the setting's scale.
    static const std::vector<CGI::Imaging_Row> rows{
        {&Imaging_Settings::brightness, "ImageSource.I0.Sensor.Brightness", sensor_range, nullptr},
        {&Imaging_Settings::saturation, "ImageSource.I0.Sensor.Saturation", sensor_range, nullptr},
        {&Imaging_Settings::sharpness, "ImageSource.I0.Sensor.Sharpness", sensor_range, nullptr},
        {&Imaging_Settings::contrast, "ImageSource.I0.Sensor.Contrast", sensor_range, nullptr}};
    return rows;
}

} // namespace

Imaging_Control::Imaging_Control(const boost::shared_ptr<Client>& client) : client_(client)
{
    Log_Stream(Log_Level::trace, log_source) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
}

Imaging_Settings Imaging_Control::imaging_settings(const Video_Source& video)
{
    ORBISK_CGI_REQUIRE(video.token == "0", source);
    Property_List sensor;
    // One request per group, each adding its entries into the same list.
    for (const char* group : {"ImageSource.I0.Sensor.Brightness", "ImageSource.I0.Sensor.Contrast",
                              "ImageSource.I0.Sensor.Saturation", "ImageSource.I0.Sensor.Sharpness"})
        client_->get_params(sensor, group);
    return CGI::read_imaging_values(sensor, rows(), CGI::truncated_decimal_value);
}

void Imaging_Control::set_imaging_settings(const Video_Source& video, const Imaging_Settings& settings)
{
    ORBISK_CGI_REQUIRE(video.token == "0", source);
    client_->set_params(CGI::imaging_parameters(settings, rows()));
}

} // namespace PocketNet
} // namespace Orbisk
