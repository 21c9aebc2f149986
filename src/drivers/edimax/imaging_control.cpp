#include "drivers/edimax/imaging_control.h"

#include "drivers/cgi/imaging_rows.h"
#include "drivers/cgi/precondition.h"

namespace Orbisk {
namespace Edimax {

namespace {

const char* const source = "edimax-imaging";

const std::vector<CGI::Imaging_Row>& rows()
{
    static const std::vector<CGI::Imaging_Row> rows{
        {&Imaging_Settings::brightness, "Brightness", Range<int>(0, 120), nullptr, 10},
        {&Imaging_Settings::saturation, "Saturation", Range<int>(0, 88), nullptr, 8},
        {&Imaging_Settings::sharpness, "Sharpness", Range<int>(0, 7), nullptr}};
    return rows;
}

} // namespace

Imaging_Control::Imaging_Control(const boost::shared_ptr<Client>& client) : client_(client)
{
    Log_Stream(Log_Level::trace, log_source)
        << Log_Prefix{"Imaging_Control", this, "Orbisk::Edimax::Imaging_Control::Imaging_Control"}
        << "Initializing\n";
}

Imaging_Settings Imaging_Control::imaging_settings(const Video_Source& video)
{
    ORBISK_CGI_REQUIRE(video.token == "0", source);
    Property_List sensor;
    client_->get_params(sensor, "ImageSensor");
    return CGI::read_imaging_values(sensor, rows(), CGI::integer_value);
}

void Imaging_Control::set_imaging_settings(const Video_Source& video, const Imaging_Settings& settings)
{
    ORBISK_CGI_REQUIRE(video.token == "0", source);
    client_->set_params(CGI::imaging_parameters(settings, rows()));
}

} // namespace Edimax
} // namespace Orbisk
