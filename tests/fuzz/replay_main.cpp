// Replays saved inputs through a fuzz target's entry function, without libFuzzer: each argument is a file,
// or a folder whose files, in every subfolder, are replayed in path order. A fault ends the process under the
// sanitizers. Every kept file counts: one that cannot be read (a dangling link, a link to a folder, a folder
// that cannot be listed, anything but a regular file) fails the run, and so does an input that runs past its
// time limit, since an input kept because it was slow must fail again when the slowness comes back.
//
//   fuzz_<target>_replay [--time-limit SECONDS] PATH...
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// libFuzzer's -timeout in scripts/fuzz; the replay tests set their own.
constexpr double default_time_limit_seconds = 10;

struct Input_List {
    std::vector<fs::path> files;
    std::size_t unreadable = 0;
};

void refuse(Input_List& list, const fs::path& path, const char* why)
{
    std::fprintf(stderr, "Cannot read %s: %s\n", path.c_str(), why);
    ++list.unreadable;
}

// Every entry that is not a folder is an input; links are followed, so a dangling one is refused here rather
// than skipped. A link to a folder is refused too: the walk does not enter it (a link back up would never
// end), so its files would go unreplayed without a word.
void add_entry(Input_List& list, const fs::path& path)
{
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error)
        refuse(list, path, error.message().c_str());
    else if (fs::is_regular_file(status))
        list.files.push_back(path);
    else if (!fs::is_directory(status))
        refuse(list, path, "not a regular file");
    else if (fs::is_symlink(fs::symlink_status(path, error)))
        refuse(list, path, "a link to a folder, which is not followed");
}

void add_folder(Input_List& list, const fs::path& folder)
{
    std::error_code error;
    fs::recursive_directory_iterator entry(folder, error);
    for (; !error && entry != fs::recursive_directory_iterator(); entry.increment(error))
        add_entry(list, entry->path());
    if (error)
        refuse(list, folder, error.message().c_str());
}

Input_List inputs(const std::vector<std::string>& arguments)
{
    Input_List list;
    for (const std::string& argument : arguments) {
        std::error_code error;
        if (fs::is_directory(argument, error))
            add_folder(list, argument);
        else
            add_entry(list, argument);
    }
    std::sort(list.files.begin(), list.files.end());
    return list;
}

bool read_file(const fs::path& file, std::string& bytes)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Ends the process when one input runs past the limit: the entry function cannot be interrupted, and a
// replay that hangs would only meet CTest's timeout for the whole target, much later and without a name.
class Watchdog {
public:
    explicit Watchdog(Clock::duration limit) : limit_(limit), thread_([this] { watch_(); }) {}

    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }

    void start(const fs::path& file)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        current_ = file;
        deadline_ = Clock::now() + limit_;
        running_ = true;
        changed_.notify_all();
    }

    void finish()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        running_ = false;
    }

private:
    void watch_()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!done_) {
            if (!running_) {
                changed_.wait(lock);
                continue;
            }
            const Clock::time_point deadline = deadline_;
            if (changed_.wait_until(lock, deadline) == std::cv_status::timeout && running_ &&
                deadline_ == deadline) {
                std::fprintf(stderr, "Input %s ran past its time limit of %.1f s\n", current_.c_str(),
                             std::chrono::duration<double>(limit_).count());
                std::fflush(stderr);
                std::_Exit(1);
            }
        }
    }

    const Clock::duration limit_;
    std::mutex mutex_;
    std::condition_variable changed_;
    fs::path current_;
    Clock::time_point deadline_;
    bool running_ = false;
    bool done_ = false;
    std::thread thread_;
};

bool parse_arguments(int argc, char** argv, double& limit_seconds, std::vector<std::string>& paths)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--time-limit") != 0) {
            paths.emplace_back(argv[i]);
            continue;
        }
        char* end = nullptr;
        limit_seconds = i + 1 < argc ? std::strtod(argv[++i], &end) : 0;
        if (!end || *end != '\0' || !(limit_seconds > 0)) {
            std::fprintf(stderr, "--time-limit takes a positive number of seconds\n");
            return false;
        }
    }
    return !paths.empty();
}

} // namespace

int main(int argc, char** argv)
{
    double limit_seconds = default_time_limit_seconds;
    std::vector<std::string> paths;
    if (!parse_arguments(argc, argv, limit_seconds, paths)) {
        std::fprintf(stderr, "Usage: %s [--time-limit SECONDS] PATH...\n", argv[0]);
        return 2;
    }
    Input_List list = inputs(paths);
    std::size_t replayed = 0;
    {
        Watchdog watchdog(
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(limit_seconds)));
        std::string bytes;
        for (const fs::path& file : list.files) {
            if (!read_file(file, bytes)) {
                std::fprintf(stderr, "Cannot read %s\n", file.c_str());
                ++list.unreadable;
                continue;
            }
            watchdog.start(file);
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            watchdog.finish();
            ++replayed;
        }
    }
    std::printf("Replayed %zu inputs, %zu unreadable\n", replayed, list.unreadable);
    return list.unreadable == 0 && replayed > 0 ? 0 : 1;
}
