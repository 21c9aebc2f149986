#ifndef OBK_TEST_OUTPUT_FILE_NAME_H
#define OBK_TEST_OUTPUT_FILE_NAME_H

#include <set>
#include <string>

// The name of an output file of one stream, beside the program:
// "<program without extension>-<kind>-<source>-<config>.<extension>".
// Tokens come from the camera: every byte but A-Z, a-z, 0-9, '_' and '-'
// is written "%XX", so a token can neither leave the folder nor make two
// pairs share a file; ordinary tokens ("0", "Profile_1") stay as they are.
// Tokens too long for a file name are cut and end in '+' and a digest of
// the whole token, so that the name stays within the system's limit.
std::string make_output_file_name(const std::string& kind, const std::string& source_token,
                                  const std::string& config_token, const std::string& extension);

// make_output_file_name without the extension's dot and extension.
std::string output_file_stem(const std::string& kind, const std::string& source_token,
                             const std::string& config_token);

std::string encode_file_name_token(const std::string& token);

// The names given out in one run. Streams whose configurations share a
// token (one configuration offered in several encodings or resolutions)
// would share their files: the first stream keeps the plain name, a later
// one gets "~2", "~3"... before the extension.
class Output_File_Stems {
public:
    // The stem of the stream's files, taken for the rest of the run.
    std::string claim(const std::string& kind, const std::string& source_token,
                      const std::string& config_token);

private:
    std::set<std::string> taken_;
};

#endif
