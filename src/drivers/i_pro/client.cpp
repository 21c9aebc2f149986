/*
 * Sets up the shared CGI client for Panasonic i-Pro cameras. Its property cache comes from
 * "/cgi-bin/getinfo?FILE=1", and one static parser reads that answer line by line as name=value.
 * The model is worked out later from the cached "NAME", and the timeout is kept so that a second
 * client can be made for the same camera.
 */
#include "drivers/i_pro/client.h"

#include "drivers/cgi/response_parser.h"

namespace Orbisk {
namespace Panasonic {
namespace i_Pro {

const char* const log_source = "Panasonic.i_Pro";

namespace {

CGI::Response_Format response_format(const std::string& function)
{
    CGI::Response_Format format;
    format.log_source = log_source;
    format.function = function;
    // The name runs to the last "=" (the default form).
    format.unmatched_level = Log_Level::debug;
    format.unmatched_before = "Response line ";
    format.unmatched_after = " ignored";
    return format;
}

CGI::Parameter_Interface parameter_interface()
{
    CGI::Parameter_Interface interface;
    interface.path = "/cgi-bin/getinfo";
    interface.cache_queries = {{{"FILE", "1"}}};
    interface.read_parameters = &Client::response_to_parameter_map;
    return interface;
}

} // namespace

Client::Client(const Endpoint& endpoint, const Credentials& credentials,
               const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel)
    : CGI::Client(endpoint, credentials, timeout, cancel, parameter_interface()), timeout_(timeout)
{
    Log_Stream(Log_Level::trace, log_source) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
}

Model Client::model()
{
    // Model(0) means not yet known, so a name missing from the table is looked up again on each
    // call.
    if (model_ == Model(0))
        from_repr(model_, properties().get("NAME", ""));
    return model_;
}

const boost::posix_time::time_duration& Client::timeout() const
{
    return timeout_;
}

void Client::response_to_parameter_map(std::istream& in, Property_List& result)
{
    // Static: built on first use and then shared by every call.
    static const CGI::Response_Parser parser(response_format(std::string(ORBISK_FUNCTION_NAME.qualified())));
    parser.parse(in, result);
}

} // namespace i_Pro
} // namespace Panasonic
} // namespace Orbisk
