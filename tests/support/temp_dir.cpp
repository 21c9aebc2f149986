/*
 * Creates and removes scratch folders and reads and writes whole files in binary mode. Temp_Dir
 * makes its folder in the constructor and deletes the whole tree in the destructor.
 */
#include "temp_dir.h"

#include <boost/filesystem.hpp>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = boost::filesystem;

namespace test_support {

Temp_Dir::Temp_Dir()
{
    // unique_path turns each % into a random hexadecimal digit.
    const fs::path path = fs::temp_directory_path() / fs::unique_path("obk-test-%%%%-%%%%-%%%%");
    fs::create_directories(path);
    path_ = path.string();
}

Temp_Dir::~Temp_Dir()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    boost::system::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string Temp_Dir::operator/(const std::string& name) const
{
    return (fs::path(path_) / name).string();
}

// Throws std::runtime_error when the file cannot be opened or written.
void write_file(const std::string& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary);
    out << content;
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

} // namespace test_support
