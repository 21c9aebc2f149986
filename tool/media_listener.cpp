/*
 * Counts the frames and bytes of one stream, optionally saves them, and turns session events into
 * "****" lines. The counters and reception statistics sit behind one mutex, because the frame
 * callbacks and the readers of the totals may run on different threads. The data file receives the
 * raw frames, and the metadata file receives optional header lines followed by one "offset size"
 * line per frame. The statistics file receives a gnuplot title line.
 */
#include "media_listener.h"

#include "safe_text.h"

#include <sstream>

Media_Listener::Media_Listener() = default;

Media_Listener::~Media_Listener() = default;

void Media_Listener::on_audio_frame(const Orbisk::Frame& frame)
{
    // Audio and video frames share one counting path, since each listener serves one stream.
    on_frame(frame);
}

void Media_Listener::on_video_frame(const Orbisk::Frame& frame)
{
    on_frame(frame);
}

void Media_Listener::on_frame(const Orbisk::Frame& frame)
{
    // The offset is read before the size is added, both under the lock, so it is the frame's start
    // in the data file: frames of 100 and 50 bytes give "0 100" and "100 50".
    std::uint64_t offset;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++interval_frames_;
        // The interval byte counter is 32-bit, so each frame size is cast down to that width.
        interval_octets_ += static_cast<std::uint32_t>(frame.size);
        ++total_frames_;
        offset = total_octets_;
        total_octets_ += frame.size;
    }
    // The file writes happen after the lock is released, so a reader of the totals is not held up
    // by disk writes.
    if (data_stream_)
        data_stream_->write(reinterpret_cast<const char*>(frame.data),
                            static_cast<std::streamsize>(frame.size));
    if (metadata_stream_)
        *metadata_stream_ << offset << ' ' << frame.size << '\n';
}

void Media_Listener::on_statistics(const Orbisk::Reception_Statistics& statistics)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Each call replaces the last statistics as a whole; nothing is accumulated.
    reception_ = statistics;
}

void Media_Listener::on_reception_statistics(const std::string&,
                                             const Orbisk::Reception_Statistics& statistics)
{
    // The subsession name is ignored, so the most recent statistics from any subsession are kept.
    on_statistics(statistics);
}

std::uint64_t Media_Listener::total_frames() const
{
    // Totals are read under the same mutex that on_frame holds, so a reader never sees a
    // half-updated count.
    std::lock_guard<std::mutex> lock(mutex_);
    return total_frames_;
}

std::uint64_t Media_Listener::total_octets() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return total_octets_;
}

// The main thread writes progress to the same stream: each line is formatted
// apart and handed over in one piece, so neither touches the other's
// formatting state and lines do not interleave mid-way.
void Media_Listener::write_event(const std::string& text)
{
    if (!event_stream_)
        return;
    // For example, "Media session started" becomes "**** Media session started ****\n", the line
    // the stream tests look for on stderr.
    const std::string line = "**** " + text + " ****\n";
    event_stream_->write(line.data(), static_cast<std::streamsize>(line.size()));
    // Each event is flushed at once, so it appears in order with the progress lines.
    event_stream_->flush();
}

namespace {

// Camera text in an event line: one line whatever the camera sent.
std::string quoted(const std::string& text)
{
    return '"' + report_value(text) + '"';
}

} // namespace

void Media_Listener::on_invalid_content()
{
    write_event("Invalid content");
}

void Media_Listener::on_properties_updated(const std::string& name,
                                           const boost::shared_ptr<Orbisk::Property_List>&)
{
    write_event("Properties for " + quoted(name) + " updated");
}

void Media_Listener::on_session_started()
{
    write_event("Media session started");
}

void Media_Listener::on_subsession_not_found(const std::string& medium)
{
    write_event("Subsession " + quoted(medium) + " not found");
}

void Media_Listener::on_network_error(int code, const std::string& message)
{
    // For example, a network error with code 110 and message "timeout" gives "Network error 110,
    // \"timeout\"" between the stars.
    write_event("Network error " + std::to_string(code) + ", " + quoted(message));
}

void Media_Listener::on_status(int code, const std::string& reason)
{
    write_event("HTTP/RTSP status " + std::to_string(code) + ", reason " + quoted(reason));
}

void Media_Listener::on_subsession_codec(const std::string& medium, const std::string& codec)
{
    write_event("Subsession " + quoted(medium) + " codec is " + quoted(codec));
}

void Media_Listener::write_audio_metadata_header(const Orbisk::Audio_Source& source,
                                                 const Orbisk::Audio_Encoder_Config& config)
{
    // The header is written only to a metadata file. Control characters are stripped from the
    // tokens, so the header stays a single '#' line ahead of the offset lines.
    if (!metadata_stream_)
        return;
    *metadata_stream_ << "# Audio source \"" << without_controls(source.token) << "\", config \""
                      << without_controls(config.token) << "\" (" << config.encoding << ", "
                      << config.bit_rate << " bit/s, " << config.sample_rate << " Hz)\n";
}

void Media_Listener::write_video_metadata_header(const Orbisk::Video_Source& source,
                                                 const Orbisk::Video_Encoder_Config& config)
{
    if (!metadata_stream_)
        return;
    *metadata_stream_ << "# Video source \"" << without_controls(source.token) << "\", config \""
                      << without_controls(config.token) << "\" (" << config.encoding << ", "
                      << config.resolution << ")\n";
}

void Media_Listener::write_audio_plot_title(const std::string& manufacturer, const std::string& model,
                                            const std::string& host, std::uint16_t port,
                                            const Orbisk::Audio_Source& source,
                                            const Orbisk::Audio_Encoder_Config& config)
{
    // The description is built apart, with tokens escaped for a gnuplot double-quoted string, then
    // handed to write_plot_title, which inserts it as it is.
    std::ostringstream description;
    description << config.encoding << ", " << config.bit_rate << " bit/s, " << config.sample_rate
                << " Hz (audio source '" << gnuplot_string_text(source.token) << "', encoder config '"
                << gnuplot_string_text(config.token) << "')";
    write_plot_title(manufacturer, model, host, port, description.str());
}

void Media_Listener::write_video_plot_title(const std::string& manufacturer, const std::string& model,
                                            const std::string& host, std::uint16_t port,
                                            const Orbisk::Video_Source& source,
                                            const Orbisk::Video_Encoder_Config& config)
{
    std::ostringstream description;
    description << config.encoding << ", " << config.resolution << " (video source '"
                << gnuplot_string_text(source.token) << "', encoder config '"
                << gnuplot_string_text(config.token) << "')";
    write_plot_title(manufacturer, model, host, port, description.str());
}

// The two characters backslash and n make gnuplot break the title in two.
void Media_Listener::write_plot_title(const std::string& manufacturer, const std::string& model,
                                      const std::string& host, std::uint16_t port,
                                      const std::string& description)
{
    if (!statistics_stream_)
        return;
    *statistics_stream_ << "set title \"" << gnuplot_string_text(manufacturer) << ' '
                        << gnuplot_string_text(model) << " at " << gnuplot_string_text(host) << ':' << port
                        << "\\n"
                        << description << "\"\n";
}
