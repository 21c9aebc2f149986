#ifndef OBK_TESTS_LOG_NAMES_H
#define OBK_TESTS_LOG_NAMES_H

// Log lines name the function that writes them as the compiler names it (orbisk/function_name.h), so a
// renamed function renames its lines. What a run logged is checked here against the sources: a line must
// not name a function that no longer exists, nor put a function of one class under another class's name.

#include <set>
#include <string>
#include <vector>

namespace test_support {

// The prefixes of the lines of a log file's text (as obk_test writes it): the class name in brackets, empty
// for a free function, and the qualified function name, each pair once.
struct Logged_Name {
    std::string class_name;
    std::string function;
    bool operator<(const Logged_Name& other) const;
};
std::set<Logged_Name> logged_names(const std::string& log_text);

// The names that the sources under the folder do not define, or whose class in brackets is not the one
// the function belongs to, each written "Class Qualified::function". The steps of the RTSP session that
// the session's engine carries out in functions of its own are known by their names alone.
std::vector<std::string> unknown_names(const std::set<Logged_Name>& names, const std::string& source_folder);

} // namespace test_support

#endif
