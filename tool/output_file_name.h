#ifndef OBK_TEST_OUTPUT_FILE_NAME_H
#define OBK_TEST_OUTPUT_FILE_NAME_H

#include <string>

// The name of an output file of one stream, beside the program:
// "<program without extension>-<kind>-<source>-<config>.<extension>".
// Tokens come from the camera: every byte but A-Z, a-z, 0-9, '_' and '-'
// is written "%XX", so a token can neither leave the folder nor make two
// pairs share a file; ordinary tokens ("0", "Profile_1") stay as they are.
std::string make_output_file_name(const std::string& kind, const std::string& source_token,
                                  const std::string& config_token, const std::string& extension);

std::string encode_file_name_token(const std::string& token);

#endif
