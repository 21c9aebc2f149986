// Runs GStreamer.
// obk_test against the fake ONVIF camera, as a user runs it: found by the default API list, described,
// and streamed over RTSP from a real server whose address only the camera's own host reaches.

#include "onvif_imaging_report.h"
#include "onvif_stream_fixture.h"
#include "tool_copy.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>

using namespace test_support;
using testing::HasSubstr;

namespace {

class Onvif_End_To_End : public Onvif_Stream_Fixture {
protected:
    Onvif_End_To_End()
    {
        // One configuration of each kind, so that the run streams two pairs.
        camera.edit([](Onvif_State& state) {
            state.video_encoder_configurations[0].jpeg_resolutions.clear();
            state.video_encoder_configurations[0].h264_resolutions = {{1280, 720}};
        });
    }

    // Imaging and PTZ are tested only when asked for.
    Process_Result run(const std::vector<std::string>& extra, bool imaging_and_ptz = false)
    {
        const std::string tested = imaging_and_ptz ? "1" : "0";
        std::vector<std::string> arguments{
            "--host",       "127.0.0.1", "--port",     std::to_string(camera.port()),
            "--username",   user,        "--password", password,
            "--n_seconds",  "60",        "--n_frames", "3",
            "--do_imaging", tested,      "--do_ptz",   tested};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return tool.run(arguments, std::chrono::seconds(120));
    }

    Tool_Copy tool;
};

TEST_F(Onvif_End_To_End, DefaultSearchFindsDescribesAndStreamsTheCamera)
{
    const Process_Result result = run({});
    ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
    EXPECT_THAT(result.out, HasSubstr("Fake ONVIF Camera"));
    EXPECT_THAT(result.out, HasSubstr("video_encoder_1"));
    EXPECT_THAT(result.out, HasSubstr("audio_encoder_1"));
    EXPECT_THAT(result.out, testing::Not(HasSubstr("Error: ")));
    // One audio and one video pair, each with frames.
    const std::regex frames("Total Frames: [1-9]");
    EXPECT_EQ(std::distance(std::sregex_iterator(result.out.begin(), result.out.end(), frames),
                            std::sregex_iterator()),
              2);
    EXPECT_GE(server.count("PLAY"), 2u);
    EXPECT_EQ(camera.requests("GetStreamUri").size(), 2u);

    const std::string log = tool.read("obk_test.log");
    EXPECT_THAT(log, HasSubstr("Trying ONVIF for endpoint 127.0.0.1:" + std::to_string(camera.port())));
    EXPECT_THAT(log, HasSubstr("libonvif"));
    EXPECT_EQ(log.find(password), std::string::npos);
    EXPECT_EQ(log.find("p%40ss"), std::string::npos);
    EXPECT_EQ(result.out.find(password), std::string::npos);
    EXPECT_EQ(result.err.find(password), std::string::npos);
}

TEST_F(Onvif_End_To_End, RtpOverTcpAndTheOnvifApiAlone)
{
    const Process_Result result = run({"--api", "ONVIFv2", "--tcp", "1", "--do_audio", "0"});
    ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
    EXPECT_EQ(camera.requests("GetStreamUri").at(0).text("StreamSetup/Transport/Protocol"), "TCP");
    EXPECT_TRUE(set_up_over_tcp());
}

TEST_F(Onvif_End_To_End, RefusedCredentialsEndTheRun)
{
    camera.set_credentials(user, "another");
    const Process_Result result = run({});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_THAT(result.err, HasSubstr("No authentication information found"));
    EXPECT_EQ(server.count("DESCRIBE"), 0u);
}

// A camera with imaging and PTZ, through each binding: the report's imaging section drives every setting
// and gets it back, and its PTZ section moves the node every way and stores a preset, without an error.
TEST_F(Onvif_End_To_End, ImagingAndPtzSectionsThroughEitherBinding)
{
    for (const std::string api : {"ONVIFv2", "ONVIFv1"}) {
        SCOPED_TRACE(api);
        camera.edit([](Onvif_State& state) {
            state.report_imaging = true;
            state.report_ptz = true;
            state.ptz_nodes[0].max_presets = 3;
            state.ptz_nodes[0].presets.clear();
        });
        const Onvif_State initial = camera.state();
        const Process_Result result = run({"--api", api, "--do_audio", "0", "--do_video", "0"}, true);
        ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
        EXPECT_THAT(result.out, testing::Not(HasSubstr("Error: ")));
        EXPECT_THAT(result.out, HasSubstr("Imaging Settings:\n"
                                          "  - Source: *"));
        EXPECT_THAT(result.out, HasSubstr(fake_onvif_imaging_entries));
        EXPECT_THAT(result.out, HasSubstr("PTZ:\n"
                                          "  Nodes:\n"
                                          "    Ok:\n"
                                          "      - Node: &"));
        EXPECT_THAT(result.out, HasSubstr("          Name: PTZ node\n"
                                          "          Home Supported: Yes\n"
                                          "          Move Options:\n"
                                          "            Ok:\n"
                                          "              Absolute:\n"));
        EXPECT_THAT(result.out, HasSubstr("          Absolute Move:\n"
                                          "            Ok: Yes\n"
                                          "          Continuous Move:\n"
                                          "            Ok: Yes\n"
                                          "          Relative Move:\n"
                                          "            Ok: Yes\n"
                                          "          Get Presets:\n"
                                          "            Ok: 3\n"
                                          "          Go to Preset:\n"
                                          "            Ok: Yes\n"
                                          "          Update Preset:\n"
                                          "            Ok: Yes\n"));

        const Onvif_State after = camera.state();
        EXPECT_EQ(after.imaging_sources[0].values, initial.imaging_sources[0].values);
        EXPECT_FALSE(after.ptz_nodes[0].moving);
        ASSERT_EQ(after.ptz_nodes[0].presets.size(), 1u) << "the first free place became a preset";
        EXPECT_EQ(after.ptz_nodes[0].presets[0].name, "Preset 0");
        const std::string wsdl = api == "ONVIFv2" ? "/ver20/" : "/ver10/";
        EXPECT_THAT(camera.requests("GetOptions").back().request()->namespace_uri, HasSubstr(wsdl));
        EXPECT_THAT(camera.requests("GetPresets").back().request()->namespace_uri, HasSubstr(wsdl));
    }
}

} // namespace
