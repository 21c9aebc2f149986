#ifndef OBK_TESTS_FAKE_ONVIF_CAMERA_H
#define OBK_TESTS_FAKE_ONVIF_CAMERA_H

// A fake ONVIF camera for tests: a Fake_Http_Camera on 127.0.0.1 with keep-alive on, whose device and media
// services answer SOAP 1.2 requests from a small camera model that requests change.
//
// Quick start:
//
//   Fake_Onvif_Camera camera;                        // listening at once, one profile
//   camera.set_credentials("admin", "secret");       // WS-Security digests verified from now on
//   camera.edit([](Onvif_State& s) { s.stream_uri = "rtsp://192.0.2.1:8554/test"; });
//   Orbisk::ONVIF::Device device(camera.endpoint(), {"admin", "secret"}, ...);
//   camera.requests("SetVideoEncoderConfiguration")[0].text("Configuration/Quality")
//
// Services. POSTs to /onvif/device_service, /onvif/media_service, /onvif/ptz_service and
// /onvif/imaging_service are SOAP requests; each is dispatched by its operation, the local name of the
// body's first element (the SOAP action is recorded too). The device service, the 38 operations of the
// media service (version 1.0), the imaging service and the PTZ service are built in; handle() adds or
// replaces an operation. The imaging and PTZ operations answer in the namespace of the request, version 2.0
// or 1.0 (whose Stop request element is StopRequest, dispatched under that name). An operation that no
// handler knows gets the fault env:Receiver / ter:ActionNotSupported.
//
// Model. Onvif_State holds what the camera reports: identity, the capabilities (with every XAddr on
// reported_authority, by default 192.0.2.1:8899, an address that no test can reach, so that only a client
// that puts the camera's own host and port in place of the reported ones gets through), sources, source
// and encoder configurations with their options, profiles and the stream URI (by default also on
// 192.0.2.1), the imaging of each video source, and the PTZ nodes (each with its head's position, presets and
// home position) and configurations. CreateProfile, Add...Configuration, Remove...Configuration,
// DeleteProfile, the Set operations, the moves and the preset and home operations change it; edit() and
// state() reach it from tests. Unknown tokens get the standard ONVIF faults (ter:NoProfile,
// ter:NoConfig, ter:NoSource, ter:NoPTZProfile, ter:NoToken, ter:NoEntity). Every request stays recorded
// with its envelope, so that tests read the calls and their arguments in order.
//
// Security. Every request is recorded with the number of wsse:UsernameToken elements it carried. After
// set_credentials(), a request is answered only when it carries a UsernameToken for that user whose
// PasswordDigest is Base64(SHA-1(nonce, Created, password)); otherwise the answer is HTTP 400 with the
// fault env:Sender / ter:NotAuthorized.
//
// Faults and failures. fail(operation, fault, times) answers the next `times` requests of an operation
// (every one when times is negative) with a SOAP fault: HTTP 400 for env:Sender, 500 otherwise.
// answer(operation, Answer, times) answers with any Fake_Http_Camera answer instead: an HTTP 401, a canned
// body (soap_answer()), a closed or a silent connection. The earliest pending override of an operation
// wins.
//
// Threads. Requests are answered on the HTTP camera's connection threads; handlers run with the camera's
// lock held and must not call back into the camera. All public functions may be called from any thread.

#include "fake_http_camera.h"
#include "xml_tree.h"

#include "orbisk/generic_types.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

struct Soap_Fault {
    std::string code = "env:Sender"; // or "env:Receiver"
    std::string subcode;             // such as "ter:InvalidArgVal"; none when empty
    std::string subsubcode;          // such as "ter:NoProfile"; none when empty
    std::string reason = "Fault";
    std::string detail; // the env:Detail's env:Text; none when empty

    static Soap_Fault sender(const std::string& subcode, const std::string& subsubcode,
                             const std::string& detail);
    static Soap_Fault receiver(const std::string& subcode, const std::string& subsubcode,
                               const std::string& detail);
    static Soap_Fault not_authorized();
};

// One SOAP request as the camera received it.
struct Onvif_Request {
    Recorded_Request http;
    std::string service;   // "device", "media", "ptz" or "imaging"
    std::string action;    // the action parameter of the Content-Type, "" when absent
    std::string operation; // local name of the body's first element
    Xml_Element envelope;
    int username_tokens = 0;
    bool authorized = true;

    // The body's first element (the request element); null when the body is empty.
    const Xml_Element* request() const;
    // Text and presence at a path of local names below the request element.
    std::string text(const std::string& path) const;
    bool has(const std::string& path) const;
};

struct Fake_Resolution {
    int width = 0;
    int height = 0;
};

