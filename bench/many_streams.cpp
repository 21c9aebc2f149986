// obk_bench_streams: many RTSP streams in one process, through Root's
// managers, as a recorder would run them.
//
//   obk_bench_streams --url URL --streams N --frames F --seconds S [--tcp]
//
// Opens N video sessions to URL (RTP over UDP, or over the RTSP connection
// with --tcp), counts the pictures (H.264 slices that start a picture) of
// each, and ends when every stream has F pictures, or S seconds plus a grace
// period after the last session was opened. Writes "key value" lines: the
// streams, the pictures received in all and by the poorest stream, the
// process's CPU seconds (user + system), its peak and final resident memory,
// the memory before the first session, and the wall time.
#include "orbisk/root.h"

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

const char* const usage = "Usage: obk_bench_streams --url URL --streams N --frames F --seconds S [--tcp]\n";

// How long a stream that lost frames is waited for beyond the clip.
const std::chrono::seconds grace(10);

struct Settings {
    std::string url;
    unsigned streams = 1;
    std::uint64_t frames = 0;
    unsigned seconds = 20;
    int transport = Orbisk::udp;
};

bool parse(int argc, char* argv[], Settings& settings)
{
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--tcp") {
            settings.transport = Orbisk::tcp;
            continue;
        }
        if (i + 1 >= argc)
            return false;
        const char* value = argv[++i];
        if (option == "--url")
            settings.url = value;
        else if (option == "--streams")
            settings.streams = static_cast<unsigned>(std::strtoul(value, nullptr, 10));
        else if (option == "--frames")
            settings.frames = std::strtoull(value, nullptr, 10);
        else if (option == "--seconds")
            settings.seconds = static_cast<unsigned>(std::strtoul(value, nullptr, 10));
        else
            return false;
    }
    return !settings.url.empty() && settings.streams > 0 && settings.frames > 0;
}

// The pictures of one stream. The frames are NAL units without start code;
// with one slice per picture each coded slice (types 1 and 5) is a picture.
struct Picture_Counter {
    std::atomic<std::uint64_t> pictures{0};

    void on_frame(const Orbisk::Frame& frame)
    {
        if (frame.size == 0)
            return;
        const unsigned type = frame.data[0] & 0x1f;
        if (type == 1 || type == 5)
            pictures.fetch_add(1, std::memory_order_relaxed);
    }
};

// "VmHWM" or "VmRSS" of this process, in KiB.
std::uint64_t memory_kib(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, field.size() + 1, field + ":") == 0)
            return std::strtoull(line.c_str() + field.size() + 1, nullptr, 10);
    return 0;
}

double cpu_seconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

} // namespace

int main(int argc, char* argv[])
{
    Settings settings;
    if (!parse(argc, argv, settings)) {
        std::cerr << usage;
        return 2;
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point begin = Clock::now();
    Orbisk::Root root;
    const std::uint64_t baseline_kib = memory_kib("VmRSS");

    std::vector<std::unique_ptr<Picture_Counter>> counters;
    std::vector<boost::shared_ptr<Orbisk::Media_Session>> sessions;
    for (unsigned i = 0; i < settings.streams; ++i) {
        counters.emplace_back(new Picture_Counter);
        Picture_Counter* counter = counters.back().get();
        sessions.push_back(root.rtsp_stream_manager().create_session(
            settings.url, "video", [counter](const Orbisk::Frame& frame) { counter->on_frame(frame); },
            nullptr, 10, settings.transport));
    }
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(settings.seconds) + grace;

    auto poorest = [&] {
        std::uint64_t least = UINT64_MAX;
        for (const auto& counter : counters)
            least = std::min<std::uint64_t>(least, counter->pictures.load());
        return least;
    };
    while (poorest() < settings.frames && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::uint64_t final_kib = memory_kib("VmRSS");
    sessions.clear();

    std::uint64_t received = 0;
    for (const auto& counter : counters)
        received += counter->pictures.load();
    std::cout << "streams " << settings.streams << '\n'
              << "frames_received " << received << '\n'
              << "frames_poorest " << poorest() << '\n'
              << "cpu_seconds " << cpu_seconds() << '\n'
              << "peak_rss_kib " << memory_kib("VmHWM") << '\n'
              << "final_rss_kib " << final_kib << '\n'
              << "baseline_rss_kib " << baseline_kib << '\n'
              << "wall_seconds " << std::chrono::duration<double>(Clock::now() - begin).count() << std::endl;
    return 0;
}
