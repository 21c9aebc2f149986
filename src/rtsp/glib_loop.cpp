#include "rtsp/glib_loop.h"

namespace Orbisk {

GLib_Loop::GLib_Loop() = default;

GLib_Loop::~GLib_Loop()
{
    stop();
}

void GLib_Loop::start_()
{
    context_ = g_main_context_new();
    loop_ = g_main_loop_new(context_, FALSE);
    thread_ = std::thread([this] {
        // Sources that code on this thread makes without naming a context
        // land here too.
        g_main_context_push_thread_default(context_);
        g_main_loop_run(loop_);
        g_main_context_pop_thread_default(context_);
    });
    // Set before mutex_ is released, so before any task can ask.
    thread_id_ = thread_.get_id();
}

bool GLib_Loop::post(std::function<void()> task)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_)
        return false;
    if (!context_)
        start_();
    queue_(std::move(task));
    return true;
}

void GLib_Loop::queue_(std::function<void()> task)
{
    tasks_.push_back(std::move(task));
    // One wake-up source at a time keeps the tasks in their order.
    if (!wake_pending_) {
        wake_pending_ = true;
        GSource* source = g_idle_source_new();
        g_source_set_priority(source, G_PRIORITY_DEFAULT);
        g_source_set_callback(source, &GLib_Loop::dispatch_, this, nullptr);
        g_source_attach(source, context_);
        g_source_unref(source);
    }
}

bool GLib_Loop::run(std::function<void()> task)
{
    std::mutex done_mutex;
    std::condition_variable done_changed;
    bool done = false;
    const bool posted = post([&] {
        task();
        std::lock_guard<std::mutex> lock(done_mutex);
        done = true;
        done_changed.notify_all();
    });
    if (!posted)
        return false;
    std::unique_lock<std::mutex> lock(done_mutex);
    done_changed.wait(lock, [&] { return done; });
    return true;
}

gboolean GLib_Loop::dispatch_(gpointer self)
{
    static_cast<GLib_Loop*>(self)->run_tasks_();
    return G_SOURCE_REMOVE;
}

void GLib_Loop::run_tasks_()
{
    std::deque<std::function<void()>> tasks;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        tasks.swap(tasks_);
        wake_pending_ = false;
    }
    for (auto& task : tasks)
        task();
}

void GLib_Loop::stop()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_)
            return;
        stopping_ = true;
        if (!context_)
            return;
        // The quit goes behind the tasks already queued, which therefore
        // run; nothing can be queued after it.
        queue_([this] { g_main_loop_quit(loop_); });
    }
    thread_.join();
    g_main_loop_unref(loop_);
    g_main_context_unref(context_);
    loop_ = nullptr;
    context_ = nullptr;
}

bool GLib_Loop::started() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return context_ != nullptr;
}

bool GLib_Loop::on_loop_thread() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return context_ && std::this_thread::get_id() == thread_id_;
}

} // namespace Orbisk
