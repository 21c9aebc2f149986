/*
 * Checks that the function names in log lines name real functions of the sources. logged_names
 * extracts an optional "Class[0x...]" prefix and an Orbisk, ONVIF or PSIA qualified name from each
 * line. unknown_names indexes every .cpp and .h under five source folders with line-based regexes
 * and indentation tracking. It then reports each name whose last part is neither a member of its
 * enclosing class (or its bases) nor a namespace-scope function.
 */
#include "log_names.h"

#include <Poco/DirectoryIterator.h>
#include <Poco/File.h>
#include <Poco/FileStream.h>
#include <Poco/Path.h>
#include <Poco/StreamCopier.h>

#include <cctype>
#include <map>
#include <regex>
#include <sstream>
#include <tuple>

namespace test_support {

namespace {

bool is_word(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// What the sources define: members by their class's own name ("Client::call", from a definition, a call or
// a declaration in the class), the classes with their bases, and functions defined at namespace scope by
// their own name.
struct Definitions {
    std::set<std::string> members;
    std::map<std::string, std::set<std::string>> bases;
    std::set<std::string> free_functions;

    // Base names are stored without qualifiers, so "class Device : public PSIA::Device" records
    // "Device" as its own base; the depth limit ends such cycles.
    bool has_member(const std::string& class_name, const std::string& function, int depth = 0) const
    {
        if (members.count(class_name + "::" + function))
            return true;
        const auto found = bases.find(class_name);
        if (found == bases.end() || depth > 8)
            return false;
        for (const std::string& base : found->second)
            if (has_member(base, function, depth + 1))
                return true;
        return false;
    }

    void read(const std::string& text)
    {
        read_qualified_calls(text);
        std::istringstream lines(text);
        std::vector<std::pair<std::size_t, std::string>> classes;
        // Group 1 is the indentation, group 2 the class and group 3 only the first base's last
        // name. "[^;]*$" rejects forward declarations such as "class X;".
        static const std::regex class_line(
            R"(^(\s*)(?:class|struct) (\w+)(?: final)?(?: : (?:public |protected |private )?(?:\w+::)*(\w+))?[^;]*$)");
        for (std::string line; std::getline(lines, line);) {
            std::smatch match;
            if (std::regex_match(line, match, class_line)) {
                // The entry is created even without a base, so every class found becomes a key;
                // unknown_names relies on this to tell class scopes apart.
                std::set<std::string>& class_bases = bases[match[2].str()];
                if (match[3].matched)
                    class_bases.insert(match[3].str());
                classes.emplace_back(static_cast<std::size_t>(match[1].length()), match[2].str());
                continue;
            }
            // Only spaces count as indentation.
            const std::size_t indent = line.find_first_not_of(' ');
            if (indent == std::string::npos)
                continue;
            // A "};" at the class line's own indentation closes the innermost open class; deeper
            // ones belong to nested bodies.
            if (!classes.empty() && indent == classes.back().first && line.compare(indent, 2, "};") == 0) {
                classes.pop_back();
                continue;
            }
            if (line.compare(indent, 2, "//") == 0 || line[indent] == '#')
                continue;
            const std::string name = name_before_parenthesis(line);
            if (name.empty())
                continue;
            // Any "(" line inside a class counts as a member, calls in inline bodies included. At
            // column 0, qualified definitions are left to read_qualified_calls.
            if (!classes.empty() && indent > classes.back().first)
                members.insert(classes.back().second + "::" + name);
            else if (indent == 0 && line.find("::" + name + "(") == std::string::npos)
                free_functions.insert(name);
        }
    }

private:
    // The identifier (with a leading "~") right before the first "(" of the line.
    static std::string name_before_parenthesis(const std::string& line)
    {
        // Example: "    void read(const std::string& text)" gives "read". "if (x)" gives an empty
        // name, because a space precedes the "(".
        const std::size_t open = line.find('(');
        if (open == std::string::npos)
            return std::string();
        std::size_t begin = open;
        while (begin > 0 && is_word(line[begin - 1]))
            --begin;
        if (begin > 0 && line[begin - 1] == '~')
            --begin;
        return line.substr(begin, open - begin);
    }

    // Every "Name::name(" of the text.
    void read_qualified_calls(const std::string& text)
    {
        // Example: "a::b::c(" yields only "b::c", since after "a::b" comes ':' rather than '('.
        // Entries like "std::string" are collected too, without harm.
        for (std::size_t colons = text.find("::"); colons != std::string::npos;
             colons = text.find("::", colons + 2)) {
            std::size_t begin = colons;
            while (begin > 0 && is_word(text[begin - 1]))
                --begin;
            std::size_t end = colons + 2;
            if (end < text.size() && text[end] == '~')
                ++end;
            while (end < text.size() && is_word(text[end]))
                ++end;
            if (begin < colons && end > colons + 2 && end < text.size() && text[end] == '(')
                members.insert(text.substr(begin, end - begin));
        }
    }
};

void read_folder(const Poco::Path& folder, Definitions& definitions)
{
    for (Poco::DirectoryIterator it(folder), end; it != end; ++it) {
        // Recurses into subfolders; the extension test below is case-sensitive.
        if (it->isDirectory()) {
            // Generated bindings and third-party headers name no function of ours.
            if (it.name() != "gsoap")
                read_folder(it.path(), definitions);
            continue;
        }
        const std::string extension = it.path().getExtension();
        if (extension != "cpp" && extension != "h")
            continue;
        Poco::FileInputStream in(it.path().toString());
        std::string text;
        Poco::StreamCopier::copyToString(in, text);
        definitions.read(text);
    }
}

std::vector<std::string> parts_of(std::string name)
{
    // Rewrites the backtick spelling of the anonymous namespace to "{anonymous}" so both spellings
    // split alike.
    const std::string other = "`anonymous-namespace'";
    for (std::size_t at = name.find(other); at != std::string::npos; at = name.find(other))
        name.replace(at, other.size(), "{anonymous}");
    std::vector<std::string> parts;
    std::size_t begin = 0;
    // Example: "Orbisk::PSIA::Device::open" gives {"Orbisk", "PSIA", "Device", "open"}. A name
    // without "::" gives a single part.
    for (std::size_t colons = name.find("::"); colons != std::string::npos; colons = name.find("::", begin)) {
        parts.push_back(name.substr(begin, colons - begin));
        begin = colons + 2;
    }
    parts.push_back(name.substr(begin));
    return parts;
}

} // namespace

bool Logged_Name::operator<(const Logged_Name& other) const
{
    // Orders by prefix class first, so the set keeps one entry per distinct pair.
    return std::tie(class_name, function) < std::tie(other.class_name, other.function);
}

std::set<Logged_Name> logged_names(const std::string& log_text)
{
    // "<level> <time> <source>: <text>"; the text may start with "Class[0x...] " and then the function's
    // name, for the ONVIF library's lines followed by "," and a line number, then ": ".
    static const std::regex prefix(
        R"(^(?:([A-Za-z_]\w*)\[0x[0-9a-f]+\] )?((?:Orbisk|ONVIF|PSIA)::[\w~{}`'-]+(?:::[\w~{}`'-]+)*)(?:,\d+)?: )");
    std::set<Logged_Name> names;
    std::istringstream lines(log_text);
    for (std::string line; std::getline(lines, line);) {
        // In "I 12:00 src: text", the first space ends the level and the second ends the time; the
        // text starts after the first ": " past the source.
        const std::size_t time = line.find(' ');
        const std::size_t source = time == std::string::npos ? time : line.find(' ', time + 1);
        const std::size_t colon = source == std::string::npos ? source : line.find(": ", source);
        if (colon == std::string::npos)
            continue;
        // At most 300 characters are matched, which bounds the regex's work on long lines.
        const std::string start = line.substr(colon + 2, 300);
        std::smatch match;
        if (std::regex_search(start, match, prefix))
            names.insert(Logged_Name{match[1].str(), match[2].str()});
    }
    return names;
}

std::vector<std::string> unknown_names(const std::set<Logged_Name>& names, const std::string& source_folder)
{
    Definitions definitions;
    for (const char* folder : {"include", "src", "onvif", "psia", "tool"})
        read_folder(Poco::Path::forDirectory(source_folder + "/" + folder), definitions);
    // The steps of the request sequence that the RTSP session's log names (RTSP_Session_Impl::Step), and the
    // two classes whose lines carry another class name.
    static const std::set<std::string> rtsp_steps{
        "after_options",         "after_describe", "setup_subsession",
        "after_setup",           "after_play",     "after_get_parameter",
        "on_keep_alive_timeout", "on_bye",         "on_subsession_finished"};
    static const std::map<std::string, std::string> other_class_names{{"Session", "HTTP_Session_Impl"},
                                                                      {"RTSP_Session", "RTSP_Session_Impl"}};

    std::vector<std::string> unknown;
    for (const Logged_Name& name : names) {
        const std::vector<std::string> parts = parts_of(name.function);
        const std::string& function = parts.back();
        // Example: "Orbisk::Client::call" has scope "Client"; it is checked as a class member only
        // if "Client" was indexed as a class.
        const std::string scope = parts.size() > 1 ? parts[parts.size() - 2] : std::string();
        const bool is_class = definitions.bases.count(scope) != 0;
        bool known =
            is_class ? definitions.has_member(scope, function) : definitions.free_functions.count(function);
        // These step names are accepted under RTSP_Session_Impl whether or not the index holds
        // them.
        if (scope == "RTSP_Session_Impl" && rtsp_steps.count(function))
            known = true;
        // A prefix class that differs from the scope is accepted only for the two listed pairs.
        // For example "Session" passes with scope HTTP_Session_Impl and fails with any other
        // scope.
        if (!name.class_name.empty() && name.class_name != scope) {
            const auto other = other_class_names.find(name.class_name);
            known = known && other != other_class_names.end() && other->second == scope;
        }
        // An empty prefix class leaves the entry starting with a space.
        if (!known)
            unknown.push_back(name.class_name + ' ' + name.function);
    }
    return unknown;
}

} // namespace test_support
