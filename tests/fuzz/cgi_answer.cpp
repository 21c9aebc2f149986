// One HTTP-CGI family's parameter answer parser on a camera's answer: it stores what it reads or fails with
// the Poco exception its vendor's parser throws, never anything else. The family is chosen when the target
// is built (OBK_FUZZ_CGI_FAMILY). Parsers that are free functions of their client source are reached
// through the client: a camera on loopback answers the text to a parameter request.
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

#include "fake_http_camera.h"
#include "fuzz_support.h"

#include "orbisk/logging.h"

#include <Poco/Exception.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace {

using Orbisk::Property_List;
using Reader = std::function<void(const std::string& answer, Property_List& result)>;

template <void (*parse)(std::istream&, Property_List&)> Reader static_reader()
{
    return [](const std::string& answer, Property_List& result) {
        std::istringstream in(answer);
        parse(in, result);
    };
}

// The camera records every request; a new one now and then keeps a long run's memory flat.
template <class Client> Reader client_reader()
{
    return [](const std::string& answer, Property_List& result) {
        static std::unique_ptr<test_support::Fake_Http_Camera> camera;
        static unsigned uses = 0;
        if (uses++ % 256 == 0)
            camera = std::make_unique<test_support::Fake_Http_Camera>();
        camera->route("/answer", test_support::Answer::text(answer));
        Client client(camera->endpoint(), Orbisk::Credentials(), boost::posix_time::seconds(10),
                      boost::shared_ptr<Poco::Event>());
        client.request_parameters(result, "/answer", Property_List());
    };
}

const Reader& family_reader()
{
    using namespace Orbisk;
    static const std::map<std::string, Reader> readers{
        {"uic", static_reader<&UIC::Client::response_to_parameter_map>()},
        {"pocketnet", client_reader<PocketNet::Client>()},
        {"truen", client_reader<Truen::Client>()},
        {"trendnet", client_reader<TRENDnet::Client>()},
        {"mobotix", client_reader<MOBOTIX::Client>()},
        {"samsung", client_reader<Samsung::Client>()},
        {"i_pro", static_reader<&Panasonic::i_Pro::Client::response_to_parameter_map>()},
        {"edimax", client_reader<Edimax::Client>()},
        {"lg", client_reader<LG::Client>()},
        {"hunt", client_reader<Hunt::Client>()}};
    static const Reader& reader = readers.at(OBK_FUZZ_CGI_FAMILY);
    return reader;
}

// The parsers log every line they read; the lines are made and taken as the tool's log file would take them.
void log_somewhere()
{
    static const bool set = [] {
        Orbisk::set_log_message_handler([](const Orbisk::Log_Message& message) {
            static std::size_t bytes = 0;
            bytes += message.text.size();
        });
        return true;
    }();
    (void)set;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    log_somewhere();
    const std::string answer(reinterpret_cast<const char*>(data), size);
    Property_List result;
    try {
        family_reader()(answer, result);
    } catch (const Poco::Exception&) {
        // What a camera's answer may end in: the vendor's refusal of a line or a failed request.
    } catch (const std::exception& e) {
        fuzz_support::fail(e.what());
    }
    return 0;
}
