/*
 * Runs the media sections of the report: it lists audio and video sources and encoder
 * configurations through the media control, then streams every allowed source and configuration
 * pair and writes each stream's totals and rates. Audio_Half and Video_Half supply the parts that
 * differ by kind (filter, variation, summary, file headers, start call) to the shared templates
 * test_streams and test_pair. The listed records live in vectors owned by test_media and are
 * handled only through pointers into them, so the "&" anchors written by list_section and the "*"
 * aliases written per stream name the same addresses. Those vectors must therefore keep their size
 * once listed. One Pseudo_Random drives both the shuffles and the video variation, and one
 * Output_File_Stems hands out the file names for the whole run.
 */
#include "media_test.h"

#include "device_info.h"
#include "imaging_test.h"
#include "media_listener.h"
#include "output_file_name.h"
#include "pseudo_random.h"
#include "report.h"
#include "safe_text.h"
#include "settings.h"

#include "orbisk/logging.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

namespace {

// One item's fields under its "- Source:" or "- Config:" line, at level 4,
// the last without a newline.
void write_fields(std::ostream& out, const Orbisk::Audio_Source& source)
{
    out << indent(4) << "N Channels: " << source.n_channels;
}

void write_fields(std::ostream& out, const Orbisk::Audio_Encoder_Config& config)
{
    out << indent(4) << "Encoding: " << config.encoding << '\n';
    out << indent(4) << "Bit Rate: " << config.bit_rate << '\n';
    out << indent(4) << "Sample Rate: " << config.sample_rate;
}

void write_fields(std::ostream& out, const Orbisk::Video_Source& source)
{
    out << indent(4) << "Resolution: " << source.resolution << '\n';
    out << indent(4) << "Frame Rate: " << source.frame_rate;
}

void write_fields(std::ostream& out, const Orbisk::Video_Encoder_Config& config)
{
    out << indent(4) << "Encoding: " << config.encoding << '\n';
    out << indent(4) << "Resolution: " << config.resolution;
}

// Fetches a list and writes its section. Every item is anchored by its
// record's address, which the stream and imaging entries refer to later.
// The list stays empty when the fetch fails.
template <class Item, class Fetch>
void list_section(std::ostream& out, const char* title, const char* key, std::vector<Item>& list, Fetch fetch)
{
    // The title is written inside the try, so when fetch throws, the error at level 1 stands under
    // the title in place of "Ok:".
    try {
        out << indent(0) << title << '\n';
        list = fetch();
        out << indent(1) << "Ok:";
        for (const Item& item : list) {
            out << '\n'
                << indent(2) << "- " << key << ": &" << anchor_id(&item) << " # \""
                << report_value(item.token) << "\"\n";
            write_fields(out, item);
        }
        // An empty list writes no item line, so the flow marker lands on the "Ok:" line itself:
        // "Ok: []".
        if (list.empty())
            out << " []";
        out << "\n\n";
    } catch (const std::exception& error) {
        write_error(out, 1, error);
        out << '\n';
    }
}

// Filtering and shuffling work on references, so the listed records, and
// with them their anchors, stay where they are.
template <class Item> std::vector<Item*> references(std::vector<Item>& items)
{
    std::vector<Item*> result;
    result.reserve(items.size());
    for (Item& item : items)
        result.push_back(&item);
    return result;
}

template <class Item> void shuffle(std::vector<Item*>& items, Pseudo_Random& random)
{
    // Each element swaps with a random earlier or equal position; with three items, i = 1 draws j
    // from {0, 1}, then i = 2 from {0, 1, 2}. With fewer than two items, no number is drawn, so
    // the draws later in the run depend on the list sizes.
    for (std::size_t i = 1; i < items.size(); ++i) {
        const auto j = static_cast<std::size_t>(random.next()) % (i + 1);
        std::swap(items[i], items[j]);
    }
}

struct Audio_Half {
    using Source = Orbisk::Audio_Source;
    using Config = Orbisk::Audio_Encoder_Config;
    static constexpr const char* kind = "audio";
    static constexpr const char* streams_title = "Audio Streams:";

