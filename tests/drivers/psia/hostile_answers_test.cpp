// A PSIA camera's answers are untrusted: each row of the table is an answer that a broken or hostile camera
// may send, and the outcome the driver must give for it.

#include "drivers/psia/device.h"
#include "drivers/psia/encoder_configs.h"

#include "fake_psia_camera.h"
#include "log_capture.h"
#include "psia_documents.h"
#include "recording_listener.h"

#include "psia/error.h"

#include <Poco/Exception.h>
#include <Poco/Net/NetException.h>

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace Orbisk;
using test_support::Answer;
using test_support::Fake_Psia_Camera;
using test_support::Log_Capture;
namespace docs = test_support::psia_documents;

// "first,...,last" of count numbers from first on.
std::string numbers(int first, int count)
{
    // For numbers(1001, 3) the loop appends "1001", ",1002" and ",1003", giving "1001,1002,1003";
    // a count of zero or less leaves the text empty.
    std::string text;
    for (int i = 0; i < count; ++i)
        text += (i == 0 ? "" : ",") + std::to_string(first + i);
    return text;
}

// attribute("opt", "1,2") gives ` opt="1,2"` with its leading space, ready to follow an element
// name; the value goes in as it is, with no escaping.
std::string attribute(const char* name, const std::string& value)
{
    return std::string(" ") + name + "=\"" + value + '"';
}

// A camera with the streaming channels given.
std::function<void(Fake_Psia_Camera&)> channels(const std::string& items)
{
    // The lambda holds its own copy of items, so the answer still works after the caller's string
    // is gone; it replaces the whole channel list that the camera serves.
    return [items](Fake_Psia_Camera& camera) {
        camera.set_document("/PSIA/Streaming/channels", docs::document("StreamingChannelList", items));
    };
}

// A channel with a video part and unicast enabled, so that a stream start writes nothing.
std::string with_unicast(const std::string& id, const std::string& port_element)
{
    // The Unicast element is placed directly after the first "<ControlProtocolList/>" of the
    // channel text.
    std::string channel =
        docs::streaming_channel(id, port_element, docs::video_part("H.264", "", "640", "", "480", ""), "");
    const std::string list_end = "<ControlProtocolList/>";
    channel.insert(channel.find(list_end) + list_end.size(), "<Unicast><enabled>true</enabled></Unicast>");
    return channel;
}

// Gives channels "1" to count, each with an empty port element, no video part and only an audio
// part; audio_channels(2001) ends with channel "2001".
std::string audio_channels(int count)
{
    std::string items;
    for (int i = 1; i <= count; ++i)
        items += docs::streaming_channel(std::to_string(i), "", "", docs::audio_part());
    return items;
}

// Keeps every captured text that holds fragment anywhere, in capture order; an empty fragment
// matches every line.
std::vector<std::string> lines_with(const Log_Capture& capture, const std::string& fragment)
{
    std::vector<std::string> lines;
    for (const std::string& text : capture.texts())
        if (text.find(fragment) != std::string::npos)
            lines.push_back(text);
    return lines;
}

// What an outcome sees of one case: references to the camera, device and log capture that live in
// the loop body for that case only. media() dereferences whatever device.media_control() returns
// on each call.
struct Answered {
    Fake_Psia_Camera& camera;
    Orbisk::PSIA::Device& device;
    const Log_Capture& log;

    Orbisk::Media_Control& media() { return *device.media_control(); }
};

// The answer is set on the camera after the device is built, and the outcome then runs against
// that device.
struct Hostile_Case {
    const char* name;
    std::function<void(Fake_Psia_Camera&)> answer;
    std::function<void(Answered&)> outcome;
    // The camera asks for these credentials, and accepts them until the answer above refuses them.
    bool credentials = false;
};

// Passes only if operation throws Poco::Net::NotAuthenticatedException with this message. A normal
// return adds a failure, and an exception of any other type is not caught here.
void expect_not_authenticated(const std::function<void()>& operation)
{
    try {
        operation();
        ADD_FAILURE() << "no exception";
    } catch (const Poco::Net::NotAuthenticatedException& e) {
        EXPECT_EQ(e.message(), "Resource access is unauthorized");
    }
}

// The port must be refused as a Poco::SyntaxException that quotes it, and no PUT may be recorded,
// so nothing is written to the camera before the refusal.
void expect_invalid_port(Answered& run, const std::string& port)
{
    test_support::Recording_Listener listener;
    try {
        run.media().start_video_stream(listener, udp);
        ADD_FAILURE() << "no exception";
    } catch (const Poco::SyntaxException& e) {
        EXPECT_EQ(e.message(), "Invalid RTSP port: " + port);
    }
    EXPECT_TRUE(run.camera.requests("PUT").empty());
}

