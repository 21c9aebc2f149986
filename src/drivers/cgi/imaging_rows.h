#ifndef ORBISK_SRC_DRIVERS_CGI_IMAGING_ROWS_H
#define ORBISK_SRC_DRIVERS_CGI_IMAGING_ROWS_H

#include "orbisk/generic_types.h"
#include "orbisk/imaging_types.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Orbisk {
namespace CGI {

// One imaging value and the camera parameter that holds it as an integer of a range.
struct Imaging_Row {
    boost::shared_ptr<float> Imaging_Settings::*value;
    const char* parameter;
    Range<int> range;
    // Starts the debug line of the value read ("Brightness "); null for a value read without one.
    const char* label;
    // The camera takes only multiples of it (brightness in tens).
    int step = 1;
};

// How a camera writes a value: as an integer (Poco::SyntaxException otherwise), or with decimals, which are
// truncated toward zero (Poco::SyntaxException when it is no number).
using Imaging_Value_Reader = int (*)(const Property_List& parameters, const std::string& name);
int integer_value(const Property_List& parameters, const std::string& name);
int truncated_decimal_value(const Property_List& parameters, const std::string& name);

// The values the list has, each read and mapped from its range to 0..1 (ilerp); the others stay absent.
Imaging_Settings read_imaging_values(const Property_List& parameters, const std::vector<Imaging_Row>& rows,
                                     Imaging_Value_Reader read);

// The integer values the list has, as read_imaging_values, each of a row with a label logged at debug level
// after the prefix as it is read.
Imaging_Settings read_imaging_settings(const Property_List& parameters, const std::vector<Imaging_Row>& rows,
                                       const char* log_source, const Log_Prefix& prefix);

// The parameters of the values present in the settings, in row order, each mapped from 0..1 into its range
// (lerp, over the range in steps) as a decimal integer.
Property_List imaging_parameters(const Imaging_Settings& settings, const std::vector<Imaging_Row>& rows);

} // namespace CGI
} // namespace Orbisk

#endif
