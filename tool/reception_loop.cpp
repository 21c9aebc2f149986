// The reception loop of the media listener: samples the counters once a
// second and turns them into rates, a progress line and a gnuplot script.
#include "media_listener.h"

#include "rate_text.h"

#include <iomanip>
#include <sstream>

namespace {

double whole_milliseconds_in_seconds(std::chrono::steady_clock::duration duration)
{
    return static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(duration).count()) *
           0.001;
}

} // namespace

void Media_Listener::reset_interval()
{
    std::lock_guard<std::mutex> lock(mutex_);
    interval_frames_ = 0;
    interval_octets_ = 0;
}

Media_Listener::Sample Media_Listener::take_sample()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return Sample{interval_frames_, interval_octets_, total_frames_, total_octets_, reception_};
}

void Media_Listener::receive(std::uint32_t n_seconds, std::uint32_t n_frames, std::uint32_t n_octets,
                             Reception_Clock& clock)
{
    clock.sleep_until(clock.now() + std::chrono::seconds(2));

    const Reception_Clock::time_point start = clock.now();
    Reception_Clock::time_point mark = start;
    std::ostringstream data_lines;
    bool interval_begins = true;
    for (int i = 1;; ++i) {
        if (interval_begins)
            reset_interval();
        // Deadlines lie on a fixed grid, so time spent printing does not
        // shift later samples.
        clock.sleep_until(start + i * sample_interval_);
        const Sample sample = take_sample();
        const Reception_Clock::time_point now = clock.now();

        // A sample right after a late one (a stalled console) may come less
        // than a millisecond later: its counts carry into the next interval
        // rather than give an infinite rate.
        const double interval = whole_milliseconds_in_seconds(now - mark);
        interval_begins = interval > 0;
        if (!interval_begins)
            continue;

        const double elapsed = whole_milliseconds_in_seconds(now - start);
        frame_rate_.add(sample.interval_frames / interval);
        octet_rate_.add(sample.interval_octets / interval);
        if (event_stream_)
            write_progress(elapsed, sample);
        if (statistics_stream_) {
            data_lines << elapsed << ' ' << frame_rate_.window_average() << ' '
                       << octet_rate_.window_average() << ' ' << sample.total_frames << ' '
                       << sample.total_octets << '\n';
        }
        if (elapsed >= n_seconds || sample.total_frames >= n_frames || sample.total_octets >= n_octets)
            break;
        mark = clock.now();
    }

    if (statistics_stream_)
        write_plot_script(data_lines.str());
    if (event_stream_) {
        event_stream_->write("\n", 1);
        event_stream_->flush();
    }
}

// Redraws the line in place: blanks over the previous line, then a carriage
// return. Formatted apart and written in one piece (see write_event).
void Media_Listener::write_progress(double elapsed, const Sample& sample)
{
    std::ostringstream line;
    line << std::setw(80) << '\r';
    line << std::fixed << std::setprecision(3) << std::setw(7) << elapsed;
    line << ' ';
    write_frame_rate(line, frame_rate_.window_average());
    line << ' ';
    write_octet_rate(line, octet_rate_.window_average());
    line << ' ' << std::setw(6) << sample.total_frames;
    line << ' ';
    write_octets(line, static_cast<double>(sample.total_octets));
    line << ' ';
    // HTTP streams never report packets, and RTSP ones only once they play.
    if (sample.reception.packets_expected > 0) {
        line << std::fixed << std::setprecision(1) << std::setw(5)
             << 100.0 * static_cast<double>(sample.reception.packets_received) /
                    static_cast<double>(sample.reception.packets_expected);
    } else {
        line << "  n/a";
    }
    line << " %";
    const std::string text = line.str();
    event_stream_->write(text.data(), static_cast<std::streamsize>(text.size()));
    event_stream_->flush();
}

// Plots the frame rate; the octet-rate plot stays in comments, with its
// figures, for whoever wants it instead.
void Media_Listener::write_plot_script(const std::string& data_lines)
{
    std::ostream& out = *statistics_stream_;
    out << "set terminal pngcairo size 1024,512\n"
           "set grid\n"
           "unset key\n"
           "set xlabel 'Time [s]'\n"
           "set xrange [0:]\n"
           "# set ylabel 'Data rate [B/s]'\n"
           "# plot '-' using 1:3 with lines lw 3 lc 0 title 'Data rate'\n";
    out << "# set label \"mean = " << octet_rate_.mean() << "\\nstdev = " << octet_rate_.stdev()
        << "\" at graph 0.8, graph 0.2\n";
    out << "set ylabel 'Frame rate [1/s]'\n"
           "set yrange [0:]\n";
    out << "set label \"mean = " << frame_rate_.mean() << "\\nstdev = " << frame_rate_.stdev()
        << "\" at graph 0.8, graph 0.2\n";
    out << "plot '-' using 1:2 with lines lw 3 lc 0 title 'Frame rate'\n"
           "# begin\n"
        << data_lines << "end\n";
}
