// obk_bench_camera: the RTSP server of the reception benchmarks.
//
//   obk_bench_camera --clip FILE [--mounts M] [--seconds N]
//
// Serves on 127.0.0.1 (UDP and TCP) the H.264 video of an MP4 file at
// /clip0 to /clip<M-1> (M is 1 by default), as it was encoded: the file is
// demultiplexed and payloaded, never re-encoded, so the server costs little
// and every client gets the same bytes. Each client gets the clip from its
// start, in real time, once; receivers that run side by side take a mount
// each, so that the reports tell them apart. Writes "rtsp <url>" per mount
// and "ready" once it listens; then, whenever a client's media ends,
// "sent <path> frames <F> octets <O>": the access units and octets of H.264
// that went to the payloader for that client. Stops after N seconds
// (default 3600) or at SIGINT or SIGTERM.
#include "rtsp_test_server.h"

#include <gst/gst.h>
#include <pthread.h>
#include <signal.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <mutex>
#include <string>

namespace {

const char* const usage = "Usage: obk_bench_camera --clip FILE [--mounts M] [--seconds N]\n";

std::mutex output_mutex;

struct Sent {
    std::string path;
    std::uint64_t frames = 0;
    std::uint64_t octets = 0;
};

// Runs on the media's streaming thread; the totals are read only once the
// pad is gone.
GstPadProbeReturn count_sent(GstPad*, GstPadProbeInfo* info, gpointer data)
{
    GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
    auto* sent = static_cast<Sent*>(data);
    ++sent->frames;
    sent->octets += gst_buffer_get_size(buffer);
    return GST_PAD_PROBE_OK;
}

void report_sent(gpointer data)
{
    auto* sent = static_cast<Sent*>(data);
    {
        std::lock_guard<std::mutex> lock(output_mutex);
        std::cout << "sent " << sent->path << " frames " << sent->frames << " octets " << sent->octets << std::endl;
    }
    delete sent;
}

void watch_payloader(const std::string& path, GstElement* media)
{
    GstElement* payloader = gst_bin_get_by_name(GST_BIN(media), "pay0");
    if (!payloader)
        return;
    GstPad* sink = gst_element_get_static_pad(payloader, "sink");
    gst_pad_add_probe(sink, GST_PAD_PROBE_TYPE_BUFFER, count_sent, new Sent{path}, report_sent);
    gst_object_unref(sink);
    gst_object_unref(payloader);
}

struct Settings {
    std::string clip;
    unsigned long mounts = 1;
    unsigned long seconds = 3600;
};

bool parse(int argc, char* argv[], Settings& settings)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--clip")
            settings.clip = argv[i + 1];
        else if (option == "--mounts")
            settings.mounts = std::strtoul(argv[i + 1], nullptr, 10);
        else if (option == "--seconds")
            settings.seconds = std::strtoul(argv[i + 1], nullptr, 10);
        else
            return false;
    }
    // The path goes into a launch description between double quotes.
    return argc % 2 == 1 && !settings.clip.empty() &&
           settings.clip.find_first_of("\"\\") == std::string::npos && settings.mounts > 0 &&
           settings.mounts <= 64 && settings.seconds > 0;
}

} // namespace

int main(int argc, char* argv[])
{
    Settings settings;
    if (!parse(argc, argv, settings)) {
        std::cerr << usage;
        return 2;
    }
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    signal(SIGPIPE, SIG_IGN);

    try {
        test_support::RTSP_Test_Server server;
        // Parameter sets before every key frame, as cameras send them.
        const std::string launch = "filesrc location=\"" + settings.clip +
                                   "\" ! qtdemux ! h264parse ! rtph264pay name=pay0 pt=96 config-interval=-1";
        for (unsigned long i = 0; i < settings.mounts; ++i) {
            const std::string path = "/clip" + std::to_string(i);
            server.add_mount(path, launch, test_support::RTSP_Test_Server::any,
                             [path](GstElement* media) { watch_payloader(path, media); });
        }
        server.start();
        {
            std::lock_guard<std::mutex> lock(output_mutex);
            for (unsigned long i = 0; i < settings.mounts; ++i)
                std::cout << "rtsp " << server.url("/clip" + std::to_string(i)) << '\n';
            std::cout << "ready" << std::endl;
        }
        const timespec wait{static_cast<std::time_t>(settings.seconds), 0};
        sigtimedwait(&signals, nullptr, &wait);
    } catch (const std::exception& failure) {
        std::cerr << "obk_bench_camera: " << failure.what() << '\n';
        return 1;
    }
    return 0;
}
