#ifndef OBK_TESTS_TEMP_DIR_H
#define OBK_TESTS_TEMP_DIR_H

#include <string>

namespace test_support {

// A fresh folder under the system's temporary folder, removed with its
// contents when the object dies.
class Temp_Dir {
public:
    Temp_Dir();
    ~Temp_Dir();
    Temp_Dir(const Temp_Dir&) = delete;
    Temp_Dir& operator=(const Temp_Dir&) = delete;

    const std::string& path() const { return path_; }
    // path() joined with a relative name.
    std::string operator/(const std::string& name) const;

private:
    std::string path_;
};

void write_file(const std::string& path, const std::string& content);
std::string read_file(const std::string& path);

} // namespace test_support

#endif
