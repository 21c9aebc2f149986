#ifndef OBK_TEST_QUESTIONS_H
#define OBK_TEST_QUESTIONS_H

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

// The console dialogue: answers come from `in`, the questions and the echo of
// each answer go to `out`, complaints to `err`.
struct Console {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
};

// Asks until a valid answer (or the default, for an empty one) is stored.
// Throws "Couldn't read from standard input" once the input has ended.
void read_value(Console& console, std::string& value, const std::string& question, bool has_default,
                const std::string& default_value);
void read_value(Console& console, std::uint16_t& value, const std::string& question, bool has_default,
                std::uint16_t default_value);
void read_value(Console& console, std::uint32_t& value, const std::string& question, bool has_default,
                std::uint32_t default_value);
void read_value(Console& console, bool& value, const std::string& question, bool has_default,
                bool default_value);

// The password question: its default and answer are never written back, and
// a terminal does not echo the answer while it is typed.
void read_password(Console& console, std::string& value, const std::string& question);

// Asks for the settings on the console, then runs the tests.
void ask_questions();

#endif
