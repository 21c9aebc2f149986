/*
 * Converts between a camera's integer parameters and the 0..1 values of Imaging_Settings, using
 * each row's range. Reading maps every present parameter through ilerp into the row's member.
 * Writing maps every present setting through lerp back into its range. Rows are handled in their
 * order, and absent entries are skipped either way.
 */
#include "drivers/cgi/imaging_rows.h"

#include "orbisk/interpolation.h"

namespace Orbisk {
namespace CGI {

int integer_value(const Property_List& parameters, const std::string& name)
{
    return parameters.get_int(name);
}

int truncated_decimal_value(const Property_List& parameters, const std::string& name)
{
    return truncate_to_int(parameters.get_float(name));
}

Imaging_Settings read_imaging_values(const Property_List& parameters, const std::vector<Imaging_Row>& rows,
                                     Imaging_Value_Reader read)
{
    Imaging_Settings settings;
    // The reader passed in decides whether decimals are refused or truncated before the value is
    // mapped.
    for (const Imaging_Row& row : rows)
        if (parameters.has(row.parameter))
            set_optional(settings.*row.value,
                         ilerp(read(parameters, row.parameter), row.range.min, row.range.max));
    return settings;
}

Imaging_Settings read_imaging_settings(const Property_List& parameters, const std::vector<Imaging_Row>& rows,
                                       const char* log_source, const Log_Prefix& prefix)
{
    Imaging_Settings settings;
    for (const Imaging_Row& row : rows) {
        if (!parameters.has(row.parameter))
            continue;
        // With range 0..255, a reported 51 becomes 51/255 = 0.2.
        const float value = ilerp(integer_value(parameters, row.parameter), row.range.min, row.range.max);
        set_optional(settings.*row.value, value);
        if (row.label)
            Log_Stream(Log_Level::debug, log_source) << prefix << row.label << value << '\n';
    }
    return settings;
}

Property_List imaging_parameters(const Imaging_Settings& settings, const std::vector<Imaging_Row>& rows)
{
    Property_List parameters;
    for (const Imaging_Row& row : rows) {
        const boost::shared_ptr<float>& value = settings.*row.value;
        if (value)
            parameters.add(row.parameter,
                           lerp(*value, row.range.min / row.step, row.range.max / row.step) * row.step);
    }
    return parameters;
}

} // namespace CGI
} // namespace Orbisk
