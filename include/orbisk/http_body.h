#ifndef ORBISK_HTTP_BODY_H
#define ORBISK_HTTP_BODY_H

#include <Poco/Net/HTTPRequest.h>
#include <Poco/Net/HTTPResponse.h>

#include <boost/function.hpp>

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>

namespace Orbisk {

// Writes a request's body; called after the request header went out.
using Body_Writer = boost::function<void(Poco::Net::HTTPRequest&, std::ostream&)>;
// Reads the body of the final, successful response.
using Body_Reader = boost::function<void(Poco::Net::HTTPResponse&, std::istream&)>;

// A body reader that reads the body to its end and drops it.
void ignore_body(Poco::Net::HTTPResponse& response, std::istream& body);

// Writes the bytes unchanged; bound to a buffer
// (boost::bind(write_bytes, data, length, _1, _2)) it is a body writer.
void write_bytes(const char* data, std::size_t length, Poco::Net::HTTPRequest& request, std::ostream& body);

// The largest body read_body_to_string keeps; camera answers are far smaller.
const std::size_t max_body_text_size = 32 * 1024 * 1024;

// Appends the whole body to the text; bound to a text
// (boost::bind(read_body_to_string, _1, _2, boost::ref(text))) it is a body
// reader. A body beyond max_body_text_size throws Poco::ProtocolException
// "Response body too large".
void read_body_to_string(Poco::Net::HTTPResponse& response, std::istream& body, std::string& text);

} // namespace Orbisk

#endif
