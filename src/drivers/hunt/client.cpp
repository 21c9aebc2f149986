#include "drivers/hunt/client.h"

#include "drivers/cgi/response_parser.h"

#include <Poco/Net/NetException.h>

#include <sstream>

namespace Orbisk {
namespace Hunt {

const char* const log_source = "Hunt";

namespace {

const char* const marker = "<br>";

CGI::Response_Format response_format(const std::string& function)
{
    // The name, possibly empty, runs to the first "=".
    CGI::Line_Form entry;
    entry.name_to_last_separator = false;
    entry.min_name_size = 0;
    CGI::Response_Format format = CGI::response_format(log_source, function, entry);
    format.trim = false;
    format.log_unmatched = false;
    return format;
}

// The answer's entries, one a line: the characters between markers, white space left out. A character that
// breaks a partial marker goes into the entry with it, and matching starts afresh after it. No empty entry
// follows a last marker.
std::string entry_lines(std::istream& in)
{
    std::string lines;
    std::size_t matched = 0;
    bool open_entry = false;
    char c = 0;
    while (in >> c) {
        open_entry = true;
        if (c == marker[matched]) {
            if (marker[++matched] == '\0') {
                lines += '\n';
                matched = 0;
                open_entry = false;
            }
            continue;
        }
        lines.append(marker, matched);
        lines += c;
        matched = 0;
    }
    lines.append(marker, matched);
    if (open_entry)
        lines += '\n';
    return lines;
}

// Entries name=value separated by "<br>", white space dropped anywhere in the answer: each set on the
// result (the name runs to the first "=") and logged at debug level; an entry without "=" is skipped.
void parse_response(std::istream& in, Property_List& result)
{
    static const CGI::Response_Parser parser(response_format(std::string(ORBISK_FUNCTION_NAME.qualified())));
    std::istringstream entries(entry_lines(in));
    parser.parse(entries, result);
}

// The answer of a resource read for its status alone; it may hold what must not be kept or logged.
void leave_unread(Poco::Net::HTTPResponse&, std::istream&) {}

CGI::Parameter_Interface parameter_interface()
{
    CGI::Parameter_Interface interface;
    interface.cache_paths = {"/GetCameraType.cgi", "/GetNetwork.cgi"};
    interface.read_parameters = &parse_response;
    interface.log_source = log_source;
    return interface;
}

} // namespace

Client::Client(const Endpoint& endpoint, const Credentials& credentials,
               const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel)
    : CGI::Client(endpoint, credentials, timeout, cancel, parameter_interface())
{
    Log_Stream(Log_Level::debug, log_source) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
}

void Client::request(const std::string& path, const Property_List& query)
{
    Property_List dropped;
    request_parameters(dropped, path, query);
}

User_Level Client::access_level()
{
    if (access_level_ != User_Level(0))
        return access_level_;
    try {
        // The answer lists the user accounts with their passwords; only whether these credentials may read
        // it counts. It is not parsed: the parser logs every entry it reads, and passwords never reach a log.
        get("/GetUser.cgi", leave_unread);
        access_level_ = Administrator;
    } catch (const Poco::Net::NotAuthenticatedException&) {
        access_level_ = Anonymous;
    }
    Log_Stream(Log_Level::info, log_source) << "Access level is " << access_level_ << '\n';
    return access_level_;
}

} // namespace Hunt
} // namespace Orbisk
