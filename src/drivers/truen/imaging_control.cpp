/*
 * Reads and writes the brightness, saturation and contrast of video source "0" by parameter name.
 * The rows table ties each setting to its camera parameter and its 0 to 100 range. Reads go
 * through get_params and ilerp, and writes through CGI::imaging_parameters and set_params.
 */
#include "drivers/truen/imaging_control.h"

#include "drivers/cgi/imaging_rows.h"
#include "drivers/cgi/precondition.h"

#include "orbisk/interpolation.h"

namespace Orbisk {
namespace Truen {

namespace {

const char* const source = "truen-imaging";
// All three parameters use the same 0 to 100 range on the camera.
const Range<int> video_range(0, 100);

const std::vector<CGI::Imaging_Row>& rows()
{
    // Rows are read in this order, so when two values are missing the brightness is the one that
    // throws.
    static const std::vector<CGI::Imaging_Row> rows{
        {&Imaging_Settings::brightness, "VID_BRIGHTNESS", video_range, nullptr},
        {&Imaging_Settings::saturation, "VID_SATURATION", video_range, nullptr},
        {&Imaging_Settings::contrast, "VID_CONTRAST", video_range, nullptr}};
    return rows;
}

} // namespace

Imaging_Control::Imaging_Control(const boost::shared_ptr<Client>& client) : client_(client)
{
    Log_Stream(Log_Level::debug, log_source) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
}

Imaging_Settings Imaging_Control::imaging_settings(const Video_Source& video)
{
    ORBISK_CGI_REQUIRE(video.token == "0", source);
    Property_List values;
    client_->get_params(values, parameter_names({"VID_BRIGHTNESS", "VID_CONTRAST", "VID_SATURATION"}));
    // Every value is required, read in turn: one missing from the answer throws Poco::NotFoundException, one
    // that is no number Poco::SyntaxException.
    Imaging_Settings settings;
    for (const CGI::Imaging_Row& row : rows())
        set_optional(settings.*row.value, ilerp(values.get_int(row.parameter), row.range.min, row.range.max));
    return settings;
}

void Imaging_Control::set_imaging_settings(const Video_Source& video, const Imaging_Settings& settings)
{
    ORBISK_CGI_REQUIRE(video.token == "0", source);
    // If imaging_parameters yields an empty list, set_params sends no request.
    client_->set_params(CGI::imaging_parameters(settings, rows()));
}

} // namespace Truen
} // namespace Orbisk