    // Takes a pointer so that it serves directly as the predicate of remove_if over a vector of
    // Config pointers.
    static bool disallowed(const Config* config) { return audio_encoding_disallowed(*config); }
    // Audio configurations are streamed as listed, and no random number is drawn for them.
    static void vary(Config&, Pseudo_Random&) {}
    static void write_summary(std::ostream& out, const Config& config)
    {
        out << config.encoding << ", " << config.bit_rate << " bit/s, " << config.sample_rate << " Hz\n";
    }
    static void write_metadata_header(Media_Listener& listener, const Source& source, const Config& config)
    {
        listener.write_audio_metadata_header(source, config);
    }
    static void write_plot_title(Media_Listener& listener, const Source& source, const Config& config)
    {
        listener.write_audio_plot_title(device_info.manufacturer, device_info.model, settings::host,
                                        settings::port, source, config);
    }
    static boost::shared_ptr<Orbisk::Media_Session> start(Orbisk::Media_Control& media, const Source& source,
                                                          const Config& config, Media_Listener& listener,
                                                          Orbisk::RTP_Transport transport)
    {
        return media.start_audio_stream(source, config, listener, transport);
    }
};

struct Video_Half {
    using Source = Orbisk::Video_Source;
    using Config = Orbisk::Video_Encoder_Config;
    static constexpr const char* kind = "video";
    static constexpr const char* streams_title = "Video Streams:";

