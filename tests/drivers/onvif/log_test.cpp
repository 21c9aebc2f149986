// Threaded: also run under ThreadSanitizer.
#include "onvif/log.h"

#include "onvif_log_capture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using test_support::Onvif_Log_Capture;

namespace {

TEST(Onvif_Log_Line, writes_each_insertion_and_emits_once_with_its_level)
{
    Onvif_Log_Capture capture;
    const void* address = reinterpret_cast<const void*>(0x1234);
    {
        ONVIF::LogLine(3) << "text " << std::string("string ") << -5 << ' ' << 7u << ' '
                          << static_cast<std::uint16_t>(65535) << ' ' << true << false << ' ' << address;
    }
    EXPECT_EQ(capture.lines(), std::vector<std::string>{"text string -5 7 65535 10 0x1234"});
    EXPECT_EQ(capture.levels(), std::vector<int>{3});
}

TEST(Onvif_Log_Line, prefixes_name_the_function_and_the_object)
{
    Onvif_Log_Capture capture;
    ONVIF_LOG("ONVIF::CheckError") << "Raising Error";
    struct Wrapper {
        void log() { ONVIF_OBJECT_LOG("PTZ", "ONVIF::PTZ::Stop") << "SOAP_OK"; }
    } wrapper;
    wrapper.log();
    std::ostringstream address;
    address << static_cast<const void*>(&wrapper);
    EXPECT_EQ(capture.lines(),
              (std::vector<std::string>{"ONVIF::CheckError,#: Raising Error",
                                        "PTZ[" + address.str() + "] ONVIF::PTZ::Stop,#: SOAP_OK"}));
    EXPECT_EQ(capture.levels(), (std::vector<int>{ONVIF::LogLevelDebug, ONVIF::LogLevelDebug}));
}

TEST(Onvif_Log, escapes_text_that_could_end_a_quoted_part_or_the_line)
{
    EXPECT_EQ(ONVIF::EscapeForLog("plain text, \xc3\xa9t\xc3\xa9"), "plain text, \xc3\xa9t\xc3\xa9");
    EXPECT_EQ(ONVIF::EscapeForLog("a\"b\\c"), "a\\\"b\\\\c");
    EXPECT_EQ(ONVIF::EscapeForLog("one\r\ntwo\tthree"), "one\\r\\ntwo\\tthree");
    EXPECT_EQ(ONVIF::EscapeForLog(std::string("nul\0bell\a\x7f", 10)), "nul\\x00bell\\x07\\x7f");
}

TEST(Onvif_Log, drops_lines_without_a_callback)
{
    std::vector<std::string> seen;
    ONVIF::SetLogCallback(
        [](int, const std::string& message, void* user) {
            static_cast<std::vector<std::string>*>(user)->push_back(message);
        },
        &seen);
    ONVIF::Log(7, "kept");
    ONVIF::SetLogCallback(nullptr, &seen);
    ONVIF::Log(7, "dropped");
    ONVIF::LogLine(7) << "dropped too";
    EXPECT_EQ(seen, std::vector<std::string>{"kept"});
}

// Each callback checks that it receives the user value installed with it, while one thread keeps replacing
// the pair and others log.
struct Pair_Check {
    std::atomic<int> calls{0};
    std::atomic<int> mismatches{0};
};

Pair_Check first_check;
Pair_Check second_check;

void first_callback(int, const std::string&, void* user)
{
    ++first_check.calls;
    if (user != &first_check) {
        ++first_check.mismatches;
    }
}

void second_callback(int, const std::string&, void* user)
{
    ++second_check.calls;
    if (user != &second_check) {
        ++second_check.mismatches;
    }
}

TEST(Onvif_Log, replaces_callback_and_user_value_together_while_others_log)
{
    std::atomic<bool> done{false};
    std::vector<std::thread> loggers;
    for (int i = 0; i < 3; ++i) {
        loggers.emplace_back([&done] {
            while (!done) {
                ONVIF::LogLine(7) << "line";
            }
        });
    }
    for (int i = 0; i < 2000; ++i) {
        ONVIF::SetLogCallback(i % 2 ? first_callback : second_callback, i % 2 ? &first_check : &second_check);
    }
    done = true;
    for (std::thread& logger : loggers) {
        logger.join();
    }
    ONVIF::SetLogCallback(nullptr, nullptr);
    EXPECT_EQ(first_check.mismatches, 0);
    EXPECT_EQ(second_check.mismatches, 0);
}

} // namespace
