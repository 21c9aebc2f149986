/*
 * Puts each vendor's parameter answer parser behind one Reader signature, taking the answer text
 * and filling a Property_List, so the line tests can drive every vendor from a single table.
 * Parsers that are static functions are called directly on an istringstream. PocketNet and Edimax
 * are reached through their client instead: a fake camera serves the answer to a get_params
 * request for group "G".
 */
#ifndef OBK_TESTS_DRIVERS_CGI_VENDOR_READERS_H
#define OBK_TESTS_DRIVERS_CGI_VENDOR_READERS_H

// Each vendor's parameter answer parser, as one call on an answer's text.

#include "drivers/edimax/client.h"
#include "drivers/hunt/client.h"
#include "drivers/i_pro/client.h"
#include "drivers/lg/client.h"
#include "drivers/mobotix/client.h"
#include "drivers/pocketnet/client.h"
#include "drivers/samsung/client.h"
#include "drivers/trendnet/client.h"
#include "drivers/truen/client.h"
#include "drivers/uic/client.h"

#include "edimax_camera.h"
#include "pocketnet_camera.h"

#include <functional>
#include <sstream>
#include <string>

namespace cgi_test {

using Reader = std::function<void(const std::string& answer, Orbisk::Property_List& result)>;

// The parser is a template argument rather than a captured value, so the lambda captures nothing
// and each instantiation calls one fixed function.
template <void (*parse)(std::istream&, Orbisk::Property_List&)> Reader static_reader()
{
    return [](const std::string& answer, Orbisk::Property_List& result) {
        std::istringstream in(answer);
        parse(in, result);
    };
}

// The vendors whose parser is reached only through their client: one group request to a camera that
// answers the whole text.
template <class Camera, class Client> Reader camera_reader(std::string (*target)(const std::string&))
{
    // A new fake camera and client are built on every call, so no route or client state carries
    // over between answers. target gives the request target that the client's get_params for group
    // "G" asks for.
    return [target](const std::string& answer, Orbisk::Property_List& result) {
        Camera camera("");
        camera.http.route(target("G"), test_support::Answer::text(answer));
        Client client(camera.http.endpoint(), Orbisk::Credentials(), boost::posix_time::seconds(10),
                      boost::shared_ptr<Poco::Event>());
        client.get_params(result, "G");
    };
}

inline Reader uic_reader()
{
    return static_reader<&Orbisk::UIC::Client::response_to_parameter_map>();
}

inline Reader truen_reader()
{
    return static_reader<&Orbisk::Truen::Client::response_to_parameter_map>();
}

inline Reader trendnet_reader()
{
    return static_reader<&Orbisk::TRENDnet::Client::response_to_parameter_map>();
}

inline Reader samsung_reader()
{
    return static_reader<&Orbisk::Samsung::Client::response_to_parameter_map>();
}

inline Reader pocketnet_reader()
{
    return camera_reader<pocketnet_test::PocketNet_Camera, Orbisk::PocketNet::Client>(
        &pocketnet_test::param_target);
}

inline Reader i_pro_reader()
{
    return static_reader<&Orbisk::Panasonic::i_Pro::Client::response_to_parameter_map>();
}

inline Reader mobotix_reader()
{
    return static_reader<&Orbisk::MOBOTIX::Client::response_to_parameter_map>();
}

inline Reader lg_reader()
{
    return static_reader<&Orbisk::LG::Client::response_to_parameter_map>();
}

inline Reader hunt_reader()
{
    return static_reader<&Orbisk::Hunt::Client::parse_response>();
}

inline Reader edimax_reader()
{
    return camera_reader<edimax_test::Edimax_Camera, Orbisk::Edimax::Client>(&edimax_test::param_target);
}

} // namespace cgi_test

#endif