    static bool disallowed(const Config* config) { return video_encoding_disallowed(*config); }
    // Each stream asks the camera for another quality and frame rate; the
    // record keeps them, as that is what the start selects.
    static void vary(Config& config, Pseudo_Random& random)
    {
        config.quality = static_cast<float>(random.next()) / Pseudo_Random::max;
        // A draw of 45 gives a frame rate of 14; the range is 0 to 30. The configuration is shared
        // by every source, so each pair overwrites the values of the pair before it.
        config.rate_control.frame_rate = random.next() % 31;
    }
    static void write_summary(std::ostream& out, const Config& config)
    {
        out << config.encoding << ", " << config.resolution << '\n';
    }
    static void write_metadata_header(Media_Listener& listener, const Source& source, const Config& config)
    {
        listener.write_video_metadata_header(source, config);
    }
    static void write_plot_title(Media_Listener& listener, const Source& source, const Config& config)
    {
        listener.write_video_plot_title(device_info.manufacturer, device_info.model, settings::host,
                                        settings::port, source, config);
    }
    static boost::shared_ptr<Orbisk::Media_Session> start(Orbisk::Media_Control& media, const Source& source,
                                                          const Config& config, Media_Listener& listener,
                                                          Orbisk::RTP_Transport transport)
    {
        return media.start_video_stream(source, config, listener, transport);
    }
};

// What every stream of one media test shares.
struct Stream_Test {
    std::ostream& out;
    Orbisk::Media_Control& media;
    // Chosen once in test_media, so every stream of the run uses the same transport.
    Orbisk::RTP_Transport transport;
    Pseudo_Random& random;
    const Media_Test_Environment& environment;
    Output_File_Stems& file_names;
};

// The stream goes on without the file; the user learns that its data is
// lost, on the console and in the log.
void open_output_file(std::ofstream& file, const std::string& stem, const char* extension,
                      std::ios::openmode mode, std::ostream& events)
{
    const std::string name = stem + '.' + extension;
    // std::ofstream::open adds out by itself, so binary alone still opens for writing; trunc
    // empties a file of the same name left by an earlier run.
    file.open(name, mode | std::ios::trunc);
    if (file.is_open())
        return;
    // Read at once, before the string building below can make calls that change errno.
    const int error = errno;
    const std::string message = "Couldn't open the output file " + name + ": " + std::strerror(error);
    // One write: stream threads write their events there too.
    events << "Error: " + message + '\n' << std::flush;
    // The log gets the message without the "Error: " prefix the event stream shows.
    Orbisk::log(Orbisk::Log_Level::error) << message << '\n';
}

void write_rate(std::ostream& out, const char* title, const Statistics_Accumulator& rate)
{
    // Ends without a newline; write_results puts the newline between the two rates.
    out << indent(4) << title << '\n';
    out << indent(5) << "Mean: " << rate.mean() << '\n';
    out << indent(5) << "Stdev: " << rate.stdev();
}

// Ends without a newline: the next pair's leading newline, or the section's
// end, closes it.
void write_results(std::ostream& out, const Media_Listener& listener)
{
    out << indent(3) << "Ok:\n";
    // The same limits that test_pair hands to receive, so the report shows which bounds the totals
    // were taken under.
    out << indent(4) << "Time Limit: " << settings::n_seconds << '\n';
    out << indent(4) << "Frame Limit: " << settings::n_frames << '\n';
    out << indent(4) << "Octet Limit: " << settings::n_octets << '\n';
    out << indent(4) << "Total Frames: " << listener.total_frames() << '\n';
    out << indent(4) << "Total Octets: " << listener.total_octets() << '\n';
    write_rate(out, "Frame Rate:", listener.frame_rate_statistics());
    out << '\n';
    write_rate(out, "Octet Rate:", listener.octet_rate_statistics());
}

template <class Half>
void test_pair(const Stream_Test& test, typename Half::Source& source, typename Half::Config& config)
{
    std::ostream& out = test.out;
    // Declared so that they go in reverse: the stream first, then the files
    // (plot, index, data), the listener last.
    Media_Listener listener;
    std::ofstream raw;
    std::ofstream metadata;
    std::ofstream plot;

    std::ostream& events = *test.environment.events;
    listener.set_event_stream(&events);
    // Varied before any header is written, so the metadata and plot titles show the values the
    // stream is started with.
    Half::vary(config, test.random);
    std::string stem;
    // A stem is claimed only when some file will be written, so the "~2" numbering counts only
    // pairs that write files.
    if (settings::save_data || settings::save_stat)
        stem = test.file_names.claim(Half::kind, source.token, config.token);
    if (settings::save_data) {
        open_output_file(raw, stem, "raw", std::ios::binary, events);
        open_output_file(metadata, stem, "metadata", std::ios::out, events);
        // The listener gets the stream even when its open failed; writes to an unopened ofstream
        // only set its failbit.
        listener.set_data_stream(&raw);
        listener.set_metadata_stream(&metadata);
        Half::write_metadata_header(listener, source, config);
    }
    if (settings::save_stat) {
        open_output_file(plot, stem, "gnuplot", std::ios::out, events);
        listener.set_statistics_stream(&plot);
        Half::write_plot_title(listener, source, config);
    }

    boost::shared_ptr<Orbisk::Media_Session> session;
    try {
        // The pointers come from references() over the listed vectors, so these addresses equal
        // those list_section anchored.
        out << '\n' << indent(1) << "- Source: *" << anchor_id(&source) << '\n';
        out << indent(2) << "Config: *" << anchor_id(&config) << " # ";
        Half::write_summary(out, config);
        out << indent(2) << "Stream:\n";
        // When start throws, the return skips receive and results; files already opened stay,
        // emptied, and are closed with the listener on the way out.
        session = Half::start(test.media, source, config, listener, test.transport);
    } catch (const std::exception& error) {
        write_error(out, 3, error);
        return;
    }
    // Blocks this thread until a limit is reached while frames arrive on the stream's thread.
    listener.receive(settings::n_seconds, settings::n_frames, settings::n_octets, *test.environment.clock);
    // Stopping the stream first means no frame arrives while the results are
    // read or after the files are closed.
    session.reset();
    // Read after the session is gone, so the counters no longer change.
    write_results(out, listener);
}

template <class Half>
void test_streams(const Stream_Test& test, std::vector<typename Half::Source*>& sources,
                  std::vector<typename Half::Config*> configs)
{
    // configs is this function's own copy, so filtering it leaves the caller's vector alone, while
    // sources is shuffled in the caller's vector, whose order the imaging test then follows.
    configs.erase(std::remove_if(configs.begin(), configs.end(), Half::disallowed), configs.end());
    shuffle(sources, test.random);
    shuffle(configs, test.random);
    test.out << indent(0) << Half::streams_title;
    // Sources outer, configurations inner: two sources and three allowed configurations give six
    // streams.
    for (typename Half::Source* source : sources) {
        for (typename Half::Config* config : configs)
            test_pair<Half>(test, *source, *config);
    }
    // Either list empty means no pair ran, so the title line closes with an empty sequence.
    if (sources.empty() || configs.empty())
        test.out << " []";
    test.out << "\n\n";
}

} // namespace

