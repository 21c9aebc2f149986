#ifndef ORBISK_GLIB_LOOP_H
#define ORBISK_GLIB_LOOP_H

#include <glib.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Orbisk {

// A thread that runs a GLib main context of its own, with a queue of tasks
// that run on it in the order they were posted. The context and the thread
// are made on the first post, so an unused loop costs nothing.
class GLib_Loop {
public:
    GLib_Loop();
    ~GLib_Loop();
    GLib_Loop(const GLib_Loop&) = delete;
    GLib_Loop& operator=(const GLib_Loop&) = delete;

    // Queues the task; false (and nothing queued) once stop() has begun.
    bool post(std::function<void()> task);

    // Posts the task and waits until it has run; false when it could not be
    // posted. Must not be called on the loop's own thread.
    bool run(std::function<void()> task);

    // Runs the tasks already queued, ends the loop and joins its thread.
    // Idempotent.
    void stop();

    bool on_loop_thread() const;

    // Whether the thread was ever started.
    bool started() const;

    // The context that the loop thread runs, for sources of its own; null
    // before the first post.
    GMainContext* context() const { return context_; }

private:
    static gboolean dispatch_(gpointer self);
    void start_();
    void queue_(std::function<void()> task);
    void run_tasks_();

    mutable std::mutex mutex_;
    std::deque<std::function<void()>> tasks_;
    bool wake_pending_ = false;
    bool stopping_ = false;

    GMainContext* context_ = nullptr;
    GMainLoop* loop_ = nullptr;
    std::thread thread_;
    std::thread::id thread_id_;
};

} // namespace Orbisk

#endif
