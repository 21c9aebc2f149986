#ifndef OBK_TESTS_RECORDING_LISTENER_H
#define OBK_TESTS_RECORDING_LISTENER_H

#include "orbisk/media_listener.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

// A Media_Listener that records every operation in order, with the frames
// of the callbacks that it hands out, and lets a test wait for them.
class Recording_Listener : public Orbisk::Media_Listener {
public:
    // Events as text: "codec video H264", "not found audio",
    // "properties video", "started", "network error <code> <text>",
    // "status <code> <text>", "invalid content". Statistics and frames are
    // kept apart.
    std::vector<std::string> events() const;
    bool has_event(const std::string& prefix) const;

    // The frame callback of a medium; it copies the first frames it gets.
    Orbisk::Frame_Callback frames(const std::string& medium);
    std::size_t frame_count(const std::string& medium) const;
    std::vector<std::vector<std::uint8_t>> first_frames(const std::string& medium) const;

    std::map<std::string, Orbisk::Reception_Statistics> last_statistics() const;
    std::vector<std::pair<std::string, std::string>> properties(const std::string& medium) const;

    // Every operation and callback so far, statistics included.
    std::size_t calls() const;
    // The threads that made them, and whether two ever overlapped.
    std::set<std::thread::id> threads() const;
    bool overlapped() const;

    // Waits until the predicate holds (checked after each call).
    bool wait(const std::function<bool()>& predicate,
              std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
    bool wait_for_event(const std::string& prefix,
                        std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
    bool wait_for_frames(const std::string& medium, std::size_t n,
                         std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

    // Runs on the stream's thread inside the next call of on_session_started.
    std::function<void()> on_started;

    void on_invalid_content() override;
    void on_properties_updated(const std::string& name,
                               const boost::shared_ptr<Orbisk::Property_List>& properties) override;
    void on_session_started() override;
    void on_reception_statistics(const std::string& medium, const Orbisk::Reception_Statistics& s) override;
    void on_subsession_not_found(const std::string& medium) override;
    void on_network_error(int code, const std::string& message) override;
    void on_status(int code, const std::string& reason) override;
    void on_subsession_codec(const std::string& medium, const std::string& codec) override;

private:
    class Call;
    void event_(const std::string& text);

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<std::string> events_;
    std::map<std::string, std::size_t> frame_counts_;
    std::map<std::string, std::vector<std::vector<std::uint8_t>>> first_frames_;
    std::map<std::string, Orbisk::Reception_Statistics> statistics_;
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> properties_;
    std::size_t calls_ = 0;
    std::size_t generation_ = 0;
    std::set<std::thread::id> threads_;
    int inside_ = 0;
    bool overlapped_ = false;
};

} // namespace test_support

#endif
