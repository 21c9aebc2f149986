#ifndef ORBISK_SCRIPTING_JSON_READER_H
#define ORBISK_SCRIPTING_JSON_READER_H

#include "scripting/json_elements.h"

#include <cstddef>
#include <istream>
#include <string>

namespace json {

// Reads one JSON value of any kind. Failures carry where they happened as
// data, not in their text.
//
// The tokens are scanned one at a time as the parser asks for them, rather
// than all before the parse: the text may come from a camera, and a list of
// every token costs many times the text before the first check can refuse
// it. The results are those of the two passes: a scan failure anywhere in
// the text wins over a parse failure, so after a parse failure the rest of
// the text is still scanned (and dropped) for one. The nesting bound is the
// exception: it is refused where it is met.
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

    // The bytes of the text, taken from the stream's buffer; a stream that
    // is not good to begin with is an empty text.
    class InputStream {
    public:
        explicit InputStream(std::istream& in);
        bool eos();
        char peek();
        char get();
        const Location& location() const { return location_; }

    private:
        std::istream& in_;
        std::streambuf* buffer_;
        Location location_;
    };

    // The tokens of the text, scanned as they are asked for. A scan failure
    // is thrown when the parser reaches the token that fails.
    class TokenStream {
    public:
        explicit TokenStream(InputStream& in) : in_(in) {}
        bool eos();
        // Throw "Unexpected end of token stream", at the last token, at the
        // end.
        const Token& peek();
        Token get();
        // Scans what is left of the text, keeping nothing.
        void skip_rest();

    private:
        bool fill_();

        InputStream& in_;
        Token next_;
        bool has_next_ = false;
        bool ended_ = false;
        Location last_begin_;
        Location last_end_;
    };

    static void parse(UnknownElement& element, TokenStream& tokens);

private:
    static Token scan_token_(InputStream& in);
    static void skip_white_space_(InputStream& in);
    static void match_text_(InputStream& in, const std::string& expected);
    static std::string scan_string_(InputStream& in);
    static std::string scan_number_(InputStream& in);
};

} // namespace json

#endif
