// Threaded: also run under ThreadSanitizer.
#include "orbisk/logging.h"
#include "orbisk/version.h"

#include "log_capture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <regex>
#include <thread>

using Orbisk::Log_Message;
using test_support::Log_Capture;

namespace {

// One repeat-suppression scenario: its name for test output, the messages dispatched in order, and
// the exact messages the capture must end with.
struct Sequence_Case {
    const char* name;
    std::vector<Log_Message> logged;
    std::vector<Log_Message> delivered;
};

Log_Message m(int level, const char* source, const char* text)
{
    return Log_Message(level, source, text);
}

// Lets gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const Sequence_Case& c, std::ostream* out)
{
    *out << c.name;
}

class Repeat_Suppression : public testing::TestWithParam<Sequence_Case> {};

// Identical level, source and text count as a repeat. A run of N equal messages yields the first
// one plus a notice for N - 1, carrying the repeated message's level and source. The notice is
// sent only when a different message arrives, so three a's then b give a, the notice for 2, then
// b.
TEST_P(Repeat_Suppression, delivers_each_change_and_reports_repeats_before_it)
{
    Log_Capture capture;
    for (const auto& message : GetParam().logged)
        Orbisk::dispatch_log_message(message);
    EXPECT_EQ(capture.messages(), GetParam().delivered);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, Repeat_Suppression,
    testing::Values(
        Sequence_Case{"three_then_other",
                      {m(4, "", "a"), m(4, "", "a"), m(4, "", "a"), m(1, "", "b")},
                      {m(4, "", "a"), m(4, "", "<Last message repeated 2 times>"), m(1, "", "b")}},
        Sequence_Case{"notice_keeps_source_and_level",
                      {m(2, "ONVIF", "x"), m(2, "ONVIF", "x"), m(5, "", "y")},
                      {m(2, "ONVIF", "x"), m(2, "ONVIF", "<Last message repeated 1 times>"),
                       m(5, "", "y")}},
        Sequence_Case{"level_or_source_differs",
                      {m(4, "", "a"), m(5, "", "a"), m(5, "PSIA", "a")},
                      {m(4, "", "a"), m(5, "", "a"), m(5, "PSIA", "a")}},
        Sequence_Case{"trailing_repeats_never_reported",
                      {m(3, "", "z"), m(3, "", "z"), m(3, "", "z")},
                      {m(3, "", "z")}},
        Sequence_Case{"repeat_after_gap_is_delivered",
                      {m(4, "", "a"), m(4, "", "b"), m(4, "", "a")},
                      {m(4, "", "a"), m(4, "", "b"), m(4, "", "a")}}),
    [](const testing::TestParamInfo<Sequence_Case>& info) { return info.param.name; });

TEST(Log_Stream, newline_ends_each_message_and_unended_text_is_dropped)
{
    Log_Capture capture;
    {
        // Each newline closes one message, so this yields a, b and then c42 from the mixed pieces.
        // The trailing pending text and the x below have no newline and vanish when their
        // temporary streams are destroyed.
        Orbisk::log(4) << "a\nb\n" << std::string("c") << 42 << '\n' << "pending";
        Orbisk::Log_Stream(2, "LG") << "x";
    }
    const auto messages = capture.messages();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0], m(4, "", "a"));
    EXPECT_EQ(messages[1], m(4, "", "b"));
    EXPECT_EQ(messages[2], m(4, "", "c42"));
}

TEST(Log_Stream, level_setters_override_the_factory_level)
{
    Log_Capture capture;
    // error, debug and trace replace the factory level 4 with 1, 5 and 6.
    Orbisk::log(4).error() << "e\n";
    Orbisk::log(4).debug() << "d\n";
    Orbisk::log(4).trace() << "t\n";
    EXPECT_EQ(capture.messages(),
              (std::vector<Log_Message>{m(1, "", "e"), m(5, "", "d"), m(6, "", "t")}));
}

