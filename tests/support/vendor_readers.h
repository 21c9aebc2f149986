#ifndef OBK_TESTS_VENDOR_READERS_H
#define OBK_TESTS_VENDOR_READERS_H

// Each vendor's parameter answer parser, as one call on an answer's text: a static member of the vendor's
// client, or, where it is a free function of the client's source, the client reading the text (a new
// camera and client for each answer).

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

#include "answer_reader.h"

#include <functional>
#include <map>
#include <sstream>
#include <string>

namespace cgi_test {

using Reader = std::function<void(const std::string& answer, Orbisk::Property_List& result)>;

template <void (*parse)(std::istream&, Orbisk::Property_List&)> Reader static_reader()
{
    return [](const std::string& answer, Orbisk::Property_List& result) {
        std::istringstream in(answer);
        parse(in, result);
    };
}

// The vendors whose parser is a free function of the client source, reached through the client.
template <class Client> Reader client_reader()
{
    return [](const std::string& answer, Orbisk::Property_List& result) {
        Answer_Reader<Client> reader;
        reader.read(answer, result);
    };
}

inline Reader uic_reader()
{
    return static_reader<&Orbisk::UIC::Client::response_to_parameter_map>();
}

inline Reader truen_reader()
{
    return client_reader<Orbisk::Truen::Client>();
}

inline Reader trendnet_reader()
{
    return client_reader<Orbisk::TRENDnet::Client>();
}

inline Reader samsung_reader()
{
    return client_reader<Orbisk::Samsung::Client>();
}

inline Reader pocketnet_reader()
{
    return client_reader<Orbisk::PocketNet::Client>();
}

inline Reader i_pro_reader()
{
    return static_reader<&Orbisk::Panasonic::i_Pro::Client::response_to_parameter_map>();
}

inline Reader mobotix_reader()
{
    return client_reader<Orbisk::MOBOTIX::Client>();
}

inline Reader lg_reader()
{
    return client_reader<Orbisk::LG::Client>();
}

inline Reader hunt_reader()
{
    return client_reader<Orbisk::Hunt::Client>();
}

inline Reader edimax_reader()
{
    return client_reader<Orbisk::Edimax::Client>();
}

// The reader of a family by its folder name ("uic", "i_pro", ...); std::out_of_range for another name.
inline const Reader& vendor_reader(const std::string& family)
{
    static const std::map<std::string, Reader> readers{
        {"uic", uic_reader()},           {"pocketnet", pocketnet_reader()}, {"truen", truen_reader()},
        {"trendnet", trendnet_reader()}, {"mobotix", mobotix_reader()},     {"samsung", samsung_reader()},
        {"i_pro", i_pro_reader()},       {"edimax", edimax_reader()},       {"lg", lg_reader()},
        {"hunt", hunt_reader()}};
    return readers.at(family);
}

} // namespace cgi_test

#endif
