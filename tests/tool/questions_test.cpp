/*
 * Tests the tool's interactive questions in two ways. In process, read_value and read_password get
 * a Console built over string streams, and the test compares what they stored, what they echoed
 * and what they complained about. End to end, a whole answer script is piped into the test binary,
 * and the test compares its standard output and the tail of its standard error. The tables show
 * the echo rules. An accepted answer is written back after the prompt, and an empty answer shows
 * the default followed by '(default)'. A rejected answer prints 'Invalid value' on the error
 * stream and the question is asked again.
 */
#include "questions.h"
#include "settings.h"

#include "process.h"

#include <gtest/gtest.h>

#include <sstream>

using test_support::Process_Options;
using test_support::run_process;

namespace {

// Members are initialised in declaration order, so in, out and err already exist when console is
// built over them; moving console above them would hand it unconstructed streams.
struct Dialogue {
    std::istringstream in;
    std::ostringstream out, err;
    Console console{in, out, err};
    explicit Dialogue(const std::string& input) : in(input) {}
};

// One row of the port table: the typed text, the value that must end up in the variable, and the
// exact text expected on the output and error streams.
struct Port_Case {
    const char* input;
    std::uint16_t stored;
    const char* out;
    const char* err;
};

// gtest hook that labels a case by its input text in failure messages, instead of a byte dump of
// the struct.
void PrintTo(const Port_Case& c, std::ostream* out)
{
    *out << '"' << c.input << '"';
}

class Port_Question : public testing::TestWithParam<Port_Case> {};

TEST_P(Port_Question, stores_echoes_or_asks_again)
{
    Dialogue d(GetParam().input);
    // Starts at 1, which is neither the default 80 nor any answer, so a call that left the
    // variable untouched would fail the check.
    std::uint16_t port = 1;
    // With true an empty answer takes the default 80, as the second and last rows show; the
    // required-answer test below passes false and gets an error instead.
    read_value(d.console, port, "Port number?", true, 80);
    EXPECT_EQ(port, GetParam().stored);
    EXPECT_EQ(d.out.str(), GetParam().out);
    EXPECT_EQ(d.err.str(), GetParam().err);
}

// Surrounding blanks are dropped from 8080. 70000, which does not fit in 16 bits, abc and -1 are
// each refused with one 'Invalid value' line and one more prompt. An empty line, or input that
// ends at once, stores and echoes the default.
INSTANTIATE_TEST_SUITE_P(
    Table, Port_Question,
    testing::Values(Port_Case{"  8080 \n", 8080, "Port number? [80] 8080\n", ""},
                    Port_Case{"\n", 80, "Port number? [80] 80 (default)\n", ""},
                    Port_Case{"70000\n81\n", 81, "Port number? [80] Port number? [80] 81\n", "Invalid value\n"},
                    Port_Case{"abc\n-1\n82\n", 82, "Port number? [80] Port number? [80] Port number? [80] 82\n",
                              "Invalid value\nInvalid value\n"},
                    Port_Case{"", 80, "Port number? [80] 80 (default)\n", ""}));

TEST(Questions, truth_values_accept_only_1_and_0)
{
    // Only 1 and 0 count: yes and true are each refused, so the prompt appears three times and the
    // third answer, 0, clears a value that started true.
    Dialogue d("yes\ntrue\n0\n");
    bool value = true;
    read_value(d.console, value, "Do PTZ testing?", true, true);
    EXPECT_FALSE(value);
    EXPECT_EQ(d.err.str(), "Invalid value\nInvalid value\n");
    EXPECT_EQ(d.out.str(), "Do PTZ testing? [1] Do PTZ testing? [1] Do PTZ testing? [1] 0\n");
}

TEST(Questions, required_answer_is_asked_again_then_input_end_throws)
{
    // Both the empty line and the blanks-only line are refused, and reaching the end of input on
    // the third prompt also writes a third 'Couldn't be empty' before the throw.
    Dialogue d("\n  \n");
    std::string host;
    EXPECT_THROW(
        {
            try {
                // With false an answer is required, and the empty default is shown with no
                // brackets at all, unlike the [80] and [1] of the other questions.
                read_value(d.console, host, "Host name or IP address?", false, std::string());
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "Couldn't read from standard input");
                // Rethrown so that the surrounding EXPECT_THROW still sees a runtime_error after
                // the message has been checked.
                throw;
            }
        },
        std::runtime_error);
    EXPECT_EQ(d.err.str(), "Couldn't be empty\nCouldn't be empty\nCouldn't be empty\n");
    EXPECT_EQ(d.out.str(), "Host name or IP address? Host name or IP address? Host name or IP address? ");
}

TEST(Questions, password_is_never_written_back)
{
    Dialogue d("s3cret\n");
    std::string password;
    // The answer is stored, but the echo after the empty brackets is only a newline, so the typed
    // text never reaches the output stream.
    read_password(d.console, password, "Password?");
    EXPECT_EQ(password, "s3cret");
    EXPECT_EQ(d.out.str(), "Password? [] \n");
}

// Whole dialogues through the tool, with its standard input a pipe.
struct Transcript_Case {
    const char* name;
    const char* input;
    const char* out;
    // Only a suffix of standard error is compared, since the run may write other text before its
    // final message; an empty suffix matches anything.
    const char* err_end;
};

