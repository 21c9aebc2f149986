#include "drivers/hunt/imaging_control.h"

#include "drivers/cgi/imaging_rows.h"

#include "orbisk/interpolation.h"

#include <Poco/Exception.h>

namespace Orbisk {
namespace Hunt {

namespace {

// What a camera reports for a value it does not have.
const int unsupported = -1;

const std::vector<CGI::Imaging_Row> rows = {
    {&Imaging_Settings::brightness, "Brightness", Range<int>(0, 32), nullptr},
    {&Imaging_Settings::saturation, "Saturation", Range<int>(0, 32), nullptr},
    {&Imaging_Settings::sharpness, "Sharpness", Range<int>(0, 32), nullptr},
    {&Imaging_Settings::contrast, "Contrast", Range<int>(0, 32), nullptr}};

} // namespace

Imaging_Control::Imaging_Control(const boost::shared_ptr<Client>& client) : client_(client)
{
    Log_Stream(Log_Level::debug, log_source) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
}

Imaging_Settings Imaging_Control::imaging_settings(const Video_Source&)
{
    Property_List values;
    if (client_->access_level() == Administrator) {
        try {
            client_->request_parameters(values, "/GetImageValue.cgi", Property_List());
        } catch (const Poco::NotFoundException&) {
        }
    }
    Imaging_Settings settings;
    for (const CGI::Imaging_Row& row : rows) {
        int value = 0;
        if (values.get_int(row.parameter, value) && value != unsupported)
            set_optional(settings.*row.value, ilerp(value, row.range.min, row.range.max));
    }
    return settings;
}

void Imaging_Control::set_imaging_settings(const Video_Source&, const Imaging_Settings& settings)
{
    const Property_List values = CGI::imaging_parameters(settings, rows);
    // Nothing to write is looked at before the access level: asking the camera for the level first would
    // send "/GetUser.cgi" for a write of nothing, and its failure would fail that write.
    if (values.empty() || client_->access_level() != Administrator)
        return;
    try {
        client_->request("/SetImageValue.cgi", values);
    } catch (const Poco::NotFoundException&) {
    }
}

} // namespace Hunt
} // namespace Orbisk
