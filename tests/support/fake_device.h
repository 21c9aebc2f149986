#ifndef OBK_TESTS_FAKE_DEVICE_H
#define OBK_TESTS_FAKE_DEVICE_H

#include "orbisk/device.h"

#include <boost/shared_ptr.hpp>

#include <atomic>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

// Scriptable stand-ins for a driver's device and controls, for tests of
// whatever drives the device model. Their public members are the script:
// set them before use, read the recorded calls after. An "error" member
// that is not empty makes that operation throw std::runtime_error with it.
namespace test_support {

class Fake_Device : public Orbisk::Device {
public:
    std::string api_name() override { return "Fake"; }
    Orbisk::Device_Information device_information() override;
    boost::shared_ptr<Orbisk::Imaging_Control> imaging_control() override { return imaging; }
    boost::shared_ptr<Orbisk::Media_Control> media_control() override { return media; }
    boost::shared_ptr<Orbisk::PTZ_Control> ptz_control() override { return ptz; }

    Orbisk::Device_Information information;
    std::string information_error;
    boost::shared_ptr<Orbisk::Imaging_Control> imaging;
    boost::shared_ptr<Orbisk::Media_Control> media;
    boost::shared_ptr<Orbisk::PTZ_Control> ptz;
};

// What a stream start was asked for.
struct Stream_Start {
    std::string kind; // "audio" or "video"
    std::string source;
    std::string config;
    float quality = 0;  // video only
    int frame_rate = 0; // video only
    Orbisk::RTP_Transport transport = Orbisk::udp;
};

class Fake_Media_Control : public Orbisk::Media_Control {
public:
    using Delivery = std::function<void(Orbisk::Media_Listener&)>;

    std::vector<Orbisk::Audio_Source> audio_sources() override;
    std::vector<Orbisk::Audio_Encoder_Config> audio_encoder_configs() override;
    std::vector<Orbisk::Video_Source> video_sources() override;
    std::vector<Orbisk::Video_Encoder_Config> video_encoder_configs() override;
    boost::shared_ptr<Orbisk::Media_Session> start_audio_stream(const Orbisk::Audio_Source& source,
                                                                const Orbisk::Audio_Encoder_Config& config,
                                                                Orbisk::Media_Listener& listener,
                                                                Orbisk::RTP_Transport transport) override;
    boost::shared_ptr<Orbisk::Media_Session> start_video_stream(const Orbisk::Video_Source& source,
                                                                const Orbisk::Video_Encoder_Config& config,
                                                                Orbisk::Media_Listener& listener,
                                                                Orbisk::RTP_Transport transport) override;

    std::vector<Orbisk::Audio_Source> audio_source_list;
    std::vector<Orbisk::Audio_Encoder_Config> audio_config_list;
    std::vector<Orbisk::Video_Source> video_source_list;
    std::vector<Orbisk::Video_Encoder_Config> video_config_list;
    // Keyed "audio sources", "audio configs", "video sources", "video configs".
    std::map<std::string, std::string> list_errors;
    // Starts of pairs whose "source/config" tokens are in this set throw.
    std::set<std::string> failing_pairs;

    // Called on the caller's thread before the start returns.
    Delivery on_start;
    // Called over and over on a stream thread (a millisecond apart) from the
    // start until the handle is released, as a live stream delivers.
    Delivery while_running;
    // Calls of while_running so far, over all streams.
    std::atomic<int> deliveries{0};

    std::vector<Stream_Start> starts;
    // Handles released so far.
    std::atomic<int> releases{0};

private:
    boost::shared_ptr<Orbisk::Media_Session> start(Stream_Start record, Orbisk::Media_Listener& listener);
};

// Stores what is set per video source, optionally rounded to a coarser step,
// as a camera does; sources start with the values in `initial`.
class Fake_Imaging_Control : public Orbisk::Imaging_Control {
public:
    Orbisk::Imaging_Settings imaging_settings(const Orbisk::Video_Source& source) override;
    void set_imaging_settings(const Orbisk::Video_Source& source,
                              const Orbisk::Imaging_Settings& settings) override;

    // Per source token; a missing token reads as no value at all.
    std::map<std::string, Orbisk::Imaging_Settings> initial;
    float step = 0;                                 // 0: stored exactly
    std::map<std::string, std::string> read_errors; // per source token
    // Sets that throw, counted from 1 over all sources.
    std::set<int> failing_sets;
    // Reads that throw, counted from 1 over all sources (the first read of a source included).
    std::set<int> failing_reads;

    // The values now stored, per source token.
    std::map<std::string, Orbisk::Imaging_Settings> stored;
    int sets = 0;
    int reads = 0;
};

// Records every call as a line of text, e.g. "continuous N1 -1 -1 0 0ms",
// and throws for the calls named in `failing`: by kind ("stop") or by kind
// and its count from 1 ("stop#2").
class Recording_PTZ_Control : public Orbisk::PTZ_Control {
public:
    std::vector<Orbisk::PTZ_Node> nodes() override;
    std::vector<Orbisk::PTZ_Preset> presets(const Orbisk::PTZ_Node& node) override;
    void goto_preset(const Orbisk::PTZ_Node& node, const Orbisk::PTZ_Preset& preset) override;
    void update_preset(const Orbisk::PTZ_Node& node, const Orbisk::PTZ_Preset& preset) override;
    void goto_home_position(const Orbisk::PTZ_Node& node) override;
    void update_home_position(const Orbisk::PTZ_Node& node) override;
    void move(const Orbisk::PTZ_Node& node, const Orbisk::Relative_PTZ_Move& move) override;
    void move(const Orbisk::PTZ_Node& node, const Orbisk::Continuous_PTZ_Move& move) override;
    void move(const Orbisk::PTZ_Node& node, const Orbisk::Absolute_PTZ_Move& move) override;
    void stop(const Orbisk::PTZ_Node& node) override;
    Orbisk::PTZ_Move_Options move_options(const Orbisk::PTZ_Node& node) override;

    std::vector<Orbisk::PTZ_Node> node_list;
    std::map<std::string, Orbisk::PTZ_Move_Options> options;             // per node token
    std::map<std::string, std::vector<Orbisk::PTZ_Preset>> preset_lists; // per node token
    std::set<std::string> failing;

    std::vector<std::string> calls;

private:
    void record(const std::string& kind, const std::string& arguments);
    std::map<std::string, int> counts_;
};

// A node with every kind of move over ranges -1..1 (zoom 0..1), speeds
// 0.1..1 and no duration limit, and the options to go with it.
Orbisk::PTZ_Move_Options full_move_options();

} // namespace test_support

#endif
