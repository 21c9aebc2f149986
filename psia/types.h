#ifndef PSIA_TYPES_H
#define PSIA_TYPES_H

// The records that the services hand out and take, in place of the XML bindings. Records are values, their
// optional parts and capability attributes held in place: a copy shares nothing with its original, so a
// caller can edit a copy and keep the original until the camera has taken the edit. Were the parts shared
// between copies, every edit would reach the original at once, and an edit that the camera refused would
// stay in it as if it had been taken.

#include <optional>
#include <string>
#include <vector>

namespace PSIA {

// The capability attributes that a value element may carry. "range", "opt" and "def" are kept as the
// camera wrote them (an option list is not split). Polymorphic, so that a value is destroyed whole through
// a pointer to its attributes.
struct Capabilities {
    Capabilities() = default;
    Capabilities(const Capabilities&) = default;
    Capabilities(Capabilities&&) = default;
    Capabilities& operator=(const Capabilities&) = default;
    Capabilities& operator=(Capabilities&&) = default;
    virtual ~Capabilities() = default;

    std::optional<float> min;
    std::optional<float> max;
    std::optional<std::string> range;
    std::optional<std::string> opt;
    std::optional<std::string> def;
    std::optional<bool> req_reboot;
    std::optional<bool> dynamic;
    std::optional<int> size;
};

// A value with its capability attributes. A new one holds 0, false or the empty text and no attribute.
template <class T> struct Cap : Capabilities {
    Cap() : value() {}
    Cap(const T& value) : value(value) {}

    T value;
};

// In every enumeration 0 stands for no value: a text that is not recognised leaves it.

// Written as "G.711alaw", "G.711ulaw", ... through the binding's enumeration; the value is its position in
// the schema's list counted from 1.
enum Audio_Codec {
    G711alaw = 1,
    G711ulaw = 2,
    G726 = 3,
    G729 = 4,
    G729a = 5,
    G729b = 6,
    PCM = 7,
    MP3 = 8,
    AC3 = 9,
    AAC = 10,
    ADPCM = 11
};

// Element "DeviceInfo".
struct Device_Info {
    Cap<std::string> device_name;
    Cap<std::string> device_id;
    std::optional<Cap<std::string>> device_description;
    std::optional<Cap<std::string>> device_location;
    std::optional<Cap<std::string>> system_contact;
    Cap<std::string> model;
    Cap<std::string> serial_number;
    Cap<std::string> mac_address;
    Cap<std::string> firmware_version;
    std::optional<Cap<std::string>> firmware_released_date;
    std::optional<Cap<std::string>> logic_version;
    std::optional<Cap<std::string>> logic_released_date;
    std::optional<Cap<std::string>> boot_version;
    std::optional<Cap<std::string>> boot_released_date;
    std::optional<Cap<std::string>> rescue_version;
    std::optional<Cap<std::string>> rescue_released_date;
    std::optional<Cap<std::string>> hardware_version;
    std::optional<Cap<std::string>> system_object_id;
};

// Element "VideoInputChannel"; the levels are percentages.
struct Video_Input_Channel {
    Cap<std::string> id;
    Cap<std::string> input_port;
    std::optional<Cap<int>> brightness_level;
    std::optional<Cap<int>> contrast_level;
    std::optional<Cap<int>> sharpness_level;
    std::optional<Cap<int>> saturation_level;
    std::optional<Cap<int>> hue_level;
    std::optional<Cap<bool>> gamma_correction_enabled;
    std::optional<Cap<int>> gamma_correction_level;
    std::optional<Cap<bool>> wdr_enabled;
    std::optional<Cap<int>> wdr_level;
};

// Element "AudioChannel".
struct Audio_Channel {
    enum Audio_Mode { listenonly = 1, talkonly = 2, talkorlisten = 3, talkandlisten = 4 };
    enum Microphone_Source { internal = 1, external = 2 };

    Cap<std::string> id;
    Cap<bool> enabled;
    Cap<Audio_Mode> audio_mode;
    std::optional<Cap<bool>> microphone_enabled;
    std::optional<Cap<Microphone_Source>> microphone_source;
    std::optional<Cap<int>> microphone_volume;
    std::optional<Cap<bool>> speaker_enabled;
    std::optional<Cap<int>> speaker_volume;
};

// Element "PTZChannel".
struct PTZ_Channel {
    Cap<std::string> id;
    Cap<bool> enabled;
    Cap<std::string> video_input_id;
    std::optional<Cap<int>> pan_max_speed;
    std::optional<Cap<int>> tilt_max_speed;
    std::optional<Cap<int>> auto_patrol_speed;
    std::optional<Cap<std::string>> control_protocol;
    std::optional<Cap<std::string>> default_preset_id;
};

// Element "PTZPreset".
struct PTZ_Preset {
    Cap<std::string> id;
    Cap<std::string> preset_name;
};

// Element "PTZData", only written.
struct PTZ_Data {
    // Element "Relative".
    struct Relative {
        std::optional<Cap<int>> position_x;
        std::optional<Cap<int>> position_y;
        std::optional<Cap<int>> relative_zoom;
    };
    // Element "Absolute".
    struct Absolute {
        std::optional<Cap<int>> elevation;
        std::optional<Cap<int>> azimuth;
        std::optional<Cap<int>> absolute_zoom;
    };