TEST(Log_Stream, embedded_nul_ends_a_string)
{
    Log_Capture capture;
    // Only the text before the NUL reaches the message.
    Orbisk::log(4) << std::string("ab\0cd", 5) << '\n';
    EXPECT_EQ(capture.texts(), std::vector<std::string>{"ab"});
}

TEST(Log_Stream, prefix_names_class_object_and_function)
{
    Log_Capture capture;
    int object = 0;
    Orbisk::log(6) << Orbisk::Log_Prefix{"Root", &object, "Orbisk::Root::Root"} << "Initializing\n";
    const std::string text = capture.texts().at(0);
    EXPECT_TRUE(std::regex_match(text, std::regex(R"(Root\[0x[0-9a-f]+\] Orbisk::Root::Root: Initializing)")))
        << text;
}

TEST(Registration, logs_banner_and_version_at_info_level)
{
    std::vector<Log_Message> got;
    Orbisk::set_log_message_handler([&](const Log_Message& message) { got.push_back(message); });
    Orbisk::set_log_message_handler([&](const Log_Message& message) { got.push_back(message); });
    // The empty handler detaches both lambdas, which hold got by reference, before got leaves
    // scope. Each of the two real registrations logs the banner and the version, hence four
    // messages.
    Orbisk::set_log_message_handler(Orbisk::Log_Message_Handler());

    const Log_Message banner(4, "", "------------------------ Logging initialized ------------------------");
    const Log_Message version(4, "", std::string("Version 81.3.16, id ") + Orbisk::build_id);
    EXPECT_EQ(got, (std::vector<Log_Message>{banner, version, banner, version}));
    EXPECT_TRUE(std::regex_match(Orbisk::build_id, std::regex("[0-9a-f]{40}")));
}

TEST(Registration, nothing_logged_without_a_target_is_counted_later)
{
    Orbisk::set_log_message_handler(Orbisk::Log_Message_Handler());
    // With no target these lines are not counted as repeats, so the third same arrives as itself
    // rather than as a repeat notice.
    Orbisk::log(4) << "same\n";
    Orbisk::log(4) << "same\n";
    Log_Capture capture;
    Orbisk::log(4) << "same\n";
    EXPECT_EQ(capture.texts(), std::vector<std::string>{"same"});
}

TEST(Registration, listener_receives_messages_by_address)
{
    struct Collector : Orbisk::Log_Message_Listener {
        std::vector<std::string> texts;
        void on_message(const Log_Message& message) override { texts.push_back(message.text); }
    } collector;
    // The listener is held by address, so the registration is reset below before collector leaves
    // scope. The banner and version come first, which makes hello the third text.
    Orbisk::set_log_message_listener(collector);
    Orbisk::log(3) << "hello\n";
    Orbisk::set_log_message_handler(Orbisk::Log_Message_Handler());
    ASSERT_EQ(collector.texts.size(), 3u);
    EXPECT_EQ(collector.texts[2], "hello");
}

TEST(Dispatcher, never_enters_the_target_from_two_threads_at_once)
{
    std::atomic<int> inside{0};
    std::atomic<bool> overlap{false};
    std::atomic<int> delivered{0};
    // Flags an overlap whenever the counter was already non-zero on entry; the yield widens the
    // window in which a second thread could enter.
    Orbisk::set_log_message_handler([&](const Log_Message&) {
        if (inside.fetch_add(1) != 0)
            overlap = true;
        std::this_thread::yield();
        ++delivered;
        inside.fetch_sub(1);
    });
    // Registering the handler already delivered the banner and version, so the count restarts
    // here.
    delivered = 0;

    constexpr int threads = 4, lines = 2000;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([t] {
            for (int i = 0; i < lines; ++i)
                Orbisk::log(5) << "thread " << t << " line " << i << '\n';
        });
    for (auto& w : workers)
        w.join();
    Orbisk::set_log_message_handler(Orbisk::Log_Message_Handler());

    EXPECT_FALSE(overlap);
    // Every line's text is distinct, so no repeat suppression applies and all 8000 lines must
    // arrive.
    EXPECT_EQ(delivered, threads * lines);
}

} // namespace
