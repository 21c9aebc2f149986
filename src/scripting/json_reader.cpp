#include "scripting/json_reader.h"

#include <charconv>
#include <locale>
#include <sstream>
#include <system_error>
#include <utility>

namespace json {

namespace {

bool is_white_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_number_byte(char c)
{
    return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+';
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// Digits from the position on; the position after them.
std::size_t skip_digits(const std::string& text, std::size_t at)
{
    while (at < text.size() && is_digit(text[at]))
        ++at;
    return at;
}

// Whether the text has the plain form -?D+(.D+)?([eE][+-]?D+)?, which the
// stream's conversion reads whole.
bool plain_number(const std::string& text)
{
    std::size_t at = text.compare(0, 1, "-") == 0 ? 1 : 0;
    std::size_t end = skip_digits(text, at);
    if (end == at)
        return false;
    if (end < text.size() && text[end] == '.') {
        at = end + 1;
        end = skip_digits(text, at);
        if (end == at)
            return false;
    }
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        at = end + 1;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            ++at;
        end = skip_digits(text, at);
        if (end == at)
            return false;
    }
    return end == text.size();
}

Reader::Token one_byte_token(Reader::Token::Kind kind, char c)
{
    Reader::Token token;
    token.kind = kind;
    token.value = std::string(1, c);
    return token;
}

// Thrown for the nesting bound: unlike the other parse failures it ends the
// read where it is met, without scanning the rest of the text, which may be
// many times what was read so far.
class Nesting_Exception : public Reader::ParseException {
public:
    using Reader::ParseException::ParseException;
};

// Recursive descent over the tokens, building each value in its place in
// the tree: a member or an element is added first and then parsed into, so
// that no level copies what it holds.
class Parser {
public:
    explicit Parser(Reader::TokenStream& tokens) : tokens_(tokens)
    {
        number_text_.imbue(std::locale::classic());
    }

    void element(UnknownElement& element, int depth);

private:
    using Token = Reader::Token;

    void object_(Object& object, int depth);
    void array_(Array& array, int depth);
    void number_(Number& number);
    Token match_(Token::Kind kind);
    bool next_is_(Token::Kind kind) { return !tokens_.eos() && tokens_.peek().kind == kind; }