    std::optional<Cap<int>> pan;
    std::optional<Cap<int>> tilt;
    std::optional<Cap<int>> zoom;
    // "duration" inside "Momentary".
    std::optional<Cap<int>> momentary_duration;
    std::optional<Relative> relative;
    std::optional<Absolute> absolute;
};

// Element "StreamingChannel".
struct Streaming_Channel {
    // Element "Transport".
    struct Transport {
        // Element "ControlProtocol" of "ControlProtocolList".
        struct Control_Protocol {
            // The combined form is a value of its own, not a list.
            enum Streaming_Transport { HTTP = 1, RTSP = 2, HTTP_RTSP = 3 };

            Cap<Streaming_Transport> streaming_transport;
        };
        // Element "Unicast".
        struct Unicast {
            enum RTP_Transport_Type { RTP_UDP = 1, RTP_TCP = 2, RTP_UDP_TCP = 3 };

            Cap<bool> enabled;
            std::optional<Cap<std::string>> interface_id;
            std::optional<Cap<RTP_Transport_Type>> rtp_transport_type;
        };

        std::optional<Cap<int>> rtsp_port_no;
        std::optional<Cap<int>> max_packet_size;
        std::optional<Cap<int>> audio_packet_length;
        std::optional<Cap<int>> audio_inbound_packet_length;
        std::optional<Cap<int>> audio_inbound_port_no;
        std::optional<Cap<int>> video_source_port_no;
        std::optional<Cap<int>> audio_source_port_no;
        std::vector<Control_Protocol> control_protocols;
        std::optional<Unicast> unicast;
    };
    // Element "Video".
    struct Video {
        enum Video_Codec_Type { MPEG4 = 1, MJPEG = 2, Codec_3GP = 3, H264 = 4, MPNG = 5 };
        enum Video_Scan_Type { progressive = 1, interlaced = 2 };
        enum Video_Quality_Control_Type { CBR = 1, VBR = 2 };

        Cap<bool> enabled;
        Cap<std::string> video_input_channel_id;
        Cap<Video_Codec_Type> video_codec_type;
        std::optional<Cap<Video_Scan_Type>> video_scan_type;
        Cap<int> video_resolution_width;
        Cap<int> video_resolution_height;
        std::optional<Cap<int>> video_position_x;
        std::optional<Cap<int>> video_position_y;
        std::optional<Cap<Video_Quality_Control_Type>> video_quality_control_type;
        std::optional<Cap<int>> constant_bit_rate;
        std::optional<Cap<int>> fixed_quality;
        std::optional<Cap<int>> vbr_upper_cap;
        std::optional<Cap<int>> vbr_lower_cap;
        Cap<int> max_frame_rate;
        std::optional<Cap<int>> key_frame_interval;
        std::optional<Cap<bool>> mirror_enabled;
    };
    // Element "Audio".
    struct Audio {
        Cap<bool> enabled;
        Cap<std::string> audio_input_channel_id;
        Audio_Codec audio_compression_type = Audio_Codec();
        std::optional<Audio_Codec> audio_inbound_compression_type;
        std::optional<Cap<int>> audio_bit_rate;
        std::optional<Cap<float>> audio_sampling_rate;
        std::optional<Cap<int>> audio_resolution;
    };

    Cap<std::string> id;
    Cap<std::string> channel_name;
    Cap<bool> enabled;
    Transport transport;
    std::optional<Video> video;
    std::optional<Audio> audio;
};

// The text forms of the enumerations. to_text appends the value's text and returns true, or appends nothing
// and returns false for a value without one. from_text compares byte for byte (case matters, no trimming);
// on a match it stores the value and returns true, otherwise it leaves the value and returns false. The
// audio channel's enumerations are only read.
bool to_text(std::string& text, Streaming_Channel::Transport::Control_Protocol::Streaming_Transport value);
bool to_text(std::string& text, Streaming_Channel::Transport::Unicast::RTP_Transport_Type value);
bool to_text(std::string& text, Streaming_Channel::Video::Video_Codec_Type value);
bool to_text(std::string& text, Streaming_Channel::Video::Video_Scan_Type value);
bool to_text(std::string& text, Streaming_Channel::Video::Video_Quality_Control_Type value);

bool from_text(Streaming_Channel::Transport::Control_Protocol::Streaming_Transport& value,
               const std::string& text);
bool from_text(Streaming_Channel::Transport::Unicast::RTP_Transport_Type& value, const std::string& text);
bool from_text(Streaming_Channel::Video::Video_Codec_Type& value, const std::string& text);
bool from_text(Streaming_Channel::Video::Video_Scan_Type& value, const std::string& text);
bool from_text(Streaming_Channel::Video::Video_Quality_Control_Type& value, const std::string& text);
bool from_text(Audio_Channel::Audio_Mode& value, const std::string& text);
bool from_text(Audio_Channel::Microphone_Source& value, const std::string& text);

} // namespace PSIA

#endif