// A channel with the id given, whose selection must not write to the camera: the path would name the
// collection or its parent. (Its stream address takes the id as it is, as any other.)
void expect_refused_id(Answered& run, const std::string& id)
{
    Media_Control& media = run.media();
    // Reading the list takes the id unchanged: the active configuration's token is the id itself,
    // and only the selection refuses it.
    EXPECT_EQ(media.active_video_encoder_config().token, id);
    try {
        media.select_video_encoder_config(Video_Encoder_Config(id, MJPEG, Video_Resolution(320, 240)));
        ADD_FAILURE() << "no exception";
    } catch (const ::PSIA::Error& e) {
        EXPECT_EQ(std::string(e.what()), "Invalid id \"" + id + '"');
    }
    EXPECT_TRUE(run.camera.requests("PUT").empty());
}

void expect_sample_rate(Answered& run, int rate)
{
    // Reads the rate that the driver took from the active audio channel, so this shows how the
    // reported text was turned into an int.
    EXPECT_EQ(run.media().active_audio_encoder_config().sample_rate, rate);
}

// The answer that refuses the credentials which the camera accepted so far.
std::function<void(Fake_Psia_Camera&)> refuses(const std::string& path, int status = 401)
{
    // 401 is used unless a status is given; the audio channels case passes 403 and still expects
    // the same "not authenticated" outcome.
    return [path, status](Fake_Psia_Camera& camera) { camera.set_answer(path, Answer::with_status(status)); };
}

// Token "1" makes the PTZ and imaging calls use the ".../channels/1/..." paths that the credential
// cases refuse.
const PTZ_Node node{"1", "", 0, false};
const Video_Source source{"1", Video_Resolution(), 0};

