#include "drivers/samsung/client.h"

#include "drivers/cgi/response_parser.h"

namespace Orbisk {
namespace Samsung {

const char* const log_source = "Samsung";

namespace {

CGI::Response_Format response_format(const std::string& function)
{
    CGI::Response_Format format;
    format.log_source = log_source;
    format.function = function;
    // The name runs to the last colon; the value starts after the white space that follows it.
    format.parameter.separator = ':';
    format.parameter.value = CGI::Value_Form::after_white_space;
    format.unmatched_level = Log_Level::notice;
    format.unmatched_prefixed = false;
    format.unmatched_before = "Ignoring unexpected response line ";
    return format;
}

// Its lines name it with the unnamed namespace written as another compiler writes it, as they always have.
constexpr char parser_name[] = "Orbisk::Samsung::`anonymous-namespace'::response_to_parameter_map";

// Trimmed lines "name: value" (the name runs to the last colon); other lines are logged at notice
// level and skipped.
void response_to_parameter_map(std::istream& in, Property_List& result)
{
    ORBISK_CHECK_FUNCTION_NAME(parser_name);
    static const CGI::Response_Parser parser(response_format(parser_name));
    parser.parse(in, result);
}

CGI::Parameter_Interface parameter_interface()
{
    CGI::Parameter_Interface interface;
    interface.path = "/cgi-bin/about.cgi";
    interface.read_parameters = &response_to_parameter_map;
    interface.cache_queries = {{{"action", "view"}, {"msubmenu", "capability"}},
                               {{"action", "view"}, {"msubmenu", "about"}},
                               {{"action", "view2"}, {"msubmenu", "about"}}};
    // Cameras that report no video input still have one.
    interface.cache_overrides = {{"Video.Number", "1"}};
    interface.log_source = log_source;
    return interface;
}

} // namespace

Client::Client(const Endpoint& endpoint, const Credentials& credentials,
               const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel)
    : CGI::Client(endpoint, credentials, timeout, cancel, parameter_interface()),
      model_(static_cast<Model>(0))
{
    Log_Stream(Log_Level::debug, log_source) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
}

Model Client::model()
{
    if (model_ == 0)
        from_repr(model_, properties().get("model", ""));
    return model_;
}

} // namespace Samsung
} // namespace Orbisk
