#ifndef ORBISK_SCRIPTING_JSON_READER_H
#define ORBISK_SCRIPTING_JSON_READER_H

#include "scripting/json_elements.h"

#include <cstddef>
#include <istream>
#include <limits>
#include <string>
#include <vector>

namespace json {

// Reads one JSON value of any kind, in two passes: the whole text is scanned
// into a list of tokens, then the value is parsed from the list. Failures
// carry where they happened as data, not in their text, and quote at most a
// short, printable excerpt of the text.
class Reader {
public:
    // Containers nested deeper than this are refused, by the scan, where the
    // first one too deep opens: the text may come from a camera, and each
    // level costs a level of recursion in the parse and in every later
    // conversion.
    static constexpr int max_depth = 200;

    struct Location {
        int line = 0;
        int column = 0;
        int offset = 0;

        // Moves past one byte of the text.
        void advance(char c)
        {
            ++offset;
            if (c == '\n') {
                ++line;
                column = 0;
            } else {
                ++column;
            }
        }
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
    // is not good to begin with is an empty text. The bytes taken are kept:
    // the token list refers to them. A text that a location cannot count
    // (more bytes than an int holds, or than the given size) is refused with
    // ScanException "Text too long".
    class InputStream {
    public:
        explicit InputStream(std::istream& in, int max_size = std::numeric_limits<int>::max());

        bool eos() { return !buffer_ || (buffer_->sgetc() == std::char_traits<char>::eof() && end_()); }
        char peek() { return eos() ? char(std::char_traits<char>::eof()) : char(buffer_->sgetc()); }

        char get()
        {
            if (eos())
                return char(std::char_traits<char>::eof());
            if (location_.offset >= max_size_)
                too_long_();
            const char c = char(buffer_->sbumpc());
            text_ += c;
            location_.advance(c);
            return c;
        }

        const Location& location() const { return location_; }
        const std::string& text() const { return text_; }

    private:
        bool end_();
        [[noreturn]] void too_long_() const;

        std::istream& in_;
        std::streambuf* buffer_;
        int max_size_;
        Location location_;
        std::string text_;
    };

    // Where each token of the text begins, in order. That is all the list
    // keeps of a token: its kind is told by its first byte, and the rest is
    // read again from the text when the parser comes to it, so that the list
    // costs a few bytes per byte of text whatever the text holds.
    using TokenList = std::vector<int>;

    // The token list of a text and a cursor into it. The token at the cursor
    // is made whole (kind, value, begin and end) when it is asked for.
    class TokenStream {
    public:
        // The text is the one the list was scanned from; it must outlive the
        // stream.
        TokenStream(const std::string& text, TokenList tokens);
        bool eos() const { return cursor_ == tokens_.size(); }
        // Throw "Unexpected end of token stream", at the last token, at the
        // end.
        const Token& peek();
        Token get();

    private:
        void read_(std::size_t index, Token& token);

        const std::string& text_;
        TokenList tokens_;
        std::size_t cursor_ = 0;
        Token current_;
        bool has_current_ = false;
        // Where the last token read again ended: reading goes on from there.
        Location reached_;
    };

    static TokenList scan(InputStream& in);
    static void parse(UnknownElement& element, TokenStream& tokens);
};

} // namespace json

#endif
