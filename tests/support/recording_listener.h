#ifndef OBK_TESTS_RECORDING_LISTENER_H
#define OBK_TESTS_RECORDING_LISTENER_H

// A Media_Listener for stream tests: records every operation in order, from
// whatever thread the stream calls it, and lets the test wait, bounded, for
// what it expects.
//
//   Recording_Listener listener;
//   auto session = manager.create_session(url, "video", listener.frame_callback("video"), &listener, ...);
//   ASSERT_TRUE(listener.wait_for_frames("video", 3));
//   EXPECT_EQ(listener.frames("video")[0], picture);
//   EXPECT_EQ(listener.events()[0], "session_started");
//
// Events are texts named after their operations:
//   "session_started", "invalid_content", "properties_updated <name>",
//   "status <code> <reason>", "network_error <code> <message>",
//   "subsession_not_found <medium>", "subsession_codec <medium> <codec>".
// Reception statistics are kept apart, as they come at any time.
//
// Frames are kept per medium, byte for byte: those of on_video_frame and
// on_audio_frame as "video" and "audio", those of a frame_callback under its
// medium's name. All are counted; the first ones of each medium are kept, so
// that an endless stream does not fill the memory.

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

class Recording_Listener : public Orbisk::Media_Listener {
public:
    static constexpr std::size_t kept_frames = 64;

    std::vector<std::string> events() const;
    bool has_event(const std::string& prefix) const;
    // How many events start with the prefix.
    std::size_t count(const std::string& prefix) const;

    // Records the frames it is handed as the medium's, as the stream
    // managers take a callback of their own for each medium.
    Orbisk::Frame_Callback frame_callback(const std::string& medium);
    std::size_t frame_count(const std::string& medium) const;
    // The first frames of the medium (at most kept_frames).
    std::vector<std::string> frames(const std::string& medium) const;

    std::map<std::string, Orbisk::Reception_Statistics> last_statistics() const;
    // The list of the latest on_properties_updated of that name (null before
    // any), and its name-value pairs as they were when it came (none before
    // any).
    boost::shared_ptr<Orbisk::Property_List> properties(const std::string& name) const;
    std::vector<std::pair<std::string, std::string>> property_values(const std::string& name) const;

    // Every operation and frame so far, statistics included.
    std::size_t calls() const;
    // The threads that made them, and whether two ever overlapped.
    std::set<std::thread::id> threads() const;
    bool overlapped() const;

    // True once the predicate holds (checked again after each call), false
    // after the timeout.
    bool wait(const std::function<bool()>& predicate,
              std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
    bool wait_for_event(const std::string& prefix,
                        std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
    bool wait_for_frames(const std::string& medium, std::size_t n,
                         std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

    // Runs on the stream's thread inside the next call of on_session_started.
    std::function<void()> on_started;

    void on_audio_frame(const Orbisk::Frame& frame) override;
    void on_video_frame(const Orbisk::Frame& frame) override;
    void on_invalid_content() override;
    void on_properties_updated(const std::string& name,
                               const boost::shared_ptr<Orbisk::Property_List>& properties) override;
    void on_session_started() override;
    void on_reception_statistics(const std::string& medium,
                                 const Orbisk::Reception_Statistics& statistics) override;
    void on_subsession_not_found(const std::string& medium) override;
    void on_network_error(int code, const std::string& message) override;
    void on_status(int code, const std::string& reason) override;
    void on_subsession_codec(const std::string& medium, const std::string& codec) override;

private:
    class Call;
    void event_(const std::string& text);
    void frame_(const std::string& medium, const Orbisk::Frame& frame);
    std::size_t count_locked_(const std::string& prefix) const;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<std::string> events_;
    std::map<std::string, std::size_t> frame_counts_;
    std::map<std::string, std::vector<std::string>> frames_;
    std::map<std::string, Orbisk::Reception_Statistics> statistics_;
    std::map<std::string, boost::shared_ptr<Orbisk::Property_List>> properties_;
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> property_values_;
    std::size_t calls_ = 0;
    std::size_t generation_ = 0;
    std::set<std::thread::id> threads_;
    int inside_ = 0;
    bool overlapped_ = false;
};

} // namespace test_support

#endif
