/*
 * Reads and writes three imaging values of the camera's section "imagecontrol" through the table
 * in rows(). Reading fetches the whole section in one request; writing sends each present value
 * with its own set_param call.
 */
#include "drivers/mobotix/imaging_control.h"

#include "drivers/cgi/imaging_rows.h"
#include "drivers/cgi/precondition.h"

namespace Orbisk {
namespace MOBOTIX {

namespace {

const char* const source = "mobotix-imaging";
const char* const section = "imagecontrol";

// In the order the values are written.
const std::vector<CGI::Imaging_Row>& rows()
{
    // Each row pairs a settings member with its camera parameter name and range: saturation is
    // "color" and sharpness is "sharpen".
    static const std::vector<CGI::Imaging_Row> rows{
        {&Imaging_Settings::brightness, "brightness", Range<int>(-10, 10), nullptr},
        {&Imaging_Settings::saturation, "color", Range<int>(-10, 10), nullptr},
        {&Imaging_Settings::sharpness, "sharpen", Range<int>(0, 10), nullptr}};
    return rows;
}

} // namespace

Imaging_Control::Imaging_Control(const boost::shared_ptr<Client>& client) : client_(client)
{
    Log_Stream(Log_Level::trace, log_source) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
}

Imaging_Settings Imaging_Control::imaging_settings(const Video_Source& video)
{
    // Any other video token fails the precondition under the source "mobotix-imaging".
    ORBISK_CGI_REQUIRE(video.token == "0", source);
    Property_List parameters;
    client_->get_params(parameters, section);
    return CGI::read_imaging_values(parameters, rows(), CGI::integer_value);
}

void Imaging_Control::set_imaging_settings(const Video_Source& video, const Imaging_Settings& settings)
{
    ORBISK_CGI_REQUIRE(video.token == "0", source);
    // Values are written in the table's order: brightness, saturation, then sharpness.
    for (const Property& parameter : CGI::imaging_parameters(settings, rows()))
        client_->set_param(section, parameter.name, parameter.value);
}

} // namespace MOBOTIX
} // namespace Orbisk
