/*
 * Checks the log-name check end to end: a sample log with lines of each prefix shape is parsed
 * into names, which are then compared with the real sources under OBK_SOURCE_DIR.
 */
#include "log_names.h"

#include <gtest/gtest.h>

namespace {

// Lines as obk_test writes them to its log file.
const char* const log_text =
    "T 2026-01-01T00:00:00.000001 : Root[0x5581] Orbisk::Root::Root: Initializing\n"
    "D 2026-01-01T00:00:00.000002 : RTSP_Session_Impl[0x5582] Orbisk::RTSP_Session_Impl::after_options: "
    "Sending DESCRIBE\n"
    "E 2026-01-01T00:00:00.000003 : RTSP_Session_Impl[0x5582] Orbisk::RTSP_Session_Impl::link_stream: x\n"
    "D 2026-01-01T00:00:00.000004 : Device[0x5583] Orbisk::Root::device_manager: Creating\n"
    "D 2026-01-01T00:00:00.000005 Samsung: "
    "Orbisk::Samsung::`anonymous-namespace'::response_to_parameter_map: "
    "Parameter \"a\", value \"1\"\n"
    "D 2026-01-01T00:00:00.000006 libonvif: Media[0x5584] ONVIF::Media::GetProfiles,160: SOAP_OK\n"
    "D 2026-01-01T00:00:00.000007 UIC: Client[0x5585] Orbisk::UIC::Client::call: Response \"OK\"\n"
    "I 2026-01-01T00:00:00.000008 : Trying UIC for endpoint 127.0.0.1:80...\n";

TEST(Log_Names, a_name_that_no_function_has_or_a_class_that_is_not_the_functions_is_reported)
{
    // Seven of the eight lines carry a function prefix; the last line has only a message after the
    // colon.
    const std::set<test_support::Logged_Name> names = test_support::logged_names(log_text);
    EXPECT_EQ(names.size(), 7u);
    // Root::device_manager is logged under Device rather than Root, and link_stream is expected to
    // be absent from the sources.
    EXPECT_EQ(test_support::unknown_names(names, OBK_SOURCE_DIR),
              (std::vector<std::string>{"Device Orbisk::Root::device_manager",
                                        "RTSP_Session_Impl Orbisk::RTSP_Session_Impl::link_stream"}));
}

} // namespace