// Prints only the name, which the lambda at the end of the instantiation also uses as the
// generated test's name.
void PrintTo(const Transcript_Case& c, std::ostream* out)
{
    *out << c.name;
}

class Transcript : public testing::TestWithParam<Transcript_Case> {};

TEST_P(Transcript, asks_in_order_then_runs)
{
    Process_Options options;
    options.input = GetParam().input;
    // Runs the real tool binary with the answers on its standard input; every case expects exit
    // code 1.
    const auto result = run_process(OBK_TEST_BINARY, {}, options);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.out, GetParam().out);
    const std::string end = GetParam().err_end;
    // ASSERT, so the substr below never starts past the end of err; the message shows the whole
    // error text.
    ASSERT_GE(result.err.size(), end.size()) << result.err;
    EXPECT_EQ(result.err.substr(result.err.size() - end.size()), end);
}

// In the user name and password lines the split literals keep both blanks visible: one after the
// empty brackets, then the empty value, then the blank before '(default)'. When input ends on the
// port question, the default is still taken, and the run then stops with the read error and asks
// nothing more. Answering 0 to audio and video testing leaves out the transport and encoding
// questions. Every transcript ends with the 'Press 'Enter'' line.
INSTANTIATE_TEST_SUITE_P(
    Table, Transcript,
    testing::Values(
        Transcript_Case{"five_questions",
                        "127.0.0.1\n1\n\n\n0\n\n",
                        "Host name or IP address? 127.0.0.1\n"
                        "Port number? [80] 1\n"
                        "User name? [] " " (default)\n"
                        "Password? [] " " (default)\n"
                        "Change other options? [0] 0\n"
                        "Press 'Enter'\n",
                        // Nothing listens on port 1: the first driver's connection fails, which ends the search.
                        "Connection refused\n"},
        Transcript_Case{"input_ends_after_host",
                        "127.0.0.1\n",
                        "Host name or IP address? 127.0.0.1\n"
                        "Port number? [80] 80 (default)\n"
                        "Press 'Enter'\n",
                        "Couldn't read from standard input\n"},
        Transcript_Case{"audio_and_video_off_skip_transport_and_encodings",
                        "127.0.0.1\n1\nu\npw\n1\nONVIF\n5\n\n\n\n\n\n0\n0\n1\n0\n\n",
                        "Host name or IP address? 127.0.0.1\n"
                        "Port number? [80] 1\n"
                        "User name? [] u\n"
                        "Password? [] \n"
                        "Change other options? [0] 1\n"
                        "Device API? [] ONVIF\n"
                        "Network timeout? [30] 5\n"
                        "Receive how many seconds? [30] 30 (default)\n"
                        "Receive how many frames? [4294967295] 4294967295 (default)\n"
                        "Receive how many bytes? [4294967295] 4294967295 (default)\n"
                        "Save media data to files? [0] 0 (default)\n"
                        "Save frame rate statistics to files? [0] 0 (default)\n"
                        "Do audio testing? [1] 0\n"
                        "Do video testing? [1] 0\n"
                        "Do imaging testing? [1] 1\n"
                        "Do PTZ testing? [1] 0\n"
                        "Press 'Enter'\n",
                        ""},
        Transcript_Case{"encodings_changed_for_audio_then_video_default_resets",
                        "127.0.0.1\n1\n\n\n1\n\n\n\n\n\n\n\n\n\n\n\n1\n1\n0\n\n\n\n\n\n\n\n\n",
                        "Host name or IP address? 127.0.0.1\n"
                        "Port number? [80] 1\n"
                        "User name? [] " " (default)\n"
                        "Password? [] " " (default)\n"
                        "Change other options? [0] 1\n"
                        "Device API? [] " " (default)\n"
                        "Network timeout? [30] 30 (default)\n"
                        "Receive how many seconds? [30] 30 (default)\n"
                        "Receive how many frames? [4294967295] 4294967295 (default)\n"
                        "Receive how many bytes? [4294967295] 4294967295 (default)\n"
                        "Save media data to files? [0] 0 (default)\n"
                        "Save frame rate statistics to files? [0] 0 (default)\n"
                        "Do audio testing? [1] 1 (default)\n"
                        "Do video testing? [1] 1 (default)\n"
                        "Do imaging testing? [1] 1 (default)\n"
                        "Do PTZ testing? [1] 1 (default)\n"
                        "Use TCP as RTP transport? [0] 1\n"
                        "Change allowed audio encodings? [0] 1\n"
                        "Allow AAC? [1] 0\n"
                        "Allow AMR? [1] 1 (default)\n"
                        "Allow G.711 A-law? [1] 1 (default)\n"
                        "Allow G.711 mu-law? [1] 1 (default)\n"
                        "Allow G.721? [1] 1 (default)\n"
                        "Allow G.723? [1] 1 (default)\n"
                        "Allow G.726? [1] 1 (default)\n"
                        "Allow PCM? [1] 1 (default)\n"
                        "Change allowed video encodings? [0] 0 (default)\n"
                        "Press 'Enter'\n",
                        ""}),
    [](const testing::TestParamInfo<Transcript_Case>& info) { return info.param.name; });

} // namespace
