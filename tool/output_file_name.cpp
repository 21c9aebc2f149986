#include "output_file_name.h"

#include "orbisk/text.h"

#include "program_path.h"

#include <Poco/DigestEngine.h>
#include <Poco/SHA2Engine.h>

#include <boost/filesystem/path.hpp>

#include <algorithm>
#include <climits>

namespace {

// The bytes of one file name on the usual file systems.
#ifdef NAME_MAX
const std::size_t name_limit = NAME_MAX;
#else
const std::size_t name_limit = 255;
#endif

// Kept free after the tokens: a numbered suffix and the longest extension.
const std::size_t tail_room = sizeof("~999999.metadata") - 1;

// Hexadecimal digits of a shortened token's digest: enough to tell tokens
// apart, short enough to leave a readable start.
const std::size_t digest_digits = 32;

bool kept_in_file_name(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

std::string digest_text(const std::string& token)
{
    Poco::SHA2Engine engine;
    engine.update(token);
    return Poco::DigestEngine::digestToHex(engine.digest()).substr(0, digest_digits);
}

// The encoded token within limit bytes: its start, never cutting an escape,
// then '+' (which no encoded token holds) and the digest of the whole.
std::string shortened(const std::string& token, const std::string& encoded, std::size_t limit)
{
    if (encoded.size() <= limit)
        return encoded;
    std::size_t keep = limit > digest_digits + 1 ? limit - digest_digits - 1 : 0;
    for (std::size_t back = 1; back <= 2 && back <= keep; ++back) {
        if (encoded[keep - back] == '%') {
            keep -= back;
            break;
        }
    }
    return encoded.substr(0, keep) + '+' + digest_text(token);
}

// What is left of a limit after used bytes; nothing when they exceed it.
std::size_t left_of(std::size_t limit, std::size_t used)
{
    return limit - std::min(limit, used);
}

} // namespace

std::string encode_file_name_token(const std::string& token)
{
    return Orbisk::percent_encode(token, kept_in_file_name);
}

std::string output_file_stem(const std::string& kind, const std::string& source_token,
                             const std::string& config_token)
{
    boost::filesystem::path stem(program_path);
    stem.replace_extension();
    const std::string source = encode_file_name_token(source_token);
    const std::string config = encode_file_name_token(config_token);
    const std::string start = stem.string() + '-' + kind + '-';
    // The two tokens share what the name has room for, the dash between
    // them aside; one that fits half of it leaves the rest to the other.
    const std::size_t fixed = boost::filesystem::path(start).filename().string().size() + 1 + tail_room;
    const std::size_t room = left_of(name_limit, fixed);
    const std::size_t half = room / 2;
    return start + shortened(source_token, source, std::max(half, left_of(room, config.size()))) + '-' +
           shortened(config_token, config, std::max(half, left_of(room, source.size())));
}

std::string make_output_file_name(const std::string& kind, const std::string& source_token,
                                  const std::string& config_token, const std::string& extension)
{
    // Appended, not substituted: the encoded tokens hold no dot anyway.
    return output_file_stem(kind, source_token, config_token) + '.' + extension;
}

std::string Output_File_Stems::claim(const std::string& kind, const std::string& source_token,
                                     const std::string& config_token)
{
    const std::string stem = output_file_stem(kind, source_token, config_token);
    std::string name = stem;
    for (unsigned n = 2; !taken_.insert(name).second; ++n)
        name = stem + '~' + std::to_string(n);
    return name;
}
