/*
 * Runs the interactive setup: each question shows its default in brackets, reads one line, trims
 * it and converts it to the setting's type. It asks again on a bad or empty answer and echoes the
 * accepted value. read_value and read_password share one loop, ask, which takes a style flag to
 * hide the default and the answer and to turn the terminal's echo off. ask_questions asks host,
 * port, user and password first. It asks further options only when requested, with encoding
 * questions only for the media kinds switched on, and ends by calling run_tests.
 */
#include "questions.h"

#include "settings.h"
#include "test_run.h"

#include <boost/algorithm/string/trim.hpp>
#include <boost/lexical_cast.hpp>

#include <iostream>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

namespace {

// Switches the terminal's echo off for its lifetime, when the standard input
// is a terminal at all.
class Echo_Off {
public:
    // saved_ is declared before active_, so its zero fill happens before tcgetattr writes the
    // saved state into it; swapping the declarations would wipe that state. When the input is not
    // a terminal or tcgetattr fails, the object does nothing.
    Echo_Off() : active_(::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &saved_) == 0)
    {
        if (!active_)
            return;
        termios quiet = saved_;
        // TCSAFLUSH also discards input typed but not yet read, both here and when the old state
        // is restored.
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    ~Echo_Off()
    {
        if (active_)
            ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);
    }
    Echo_Off(const Echo_Off&) = delete;
    Echo_Off& operator=(const Echo_Off&) = delete;

private:
    termios saved_{};
    bool active_;
};

// The stock conversion wraps "-1" around to the largest unsigned value.
template <class T>
T convert(const std::string& text)
{
    // bool counts as unsigned for the trait, so it is excluded to leave bool answers to
    // lexical_cast alone.
    if (std::is_unsigned<T>::value && !std::is_same<T, bool>::value && !text.empty() && text[0] == '-')
        throw boost::bad_lexical_cast();
    return boost::lexical_cast<T>(text);
}

template <>
std::string convert<std::string>(const std::string& text)
{
    return text;
}

std::string shown(const std::string& value)
{
    return value;
}

template <class T>
std::string shown(const T& value)
{
    return std::to_string(value);
}

// A plain overload, preferred over the template for bool, so defaults and answers show as "1" or
// "0".
std::string shown(bool value)
{
    return value ? "1" : "0";
}

struct Question_Style {
    bool secret = false;
};

template <class T>
void ask(Console& console, T& value, const std::string& question, bool has_default, const T& default_value,
         Question_Style style = Question_Style())
{
    for (;;) {
        // A failed or ended stream would return empty lines forever, which with a default would
        // loop silently; throwing ends the dialogue instead.
        if (!console.in.good())
            throw std::runtime_error("Couldn't read from standard input");
        console.out << question;
        if (has_default)
            console.out << " [" << (style.secret ? std::string() : shown(default_value)) << "] ";
        else
            console.out << ' ';
        console.out.flush();

        std::string line;
        if (style.secret) {
            // Echo is off only while the line is read; the destructor restores it before anything
            // else is printed.
            Echo_Off echo_off;
            std::getline(console.in, line);
        } else {
            std::getline(console.in, line);
        }
        boost::algorithm::trim(line);

        if (line.empty()) {
            // Example: port question with default 80 and an empty answer stores 80 and prints "80
            // (default)".
            if (has_default) {
                value = default_value;
                console.out << (style.secret ? std::string() : shown(default_value)) << " (default)\n";
                return;
            }
            console.err << "Couldn't be empty\n";
            continue;
        }
        try {
            value = convert<T>(line);
        } catch (const boost::bad_lexical_cast&) {
            console.err << "Invalid value\n";
            continue;
        }
        // For a secret answer the terminal did not echo the typed newline, so printing an empty
        // string and '\n' still ends the question's line.
        console.out << (style.secret ? std::string() : shown(value)) << '\n';
        return;
    }
}

} // namespace

