#include "scripting/json_reader.h"

#include "core/printable_text.h"

#include <algorithm>
#include <charconv>
#include <locale>
#include <sstream>
#include <system_error>
#include <utility>

namespace json {

namespace {

using Token = Reader::Token;
using Location = Reader::Location;

bool is_white_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_number_byte(char c)
{
    return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+';
}

// What failures quote of the camera's text: never all of a long token, and
// never a control byte as it is.
std::string excerpt(const std::string& text)
{
    return Orbisk::printable_excerpt(text);
}

std::string excerpt(char c)
{
    return Orbisk::printable(std::string(1, c));
}

// The kept text, read again from a location on.
class Text_Cursor {
public:
    Text_Cursor(const std::string& text, const Location& location) : text_(text), location_(location) {}

    bool eos() const { return static_cast<std::size_t>(location_.offset) >= text_.size(); }
    char peek() const { return eos() ? char(std::char_traits<char>::eof()) : text_[location_.offset]; }

    char get()
    {
        if (eos())
            return char(std::char_traits<char>::eof());
        const char c = text_[location_.offset];
        location_.advance(c);
        return c;
    }

    const Location& location() const { return location_; }

private:
    const std::string& text_;
    Location location_;
};

// The scanning steps, over the stream in the first pass and over the kept
// text in the second. The first pass keeps no value (a null value): it only
// finds where each token begins and what fails.

template <class Source> void skip_white_space(Source& in)
{
    while (!in.eos() && is_white_space(in.peek()))
        in.get();
}

template <class Source> void expect_text(Source& in, const char* expected)
{
    for (const char* c = expected; *c; ++c) {
        if (in.eos() || in.get() != *c)
            throw Reader::ScanException(std::string("Expected string: ") + expected, in.location());
    }
}

template <class Source> void scan_string(Source& in, std::string* value)
{
    expect_text(in, "\"");
    while (!in.eos() && in.peek() != '"') {
        char c = in.get();
        if (c == '\\' && !in.eos()) {
            const char escaped = in.get();
            switch (escaped) {
            case '"':
            case '/':
            case '\\':
                c = escaped;
                break;
            case 'b':
                c = '\b';
                break;
            case 'f':
                c = '\f';
                break;
            case 'n':
                c = '\n';
                break;
            case 'r':
                c = '\r';
                break;
            case 't':
                c = '\t';
                break;
            default:
                throw Reader::ScanException(
                    "Unrecognized escape sequence found in string: \\" + excerpt(escaped), in.location());
            }
        }
        if (value)
            *value += c;
    }
    expect_text(in, "\"");
}

template <class Source> void scan_number(Source& in, std::string* value)
{
    while (!in.eos() && is_number_byte(in.peek())) {
        const char c = in.get();
        if (value)
            *value += c;
    }
}

template <class Source> void scan_word(Source& in, const char* word, std::string* value)
{
    expect_text(in, word);
    if (value)
        *value = word;
}

// Scans the token at the next byte, which is not white space.
template <class Source> Token::Kind scan_token(Source& in, std::string* value)
{
    const char c = in.peek();
    Token::Kind kind = Token::null;
    switch (c) {
    case '"':
        scan_string(in, value);
        return Token::string;
    case ',':
        kind = Token::next_element;
        break;
    case ':':
        kind = Token::member_assign;
        break;
    case '[':
        kind = Token::array_begin;
        break;
    case ']':
        kind = Token::array_end;
        break;
    case '{':
        kind = Token::object_begin;
        break;
    case '}':
        kind = Token::object_end;
        break;
    case 't':
        scan_word(in, "true", value);
        return Token::boolean;
    case 'f':
        scan_word(in, "false", value);
        return Token::boolean;
    case 'n':
        scan_word(in, "null", value);
        return Token::null;
    default:
        if (c != '-' && !(c >= '0' && c <= '9'))
            throw Reader::ScanException("Unexpected character in stream: " + excerpt(c), in.location());
        scan_number(in, value);
        return Token::number;
    }
    in.get();
    if (value)
        value->assign(1, c);
    return kind;
}

// Recursive descent over the tokens, building each value in its place in
// the tree: a member or an element is added first and then parsed into, so
// that no level copies what it holds. The scan has bounded the nesting.
class Parser {
public:
    explicit Parser(Reader::TokenStream& tokens) : tokens_(tokens)
    {
        number_text_.imbue(std::locale::classic());
    }

    void element(UnknownElement& element);

private:
    void object_(Object& object);
    void array_(Array& array);
    void number_(Number& number);
    Token match_(Token::Kind kind);
    bool next_is_(Token::Kind kind) { return !tokens_.eos() && tokens_.peek().kind == kind; }

