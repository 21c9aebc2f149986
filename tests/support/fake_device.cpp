/*
 * Test doubles for a device and its media, imaging and PTZ controls, driven by public fields that
 * a test fills in beforehand. Configured errors come from maps keyed by token, list name or call
 * number, and they throw before any result is given. Media starts are recorded, then return a
 * session that may run a delivery thread until the session is destroyed, counting deliveries and
 * releases. Imaging settings are kept per source token, seeded from the initial values, rounded to
 * a step. PTZ calls are recorded as text lines, and a call fails by its kind or by its per-kind
 * call number.
 */
#include "fake_device.h"

#include <Poco/Exception.h>

#include <chrono>
#include <sstream>
#include <stdexcept>

namespace test_support {

namespace {

// An empty text means no error; any other text is thrown as std::runtime_error.
void throw_if_set(const std::string& error)
{
    if (!error.empty())
        throw std::runtime_error(error);
}

// If the key is absent or maps to an empty text, a copy of the list is returned; otherwise that
// text is thrown.
template <class List>
List listed(const List& list, const std::map<std::string, std::string>& errors, const std::string& key)
{
    const auto error = errors.find(key);
    if (error != errors.end())
        throw_if_set(error->second);
    return list;
}

// A stream: nothing, or a thread that delivers until the handle goes.
class Fake_Media_Session : public Orbisk::Media_Session {
public:
    Fake_Media_Session(Orbisk::Media_Listener& listener, const Fake_Media_Control::Delivery& delivery,
                       std::atomic<int>& deliveries, std::atomic<int>& releases)
        : releases_(releases)
    {
        // With no delivery set, the session starts no thread, and its destruction only counts a
        // release.
        if (!delivery)
            return;
        // The thread calls the delivery about once a millisecond until stopped. The listener and
        // both counters are held by reference, so they must outlive the session.
        thread_ = std::thread([this, &listener, delivery, &deliveries] {
            while (!stopping_) {
                delivery(listener);
                ++deliveries;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }

    ~Fake_Media_Session() override
    {
        // Setting the flag and joining before counting the release means no delivery runs once the
        // release is seen.
        stopping_ = true;
        if (thread_.joinable())
            thread_.join();
        ++releases_;
    }

private:
    std::atomic<int>& releases_;
    // This is atomic because the delivery thread reads it while the destructor writes it.
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

} // namespace

Orbisk::Device_Information Fake_Device::device_information()
{
    throw_if_set(information_error);
    return information;
}

std::vector<Orbisk::Audio_Source> Fake_Media_Control::audio_sources()
{
    return listed(audio_source_list, list_errors, "audio sources");
}

std::vector<Orbisk::Audio_Encoder_Config> Fake_Media_Control::audio_encoder_configs()
{
    return listed(audio_config_list, list_errors, "audio configs");
}

std::vector<Orbisk::Video_Source> Fake_Media_Control::video_sources()
{
    return listed(video_source_list, list_errors, "video sources");
}

std::vector<Orbisk::Video_Encoder_Config> Fake_Media_Control::video_encoder_configs()
{
    return listed(video_config_list, list_errors, "video configs");
}

boost::shared_ptr<Orbisk::Media_Session>
Fake_Media_Control::start_audio_stream(const Orbisk::Audio_Source& source,
                                       const Orbisk::Audio_Encoder_Config& config,
                                       Orbisk::Media_Listener& listener, Orbisk::RTP_Transport transport)
{
    // Audio records leave quality and frame rate at their defaults; only video fills them.
    Stream_Start record;
    record.kind = "audio";
    record.source = source.token;
    record.config = config.token;
    record.transport = transport;
    return start(record, listener);
}

boost::shared_ptr<Orbisk::Media_Session>
Fake_Media_Control::start_video_stream(const Orbisk::Video_Source& source,
                                       const Orbisk::Video_Encoder_Config& config,
                                       Orbisk::Media_Listener& listener, Orbisk::RTP_Transport transport)
{
    Stream_Start record;
    record.kind = "video";
    record.source = source.token;
    record.config = config.token;
    record.quality = config.quality;
    record.frame_rate = config.rate_control.frame_rate;
    record.transport = transport;
    return start(record, listener);
}

boost::shared_ptr<Orbisk::Media_Session> Fake_Media_Control::start(Stream_Start record,
                                                                   Orbisk::Media_Listener& listener)
{
    // The record is stored before the failure check, so a refused start still appears in starts.
    starts.push_back(record);
    // The key is "source/config"; for example, source "S1" with config "C2" fails when
    // failing_pairs holds "S1/C2".
    if (failing_pairs.count(record.source + "/" + record.config))
        throw Poco::IOException("Couldn't connect");
    if (on_start)
        on_start(listener);
    return boost::shared_ptr<Orbisk::Media_Session>(
        new Fake_Media_Session(listener, while_running, deliveries, releases));
}

Orbisk::Imaging_Settings Fake_Imaging_Control::imaging_settings(const Orbisk::Video_Source& source)
{
    // A per-token error is thrown before counting, so such a read does not advance reads.
    const auto error = read_errors.find(source.token);
    if (error != read_errors.end())
        throw_if_set(error->second);
    ++reads;
    // failing_reads holds 1-based read numbers: {2} fails the second counted read, which still
    // counts.
    if (failing_reads.count(reads))
        throw Poco::IOException("Read refused");
    // The first access to a token copies its initial settings; operator[] gives a default entry if
    // initial has none.
    if (!stored.count(source.token))
        stored[source.token] = initial[source.token];
    // A copy: the caller must not alias the stored values.
    Orbisk::Imaging_Settings copy;
    // Each of the four members is copied into a new float, and unset members stay null.
    for (auto member : {&Orbisk::Imaging_Settings::brightness, &Orbisk::Imaging_Settings::saturation,
                        &Orbisk::Imaging_Settings::sharpness, &Orbisk::Imaging_Settings::contrast}) {
        if (stored[source.token].*member)
            copy.*member = boost::shared_ptr<float>(new float(*(stored[source.token].*member)));
    }
    return copy;
}

void Fake_Imaging_Control::set_imaging_settings(const Orbisk::Video_Source& source,
                                                const Orbisk::Imaging_Settings& settings)
{
    ++sets;
    // Sets are counted before the check, so failing_sets also names 1-based call numbers.
    if (failing_sets.count(sets))
        throw Poco::IOException("Set refused");
    if (!stored.count(source.token))
        stored[source.token] = initial[source.token];
    Orbisk::Imaging_Settings& target = stored[source.token];
    for (auto member : {&Orbisk::Imaging_Settings::brightness, &Orbisk::Imaging_Settings::saturation,
                        &Orbisk::Imaging_Settings::sharpness, &Orbisk::Imaging_Settings::contrast}) {
        // Members the caller left unset keep their stored value.
        if (!(settings.*member))
            continue;
        float value = *(settings.*member);
        if (step > 0)
            value = static_cast<float>(static_cast<int>(value / step + 0.5f)) * step;
        target.*member = boost::shared_ptr<float>(new float(value));
    }
}

namespace {

std::string vector_text(const Orbisk::PTZ_Vector& vector)
{
    std::ostringstream text;
    // Values are written with default stream formatting, so (0.5, 0, 1) becomes "0.5 0 1".
    text << vector.pan << ' ' << vector.tilt << ' ' << vector.zoom;
    return text.str();
}

std::string number_text(float value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

} // namespace

void Recording_PTZ_Control::record(const std::string& kind, const std::string& arguments)
{
    // A call is recorded before its failure is checked, so refused calls still show in calls.
    calls.push_back(arguments.empty() ? kind : kind + ' ' + arguments);
    const int count = ++counts_[kind];
    // failing can hold a kind, which fails every call of it, or "kind#n", which fails only the
    // nth; for example, "stop#2" fails the second stop.
    if (failing.count(kind) || failing.count(kind + '#' + std::to_string(count)))
        throw Poco::NotImplementedException(kind + " refused");
}

std::vector<Orbisk::PTZ_Node> Recording_PTZ_Control::nodes()
{
    record("nodes", "");
    return node_list;
}

std::vector<Orbisk::PTZ_Preset> Recording_PTZ_Control::presets(const Orbisk::PTZ_Node& node)
{
    record("presets", node.token);
    // An unknown node token gets an empty preset list that operator[] inserts.
    return preset_lists[node.token];
}

void Recording_PTZ_Control::goto_preset(const Orbisk::PTZ_Node& node, const Orbisk::PTZ_Preset& preset)
{
    record("goto_preset", node.token + ' ' + preset.token);
}

void Recording_PTZ_Control::update_preset(const Orbisk::PTZ_Node& node, const Orbisk::PTZ_Preset& preset)
{
    record("update_preset", node.token + ' ' + preset.token);
}

void Recording_PTZ_Control::goto_home_position(const Orbisk::PTZ_Node& node)
{
    record("goto_home", node.token);
}

void Recording_PTZ_Control::update_home_position(const Orbisk::PTZ_Node& node)
{
    record("update_home", node.token);
}

void Recording_PTZ_Control::move(const Orbisk::PTZ_Node& node, const Orbisk::Relative_PTZ_Move& move)
{
    record("relative", node.token + ' ' + vector_text(move.translation) + ' ' + number_text(move.speed));
}

void Recording_PTZ_Control::move(const Orbisk::PTZ_Node& node, const Orbisk::Continuous_PTZ_Move& move)
{
    // The duration is written in whole milliseconds, so 1.5 seconds becomes "1500ms".
    record("continuous", node.token + ' ' + vector_text(move.velocity) + ' ' +
                             std::to_string(move.duration.total_milliseconds()) + "ms");
}

void Recording_PTZ_Control::move(const Orbisk::PTZ_Node& node, const Orbisk::Absolute_PTZ_Move& move)
{
    record("absolute", node.token + ' ' + vector_text(move.position) + ' ' + number_text(move.speed));
}

void Recording_PTZ_Control::stop(const Orbisk::PTZ_Node& node)
{
    record("stop", node.token);
}

Orbisk::PTZ_Move_Options Recording_PTZ_Control::move_options(const Orbisk::PTZ_Node& node)
{
    record("move_options", node.token);
    // An unknown node gets default move options that operator[] inserts.
    return options[node.token];
}

Orbisk::PTZ_Move_Options full_move_options()
{
    using Orbisk::PTZ_Vector;
    using Orbisk::Range;
    // Absolute, continuous and relative moves all share this span from (-1, -1, 0) to (1, 1, 1),
    // and absolute and relative share the speed range from 0.1 to 1.
    const Range<PTZ_Vector> span(PTZ_Vector(-1, -1, 0), PTZ_Vector(1, 1, 1));
    const Range<float> speed(0.1f, 1);
    Orbisk::PTZ_Move_Options options;
    options.absolute.reset(new Orbisk::Absolute_PTZ_Move_Options(span, speed));
    // Continuous moves get a duration range from zero seconds to zero seconds.
    options.continuous.reset(new Orbisk::Continuous_PTZ_Move_Options(
        span, Range<boost::posix_time::time_duration>(boost::posix_time::seconds(0),
                                                      boost::posix_time::seconds(0))));
    options.relative.reset(new Orbisk::Relative_PTZ_Move_Options(span, speed));
    return options;
}

} // namespace test_support
