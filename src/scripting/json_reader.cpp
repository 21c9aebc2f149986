#include "scripting/json_reader.h"

#include <locale>
#include <sstream>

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

Reader::Token one_byte_token(Reader::Token::Kind kind, char c)
{
    Reader::Token token;
    token.kind = kind;
    token.value = std::string(1, c);
    return token;
}

} // namespace

bool Reader::InputStream::eos()
{
    return in_.peek() == std::char_traits<char>::eof();
}

char Reader::InputStream::peek()
{
    return static_cast<char>(in_.peek());
}

char Reader::InputStream::get()
{
    const char c = static_cast<char>(in_.get());
    ++location_.offset;
    if (c == '\n') {
        ++location_.line;
        location_.column = 0;
    } else {
        ++location_.column;
    }
    return c;
}

const Reader::Token& Reader::TokenStream::peek() const
{
    if (eos()) {
        const Location none;
        const Location& begin = tokens_.empty() ? none : tokens_.back().begin;
        const Location& end = tokens_.empty() ? none : tokens_.back().end;
        throw ParseException("Unexpected end of token stream", begin, end);
    }
    return tokens_[cursor_];
}

const Reader::Token& Reader::TokenStream::get()
{
    const Token& token = peek();
    ++cursor_;
    return token;
}

void Reader::Read(UnknownElement& element, std::istream& in)
{
    InputStream input(in);
    const Tokens tokens = scan(input);
    TokenStream stream(tokens);
    parse(element, stream);
    if (!stream.eos()) {
        const Token& token = stream.peek();
        throw ParseException("Expected End of token stream; found " + token.value, token.begin, token.end);
    }
}

Reader::Tokens Reader::scan(InputStream& in)
{
    Tokens tokens;
    skip_white_space_(in);
    while (!in.eos()) {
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
        tokens.push_back(token);
        skip_white_space_(in);
    }
    return tokens;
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

void Reader::parse(UnknownElement& element, TokenStream& tokens)
{
    parse_element_(element, tokens, 0);
}

void Reader::parse_element_(UnknownElement& element, TokenStream& tokens, int depth)
{
    const Token& token = tokens.peek();
    switch (token.kind) {
    case Token::object_begin:
    case Token::array_begin:
        if (depth >= max_depth)
            throw ParseException("Nesting too deep: " + token.value, token.begin, token.end);
        if (token.kind == Token::object_begin)
            parse_object_(element, tokens, depth + 1);
        else
            parse_array_(element, tokens, depth + 1);
        break;
    case Token::string:
        static_cast<String&>(element) = match_(Token::string, tokens);
        break;
    case Token::number:
        parse_number_(element, tokens);
        break;
    case Token::boolean:
        static_cast<Boolean&>(element) = match_(Token::boolean, tokens) == "true";
        break;
    case Token::null:
        (void)static_cast<Null&>(element);
        match_(Token::null, tokens);
        break;
    default:
        throw ParseException("Unexpected token: " + token.value, token.begin, token.end);
    }
}

void Reader::parse_object_(Object& object, TokenStream& tokens, int depth)
{
    match_(Token::object_begin, tokens);
    bool more = !tokens.eos() && tokens.peek().kind != Token::object_end;
    while (more) {
        Object::Member member;
        const Token& name = tokens.peek();
        member.name = match_(Token::string, tokens);
        match_(Token::member_assign, tokens);
        parse_element_(member.element, tokens, depth);
        try {
            object.insert(member);
        } catch (const Exception&) {
            throw ParseException("Duplicate object member token: " + member.name, name.begin, name.end);
        }
        more = !tokens.eos() && tokens.peek().kind == Token::next_element;
        if (more)
            match_(Token::next_element, tokens);
    }
    match_(Token::object_end, tokens);
}

void Reader::parse_array_(Array& array, TokenStream& tokens, int depth)
{
    match_(Token::array_begin, tokens);
    bool more = !tokens.eos() && tokens.peek().kind != Token::array_end;
    while (more) {
        UnknownElement& element = *array.insert(UnknownElement());
        parse_element_(element, tokens, depth);
        more = !tokens.eos() && tokens.peek().kind == Token::next_element;
        if (more)
            match_(Token::next_element, tokens);
    }
    match_(Token::array_end, tokens);
}

void Reader::parse_number_(Number& number, TokenStream& tokens)
{
    const Token& token = tokens.peek();
    std::istringstream in(match_(Token::number, tokens));
    in.imbue(std::locale::classic());
    double value = 0;
    in >> value;
    // A value the conversion cannot take whole ("-", "1e999") is refused
    // rather than read as 0 or as the largest double.
    if (in.fail())
        throw ParseException("Unexpected character in NUMBER token: " + token.value, token.begin, token.end);
    if (in.peek() != std::char_traits<char>::eof())
        throw ParseException("Unexpected character in NUMBER token: " + std::string(1, char(in.peek())),
                             token.begin, token.end);
    number = value;
}

const std::string& Reader::match_(Token::Kind kind, TokenStream& tokens)
{
    const Token& token = tokens.get();
    if (token.kind != kind)
        throw ParseException("Unexpected token: " + token.value, token.begin, token.end);
    return token.value;
}

} // namespace json
