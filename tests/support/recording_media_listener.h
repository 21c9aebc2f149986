#ifndef OBK_TESTS_RECORDING_MEDIA_LISTENER_H
#define OBK_TESTS_RECORDING_MEDIA_LISTENER_H

// A Media_Listener for stream tests: records every operation, from whatever
// thread the stream calls it, and lets the test wait, bounded, for what it
// expects.
//
//   Recording_Media_Listener listener;
//   auto session = manager.create_session(url, listener.video_frame_callback(), &listener, 0, timeout);
//   ASSERT_TRUE(listener.wait_for_frames(3));
//   EXPECT_EQ(listener.frames()[0], picture);
//   EXPECT_EQ(listener.events()[0], "session_started");
//
// Events are texts, one per operation other than the frame operations:
//   "session_started", "invalid_content", "properties_updated <name>",
//   "status <code> <reason>", "network_error <code> <message>",
//   "subsession_not_found <medium>", "subsession_codec <medium> <codec>",
//   "reception_statistics <medium>".
// Frames are kept byte for byte (video and audio apart).

#include "orbisk/media_listener.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace test_support {

class Recording_Media_Listener : public Orbisk::Media_Listener {
public:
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

    // Bound to on_video_frame, as the drivers pass their listener's.
    Orbisk::Frame_Callback video_frame_callback();

    std::vector<std::string> events() const;
    std::size_t count(const std::string& event_prefix) const;
    std::vector<std::string> frames() const;
    std::vector<std::string> audio_frames() const;
    std::size_t frame_count() const;
    // The properties of the last on_properties_updated.
    boost::shared_ptr<Orbisk::Property_List> properties() const;

    // True once the condition holds; false after the timeout.
    bool wait_for_frames(std::size_t count,
                         std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
    bool wait_for_audio_frames(std::size_t count,
                               std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
    bool wait_for_event(const std::string& event_prefix, std::size_t count = 1,
                        std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

private:
    void record_(const std::string& event);
    std::size_t count_locked_(const std::string& event_prefix) const;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<std::string> events_;
    std::vector<std::string> frames_;
    std::vector<std::string> audio_frames_;
    boost::shared_ptr<Orbisk::Property_List> properties_;
};

} // namespace test_support

#endif
