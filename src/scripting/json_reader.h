#ifndef ORBISK_SCRIPTING_JSON_READER_H
#define ORBISK_SCRIPTING_JSON_READER_H

#include "scripting/json_elements.h"

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

namespace json {

// Reads one JSON value of any kind. The whole text is tokenized first, then
// parsed; failures carry where they happened as data, not in their text.
class Reader {
public:
    // Containers nested deeper than this are refused: the text may come from
    // a camera, and each level costs a level of recursion here and in every
    // later conversion.
    static constexpr int max_depth = 200;

    struct Location {
        int line = 0;
        int column = 0;
        int offset = 0;
    };

    class ScanException : public Exception {
    public:
        ScanException(const std::string& message, const Location& location)
            : Exception(message), location(location)
        {
        }
        Location location;
    };

    class ParseException : public Exception {
    public:
        ParseException(const std::string& message, const Location& begin, const Location& end)
            : Exception(message), begin(begin), end(end)
        {
        }
        Location begin;
        Location end;
    };

    // Reads into the element, which callers pass as a null element.
    static void Read(UnknownElement& element, std::istream& in);

    struct Token {
        enum Kind {
            object_begin,
            object_end,
            array_begin,
            array_end,
            next_element,
            member_assign,
            string,
            number,
            boolean,
            null
        };
        Kind kind = null;
        std::string value;
        Location begin;
        Location end;
    };
    using Tokens = std::vector<Token>;

    class InputStream {
    public:
        explicit InputStream(std::istream& in) : in_(in) {}
        bool eos();
        char peek();
        char get();
        const Location& location() const { return location_; }

    private:
        std::istream& in_;
        Location location_;
    };

    class TokenStream {
    public:
        explicit TokenStream(const Tokens& tokens) : tokens_(tokens) {}
        bool eos() const { return cursor_ == tokens_.size(); }
        // Throw "Unexpected end of token stream" at the end.
        const Token& peek() const;
        const Token& get();

    private:
        const Tokens& tokens_;
        std::size_t cursor_ = 0;
    };

    static Tokens scan(InputStream& in);
    static void parse(UnknownElement& element, TokenStream& tokens);

private:
    static void skip_white_space_(InputStream& in);
    static void match_text_(InputStream& in, const std::string& expected);
    static std::string scan_string_(InputStream& in);
    static std::string scan_number_(InputStream& in);

    static void parse_element_(UnknownElement& element, TokenStream& tokens, int depth);
    static void parse_object_(Object& object, TokenStream& tokens, int depth);
    static void parse_array_(Array& array, TokenStream& tokens, int depth);
    static void parse_number_(Number& number, TokenStream& tokens);
    static const std::string& match_(Token::Kind kind, TokenStream& tokens);
};

} // namespace json

#endif
