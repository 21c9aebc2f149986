#include "output_file_name.h"

#include "orbisk/text.h"

#include "program_path.h"

#include <boost/filesystem/path.hpp>

namespace {

bool kept_in_file_name(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

} // namespace

std::string encode_file_name_token(const std::string& token)
{
    return Orbisk::percent_encode(token, kept_in_file_name);
}

std::string make_output_file_name(const std::string& kind, const std::string& source_token,
                                  const std::string& config_token, const std::string& extension)
{
    boost::filesystem::path stem(program_path);
    stem.replace_extension();
    // Appended, not substituted: the encoded tokens hold no dot anyway.
    return stem.string() + '-' + kind + '-' + encode_file_name_token(source_token) + '-' +
           encode_file_name_token(config_token) + '.' + extension;
}
