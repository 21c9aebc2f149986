#include <gmock/gmock.h>

#include <glib.h>

#include <csignal>

int main(int argc, char** argv)
{
    // Peers that close a socket must not end the test process.
    std::signal(SIGPIPE, SIG_IGN);
    // GLib's pool threads, which run GStreamer's streaming tasks, end on
    // their own: half a second after their last task when two idle ones are
    // kept already, else 15 seconds later. One that ends while
    // LeakSanitizer checks the exiting process crashes the check, so idle
    // pool threads are kept, all of them, until exit; new tasks reuse them.
    g_thread_pool_set_max_unused_threads(-1);
    g_thread_pool_set_max_idle_time(0);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