TEST(Psia_Hostile_Answers, EachAnswerHasItsOutcome)
{
    // Widths 1 to 1000 and heights 1001 to 2000. The lists pair by position, so resolution i is i
    // x (1000+i), and the thousandth is 1000x2000.
    const std::string width_opt = attribute("opt", numbers(1, 1000));
    const std::string height_opt = attribute("opt", numbers(1001, 1000));
    // Three encodings and one that is none, each listed 250 times.
    const char* const codec_texts[] = {"H.264", "MJPEG", "MPEG4", "3GP"};
    // i % 4 cycles the four texts, giving "H.264,MJPEG,MPEG4,3GP,H.264,..." with 1000 entries.
    std::string codecs = codec_texts[0];
    for (int i = 1; i < 1000; ++i)
        codecs += std::string(",") + codec_texts[i % 4];

    // Each row is checked on a fresh camera and device. Sampling rates beyond int are clamped:
    // 1e39 and INF to INT_MAX, -INF to INT_MIN, and NaN to 0. RTSP ports -1, 0 and 70000 are
    // refused, and 99999999999 is first clamped to INT_MAX, which the refusal then quotes. Ids
    // ".", ".." and "" are listed but cannot be selected. The credential rows set up a camera that
    // asks for basic authentication and then refuse one path.
    const std::vector<Hostile_Case> cases = {
        // Lists that multiply.
        {"1000 codecs times 1000 resolutions",
         channels(docs::streaming_channel(
             "1", "", docs::video_part("H.264", attribute("opt", codecs), "1", width_opt, "1001", height_opt), "")),
         [](Answered& run) {
             // 3GP yields no config, and the 249 repeats of each of the other encodings are
             // dropped with no "already present" line and no warning. That leaves 3 x 1000:
             // indexes 0 to 999 are H.264, 1000 to 1999 MJPEG, and 2000 to 2999 MPEG4.
             const auto configs = run.media().video_encoder_configs();
             ASSERT_EQ(configs.size(), 3000u) << "three encodings, each with every resolution once";
             EXPECT_EQ(configs[0].encoding, H264);
             EXPECT_EQ(configs[999].resolution, Video_Resolution(1000, 2000));
             EXPECT_EQ(configs[1000].encoding, MJPEG);
             EXPECT_EQ(configs[2000].encoding, MPEG4);
             EXPECT_TRUE(lines_with(run.log, "already present").empty());
             EXPECT_TRUE(run.log.texts_at(Log_Level::warning).empty());
         }},
        {"5000 resolutions, twice",
         channels(docs::streaming_channel("1", "",
                                          docs::video_part("H.264", attribute("opt", "H.264"), "1",
                                                           attribute("opt", numbers(1, 5000)), "1",
                                                           attribute("opt", numbers(1, 5000))),
                                          "") +
                  docs::streaming_channel("2", "",
                                          docs::video_part("MJPEG", attribute("opt", "MJPEG"), "1",
                                                           attribute("opt", numbers(1, 5000)), "1",
                                                           attribute("opt", numbers(1, 5000))),
                                          "")),
         [](Answered& run) {
             // Channel 1 alone offers 5000 H.264 pairs, so the list stops at max_encoder_configs
             // with 4000x4000 last. The single "Listing only" line names the first pair left out,
             // 4001x4001 of channel "1", and channel "2" adds no second warning.
             const auto configs = run.media().video_encoder_configs();
             ASSERT_EQ(configs.size(), Orbisk::max_encoder_configs);
             EXPECT_EQ(configs.back().resolution, Video_Resolution(4000, 4000));
             EXPECT_EQ(lines_with(run.log, "Listing only"),
                       std::vector<std::string>{
                           "Orbisk::PSIA::`anonymous-namespace'::insert_encoder_config: Listing only the first "
                           "4000 video encoder configs; the first left out is of streaming channel \"1\": H264, "
                           "4001x4001"});
         }},
        {"2001 channels with audio", channels(audio_channels(2001)),
         [](Answered& run) {
             // The list is full by the end of channel "2000". Exactly one warning is logged, and
             // it names channel "2001" as the first one left out.
             const auto configs = run.media().audio_encoder_configs();
             ASSERT_EQ(configs.size(), Orbisk::max_encoder_configs);
             EXPECT_EQ(configs.back().token, "2000");
             const auto warnings = lines_with(run.log, "Listing only");
             ASSERT_EQ(warnings.size(), 1u);
             EXPECT_NE(warnings[0].find("audio encoder configs; the first left out is of streaming channel "
                                        "\"2001\": "),
                       std::string::npos);
         }},
        // Numbers beyond what they stand for.
        {"sampling rate 1e39", channels(docs::streaming_channel("1", "", "", docs::audio_part("1e39"))),
         [](Answered& run) { expect_sample_rate(run, INT_MAX); }},
        {"sampling rate INF", channels(docs::streaming_channel("1", "", "", docs::audio_part("INF"))),
         [](Answered& run) { expect_sample_rate(run, INT_MAX); }},
        {"sampling rate -INF", channels(docs::streaming_channel("1", "", "", docs::audio_part("-INF"))),
         [](Answered& run) { expect_sample_rate(run, INT_MIN); }},
        {"sampling rate NaN", channels(docs::streaming_channel("1", "", "", docs::audio_part("NaN"))),
         [](Answered& run) { expect_sample_rate(run, 0); }},
        {"RTSP port -1", channels(with_unicast("1", "<rtspPortNo>-1</rtspPortNo>")),
         [](Answered& run) { expect_invalid_port(run, "-1"); }},
        {"RTSP port 0", channels(with_unicast("1", "<rtspPortNo>0</rtspPortNo>")),
         [](Answered& run) { expect_invalid_port(run, "0"); }},
        {"RTSP port 70000", channels(with_unicast("1", "<rtspPortNo>70000</rtspPortNo>")),
         [](Answered& run) { expect_invalid_port(run, "70000"); }},
        {"RTSP port beyond int", channels(with_unicast("1", "<rtspPortNo>99999999999</rtspPortNo>")),
         [](Answered& run) { expect_invalid_port(run, std::to_string(INT_MAX)); }},
        // Ids that name no channel of the collection.
        {"channel id \".\"", channels(with_unicast(".", "")), [](Answered& run) { expect_refused_id(run, "."); }},
        {"channel id \"..\"", channels(with_unicast("..", "")), [](Answered& run) { expect_refused_id(run, ".."); }},
        {"empty channel id", channels(with_unicast("", "")), [](Answered& run) { expect_refused_id(run, ""); }},
        // Credentials refused once they had been accepted.
        // The media control's construction and the selections let the library's refusal pass as it is.
        {"401 to the streaming channels", refuses("/PSIA/Streaming/channels"),
         [](Answered& run) { EXPECT_THROW(run.device.media_control(), ::PSIA::Unauthorized_Error); }, true},
        {"401 to the video inputs", refuses("/PSIA/System/Video/inputs/channels"),
         [](Answered& run) { expect_not_authenticated([&] { run.media().video_sources(); }); }, true},
        {"403 to the audio channels", refuses("/PSIA/System/Audio/channels", 403),
         [](Answered& run) { expect_not_authenticated([&] { run.media().audio_sources(); }); }, true},
        {"401 to a selection", refuses("/PSIA/Streaming/channels/1"),
         [](Answered& run) {
             // Only channel 1's own path is refused, so the list at "/PSIA/Streaming/channels"
             // still loads and media() returns a control.
             Media_Control& media = run.media();
             EXPECT_THROW(
                 media.select_video_encoder_config(Video_Encoder_Config("1", MJPEG, Video_Resolution(640, 480))),
                 ::PSIA::Unauthorized_Error);
             EXPECT_EQ(media.active_video_encoder_config().encoding, H264) << "not taken";
         },
         true},
        {"401 to a stream start's update",
         [](Fake_Psia_Camera& camera) {
             // The first "<enabled>true</enabled>" of the default list (23 characters) becomes
             // false, so the stream start has an update to send, and the camera refuses that PUT
             // to channel 1.
             std::string list = docs::streaming_channel_list();
             list.replace(list.find("<enabled>true</enabled>"), 23, "<enabled>false</enabled>");
             camera.set_document("/PSIA/Streaming/channels", list);
             camera.set_answer("/PSIA/Streaming/channels/1", Answer::with_status(401));
         },
         [](Answered& run) {
             test_support::Recording_Listener listener;
             // Unlike the selection above, this refusal reaches the caller as
             // Poco::Net::NotAuthenticatedException.
             expect_not_authenticated([&] { run.media().start_video_stream(listener, udp); });
         },
         true},
        {"401 to the imaging levels", refuses("/PSIA/System/Video/inputs/channels/1"),
         [](Answered& run) {
             // Reading and writing the levels both use channel 1's input path, so both meet the
             // refusal.
             expect_not_authenticated([&] { run.device.imaging_control()->imaging_settings(source); });
             expect_not_authenticated(
                 [&] { run.device.imaging_control()->set_imaging_settings(source, Imaging_Settings()); });
         },
         true},
        {"401 to the PTZ channels", refuses("/PSIA/PTZ/channels"),
         [](Answered& run) { expect_not_authenticated([&] { run.device.ptz_control()->nodes(); }); }, true},
        {"401 to the presets", refuses("/PSIA/PTZ/channels/1/presets"),
         [](Answered& run) { expect_not_authenticated([&] { run.device.ptz_control()->presets(node); }); }, true},
        {"401 to a preset write",
         [](Fake_Psia_Camera& camera) {
             // Both the preset's own path and its goto path are refused, so goto_preset and
             // update_preset each meet a refusal.
             refuses("/PSIA/PTZ/channels/1/presets/2")(camera);
             refuses("/PSIA/PTZ/channels/1/presets/2/goto")(camera);
         },
         [](Answered& run) {
             const PTZ_Preset preset("2", "Door", PTZ_Vector());
             expect_not_authenticated([&] { run.device.ptz_control()->goto_preset(node, preset); });
             expect_not_authenticated([&] { run.device.ptz_control()->update_preset(node, preset); });
         },
         true},
        {"401 to a move", refuses("/PSIA/PTZ/channels/1/continuous"),
         [](Answered& run) { expect_not_authenticated([&] { run.device.ptz_control()->stop(node); }); }, true},
        {"401 to the device information", refuses("/PSIA/System/deviceInfo"),
         [](Answered& run) { expect_not_authenticated([&] { run.device.device_information(); }); }, true},
    };
    // Order matters in each case. Authentication is required before the device is built, the
    // hostile answer is installed after construction, and the log capture starts after that, so
    // run.log holds only lines from the outcome's calls.
    for (const Hostile_Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fake_Psia_Camera camera;
        Credentials credentials;
        // Only credential cases make the camera ask for basic authentication as admin/secret and
        // hand the device those same credentials; the others use the default Credentials on an
        // open camera.
        if (c.credentials) {
            test_support::Auth_Config auth;
            auth.offered = {test_support::Auth_Scheme::basic};
            auth.username = "admin";
            auth.password = "secret";
            camera.http().require_auth(auth);
            credentials = Credentials("admin", "secret");
        }
        // Each device gets a ten-second duration and its own Cancel_Event.
        Orbisk::PSIA::Device device(camera.endpoint(), credentials, boost::posix_time::seconds(10),
                                    Cancel_Event());
        c.answer(camera);
        Log_Capture log;
        Answered run{camera, device, log};
        c.outcome(run);
    }
}

} // namespace