struct Fake_Video_Source {
    std::string token;
    float framerate = 25;
    Fake_Resolution resolution{1920, 1080};
    bool has_resolution = true; // false leaves out the element that the schema requires
};

struct Fake_Audio_Source {
    std::string token;
    int channels = 1;
};

struct Fake_Source_Configuration {
    std::string token;
    std::string name;
    std::string source_token;
    int use_count = 1;
};

struct Fake_Video_Encoder_Configuration {
    std::string token;
    std::string name;
    std::string encoding = "H264"; // "JPEG", "MPEG4" or "H264"
    Fake_Resolution resolution{1280, 720};
    float quality = 50;
    bool has_rate_control = true;
    int frame_rate_limit = 25;
    int encoding_interval = 1;
    int bitrate_limit = 2048;
    int use_count = 1;
    // Its options: the quality range and the resolutions of each encoding; an encoding without resolutions
    // is left out of the options.
    int quality_min = 0;
    int quality_max = 100;
    std::vector<Fake_Resolution> jpeg_resolutions;
    std::vector<Fake_Resolution> mpeg4_resolutions;
    std::vector<Fake_Resolution> h264_resolutions;
};

struct Fake_Audio_Encoder_Option {
    std::string encoding = "G711"; // "G711", "G726" or "AAC"
    std::vector<int> bitrates;     // kbit/s
    std::vector<int> sample_rates; // kHz
};

struct Fake_Audio_Encoder_Configuration {
    std::string token;
    std::string name;
    std::string encoding = "G711";
    int bitrate = 64;    // kbit/s
    int sample_rate = 8; // kHz
    int use_count = 1;
    std::vector<Fake_Audio_Encoder_Option> options;
};

// A configuration token of each kind; empty when the profile has none.
struct Fake_Profile {
    std::string token;
    std::string name;
    bool fixed = false;
    std::string video_source;
    std::string audio_source;
    std::string video_encoder;
    std::string audio_encoder;
    std::string ptz;
};

// The imaging of one video source, in the camera's own scale. Values and ranges are by element name
// ("Brightness", "ColorSaturation", "Contrast", "Sharpness"): a value without an entry is not reported, one
// without a range is not in the options, and SetImagingSettings refuses it (ter:SettingsInvalid), as it
// refuses a value outside its range.
struct Fake_Imaging_Source {
    std::string video_source;
    std::map<std::string, float> values;
    std::map<std::string, std::pair<float, float>> ranges;
    std::string ir_cut_filter = "AUTO"; // "ON", "OFF" or "AUTO"; not reported when empty
};

// A coordinate space; y is read for pan-tilt spaces only.
struct Fake_Space {
    std::string uri;
    float x_min = -1;
    float x_max = 1;
    float y_min = -1;
    float y_max = 1;
};

struct Fake_PTZ_Spaces {
    std::vector<Fake_Space> absolute_pan_tilt;
    std::vector<Fake_Space> absolute_zoom;
    std::vector<Fake_Space> relative_pan_tilt;
    std::vector<Fake_Space> relative_zoom;
    std::vector<Fake_Space> continuous_pan_tilt;
    std::vector<Fake_Space> continuous_zoom;
    std::vector<Fake_Space> pan_tilt_speed;
    std::vector<Fake_Space> zoom_speed;

    // One generic space of each kind: positions -1..1 (zoom 0..1), translations and velocities -1..1,
    // speeds 0..1.
    static Fake_PTZ_Spaces generic();
};

struct Fake_Position {
    float pan = 0;
    float tilt = 0;
    float zoom = 0;
};

struct Fake_Preset {
    std::string token;
    std::string name;
    Fake_Position position;
};

// A PTZ node and the state of its head: where it is, whether it moves, its presets and home position.
// Absolute moves must lie in the first absolute spaces, relative and continuous ones in theirs
// (ter:InvalidPosition, ter:InvalidTranslation, ter:InvalidVelocity); a part for which the node has no
// space is refused with ter:SpaceNotSupported.
struct Fake_PTZ_Node {
    std::string token = "node_1";
    std::string name = "PTZ node";
    int max_presets = 10;
    bool home_supported = true;
    Fake_PTZ_Spaces spaces = Fake_PTZ_Spaces::generic();

    Fake_Position position;
    bool moving = false;
    std::vector<Fake_Preset> presets;
    bool has_home = false;
    Fake_Position home;
    int created_presets = 0;
};

struct Fake_PTZ_Configuration {
    std::string token;
    std::string name;
    std::string node_token;
};

struct Onvif_State {
    std::string manufacturer = "Orbisk";
    std::string model = "Fake ONVIF Camera";
    std::string firmware_version = "1.0";
    std::string serial_number = "0001";
    std::string hardware_id = "FAKE-1";

