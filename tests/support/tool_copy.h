#ifndef OBK_TESTS_TOOL_COPY_H
#define OBK_TESTS_TOOL_COPY_H

#include "process.h"
#include "temp_dir.h"

#include <string>
#include <vector>

namespace test_support {

// obk_test copied into a fresh folder of its own and run from there, so that
// its log file and its output files land in that folder (they go beside the
// program), apart from every other test's.
class Tool_Copy {
public:
    Tool_Copy();

    Process_Result run(const std::vector<std::string>& arguments,
                       std::chrono::milliseconds timeout = std::chrono::seconds(60)) const;

    // A file of the folder: "obk_test.log", "obk_test-video-0-0.raw", ...
    std::string path(const std::string& name) const { return folder_ / name; }
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;

private:
    Temp_Dir folder_;
    std::string program_;
};

} // namespace test_support

#endif
