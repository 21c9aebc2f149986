#ifndef OBK_TEST_MEDIA_LISTENER_H
#define OBK_TEST_MEDIA_LISTENER_H

#include "reception_clock.h"
#include "statistics_accumulator.h"

#include "orbisk/media_listener.h"
#include "orbisk/media_types.h"

#include <chrono>
#include <cstdint>
#include <mutex>
#include <ostream>
#include <string>

// The media test's listener of one stream: counts frames and octets for the
// reception loop, keeps the latest reception statistics, stores the frames
// and their index when asked to, and shows stream events.
//
// Frames, events and statistics arrive on the stream's thread; the reception
// loop reads the counters from the main thread. The mutex covers only the
// counters, never output, so the stream's thread never waits on a console or
// a file of the main thread.
class Media_Listener : public Orbisk::Media_Listener {
public:
    Media_Listener();
    ~Media_Listener() override;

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

    void on_frame(const Orbisk::Frame& frame);
    // With several subsessions the latest report of any of them is held.
    void on_statistics(const Orbisk::Reception_Statistics& statistics);

    // The listener never owns, opens or closes these; empty: not written.
    void set_data_stream(std::ostream* stream) { data_stream_ = stream; }
    void set_metadata_stream(std::ostream* stream) { metadata_stream_ = stream; }
    void set_event_stream(std::ostream* stream) { event_stream_ = stream; }
    void set_statistics_stream(std::ostream* stream) { statistics_stream_ = stream; }

    std::uint64_t total_frames() const;
    std::uint64_t total_octets() const;
    const Statistics_Accumulator& frame_rate_statistics() const { return frame_rate_; }
    const Statistics_Accumulator& octet_rate_statistics() const { return octet_rate_; }

    // Waits 2 seconds for the stream to settle, then samples the counters
    // once a second until a limit is reached; shows a progress line on the
    // event stream and ends the statistics stream's gnuplot script.
    void receive(std::uint32_t n_seconds, std::uint32_t n_frames, std::uint32_t n_octets,
                 Reception_Clock& clock = steady_reception_clock());

    // The first line of the metadata file.
    void write_audio_metadata_header(const Orbisk::Audio_Source& source,
                                     const Orbisk::Audio_Encoder_Config& config);
    void write_video_metadata_header(const Orbisk::Video_Source& source,
                                     const Orbisk::Video_Encoder_Config& config);
    // The first line of the gnuplot file.
    void write_audio_plot_title(const std::string& manufacturer, const std::string& model,
                                const std::string& host, std::uint16_t port,
                                const Orbisk::Audio_Source& source,
                                const Orbisk::Audio_Encoder_Config& config);
    void write_video_plot_title(const std::string& manufacturer, const std::string& model,
                                const std::string& host, std::uint16_t port,
                                const Orbisk::Video_Source& source,
                                const Orbisk::Video_Encoder_Config& config);

private:
    struct Sample {
        std::uint32_t interval_frames;
        std::uint32_t interval_octets;
        std::uint64_t total_frames;
        std::uint64_t total_octets;
        Orbisk::Reception_Statistics reception;
    };

    void reset_interval();
    Sample take_sample();
    void write_event(const std::string& text);
    void write_progress(double elapsed, const Sample& sample);
    void write_plot_title(const std::string& manufacturer, const std::string& model, const std::string& host,
                          std::uint16_t port, const std::string& description);
    void write_plot_script(const std::string& data_lines);

    std::chrono::milliseconds sample_interval_{1000};
    Orbisk::Reception_Statistics reception_;
    std::uint32_t interval_frames_ = 0;
    std::uint32_t interval_octets_ = 0;
    std::uint64_t total_frames_ = 0;
    std::uint64_t total_octets_ = 0;
    mutable std::mutex mutex_;
    Statistics_Accumulator frame_rate_{1};
    Statistics_Accumulator octet_rate_{1};
    std::ostream* data_stream_ = nullptr;
    std::ostream* metadata_stream_ = nullptr;
    std::ostream* event_stream_ = nullptr;
    std::ostream* statistics_stream_ = nullptr;
};

#endif
