// The forms of the media service.
#include "scripting/onvif/table_fields.h"

namespace Orbisk {
namespace Scripting {

namespace {

// A table holding itself through "tunnel" would be read without end.
const int max_tunnel_depth = 16;

// Reads a transport and, while the tunnel key holds a table, the transport nested in it, one call
// per level. depth counts the levels above this one, starting from 0 at the public reader.
void read_transport(lua_State* state, int index, ONVIF::Transport& value, int depth)
{
    // The index must be absolute here. The recursive call passes -1, which would point elsewhere
    // once read_field pushes its value.
    const int table = check_table(state, index);
    // The outermost table is depth 0, so up to 16 tunnels below it are read. A table whose tunnel
    // is itself is read at depths 0 to 16, and the call at depth 17 raises this error instead of
    // recursing further.
    if (depth > max_tunnel_depth)
        luaL_error(state, "transport tunnels nested deeper than %d", max_tunnel_depth);
    // Each level keeps its tunnel value on the stack while the next level runs, and read_field
    // pushes one more, so two free slots are needed per level. When the depth-17 call is made, 17
    // tunnel values are held at once.
    luaL_checkstack(state, 2, "transport tunnels");
    read_field(state, table, "protocol", value.Protocol);
    // A tunnel that is nil or of any kind other than a table leaves Tunnel unchanged, so the key
    // is optional.
    lua_getfield(state, table, "tunnel");
    if (lua_istable(state, -1)) {
        // The nested transport is attached before it is filled. If an error is raised part way
        // down, whatever was allocated hangs from the record being filled and goes with it.
        value.Tunnel = std::make_shared<ONVIF::Transport>();
        read_transport(state, -1, *value.Tunnel, depth + 1);
    }
    // Popping the tunnel value returns the stack to its height on entry, which each caller up the
    // recursion relies on.
    lua_pop(state, 1);
}

} // namespace

void read_onvif_value(lua_State* state, int index, ONVIF::VideoRateControl& value)
{
    const int table = check_table(state, index);
    read_field(state, table, "frame_rate_limit", value.FrameRateLimit);
    read_field(state, table, "encoding_interval", value.EncodingInterval);
    read_field(state, table, "bitrate_limit", value.BitrateLimit);
}

// mpeg4_profile must be an integer code from 0 to that of ASP, the enumeration's last. Any other
// number raises the argument error at the fetched value's slot.
void read_onvif_value(lua_State* state, int index, ONVIF::Mpeg4Configuration& value)
{
    const int table = check_table(state, index);
    read_field(state, table, "gov_length", value.GovLength);
    read_field(state, table, "mpeg4_profile", value.Mpeg4Profile);
}

void read_onvif_value(lua_State* state, int index, ONVIF::H264Configuration& value)
{
    const int table = check_table(state, index);
    read_field(state, table, "gov_length", value.GovLength);
    read_field(state, table, "h264_profile", value.H264Profile);
}

// type is a required code from 0 to that of IPv6. Both addresses are optional texts, so either,
// both or neither may be present whatever the type.
void read_onvif_value(lua_State* state, int index, ONVIF::IPAddress& value)
{
    const int table = check_table(state, index);
    read_field(state, table, "type", value.Type);
    read_optional_field(state, table, "ipv4_address", value.IPv4Address);
    read_optional_field(state, table, "ipv6_address", value.IPv6Address);
}

// address must be a table: read_record_field fetches it to the top, and the IPAddress reader
// checks it at -1. auto_start can never be missing, since nil reads as false.
void read_onvif_value(lua_State* state, int index, ONVIF::MulticastConfiguration& value)
{
    const int table = check_table(state, index);
    read_record_field(state, table, "address", value.Address);
    read_field(state, table, "port", value.Port);
    read_field(state, table, "ttl", value.TTL);
    read_field(state, table, "auto_start", value.AutoStart);
}

// The configuration entity's name, use_count and token are read first, through the base reader on
// the same absolute index, and then this form's own members. An error in the base members
// therefore comes before any in source_token or bounds.
void read_onvif_value(lua_State* state, int index, ONVIF::VideoSourceConfiguration& value)
{
    const int table = check_table(state, index);
    read_onvif_value(state, table, static_cast<ONVIF::ConfigurationEntity&>(value));
    read_field(state, table, "source_token", value.SourceToken);
    read_record_field(state, table, "bounds", value.Bounds);
}

// rate_control, mpeg4 and h264 are read only when their value is a table, so a script can give
// just the one for its encoding. multicast, by contrast, is a required table.
void read_onvif_value(lua_State* state, int index, ONVIF::VideoEncoderConfiguration& value)
{
    const int table = check_table(state, index);
    read_onvif_value(state, table, static_cast<ONVIF::ConfigurationEntity&>(value));
    read_field(state, table, "encoding", value.Encoding);
    read_record_field(state, table, "resolution", value.Resolution);
    read_field(state, table, "quality", value.Quality);
    read_optional_record_field(state, table, "rate_control", value.RateControl);
    read_optional_record_field(state, table, "mpeg4", value.MPEG4);
    read_optional_record_field(state, table, "h264", value.H264);
    read_record_field(state, table, "multicast", value.Multicast);
    read_field(state, table, "session_timeout", value.SessionTimeout);
}

void read_onvif_value(lua_State* state, int index, ONVIF::AudioEncoderConfiguration& value)
{
    const int table = check_table(state, index);
    read_onvif_value(state, table, static_cast<ONVIF::ConfigurationEntity&>(value));
    read_field(state, table, "encoding", value.Encoding);
    read_field(state, table, "bitrate", value.Bitrate);
    read_field(state, table, "sample_rate", value.SampleRate);
    read_record_field(state, table, "multicast", value.Multicast);
    read_field(state, table, "session_timeout", value.SessionTimeout);
}

// The public entry for transports starts the nesting count at 0.
void read_onvif_value(lua_State* state, int index, ONVIF::Transport& value)
{
    read_transport(state, index, value, 0);
}

// stream is a code from 0 to that of RTP_Multicast. transport is required and is read with its
// tunnel chain through read_transport.
void read_onvif_value(lua_State* state, int index, ONVIF::StreamSetup& value)
{
    const int table = check_table(state, index);
    read_field(state, table, "stream", value.Stream);
    read_record_field(state, table, "transport", value.Transport);
}

// Entity pushers write the base keys first through set_entity_fields, which stores into the table
// on top, and then this form's own keys.
void push_onvif_value(lua_State* state, const ONVIF::VideoSource& value)
{
    lua_createtable(state, 0, 0);
    set_entity_fields(state, value);
    set_field(state, "frame_rate", value.Framerate);
    set_field(state, "resolution", value.Resolution);
    set_field(state, "imaging", value.Imaging);
}

void push_onvif_value(lua_State* state, const ONVIF::AudioSource& value)
{
    lua_createtable(state, 0, 0);
    set_entity_fields(state, value);
    set_field(state, "channels", value.Channels);
}

void push_onvif_value(lua_State* state, const ONVIF::VideoSourceConfiguration& value)
{
    lua_createtable(state, 0, 0);
    set_entity_fields(state, value);
    set_field(state, "source_token", value.SourceToken);
    set_field(state, "bounds", value.Bounds);
}

void push_onvif_value(lua_State* state, const ONVIF::AudioSourceConfiguration& value)
{
    lua_createtable(state, 0, 0);
    set_entity_fields(state, value);
    set_field(state, "source_token", value.SourceToken);
}

void push_onvif_value(lua_State* state, const ONVIF::VideoRateControl& value)
{
    lua_createtable(state, 0, 0);
    set_field(state, "frame_rate_limit", value.FrameRateLimit);
    set_field(state, "encoding_interval", value.EncodingInterval);
    set_field(state, "bitrate_limit", value.BitrateLimit);
}

void push_onvif_value(lua_State* state, const ONVIF::Mpeg4Configuration& value)
{
    lua_createtable(state, 0, 0);
    set_field(state, "gov_length", value.GovLength);
    set_field(state, "mpeg4_profile", value.Mpeg4Profile);
}

void push_onvif_value(lua_State* state, const ONVIF::H264Configuration& value)
{
    lua_createtable(state, 0, 0);
    set_field(state, "gov_length", value.GovLength);
    set_field(state, "h264_profile", value.H264Profile);
}

// An absent address pushes nil, which creates no key, so the table for an address holding only
// IPv4 text has no ipv6_address key at all.
void push_onvif_value(lua_State* state, const ONVIF::IPAddress& value)
{
    lua_createtable(state, 0, 0);
    set_field(state, "type", value.Type);
    set_field(state, "ipv4_address", value.IPv4Address);
    set_field(state, "ipv6_address", value.IPv6Address);
}

void push_onvif_value(lua_State* state, const ONVIF::MulticastConfiguration& value)
{
    lua_createtable(state, 0, 0);
    set_field(state, "address", value.Address);
    set_field(state, "port", value.Port);
    set_field(state, "ttl", value.TTL);
    set_field(state, "auto_start", value.AutoStart);
}

// Writes this form's own members under the same keys the reader above takes, so a script may
// change a pushed configuration and hand it back. Absent optional records leave their keys out.
void push_onvif_value(lua_State* state, const ONVIF::VideoEncoderConfiguration& value)
{
    lua_createtable(state, 0, 0);
    set_entity_fields(state, value);
    set_field(state, "encoding", value.Encoding);
    set_field(state, "resolution", value.Resolution);
    set_field(state, "quality", value.Quality);
    set_field(state, "rate_control", value.RateControl);
    set_field(state, "mpeg4", value.MPEG4);
    set_field(state, "h264", value.H264);
    set_field(state, "multicast", value.Multicast);
    set_field(state, "session_timeout", value.SessionTimeout);
}

void push_onvif_value(lua_State* state, const ONVIF::AudioEncoderConfiguration& value)
{
    lua_createtable(state, 0, 0);
    set_entity_fields(state, value);
    set_field(state, "encoding", value.Encoding);
    set_field(state, "bitrate", value.Bitrate);
    set_field(state, "sample_rate", value.SampleRate);
    set_field(state, "multicast", value.Multicast);
    set_field(state, "session_timeout", value.SessionTimeout);
}

// name and token are written here directly rather than through set_entity_fields, so token comes
// after the nested configurations. Each configuration goes through the pusher for its type.
void push_onvif_value(lua_State* state, const ONVIF::Profile& value)
{
    lua_createtable(state, 0, 0);
    set_field(state, "name", value.Name);
    set_field(state, "video_source_configuration", value.VideoSourceConfiguration);
    set_field(state, "audio_source_configuration", value.AudioSourceConfiguration);
    set_field(state, "video_encoder_configuration", value.VideoEncoderConfiguration);
    set_field(state, "audio_encoder_configuration", value.AudioEncoderConfiguration);
    set_field(state, "ptz_configuration", value.PTZConfiguration);
    set_field(state, "token", value.token);
    set_field(state, "fixed", value.fixed);
}

void push_onvif_value(lua_State* state, const ONVIF::MediaUri& value)
{
    lua_createtable(state, 0, 0);
    set_field(state, "uri", value.Uri);
    set_field(state, "invalid_after_connect", value.InvalidAfterConnect);
    set_field(state, "invalid_after_reboot", value.InvalidAfterReboot);
    set_field(state, "timeout", value.Timeout);
}

void push_onvif_value(lua_State* state, const ONVIF::JpegOptions& value)
{
    lua_createtable(state, 0, 0);
    set_field(state, "resolutions_available", value.ResolutionsAvailable);
    set_field(state, "frame_rate_range", value.FrameRateRange);
    set_field(state, "encoding_interval_range", value.EncodingIntervalRange);
    set_field(state, "bitrate_range", value.BitrateRange);
}

void push_onvif_value(lua_State* state, const ONVIF::Mpeg4Options& value)
{
    lua_createtable(state, 0, 0);
    set_field(state, "resolutions_available", value.ResolutionsAvailable);
    set_field(state, "gov_length_range", value.GovLengthRange);
    set_field(state, "frame_rate_range", value.FrameRateRange);
    set_field(state, "encoding_interval_range", value.EncodingIntervalRange);
    set_field(state, "mpeg4_profiles_supported", value.Mpeg4ProfilesSupported);
    set_field(state, "bitrate_range", value.BitrateRange);
}

void push_onvif_value(lua_State* state, const ONVIF::H264Options& value)
{
    lua_createtable(state, 0, 0);
    set_field(state, "resolutions_available", value.ResolutionsAvailable);
    set_field(state, "gov_length_range", value.GovLengthRange);
    set_field(state, "frame_rate_range", value.FrameRateRange);
    set_field(state, "encoding_interval_range", value.EncodingIntervalRange);
    set_field(state, "h264_profiles_supported", value.H264ProfilesSupported);
    set_field(state, "bitrate_range", value.BitrateRange);
}

// Each codec's options go through their own pusher, giving nested tables under jpeg, mpeg4 and
// h264 beside quality_range.
void push_onvif_value(lua_State* state, const ONVIF::VideoEncoderConfigurationOptions& value)
{
    lua_createtable(state, 0, 0);
    set_field(state, "quality_range", value.QualityRange);
    set_field(state, "jpeg", value.JPEG);
    set_field(state, "mpeg4", value.MPEG4);
    set_field(state, "h264", value.H264);
}

void push_onvif_value(lua_State* state, const ONVIF::VideoSourceConfigurationOptions& value)
{
    lua_createtable(state, 0, 0);
    set_field(state, "bounds_range", value.BoundsRange);
    set_field(state, "video_source_tokens_available", value.VideoSourceTokensAvailable);
}

void push_onvif_value(lua_State* state, const ONVIF::AudioSourceConfigurationOptions& value)
{
    lua_createtable(state, 0, 0);
    set_field(state, "input_tokens_available", value.InputTokensAvailable);
}

void push_onvif_value(lua_State* state, const ONVIF::AudioEncoderConfigurationOption& value)
{
    lua_createtable(state, 0, 0);
    set_field(state, "encoding", value.Encoding);
    set_field(state, "bitrate_list", value.BitrateList);
    set_field(state, "sample_rate_list", value.SampleRateList);
}

// Builds {options = {...}}. The outer table is created first, then the key, then the list above
// it, so lua_settable at -3 stores the list into the outer table. An empty vector still gives
// options an empty table.
void push_audio_encoder_options(lua_State* state,
                                const std::vector<ONVIF::AudioEncoderConfigurationOption>& value)
{
    lua_createtable(state, 0, 0);
    lua_pushstring(state, "options");
    // The lambda names the element type, so the record overload of push_onvif_value is chosen.
    // push_onvif_list numbers the elements from 1, so three options land at keys 1, 2 and 3.
    push_onvif_list(state, value, [](lua_State* lua, const ONVIF::AudioEncoderConfigurationOption& option) {
        push_onvif_value(lua, option);
    });
    lua_settable(state, -3);
}

} // namespace Scripting
} // namespace Orbisk