void read_value(Console& console, std::string& value, const std::string& question, bool has_default,
                const std::string& default_value)
{
    ask(console, value, question, has_default, default_value);
}

void read_value(Console& console, std::uint16_t& value, const std::string& question, bool has_default,
                std::uint16_t default_value)
{
    ask(console, value, question, has_default, default_value);
}

void read_value(Console& console, std::uint32_t& value, const std::string& question, bool has_default,
                std::uint32_t default_value)
{
    ask(console, value, question, has_default, default_value);
}

void read_value(Console& console, bool& value, const std::string& question, bool has_default,
                bool default_value)
{
    ask(console, value, question, has_default, default_value);
}

void read_password(Console& console, std::string& value, const std::string& question)
{
    Question_Style secret;
    secret.secret = true;
    // The current password is the default: an empty answer keeps it, and it is never printed.
    const std::string default_value = value;
    ask(console, value, question, true, default_value, secret);
}

namespace {

template <class T>
void ask_default(Console& console, T& setting, const std::string& question)
{
    // Each setting's present value is its own default, so earlier answers or command-line values
    // are offered back.
    const T default_value = setting;
    read_value(console, setting, question, true, default_value);
}

void ask_other_options(Console& console)
{
    ask_default(console, settings::api, "Device API?");
    ask_default(console, settings::timeout, "Network timeout?");
    ask_default(console, settings::n_seconds, "Receive how many seconds?");
    ask_default(console, settings::n_frames, "Receive how many frames?");
    ask_default(console, settings::n_octets, "Receive how many bytes?");
    ask_default(console, settings::save_data, "Save media data to files?");
    ask_default(console, settings::save_stat, "Save frame rate statistics to files?");
    ask_default(console, settings::do_audio, "Do audio testing?");
    ask_default(console, settings::do_video, "Do video testing?");
    ask_default(console, settings::do_imaging, "Do imaging testing?");
    ask_default(console, settings::do_ptz, "Do PTZ testing?");
    // The transport question only matters for media streams, so it is asked only when audio or
    // video testing is on.
    if (settings::do_audio || settings::do_video)
        ask_default(console, settings::tcp, "Use TCP as RTP transport?");

    bool change_encodings = false;
    if (settings::do_audio) {
        ask_default(console, change_encodings, "Change allowed audio encodings?");
        if (change_encodings) {
            ask_default(console, settings::aac, "Allow AAC?");
            ask_default(console, settings::amr, "Allow AMR?");
            ask_default(console, settings::g711a, "Allow G.711 A-law?");
            ask_default(console, settings::g711u, "Allow G.711 mu-law?");
            ask_default(console, settings::g721, "Allow G.721?");
            ask_default(console, settings::g723, "Allow G.723?");
            ask_default(console, settings::g726, "Allow G.726?");
            ask_default(console, settings::pcm, "Allow PCM?");
        }
    }
    if (settings::do_video) {
        // Reset so an earlier "yes" to the audio question does not become the default for the
        // video one.
        change_encodings = false;
        ask_default(console, change_encodings, "Change allowed video encodings?");
        if (change_encodings) {
            ask_default(console, settings::h264, "Allow H.264?");
            ask_default(console, settings::mjpeg, "Allow M-JPEG?");
            ask_default(console, settings::mpeg4, "Allow MPEG-4?");
        }
    }
}

} // namespace

void ask_questions()
{
    Console console{std::cin, std::cout, std::cerr};
    // The host has no default: an empty answer is refused until something is typed.
    read_value(console, settings::host, "Host name or IP address?", false, std::string());
    ask_default(console, settings::port, "Port number?");
    ask_default(console, settings::username, "User name?");
    read_password(console, settings::password, "Password?");
    bool change_other_options = false;
    ask_default(console, change_other_options, "Change other options?");
    if (change_other_options)
        ask_other_options(console);
    run_tests();
}
