/*
 * Answers media operations by calling the device script's Lua functions on the interpreter shared
 * with the device and its other controls. Lists are read once into member caches, active values
 * are read on every request and throw NotFoundException when the script gives none, and selections
 * throw the script's error text. To start a stream, the script's "<kind>_stream_uri" returns a
 * table of authentication, scheme, path, port, subsessions and framing. start_stream_ then opens
 * an HTTP or RTSP session through the shared stream managers. When the script defines
 * "on_<kind>_data", the received data passes through that function before frames reach the
 * listener.
 */
#include "drivers/scripted/media_control.h"

#include "drivers/scripted/script_call.h"
#include "drivers/scripted/stream_data.h"
#include "drivers/scripted/table_forms.h"

#include "orbisk/http_stream_manager.h"
#include "orbisk/scripts_directory.h"
#include "orbisk/stream_managers.h"
#include "orbisk/text.h"
#include "scripting/lua_boundary.h"

#include <Poco/Exception.h>

#include <boost/bind/bind.hpp>

#include <limits>
#include <type_traits>

namespace Orbisk {
namespace Scripting {

namespace {

// How long the RTSP manager is told a stream may take; it has no effect
// there.
const int rtsp_timeout = 30;

// These numbers are the mode handed to the HTTP stream manager.
enum HTTP_Authentication { none = 0, basic = 1, digest = 2 };

// Matching ignores case, so "Digest" gives 2; any other name, the empty one included, gives 0.
int http_authentication(const std::string& name)
{
    if (iequals(name, "basic"))
        return basic;
    if (iequals(name, "digest"))
        return digest;
    return none;
}

// The frame callback that the stream manager calls once per frame (a
// multipart part, a whole body) hands the frame to the data function.
void find_frame(const boost::shared_ptr<Interpreter>& interpreter, const std::string& function,
                const Frame_Callback& callback, const Frame& frame)
{
    // A framed session delivers whole frames, so the count that read_stream_block returns has no
    // use here.
    read_stream_block(interpreter, function, callback, frame.data, frame.size);
}

std::size_t find_frames(const boost::shared_ptr<Interpreter>& interpreter, const std::string& function,
                        const Frame_Callback& callback, const char* data, std::size_t size)
{
    // In a data session the blocks are raw, and read_stream_block's count is handed back to the
    // stream manager.
    return read_stream_block(interpreter, function, callback, data, size);
}

bool pop_port(lua_State* state, int& port)
{
    // The port is written only on success, so a missing or out-of-range value leaves the caller's
    // 0 in place.
    int number = port;
    if (!pop_int(state, number))
        return false;
    // The value must fit an unsigned 16-bit port: 70000 is logged and rejected, while 0 to 65535
    // pass.
    if (number < 0 || number > std::numeric_limits<std::uint16_t>::max()) {
        log(Log_Level::error) << ORBISK_FUNCTION_PREFIX << "No port: " << number << '\n';
        return false;
    }
    port = number;
    return true;
}

} // namespace

Media_Control::Media_Control(const boost::shared_ptr<HTTP_Client>& client,
                             const boost::shared_ptr<Interpreter>& interpreter)
    : client_(client), interpreter_(interpreter)
{
    const Log_Prefix prefix = ORBISK_LOG_PREFIX(this);
    log(Log_Level::trace) << prefix << "Initializing\n";
    // The check runs once; a refusal throws, and the device asks the script again on its next
    // request.
    if (!script_says_yes(*interpreter_, prefix, "supports_media"))
        throw Poco::RuntimeException("Device has no media control");
}

Media_Control::~Media_Control()
{
    log_finalizing(ORBISK_LOG_PREFIX(this));
}

template <class T>
bool Media_Control::get_media_stuff_(const char* name, bool (*pop)(lua_State*, T&), T& target)
{
    Script_Call call(*interpreter_, ORBISK_LOG_PREFIX(this));
    call.run(name, 1);
    // The return value tells whether the script's value could be read, which active_ turns into a
    // throw.
    return call.read(pop, target);
}

template <class T>
void Media_Control::set_media_stuff_(const char* name, void (*push)(lua_State*, const T&), const T& value)
{
    // The error text is copied out while the call still owns the stack, and it is thrown only
    // after the call has ended.
    std::string failure;
    {
        Script_Call call(*interpreter_, ORBISK_LOG_PREFIX(this));
        // A successful run returns at once, and the script's return value is ignored.
        if (call.run(name, 0, {argument(push, value)}))
            return;
        failure = error_text(call.state(), -1);
    }
    throw Poco::RuntimeException(failure);
}

template <class T>
std::vector<T> Media_Control::list_(const char* name, bool (*pop)(lua_State*, T&), std::vector<T>& cache)
{
    // The cache is filled under the mutex, so it is read under it too. A list is read as get_media_stuff_
    // reads a value, and its lines are named after it.
    static_assert(std::is_member_function_pointer<decltype(&Media_Control::get_media_stuff_<T>)>::value,
                  "lines named after a member that exists");
    Script_Call call(*interpreter_, Log_Prefix{ORBISK_FUNCTION_NAME.scope_name(), this, "get_media_stuff_",
                                               ORBISK_FUNCTION_NAME.scope()});
    // An empty list from the script leaves the cache empty, so the next call asks the script
    // again.
    if (cache.empty()) {
        call.run(name, 1);
        call.read([pop, &cache](lua_State* state) { return pop_array(state, pop, cache); });
    }
    return cache;
}

template <class T>
T Media_Control::active_(const char* name, bool (*pop)(lua_State*, T&), T target, const char* missing)
{
    // The target starts from the given default, such as Audio_Source("", 1), and the script's
    // value is read into it.
    if (!get_media_stuff_(name, pop, target))
        throw Poco::NotFoundException(missing);
    return target;
}

std::vector<Audio_Source> Media_Control::audio_sources()
{
    return list_("audio_sources", pop_audio_source, audio_sources_);
}

Audio_Source Media_Control::active_audio_source()
{
    return active_("active_audio_source", pop_audio_source, Audio_Source("", 1), "No active audio source");
}

std::vector<Video_Source> Media_Control::video_sources()
{
    return list_("video_sources", pop_video_source, video_sources_);
}

Video_Source Media_Control::active_video_source()
{
    return active_("active_video_source", pop_video_source, Video_Source(), "No active video source");
}

std::vector<Audio_Encoder_Config> Media_Control::audio_encoder_configs()
{
    return list_("audio_encoder_configs", pop_audio_encoder_config, audio_encoder_configs_);
}

Audio_Encoder_Config Media_Control::active_audio_encoder_config()
{
    return active_("active_audio_encoder_config", pop_audio_encoder_config, Audio_Encoder_Config(),
                   "No active audio encoder configuration");
}

std::vector<Video_Encoder_Config> Media_Control::video_encoder_configs()
{
    // Slot 0 caches the primary encoder configurations and slot 1 the secondary ones.
    return list_("video_encoder_configs", pop_video_encoder_config, video_encoder_configs_[0]);
}

Video_Encoder_Config Media_Control::active_video_encoder_config()
{
    return active_("active_video_encoder_config", pop_video_encoder_config, Video_Encoder_Config(),
                   "No active video encoder configuration");
}

void Media_Control::select_audio_source(const Audio_Source& source)
{
    set_media_stuff_("select_audio_source", push_audio_source, source);
}

void Media_Control::select_video_source(const Video_Source& source)
{
    set_media_stuff_("select_video_source", push_video_source, source);
}

void Media_Control::select_audio_encoder_config(const Audio_Encoder_Config& config)
{
    set_media_stuff_("select_audio_encoder_config", push_audio_encoder_config, config);
}

void Media_Control::select_video_encoder_config(const Video_Encoder_Config& config)
{
    set_media_stuff_("select_video_encoder_config", push_video_encoder_config, config);
}

std::vector<Video_Encoder_Config> Media_Control::secondary_video_encoder_configs()
{
    return list_("secondary_video_encoder_configs", pop_video_encoder_config, video_encoder_configs_[1]);
}

Video_Encoder_Config Media_Control::active_secondary_video_encoder_config()
{
    return active_("active_secondary_video_encoder_config", pop_video_encoder_config, Video_Encoder_Config(),
                   "No active video encoder configuration");
}

void Media_Control::select_secondary_video_encoder_config(const Video_Encoder_Config& config)
{
    set_media_stuff_("select_secondary_video_encoder_config", push_video_encoder_config, config);
}

boost::shared_ptr<Media_Session> Media_Control::start_audio_stream(Media_Listener& listener,
                                                                   RTP_Transport transport)
{
    return start_stream_("audio", "audio", listener, transport);
}

boost::shared_ptr<Media_Session> Media_Control::start_video_stream(Media_Listener& listener,
                                                                   RTP_Transport transport)
{
    return start_stream_("video", "video", listener, transport);
}

boost::shared_ptr<Media_Session> Media_Control::start_secondary_video_stream(Media_Listener& listener,
                                                                             RTP_Transport transport)
{
    // The kind names the script's functions ("secondary_video_stream_uri",
    // "on_secondary_video_data"); the medium picks the listener method and the subsession.
    return start_stream_("secondary_video", "video", listener, transport);
}

void Media_Control::get_stream_info_(const std::string& kind, RTP_Transport transport,
                                     std::string& authentication, std::string& scheme, std::string& path,
                                     int& port, bool& framed, RTSP_Subsession_Map& subsessions)
{
    // For example, the kind "video" calls "video_stream_uri" with the transport as an integer
    // argument.
    const std::string name = kind + "_stream_uri";
    const Log_Prefix prefix = ORBISK_LOG_PREFIX(this);
    std::vector<std::string> names;
    {
        Script_Call call(*interpreter_, prefix);
        const int transport_number = transport;
        call.run(name.c_str(), 1,
                 {[transport_number](lua_State* state) { lua_pushinteger(state, transport_number); }});
        call.read([&](lua_State* state) {
            // Any other result is popped and ignored, so the caller's defaults stay as they were.
            if (!lua_istable(state, -1)) {
                log(Log_Level::trace) << prefix << "Couldn't pop " << luaL_typename(state, -1) << " value\n";
                lua_pop(state, 1);
                return false;
            }
            // Each member is pushed and popped in turn, so the table stays on top of the stack for
            // the next one; the last pop removes the table itself.
            push_member(state, "auth");
            pop_string(state, authentication);
            push_member(state, "scheme");
            pop_string(state, scheme);
            push_member(state, "path");
            pop_string(state, path);
            push_member(state, "port");
            pop_port(state, port);
            push_member(state, "subsessions");
            pop_array(state, pop_string, names);
            push_member(state, "framed");
            pop_bool(state, framed);
            lua_pop(state, 1);
            return true;
        });
    }
    // The named subsessions are added after the call has ended, each with an empty callback.
    for (const std::string& subsession : names)
        subsessions.emplace(subsession, Frame_Callback());
}

bool Media_Control::has_function_(const std::string& name)
{
    // No script call is made here, so the interpreter's mutex is taken directly before touching
    // the stack.
    boost::lock_guard<boost::mutex> lock(interpreter_->mutex());
    lua_State* state = interpreter_->state();
    push_global(state, name.c_str());
    const bool function = lua_isfunction(state, -1);
    lua_pop(state, 1);
    return function;
}

boost::shared_ptr<Media_Session> Media_Control::start_stream_(const std::string& kind,
                                                              const std::string& medium,
                                                              Media_Listener& listener,
                                                              RTP_Transport transport)
{
    std::string authentication;
    // These defaults apply when the script leaves a member unset: RTSP on path "/", port 0, framed
    // data.
    std::string scheme = "rtsp";
    std::string path = "/";
    int port = 0;
    bool framed = true;
    RTSP_Subsession_Map subsessions;
    get_stream_info_(kind, transport, authentication, scheme, path, port, framed, subsessions);
    // For example, "on_video_data" for the kind "video".
    const std::string data_function = "on_" + kind + "_data";
    const bool has_data_function = has_function_(data_function);

    // The listener is captured by address, so it must outlive the session.
    Media_Listener* target = &listener;
    const Frame_Callback own =
        medium == "audio" ? Frame_Callback([target](const Frame& frame) { target->on_audio_frame(frame); })
                          : Frame_Callback([target](const Frame& frame) { target->on_video_frame(frame); });
    // A subsession that the script named itself keeps its empty callback.
    subsessions.emplace(medium, own);
    // This refers to the map's entry, which is the listener callback unless the script named this
    // medium itself.
    const Frame_Callback& stream_callback = subsessions.at(medium);

    // pop_port has kept the port within 0 to 65535, so the cast cannot wrap.
    const auto stream_port = static_cast<std::uint16_t>(port);
    if (iequals(scheme, "http")) {
        const Poco::URI url = client_->http_uri(path, stream_port);
        const int mode = http_authentication(authentication);
        HTTP_Stream_Manager& manager = Stream_Managers::instance().http_stream_manager();
        using boost::placeholders::_1;
        using boost::placeholders::_2;
        // Without a data function, frames go straight to the callback.
        if (!has_data_function)
            return manager.create_session(url, stream_callback, &listener, mode,
                                          default_http_session_timeout);
        // Framed data reaches the script once per frame; otherwise a data session passes raw
        // blocks and takes back the count.
        if (framed)
            return manager.create_session(
                url, boost::bind(find_frame, interpreter_, data_function, stream_callback, _1), &listener,
                mode, default_http_session_timeout);
        return manager.create_data_session(
            url, boost::bind(find_frames, interpreter_, data_function, stream_callback, _1, _2), &listener,
            mode, default_http_session_timeout);
    }
    // Each subsession in the map gets its own callback, and the script's extra ones get empty
    // callbacks.
    if (iequals(scheme, "rtsp"))
        return Stream_Managers::instance().rtsp_stream_manager().create_session(
            client_->rtsp_uri(path, stream_port).toString(), subsessions, &listener, rtsp_timeout, transport);
    // Any other scheme gives a null session.
    return boost::shared_ptr<Media_Session>();
}

} // namespace Scripting
} // namespace Orbisk