bool audio_encoding_disallowed(const Orbisk::Audio_Encoder_Config& config)
{
    // No default: an encoding outside these cases leaves the switch and counts as allowed.
    switch (config.encoding) {
    case Orbisk::G711_u:
        return !settings::g711u;
    case Orbisk::G711_A:
        return !settings::g711a;
    case Orbisk::G721:
        return !settings::g721;
    case Orbisk::G723:
        return !settings::g723;
    case Orbisk::G726:
        return !settings::g726;
    case Orbisk::AAC:
        return !settings::aac;
    case Orbisk::PCM:
        return !settings::pcm;
    case Orbisk::AMR:
        return !settings::amr;
    }
    return false;
}

bool video_encoding_disallowed(const Orbisk::Video_Encoder_Config& config)
{
    switch (config.encoding) {
    case Orbisk::H264:
        return !settings::h264;
    case Orbisk::MJPEG:
        return !settings::mjpeg;
    case Orbisk::MPEG4:
        return !settings::mpeg4;
    }
    return false;
}

void test_media(std::ostream& out, const boost::shared_ptr<Orbisk::Media_Control>& media,
                const boost::shared_ptr<Orbisk::Imaging_Control>& imaging,
                const Media_Test_Environment& environment)
{
    // Without a media control no section at all is written, not even the titles.
    if (!media)
        return;
    Pseudo_Random random;
    Output_File_Stems file_names;
    const Orbisk::RTP_Transport transport = settings::tcp ? Orbisk::tcp : Orbisk::udp;
    const Stream_Test test{out, *media, transport, random, environment, file_names};

    std::vector<Orbisk::Audio_Source> audio_sources;
    std::vector<Orbisk::Audio_Encoder_Config> audio_configs;
    if (settings::do_audio) {
        list_section(out, "Audio Sources:", "Source", audio_sources, [&] { return media->audio_sources(); });
        list_section(out, "Audio Encoder Configs:", "Config", audio_configs,
                     [&] { return media->audio_encoder_configs(); });
        // A named vector, as test_streams takes the sources by non-const reference and shuffles
        // them in place.
        auto sources = references(audio_sources);
        test_streams<Audio_Half>(test, sources, references(audio_configs));
    }

    std::vector<Orbisk::Video_Source> video_sources;
    std::vector<Orbisk::Video_Encoder_Config> video_configs;
    // The imaging test needs the video sources, so they are listed even when no video stream is
    // tested.
    if (settings::do_video || settings::do_imaging)
        list_section(out, "Video Sources:", "Source", video_sources, [&] { return media->video_sources(); });
    // The imaging test visits the sources in the streams' order.
    auto sources = references(video_sources);
    // When video streams are off, the sources are never shuffled and imaging visits them in listed
    // order.
    if (settings::do_video) {
        list_section(out, "Video Encoder Configs:", "Config", video_configs,
                     [&] { return media->video_encoder_configs(); });
        test_streams<Video_Half>(test, sources, references(video_configs));
    }

    if (settings::do_imaging && imaging)
        test_imaging(out, *imaging, std::vector<const Orbisk::Video_Source*>(sources.begin(), sources.end()));
}
