#include "drivers/cgi/imaging_rows.h"

#include "orbisk/interpolation.h"

namespace Orbisk {
namespace CGI {

Imaging_Settings read_imaging_settings(const Property_List& parameters, const std::vector<Imaging_Row>& rows,
                                       const char* log_source, const Log_Prefix& prefix)
{
    Imaging_Settings settings;
    for (const Imaging_Row& row : rows) {
        if (!parameters.has(row.parameter))
            continue;
        boost::shared_ptr<float>& value = settings.*row.value;
        set_optional(value, ilerp(parameters.get_int(row.parameter), row.range.min, row.range.max));
        Log_Stream(Log_Level::debug, log_source) << prefix << row.label << *value << '\n';
    }
    return settings;
}

Property_List imaging_parameters(const Imaging_Settings& settings, const std::vector<Imaging_Row>& rows)
{
    Property_List parameters;
    for (const Imaging_Row& row : rows) {
        const boost::shared_ptr<float>& value = settings.*row.value;
        if (value)
            parameters.add(row.parameter, lerp(*value, row.range.min, row.range.max));
    }
    return parameters;
}

} // namespace CGI
} // namespace Orbisk