    // host:port of every reported service address.
    std::string reported_authority = "192.0.2.1:8899";
    bool report_device = true;
    bool report_system = true;
    bool report_streaming_capabilities = true;
    bool report_media = true;
    bool report_imaging = false;
    bool report_ptz = false;
    std::vector<std::pair<int, int>> supported_versions{{2, 0}};
    // Replaces a reported XAddr when set ("media", "imaging", "ptz", "device").
    std::map<std::string, std::string> xaddr_overrides;

    std::vector<Fake_Video_Source> video_sources;
    std::vector<Fake_Audio_Source> audio_sources;
    std::vector<Fake_Source_Configuration> video_source_configurations;
    std::vector<Fake_Source_Configuration> audio_source_configurations;
    std::vector<Fake_Video_Encoder_Configuration> video_encoder_configurations;
    std::vector<Fake_Audio_Encoder_Configuration> audio_encoder_configurations;
    std::vector<Fake_Profile> profiles;
    std::string stream_uri = "rtsp://192.0.2.1:554/test";
    int created_profiles = 0;
    std::vector<Fake_Imaging_Source> imaging_sources;
    std::vector<Fake_PTZ_Node> ptz_nodes;
    std::vector<Fake_PTZ_Configuration> ptz_configurations;

    // The camera as it starts: one profile "profile_1" with one configuration of each kind (video source
    // "video_source_1" at 1920x1080 and 25 frames/s, H.264 encoder "video_encoder_1" at 1280x720 allowing
    // JPEG 640x480 and 320x240 and H.264 1920x1080 and 1280x720, audio source "audio_source_1", G.711
    // encoder "audio_encoder_1" at 64 kbit/s and 8 kHz). The video source's imaging: Brightness 50,
    // ColorSaturation 50 and Contrast 50 in 0..100, Sharpness 4 in 0..8, IR cut filter AUTO. One PTZ node
    // "node_1" with generic spaces, room for 10 presets, none stored, and home support, and one PTZ
    // configuration "ptz_configuration_1" on it, in no profile.
    static Onvif_State standard();

    Fake_Profile* profile(const std::string& token);
    Fake_Video_Encoder_Configuration* video_encoder(const std::string& token);
    Fake_Audio_Encoder_Configuration* audio_encoder(const std::string& token);
    Fake_Imaging_Source* imaging_source(const std::string& video_source);
    Fake_PTZ_Node* ptz_node(const std::string& token);
    Fake_PTZ_Configuration* ptz_configuration(const std::string& token);
};

// The body XML (the response element) of an operation's answer, given the request and the state; throws a
// Soap_Fault to answer with a fault.
using Onvif_Handler = std::function<std::string(const Onvif_Request& request, Onvif_State& state)>;

// An HTTP 200 (or the given status) answer carrying a SOAP 1.2 envelope around the body.
Answer soap_answer(const std::string& body, int status = 200);

class Fake_Onvif_Camera {
public:
    Fake_Onvif_Camera();
    Fake_Onvif_Camera(const Fake_Onvif_Camera&) = delete;
    Fake_Onvif_Camera& operator=(const Fake_Onvif_Camera&) = delete;

    std::uint16_t port() const { return http_.port(); }
    Orbisk::Endpoint endpoint() const { return http_.endpoint(); }
    Fake_Http_Camera& http() { return http_; }

    void set_credentials(const std::string& username, const std::string& password);

    void edit(const std::function<void(Onvif_State&)>& change);
    Onvif_State state() const;

    void handle(const std::string& operation, const Onvif_Handler& handler);
    void fail(const std::string& operation, const Soap_Fault& fault, int times = -1);
    void answer(const std::string& operation, const Answer& answer, int times = -1);

    std::vector<Onvif_Request> requests() const;
    // Those of one operation, in arrival order.
    std::vector<Onvif_Request> requests(const std::string& operation) const;
    std::vector<std::string> operations() const;
    std::size_t connection_count() const { return http_.connection_count(); }

private:
    struct Override {
        std::string operation;
        bool is_fault = false;
        Soap_Fault fault;
        Answer answer;
        int remaining = -1;
    };

    Answer serve_(const std::string& service, const Recorded_Request& http);
    bool authorized_(const Onvif_Request& request) const;
    bool take_override_(const std::string& operation, Override& taken);
    void add_built_in_handlers_();

    mutable std::mutex mutex_;
    Onvif_State state_;
    std::map<std::string, Onvif_Handler> handlers_;
    std::vector<Override> overrides_;
    std::vector<Onvif_Request> requests_;
    bool check_credentials_ = false;
    std::string username_;
    std::string password_;

    // Last: its connection threads call into the members above until it is destroyed.
    Fake_Http_Camera http_;
};

} // namespace test_support

#endif
