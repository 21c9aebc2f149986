#include "drivers/mobotix/client.h"

#include "drivers/cgi/response_parser.h"

namespace Orbisk {
namespace MOBOTIX {

const char* const log_source = "MOBOTIX";

namespace {

const char* const control_path = "/control/control";

CGI::Response_Format response_format(const std::string& function)
{
    CGI::Response_Format format;
    format.log_source = log_source;
    format.function = function;
    // Names of two characters or more that start with none of "#", "I" and "N", running to the last "="
    // that leaves a value without blank and "#"; a noted line adds "#", white space and the values the
    // camera accepts.
    format.parameter.min_name_size = 2;
    format.parameter.excluded_first = "#IN";
    format.parameter.value = CGI::Value_Form::word;
    format.parameter.note_marker = '#';
    format.noted = true;
    format.note_suffix = "_values";
    format.note_label = "possible";
    format.log_unmatched = false;
    return format;
}

// Its lines name it with the unnamed namespace written as another compiler writes it, as they always have.
constexpr char parser_name[] = "Orbisk::MOBOTIX::`anonymous-namespace'::response_to_parameter_map";

// Trimmed lines "name=value # values the camera accepts", stored as "name" and "name_values", and
// "name=value"; a value holds no blank and no '#', and a name starts with none of '#', 'I' and 'N'. Any
// other line (comments, headings) is skipped.
void response_to_parameter_map(std::istream& in, Property_List& result)
{
    ORBISK_CHECK_FUNCTION_NAME(parser_name);
    static const CGI::Response_Parser parser(response_format(parser_name));
    parser.parse(in, result);
}

CGI::Parameter_Interface parameter_interface()
{
    CGI::Parameter_Interface interface;
    interface.path = control_path;
    interface.cache_groups = {"general"};
    interface.read_parameters = &response_to_parameter_map;
    interface.list_pairs = {{"list", ""}};
    interface.group_parameter = "section";
    return interface;
}

} // namespace

Client::Client(const Endpoint& endpoint, const Credentials& credentials,
               const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel)
    : CGI::Client(endpoint, credentials, timeout, cancel, parameter_interface())
{
    Log_Stream(Log_Level::trace, log_source) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
}

void Client::set_param(const std::string& section, const std::string& name, const std::string& value)
{
    Property_List query;
    query.add("set", "");
    query.add("section", section);
    query.add(name, value);
    request(control_path, query);
}

} // namespace MOBOTIX
} // namespace Orbisk