    Reader::TokenStream& tokens_;
    // One conversion stream for every number of the text.
    std::istringstream number_text_;
};

void Parser::element(UnknownElement& element, int depth)
{
    const Token& token = tokens_.peek();
    switch (token.kind) {
    case Token::object_begin:
    case Token::array_begin:
        if (depth >= Reader::max_depth)
            throw Nesting_Exception("Nesting too deep: " + token.value, token.begin, token.end);
        if (token.kind == Token::object_begin)
            object_(element, depth + 1);
        else
            array_(element, depth + 1);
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
        throw Reader::ParseException("Unexpected token: " + token.value, token.begin, token.end);
    }
}

void Parser::object_(Object& object, int depth)
{
    match_(Token::object_begin);
    bool more = !tokens_.eos() && tokens_.peek().kind != Token::object_end;
    while (more) {
        const Token name = match_(Token::string);
        match_(Token::member_assign);
        if (object.find(name.value) != object.end()) {
            // What fails in the member's own value is reported first.
            UnknownElement ignored;
            element(ignored, depth);
            throw Reader::ParseException("Duplicate object member token: " + name.value, name.begin,
                                         name.end);
        }
        Object::Member member;
        member.name = name.value;
        element(object.insert(member)->element, depth);
        more = next_is_(Token::next_element);
        if (more)
            match_(Token::next_element);
    }
    match_(Token::object_end);
}

void Parser::array_(Array& array, int depth)
{
    match_(Token::array_begin);
    bool more = !tokens_.eos() && tokens_.peek().kind != Token::array_end;
    while (more) {
        element(*array.insert(UnknownElement()), depth);
        more = next_is_(Token::next_element);
        if (more)
            match_(Token::next_element);
    }
    match_(Token::array_end);
}

void Parser::number_(Number& number)
{
    const Token token = match_(Token::number);
    // A number of the plain form is converted directly, to the same value:
    // both conversions round correctly, and the stream's costs many times
    // more per number. Out of range, the stream decides.
    if (plain_number(token.value)) {
        double value = 0;
        const char* const end = token.value.data() + token.value.size();
        const std::from_chars_result result = std::from_chars(token.value.data(), end, value);
        if (result.ec == std::errc() && result.ptr == end) {
            number = value;
            return;
        }
    }
    number_text_.clear();
    number_text_.str(token.value);
    double value = 0;
    number_text_ >> value;
    // A value the conversion cannot take whole ("-", "1e999") is refused
    // rather than read as 0 or as the largest double.
    if (number_text_.fail())
        throw Reader::ParseException("Unexpected character in NUMBER token: " + token.value, token.begin,
                                     token.end);
    const int next = number_text_.peek();
    if (next != std::char_traits<char>::eof())
        throw Reader::ParseException("Unexpected character in NUMBER token: " + std::string(1, char(next)),
                                     token.begin, token.end);
    number = value;
}

Reader::Token Parser::match_(Token::Kind kind)
{
    Token token = tokens_.get();
    if (token.kind != kind)
        throw Reader::ParseException("Unexpected token: " + token.value, token.begin, token.end);
    return token;
}

} // namespace

Reader::InputStream::InputStream(std::istream& in) : in_(in), buffer_(in.good() ? in.rdbuf() : nullptr)
{
    if (!buffer_)
        in_.setstate(std::ios::failbit);
}

// The stream's state at the end is what its own byte functions would leave.
bool Reader::InputStream::eos()
{
    if (!buffer_)
        return true;
    if (buffer_->sgetc() != std::char_traits<char>::eof())
        return false;
    buffer_ = nullptr;
    in_.setstate(std::ios::eofbit);
    return true;
}

char Reader::InputStream::peek()
{
    return eos() ? char(std::char_traits<char>::eof())
                 : std::char_traits<char>::to_char_type(buffer_->sgetc());
}

char Reader::InputStream::get()
{
    if (eos())
        return char(std::char_traits<char>::eof());
    const char c = std::char_traits<char>::to_char_type(buffer_->sbumpc());
    ++location_.offset;
    if (c == '\n') {
        ++location_.line;
        location_.column = 0;
    } else {
        ++location_.column;
    }
    return c;
}

bool Reader::TokenStream::fill_()
{
    if (has_next_)
        return true;
    if (ended_)
        return false;
    skip_white_space_(in_);
    if (in_.eos()) {
        ended_ = true;
        return false;
    }
    next_ = scan_token_(in_);
    has_next_ = true;
    last_begin_ = next_.begin;
    last_end_ = next_.end;
    return true;
}

bool Reader::TokenStream::eos()
{
    return !fill_();
}

const Reader::Token& Reader::TokenStream::peek()
{
    if (!fill_())
        throw ParseException("Unexpected end of token stream", last_begin_, last_end_);
    return next_;
}

Reader::Token Reader::TokenStream::get()
{
    peek();
    has_next_ = false;
    return std::move(next_);
}

void Reader::TokenStream::skip_rest()
{
    while (fill_())
        has_next_ = false;
}

void Reader::Read(UnknownElement& element, std::istream& in)
{
    InputStream input(in);
    TokenStream tokens(input);
    try {
        parse(element, tokens);
        if (!tokens.eos()) {
            const Token& token = tokens.peek();
            throw ParseException("Expected End of token stream; found " + token.value, token.begin,
                                 token.end);
        }
    } catch (const Nesting_Exception&) {
        throw;
    } catch (const ParseException&) {
        // A scan failure further on is what the text fails with.
        tokens.skip_rest();
        throw;
    }
}

void Reader::parse(UnknownElement& element, TokenStream& tokens)
{
    Parser(tokens).element(element, 0);
}

Reader::Token Reader::scan_token_(InputStream& in)
{
    const Location begin = in.location();
    Token token;
    const char c = in.peek();
    switch (c) {
    case '"':
        token.kind = Token::string;
        token.value = scan_string_(in);
        break;
    case ',':
        token = one_byte_token(Token::next_element, in.get());
        break;
    case ':':
        token = one_byte_token(Token::member_assign, in.get());
        break;
    case '[':
        token = one_byte_token(Token::array_begin, in.get());
        break;
    case ']':
        token = one_byte_token(Token::array_end, in.get());
        break;
    case '{':
        token = one_byte_token(Token::object_begin, in.get());
        break;
    case '}':
        token = one_byte_token(Token::object_end, in.get());
        break;
    case 't':
        match_text_(in, "true");
        token.kind = Token::boolean;
        token.value = "true";
        break;
    case 'f':
        match_text_(in, "false");
        token.kind = Token::boolean;
        token.value = "false";
        break;
    case 'n':
        match_text_(in, "null");
        token.kind = Token::null;
        token.value = "null";
        break;
    default:
        if (c != '-' && !(c >= '0' && c <= '9'))
            throw ScanException(std::string("Unexpected character in stream: ") + c, in.location());
        token.kind = Token::number;
        token.value = scan_number_(in);
    }
    token.begin = begin;
    token.end = in.location();
    return token;
}

void Reader::skip_white_space_(InputStream& in)
{
    while (!in.eos() && is_white_space(in.peek()))
        in.get();
}

void Reader::match_text_(InputStream& in, const std::string& expected)
{
    for (char c : expected) {
        if (in.eos() || in.get() != c)
            throw ScanException("Expected string: " + expected, in.location());
    }
}

std::string Reader::scan_string_(InputStream& in)
{
    match_text_(in, "\"");
    std::string value;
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
                throw ScanException(std::string("Unrecognized escape sequence found in string: \\") + escaped,
                                    in.location());
            }
        }
        value += c;
    }
    match_text_(in, "\"");
    return value;
}

std::string Reader::scan_number_(InputStream& in)
{
    std::string value;
    while (!in.eos() && is_number_byte(in.peek()))
        value += in.get();
    return value;
}

} // namespace json
