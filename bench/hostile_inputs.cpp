// The hostile cases of obk_bench_hostile other than the HTTP-CGI answers: the JSON reader, a PSIA streaming
// channel's option lists, the Hunt frame parser, an HTTP multipart burst and a session description. Each
// input grows with the scale; time and peak memory must grow with it linearly.
#include "hostile_case.h"

#include "drivers/hunt/frame_parser.h"
#include "drivers/psia/encoder_configs.h"
#include "rtsp/gstreamer_runtime.h"
#include "rtsp/rtsp_address.h"
#include "rtsp/sdp_description.h"
#include "scripting/interpreter.h"
#include "scripting/json_reader.h"

#include "fake_http_camera.h"
#include "psia_documents.h"
#include "repeated.h"

#include "orbisk/http_stream_manager.h"
#include "orbisk/media_listener.h"
#include "orbisk/media_session.h"

#include "psia/document.h"

#include <gst/sdp/gstsdpmessage.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace hostile_bench {

namespace {

using namespace Orbisk;

const std::size_t mib = 1 << 20;

// `piece` repeated to about `scale` MiB.
std::string repeated_to(const std::string& piece, int scale)
{
    return test_support::repeated(piece, (scale * mib + piece.size() - 1) / piece.size());
}

double mib_of(const std::string& text)
{
    return static_cast<double>(text.size()) / mib;
}

// The JSON reader on the text: the value's kind, or the start of the failure. The stream over the text is
// made with the input, so that the time is the reader's alone.
Case json_case(const std::string& name, const std::string& unit,
               const std::function<std::string(int scale)>& make, const std::function<double(int)>& units)
{
    return {name, unit, [=](int scale) {
                std::string text = make(scale);
                const double size = mib_of(text);
                auto in = std::make_shared<std::istringstream>(std::move(text));
                return Prepared{units ? units(scale) : size, [in] {
                                    json::UnknownElement element;
                                    try {
                                        json::Reader::Read(element, *in);
                                    } catch (const json::Exception& e) {
                                        return std::string(e.what()).substr(0, 40);
                                    }
                                    return std::string("read");
                                }};
            }};
}

// obk.parse_json on the text in a script's interpreter, the text already a Lua string: the reader and the
// Lua value made of what it read. The value's Lua type, or the start of the error.
Case parse_json_case(const std::string& name, const std::function<std::string(int scale)>& make)
{
    return {name, "MiB", [=](int scale) {
                auto interpreter = std::make_shared<Orbisk::Scripting::Interpreter>();
                double size = 0;
                {
                    const std::string text = make(scale);
                    size = mib_of(text);
                    lua_pushlstring(interpreter->state(), text.data(), text.size());
                    lua_setglobal(interpreter->state(), "text");
                }
                return Prepared{size, [interpreter] {
                                    lua_State* state = interpreter->state();
                                    lua_getglobal(state, "obk");
                                    lua_getfield(state, -1, "parse_json");
                                    lua_getglobal(state, "text");
                                    const int status = interpreter->protected_call(1, 1);
                                    const std::string outcome =
                                        status == 0 ? luaL_typename(state, -1)
                                                    : std::string(lua_tostring(state, -1)).substr(0, 40);
                                    lua_pop(state, 2);
                                    return outcome;
                                }};
            }};
}

// The shapes of JSON text whose values cost the most per byte, each about `scale` MiB: containers that are
// empty or nested to the bound, many small scalars and members, one long string.
std::string empty_arrays(int scale)
{
    return "[" + repeated_to("[],", scale) + "[]]";
}

std::string empty_objects(int scale)
{
    return "[" + repeated_to("{},", scale) + "{}]";
}

std::string nested_arrays(int scale)
{
    const std::size_t levels = json::Reader::max_depth - 1;
    return "[" + repeated_to(std::string(levels, '[') + std::string(levels, ']') + ",", scale) + "0]";
}

std::string nested_objects(int scale)
{
    const std::size_t levels = json::Reader::max_depth - 1;
    return "[" +
           repeated_to(test_support::repeated("{\"\":", levels) + "0" + std::string(levels, '}') + ",",
                       scale) +
           "0]";
}

std::string small_numbers(int scale)
{
    return "[" + repeated_to("0,", scale) + "0]";
}

std::string empty_strings(int scale)
{
    return "[" + repeated_to("\"\",", scale) + "\"\"]";
}

// Members with names of one to four letters and digits, each name once.
std::string short_members(int scale)
{
    static const char symbols[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const std::size_t count = sizeof symbols - 1;
    std::string text = "{";
    for (std::size_t i = 0; text.size() < scale * mib; ++i) {
        std::string name;
        for (std::size_t n = i; name.empty() || n > 0; n /= count)
            name += symbols[n % count];
        text += (i ? ",\"" : "\"") + name + "\":0";
    }
    return text + "}";
}

std::string long_string(int scale)
{
    return "\"" + std::string(scale * mib, 'x') + "\"";
}

// A streaming channel whose video part offers 1000 codecs per scale step and as many widths and heights,
// read from its document and made into configurations as the media control does.
Case psia_case()
{
    return {"psia_codecs_resolutions", "k opts", [](int scale) {
                const int count = 1000 * scale;
                std::string codecs = "H.264";
                std::string widths = "1";
                std::string heights = "1";
                const char* const names[] = {"H.264", "MJPEG", "MPEG4", "3GP"};
                for (int i = 1; i < count; ++i) {
                    codecs += std::string(",") + names[i % 4];
                    widths += ',' + std::to_string(1 + i);
                    heights += ',' + std::to_string(count + i);
                }
                namespace docs = test_support::psia_documents;
                auto document = std::make_shared<std::string>(
                    docs::document("StreamingChannelList",
                                   docs::streaming_channel("1", "",
                                                           docs::video_part("H.264", " opt=\"" + codecs + '"',
                                                                            "1", " opt=\"" + widths + '"',
                                                                            "1", " opt=\"" + heights + '"'),
                                                           "")));
                return Prepared{3.0 * scale, [document] {
                                    soap* context = soap_new();
                                    ::PSIA::init_soap_context(context);
                                    _psia__StreamingChannelList element;
                                    soap_default__psia__StreamingChannelList(context, &element);
                                    std::istringstream body(*document);
                                    std::vector<::PSIA::Streaming_Channel> channels;
                                    if (::PSIA::read_element(context, body, &element,
                                                             "psia:StreamingChannelList",
                                                             soap_get__psia__StreamingChannelList))
                                        ::PSIA::convert(channels, &element);
                                    Orbisk::PSIA::Video_Encoder_Configs configs;
                                    for (const auto& channel : channels)
                                        Orbisk::PSIA::add_encoder_configs(configs, channel);
                                    soap_destroy(context);
                                    soap_end(context);
                                    soap_free(context);
                                    return std::to_string(configs.configs().size()) + " configs";
                                }};
            }};
}

class Counting_Listener : public Media_Listener {
public:
    void on_video_frame(const Frame& frame) override
    {
        ++frames;
        bytes += frame.size;
    }
    std::atomic<std::size_t> frames{0};
    std::atomic<std::size_t> bytes{0};
};

std::string hunt_frame(std::size_t payload)
{
    std::string frame = "3297";
    frame += '\0';
    frame += '\1';
    frame.append(6, '\0');
    const std::uint32_t word = static_cast<std::uint32_t>(payload) << 1;
    for (int i = 0; i < 4; ++i)
        frame += static_cast<char>(word >> (8 * i) & 0xFF);
    frame.append(4, '\0');
    frame.append(payload, 'p');
    return frame;
}

// The Hunt parser offered a whole buffer at once, as a burst of the camera's stream lands.
Case hunt_case(const std::string& name, const std::string& piece)
{
    return {name, "MiB", [piece](int scale) {
                auto stream = std::make_shared<std::string>(repeated_to(piece, scale));
                return Prepared{mib_of(*stream), [stream] {
                                    Counting_Listener listener;
                                    const std::size_t used =
                                        Hunt::parse_frames(listener, stream->data(), stream->size());
                                    return std::to_string(listener.frames) + " frames, " +
                                           std::to_string(stream->size() - used) + " bytes left";
                                }};
            }};
}

// A multipart stream of 1000-byte parts, sent in one burst by a camera on loopback, received by an HTTP
// media session until every part has arrived.
Case multipart_case()
{
    return {
        "http_multipart_burst", "MiB", [](int scale) {
            auto camera = std::make_shared<test_support::Fake_Http_Camera>();
            // Parts of 1000 bytes and their headers, sent at once, the stream then held open.
            const std::size_t part_size =
                test_support::multipart_part("obk-fake-part", "image/jpeg", std::string(1000, 'j')).size();
            const std::size_t parts = scale * mib / part_size;
            camera->route("/burst",
                          test_support::Answer::multipart(
                              std::vector<std::string>(parts, std::string(1000, 'j')), "image/jpeg"));
            const double units = static_cast<double>(parts * part_size) / mib;
            return Prepared{
                units, [camera, parts] {
                    HTTP_Stream_Manager manager;
                    Counting_Listener listener;
                    const Poco::URI url("http://127.0.0.1:" + std::to_string(camera->port()) + "/burst");
                    auto session = manager.create_session(
                        url, [&listener](const Frame& frame) { listener.on_video_frame(frame); }, &listener,
                        0, boost::posix_time::seconds(30));
                    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
                    while (listener.frames < parts && std::chrono::steady_clock::now() < limit)
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    session.reset();
                    return std::to_string(listener.frames) + " frames";
                }};
        }};
}

// A description whose video medium repeats its rtpmap and fmtp lines, parsed, pruned and described as a
// session does.
Case sdp_case()
{
    return {
        "sdp_repeated_attributes", "MiB", [](int scale) {
            ensure_gstreamer();
            auto text = std::make_shared<std::string>(
                "v=0\r\no=- 1 1 IN IP4 127.0.0.1\r\ns=S\r\nt=0 0\r\nm=video 0 RTP/AVP 96 97\r\n" +
                repeated_to(
                    "a=rtpmap:96 H264/90000\r\na=fmtp:96 packetization-mode=1;profile-level-id=42e01f\r\n",
                    scale));
            return Prepared{mib_of(*text), [text] {
                                GstSDPMessage* sdp = nullptr;
                                gst_sdp_message_new(&sdp);
                                gst_sdp_message_parse_buffer(reinterpret_cast<const guint8*>(text->data()),
                                                             static_cast<guint>(text->size()), sdp);
                                prune_media(sdp);
                                const std::vector<SDP_Media> media = describe_media(sdp);
                                const guint left =
                                    gst_sdp_media_attributes_len(gst_sdp_message_get_media(sdp, 0));
                                gst_sdp_message_free(sdp);
                                return std::to_string(media.size()) + " media, " + std::to_string(left) +
                                       " attributes left";
                            }};
        }};
}

// An engine line quoting a camera's address, made of `piece` repeated: what a log line shows of it. The
// worst shapes are schemes that share one authority, and user information after each scheme.
Case user_info_case(const std::string& name, const std::string& piece)
{
    return {
        name, "MiB", [piece](int scale) {
            auto text = std::make_shared<std::string>("Not a valid RTSP url '" + repeated_to(piece, scale));
            return Prepared{mib_of(*text), [text] {
                                return std::to_string(text_without_user_info(*text).size()) + " bytes shown";
                            }};
        }};
}

} // namespace

std::vector<Case> input_cases()
{
    return {json_case(
                "json_many_members", "k members",
                [](int scale) {
                    std::string text = "{";
                    for (int i = 0; i < 50000 * scale; ++i)
                        text += (i ? ",\"m" : "\"m") + std::to_string(i) + "\":" + std::to_string(i);
                    return text + "}";
                },
                [](int scale) { return 50.0 * scale; }),
            json_case(
                "json_deep_nesting", "MiB", [](int scale) { return std::string(scale * mib, '['); }, nullptr),
            json_case(
                "json_number_array", "MiB",
                [](int scale) { return "[" + repeated_to("12345.678,", scale) + "0]"; }, nullptr),
            json_case("json_empty_arrays", "MiB", empty_arrays, nullptr),
            parse_json_case("parse_json_empty_arrays", empty_arrays),
            json_case("json_empty_objects", "MiB", empty_objects, nullptr),
            parse_json_case("parse_json_empty_objects", empty_objects),
            json_case("json_nested_arrays", "MiB", nested_arrays, nullptr),
            parse_json_case("parse_json_nested_arrays", nested_arrays),
            json_case("json_nested_objects", "MiB", nested_objects, nullptr),
            parse_json_case("parse_json_nested_objects", nested_objects),
            json_case("json_small_numbers", "MiB", small_numbers, nullptr),
            parse_json_case("parse_json_small_numbers", small_numbers),
            json_case("json_empty_strings", "MiB", empty_strings, nullptr),
            parse_json_case("parse_json_empty_strings", empty_strings),
            json_case("json_short_members", "MiB", short_members, nullptr),
            parse_json_case("parse_json_short_members", short_members),
            json_case("json_long_string", "MiB", long_string, nullptr),
            parse_json_case("parse_json_long_string", long_string),
            psia_case(),
            hunt_case("hunt_small_frames", hunt_frame(100)),
            hunt_case("hunt_stray_bytes", "329"),
            multipart_case(),
            sdp_case(),
            user_info_case("user_info_schemes_in_one_authority", "a://"),
            user_info_case("user_info_after_each_scheme", "rtsp://u:p@h/")};
}

} // namespace hostile_bench
