#ifndef ORBISK_FUNCTION_NAME_H
#define ORBISK_FUNCTION_NAME_H

#include <cstddef>
#include <string_view>

namespace Orbisk {

// The qualified name of a function as the compiler writes it, read from the compiler's pretty function text:
// "Orbisk::Root::device_manager" out of
// "boost::shared_ptr<Orbisk::Device_Manager> Orbisk::Root::device_manager()". Return type, parameters and
// template arguments are left out, an unnamed namespace reads "{anonymous}", and inside a lambda it is the
// name of the function that the lambda is written in. Log lines name their function this way, so that
// renaming a function or its class renames its lines.
class Function_Name {
public:
    constexpr explicit Function_Name(std::string_view pretty) : qualified_(qualified_of(pretty)) {}

    // "Orbisk::UIC::Client::Client"
    constexpr std::string_view qualified() const { return qualified_; }
    // "Client", the last part.
    constexpr std::string_view name() const { return qualified_.substr(last_part_(qualified_)); }
    // "Orbisk::UIC::Client", what the function is declared in.
    constexpr std::string_view scope() const
    {
        const std::size_t part = last_part_(qualified_);
        return qualified_.substr(0, part < 2 ? 0 : part - 2);
    }
    // "Client", the last part of the scope: a member function's class.
    constexpr std::string_view scope_name() const
    {
        const std::string_view outer = scope();
        return outer.substr(last_part_(outer));
    }

    // Whether the text names this function, with the unnamed namespace written as the compiler writes it
    // or as "`anonymous-namespace'", the form another compiler gives. GCC writes "{anonymous}", clang
    // "(anonymous namespace)".
    constexpr bool is_written(std::string_view text) const
    {
        constexpr std::string_view other = "`anonymous-namespace'";
        std::string_view name = qualified_;
        while (!text.empty() && !name.empty()) {
            const std::size_t unnamed = unnamed_namespace_at_(name);
            if (unnamed != 0 && text.substr(0, other.size()) == other) {
                text.remove_prefix(other.size());
                name.remove_prefix(unnamed);
            } else if (text.front() == name.front()) {
                text.remove_prefix(1);
                name.remove_prefix(1);
            } else {
                return false;
            }
        }
        return text.empty() && name.empty();
    }

    // The name within the pretty function text: it ends where the parameter list begins, the first "(" not
    // inside template arguments (after an operator's own symbol), and begins after the last blank before
    // that outside template arguments, which ends the return type.
    static constexpr std::string_view qualified_of(std::string_view pretty)
    {
        std::size_t depth = 0;
        std::size_t begin = 0;
        for (std::size_t i = 0; i < pretty.size(); ++i) {
            // Clang's unnamed namespace holds a blank and a parenthesis that end nothing.
            const std::size_t unnamed = unnamed_namespace_at_(pretty.substr(i));
            if (unnamed != 0) {
                i += unnamed - 1;
                continue;
            }
            const char c = pretty[i];
            if (depth == 0 && is_operator_at_(pretty, i)) {
                std::size_t symbol = i + operator_keyword_.size();
                if (pretty.substr(symbol, 2) == "()")
                    symbol += 2;
                const std::size_t end = pretty.find('(', symbol);
                return pretty.substr(begin, end == std::string_view::npos ? end : end - begin);
            }
            if (c == '<')
                ++depth;
            else if (c == '>' && depth > 0)
                --depth;
            else if (depth == 0 && c == ' ')
                begin = i + 1;
            else if (depth == 0 && c == '(')
                return pretty.substr(begin, i - begin);
        }
        return pretty.substr(begin);
    }

private:
    static constexpr std::string_view operator_keyword_ = "operator";

    // The length of the compiler's name of an unnamed namespace at the start of the text, 0 if none is.
    static constexpr std::size_t unnamed_namespace_at_(std::string_view text)
    {
        constexpr std::string_view gcc = "{anonymous}";
        constexpr std::string_view clang = "(anonymous namespace)";
        if (text.substr(0, gcc.size()) == gcc)
            return gcc.size();
        if (text.substr(0, clang.size()) == clang)
            return clang.size();
        return 0;
    }

    static constexpr bool is_identifier_char_(char c)
    {
        return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    }

    static constexpr bool is_operator_at_(std::string_view text, std::size_t i)
    {
        const std::size_t after = i + operator_keyword_.size();
        return text.substr(i, operator_keyword_.size()) == operator_keyword_ &&
               (i == 0 || text[i - 1] == ':' || text[i - 1] == ' ') &&
               (after >= text.size() || !is_identifier_char_(text[after]));
    }

    // Where the last "::"-separated part begins, outside template arguments.
    static constexpr std::size_t last_part_(std::string_view text)
    {
        std::size_t depth = 0;
        std::size_t part = 0;
        for (std::size_t i = 0; i + 1 < text.size(); ++i) {
            if (text[i] == '<')
                ++depth;
            else if (text[i] == '>' && depth > 0)
                --depth;
            else if (depth == 0 && text[i] == ':' && text[i + 1] == ':')
                part = i + 2;
        }
        return part;
    }

    std::string_view qualified_;
};

} // namespace Orbisk

// The function it is written in, as the compiler names it.
#define ORBISK_FUNCTION_NAME (::Orbisk::Function_Name(__PRETTY_FUNCTION__))

// For a log name that an interface fixes in another form than the compiler's (the unnamed namespace written
// "`anonymous-namespace'"): the build fails unless it names the function it is checked in.
#define ORBISK_CHECK_FUNCTION_NAME(text)                                                                     \
    static_assert(ORBISK_FUNCTION_NAME.is_written(text), "the log name names another function than this "    \
                                                         "one")

#endif
