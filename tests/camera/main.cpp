// obk_test_camera: a camera on loopback for trying obk_test without one.
//
//   obk_test_camera [--seconds N]
//
// Serves on 127.0.0.1, on ports the system picks, an RTSP stream of H.264
// video and G.711 mu-law audio, an HTTP multipart stream of JPEG pictures
// and, on the same HTTP port, an ONVIF camera whose profile streams the RTSP
// stream, and on an HTTP port of its own a PSIA camera whose streaming
// channel streams the same media. Once it listens it writes one line per
// face to standard output, "<kind> <url>", kind being "rtsp", "http", "onvif"
// (the device service) or "psia" (the root of the PSIA resources), in that
// order (later faces add kinds of their own after these), then the line
// "ready", and flushes:
//
//   rtsp rtsp://127.0.0.1:41023/av
//   http http://127.0.0.1:39811/video.mjpg
//   onvif http://127.0.0.1:39811/onvif/device_service
//   psia http://127.0.0.1:40117/PSIA
//   ready
//
// It stops after N seconds (default 600) or at SIGINT or SIGTERM and exits
// with 0; with 2 on a bad command line, with 1 when it cannot serve.
#include "test_camera.h"

#include <pthread.h>
#include <signal.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <stdexcept>
#include <string>

namespace {

const char* const usage = "Usage: obk_test_camera [--seconds N]\n"
                          "Serves test streams, an ONVIF and a PSIA camera on 127.0.0.1 for N seconds\n"
                          "(default 600, 1 to 86400) or until interrupted; prints \"<kind> <url>\"\n"
                          "per face, then \"ready\".\n";

const unsigned long max_seconds = 86400;

// The lifetime from the command line; false when it is not understood.
bool parse_seconds(int argc, char* argv[], unsigned long& seconds)
{
    seconds = 600;
    if (argc == 1)
        return true;
    if (argc != 3 || std::string(argv[1]) != "--seconds")
        return false;
    const std::string text = argv[2];
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 5)
        return false;
    seconds = std::stoul(text);
    return seconds >= 1 && seconds <= max_seconds;
}

// Blocked in every thread (the servers' threads inherit the mask), so the
// signals wait for the main thread's sigtimedwait.
sigset_t stop_signals()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    return signals;
}

// Returns at one of the signals or when the time is up.
void wait_for_stop(const sigset_t& signals, unsigned long seconds)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(end - Clock::now()).count();
        if (left <= 0)
            return;
        const timespec wait{static_cast<std::time_t>(left / 1000000000),
                            static_cast<long>(left % 1000000000)};
        // Another signal's handler interrupts the wait (EINTR): wait on.
        if (sigtimedwait(&signals, nullptr, &wait) >= 0 || errno != EINTR)
            return;
    }
}

} // namespace

int main(int argc, char* argv[])
{
    unsigned long seconds = 0;
    if (argc == 2 && std::string(argv[1]) == "--help") {
        std::cout << usage;
        return 0;
    }
    if (!parse_seconds(argc, argv, seconds)) {
        std::cerr << usage;
        return 2;
    }

    const sigset_t signals = stop_signals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // A viewer that goes away must not end the camera.
    signal(SIGPIPE, SIG_IGN);

    try {
        test_support::Test_Camera camera;
        for (const test_support::Test_Camera::Url& url : camera.urls())
            std::cout << url.kind << ' ' << url.url << '\n';
        std::cout << "ready" << std::endl;
        wait_for_stop(signals, seconds);
    } catch (const std::exception& failure) {
        std::cerr << "obk_test_camera: " << failure.what() << '\n';
        return 1;
    }
    return 0;
}