    Reader::TokenStream& tokens_;
    // One conversion stream for every number of the text.
    std::istringstream number_text_;
};

void Parser::element(UnknownElement& element)
{
    const Token& token = tokens_.peek();
    switch (token.kind) {
    case Token::object_begin:
        object_(element);
        break;
    case Token::array_begin:
        array_(element);
        break;
    case Token::string:
        static_cast<String&>(element).value() = match_(Token::string).value;
        break;
    case Token::number:
        number_(element);
        break;
    case Token::boolean:
        static_cast<Boolean&>(element) = match_(Token::boolean).value == "true";
        break;
    case Token::null:
        (void)static_cast<Null&>(element);
        match_(Token::null);
        break;
    default:
        throw Reader::ParseException("Unexpected token: " + excerpt(token.value), token.begin, token.end);
    }
}

void Parser::object_(Object& object)
{
    match_(Token::object_begin);
    bool more = !tokens_.eos() && tokens_.peek().kind != Token::object_end;
    while (more) {
        const Token name = match_(Token::string);
        match_(Token::member_assign);
        if (object.find(name.value) != object.end()) {
            // What fails in the member's own value is reported first.
            UnknownElement ignored;
            element(ignored);
            throw Reader::ParseException("Duplicate object member token: " + excerpt(name.value), name.begin,
                                         name.end);
        }
        element(object.insert(Object::Member(name.value))->element);
        more = next_is_(Token::next_element);
        if (more)
            match_(Token::next_element);
    }
    match_(Token::object_end);
}

void Parser::array_(Array& array)
{
    match_(Token::array_begin);
    bool more = !tokens_.eos() && tokens_.peek().kind != Token::array_end;
    while (more) {
        element(*array.insert(UnknownElement()));
        more = next_is_(Token::next_element);
        if (more)
            match_(Token::next_element);
    }
    match_(Token::array_end);
}

void Parser::number_(Number& number)
{
    const Token token = match_(Token::number);
    const std::string& text = token.value;
    const char* const first = text.data();
    const char* const last = first + text.size();
    // A number that converts whole is converted directly, to the value the
    // stream gives: both round correctly, and the stream costs many times
    // more per number.
    double value = 0;
    const std::from_chars_result direct = std::from_chars(first, last, value);
    if (direct.ec == std::errc() && direct.ptr == last) {
        number = value;
        return;
    }
    // Otherwise the stream reads it, as the classic locale has it: beyond the
    // range of a double it gives the largest finite value.
    number_text_.clear();
    number_text_.str(text);
    double read = 0;
    number_text_ >> read;
    const auto taken =
        static_cast<std::size_t>(number_text_.rdbuf()->pubseekoff(0, std::ios::cur, std::ios::in));
    // What the stream took may still be no number ("-", "1e"): it fails and
    // gives 0, which is refused rather than read as a value the text does
    // not hold.
    const bool no_number = number_text_.fail() && read == 0;
    if (!no_number && taken == text.size()) {
        number = read;
        return;
    }
    // The next byte of the value: the first one the stream did not take, or,
    // when what it took is no number, the first one the conversion could not.
    const std::size_t next = std::min(no_number ? std::size_t(direct.ptr - first) : taken, text.size() - 1);
    throw Reader::ParseException("Unexpected character in NUMBER token: " + excerpt(text[next]), token.begin,
                                 token.end);
}

Token Parser::match_(Token::Kind kind)
{
    Token token = tokens_.get();
    if (token.kind != kind)
        throw Reader::ParseException("Unexpected token: " + excerpt(token.value), token.begin, token.end);
    return token;
}

} // namespace

Reader::InputStream::InputStream(std::istream& in, int max_size)
    : in_(in), buffer_(in.good() ? in.rdbuf() : nullptr), max_size_(max_size)
{
    if (!buffer_) {
        in_.setstate(std::ios::failbit);
        return;
    }
    // A stream over a text in memory tells its size: the kept text is made
    // that size at once rather than grown to it.
    const std::streamsize available = buffer_->in_avail();
    if (available > 0)
        text_.reserve(static_cast<std::size_t>(std::min<std::streamsize>(available, max_size_)));
}

// The stream's state at the end is what its own byte functions would leave.
bool Reader::InputStream::end_()
{
    buffer_ = nullptr;
    in_.setstate(std::ios::eofbit);
    return true;
}

void Reader::InputStream::too_long_() const
{
    throw ScanException("Text too long", location_);
}

Reader::TokenStream::TokenStream(const std::string& text, TokenList tokens)
    : text_(text), tokens_(std::move(tokens))
{
}

const Reader::Token& Reader::TokenStream::peek()
{
    if (!has_current_) {
        if (eos()) {
            Token last;
            if (!tokens_.empty())
                read_(tokens_.size() - 1, last);
            throw ParseException("Unexpected end of token stream", last.begin, last.end);
        }
        read_(cursor_, current_);
        has_current_ = true;
    }
    return current_;
}

Reader::Token Reader::TokenStream::get()
{
    peek();
    ++cursor_;
    has_current_ = false;
    return std::move(current_);
}

// Reads the token again from the text, counting lines from where the last
// one ended (from the start when it lies behind).
void Reader::TokenStream::read_(std::size_t index, Token& token)
{
    const int offset = tokens_[index];
    Text_Cursor at(text_, offset < reached_.offset ? Location() : reached_);
    while (at.location().offset < offset && !at.eos())
        at.get();
    token.begin = at.location();
    token.value.clear();
    token.kind = scan_token(at, &token.value);
    token.end = at.location();
    reached_ = token.end;
}

void Reader::Read(UnknownElement& element, std::istream& in)
{
    InputStream input(in);
    TokenStream tokens(input.text(), scan(input));
    parse(element, tokens);
    if (!tokens.eos()) {
        const Token& token = tokens.peek();
        throw ParseException("Expected End of token stream; found " + excerpt(token.value), token.begin,
                             token.end);
    }
}

Reader::TokenList Reader::scan(InputStream& in)
{
    TokenList tokens;
    int depth = 0;
    skip_white_space(in);
    while (!in.eos()) {
        const char c = in.peek();
        if (c == '[' || c == '{') {
            if (depth == max_depth)
                throw ScanException("Nesting too deep: " + excerpt(c), in.location());
            ++depth;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
        tokens.push_back(in.location().offset);
        scan_token(in, static_cast<std::string*>(nullptr));
        skip_white_space(in);
    }
    return tokens;
}

void Reader::parse(UnknownElement& element, TokenStream& tokens)
{
    Parser(tokens).element(element);
}

} // namespace json
