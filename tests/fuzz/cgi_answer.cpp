// One HTTP-CGI family's parameter answer parser on a camera's answer: it stores what it reads or fails with
// the Poco exception its vendor's parser throws, never anything else. The family is chosen when the target
// is built (OBK_FUZZ_CGI_FAMILY). Parsers that are free functions of their client source are reached
// through the client: a new camera on loopback answers the text to a parameter request.
#include "fuzz_support.h"
#include "vendor_readers.h"

#include "orbisk/logging.h"

#include <Poco/Exception.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using Orbisk::Property_List;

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
        cgi_test::vendor_reader(OBK_FUZZ_CGI_FAMILY)(answer, result);
    } catch (const Poco::Exception&) {
        // What a camera's answer may end in: the vendor's refusal of a line or a failed request.
    } catch (const std::exception& e) {
        fuzz_support::fail(e.what());
    }
    return 0;
}
