/*
 * Tests the PSIA imaging and PTZ controls against a fake camera. Controls builds one camera and a
 * client to its endpoint with default credentials. An Imaging_Control over a PSIA::Video service
 * and a PTZ_Control over a PSIA::PTZ service share that client. The source and node tokens "1"
 * point every call at the "channels/1" paths. The tests check that levels are read as percentages,
 * that the recorded PUTs have the right targets and bodies, and that 404 answers are logged and
 * give empty results instead of exceptions.
 */
#include "drivers/psia/client.h"
#include "drivers/psia/imaging_control.h"
#include "drivers/psia/ptz_control.h"

#include "fake_psia_camera.h"
#include "log_capture.h"
#include "psia_documents.h"
#include "psia_services.h"
#include "xml_tree.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

namespace {

using namespace Orbisk;
using test_support::Answer;
using test_support::Fake_Psia_Camera;
namespace docs = test_support::psia_documents;

struct Controls {
    Fake_Psia_Camera camera;
    // Members initialize in declaration order, so the camera exists before the client reads its
    // endpoint, and the client exists before both controls take it.
    std::shared_ptr<Orbisk::PSIA::Client> client =
        test_support::make_psia_client(camera.endpoint(), Credentials());
    Orbisk::PSIA::Imaging_Control imaging{std::make_shared<::PSIA::Video>(client)};
    Orbisk::PSIA::PTZ_Control ptz{std::make_shared<::PSIA::PTZ>(client)};
    const Video_Source source{"1", Video_Resolution(), 0};
    const PTZ_Node node{"1", "", 0, false};
};

TEST(Psia_Imaging_Control, LevelsArePercentages)
{
    Controls controls;
    controls.camera.set_document("/PSIA/System/Video/inputs/channels/1",
                                 docs::document("VideoInputChannel",
                                                "<id>1</id><inputPort>1</inputPort>"
                                                "<brightnessLevel>50</brightnessLevel>"));
    // A brightnessLevel of 50 reads as 0.5; levels absent from the document stay unset.
    Imaging_Settings settings = controls.imaging.imaging_settings(controls.source);
    ASSERT_TRUE(settings.brightness);
    EXPECT_FLOAT_EQ(*settings.brightness, 0.5f);
    EXPECT_FALSE(settings.contrast || settings.sharpness || settings.saturation);

    // The default input channel document gives contrast 40, sharpness 30 and saturation 20, which
    // read as 0.4, 0.3 and 0.2.
    controls.camera.set_document("/PSIA/System/Video/inputs/channels/1", docs::video_input_channel());
    settings = controls.imaging.imaging_settings(controls.source);
    EXPECT_FLOAT_EQ(*settings.contrast, 0.4f);
    EXPECT_FLOAT_EQ(*settings.sharpness, 0.3f);
    EXPECT_FLOAT_EQ(*settings.saturation, 0.2f);
}

TEST(Psia_Imaging_Control, SettingWritesTheWholeChannelBack)
{
    Controls controls;
    Imaging_Settings settings;
    settings.contrast = boost::make_shared<float>(0.3f);
    controls.imaging.set_imaging_settings(controls.source, settings);
    controls.imaging.set_imaging_settings(controls.source, Imaging_Settings());
    const auto puts = controls.camera.requests("PUT");
    ASSERT_EQ(puts.size(), 2u) << "the PUT goes also when nothing is set";
    EXPECT_EQ(puts[0].target, "/PSIA/System/Video/inputs/channels/1");
    const auto written = test_support::parse_xml(puts[0].body);
    // 0.3 is written as level 30. brightnessLevel 50 is left unset in the settings and comes from
    // the channel as read, so the whole document goes back.
    EXPECT_EQ(written.text_at("contrastLevel"), "30");
    EXPECT_EQ(written.text_at("brightnessLevel"), "50");
    // The channel goes back as the camera now reports it.
    EXPECT_EQ(test_support::parse_xml(puts[1].body).text_at("contrastLevel"), "30");
    EXPECT_FLOAT_EQ(*controls.imaging.imaging_settings(controls.source).contrast, 0.3f);
}

TEST(Psia_Imaging_Control, FailuresAreLoggedAndLeaveNothing)
{
    Controls controls;
    // With a 404 for channel 1, reading gives settings with nothing set and writing does not
    // throw; each logs a line prefixed by its function name.
    controls.camera.set_answer("/PSIA/System/Video/inputs/channels/1", Answer::with_status(404));
    test_support::Log_Capture capture;
    const Imaging_Settings settings = controls.imaging.imaging_settings(controls.source);
    EXPECT_FALSE(settings.brightness);
    controls.imaging.set_imaging_settings(controls.source, Imaging_Settings());
    EXPECT_TRUE(capture.contains("Orbisk::PSIA::Imaging_Control::imaging_settings: "));
    EXPECT_TRUE(capture.contains("Orbisk::PSIA::Imaging_Control::set_imaging_settings: "));
}

TEST(Psia_PTZ_Control, NodesAndPresets)
{
    Controls controls;
    // In the default PTZ list, the second node has no name, preset count or home, so it reads as
    // "", 0 and false.
    const auto nodes = controls.ptz.nodes();
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0].token, "1");
    EXPECT_EQ(nodes[0].name, "pelco-d");
    EXPECT_EQ(nodes[1].name, "");
    EXPECT_EQ(nodes[1].max_presets, 0);
    EXPECT_FALSE(nodes[1].has_home);
    const auto presets = controls.ptz.presets(controls.node);
    ASSERT_EQ(presets.size(), 2u);
    EXPECT_EQ(presets[1].token, "2");
    EXPECT_EQ(presets[1].name, "Door");

    // A 404 for the presets gives an empty list and a logged line rather than an exception.
    controls.camera.set_answer("/PSIA/PTZ/channels/1/presets", Answer::with_status(404));
    test_support::Log_Capture capture;
    EXPECT_TRUE(controls.ptz.presets(controls.node).empty());
    EXPECT_TRUE(capture.contains("Orbisk::PSIA::PTZ_Control::presets: "));
}

TEST(Psia_PTZ_Control, MovesStopAndPresetWrites)
{
    Controls controls;
    // The velocity (0.5, -40.7, 0) is written as pan "0" and tilt "-40", as whole numbers cut
    // toward zero, in a PUT with no Content-Type header.
    controls.ptz.move(controls.node,
                      Continuous_PTZ_Move(PTZ_Vector(0.5f, -40.7f, 0), boost::posix_time::seconds(1)));
    controls.ptz.stop(controls.node);
    // goto_preset PUTs an empty body to the preset's goto path, while update_preset PUTs the
    // preset to its own path.
    controls.ptz.goto_preset(controls.node, PTZ_Preset("2", "Door", PTZ_Vector()));
    controls.ptz.update_preset(controls.node, PTZ_Preset("1", "Home & <garden>", PTZ_Vector(1, 2, 3)));
    const auto puts = controls.camera.requests("PUT");
    ASSERT_EQ(puts.size(), 4u);
    EXPECT_EQ(puts[0].target, "/PSIA/PTZ/channels/1/continuous");
    EXPECT_FALSE(puts[0].has("Content-Type"));
    const auto move = test_support::parse_xml(puts[0].body);
    EXPECT_EQ(move.text_at("pan"), "0");
    EXPECT_EQ(move.text_at("tilt"), "-40");
    EXPECT_EQ(move.text_at("zoom"), "0");
    const auto stop = test_support::parse_xml(puts[1].body);
    EXPECT_EQ(stop.text_at("pan") + stop.text_at("tilt") + stop.text_at("zoom"), "000");
    EXPECT_EQ(puts[2].target, "/PSIA/PTZ/channels/1/presets/2/goto");
    EXPECT_EQ(puts[2].body, "");
    EXPECT_EQ(puts[3].target, "/PSIA/PTZ/channels/1/presets/1");
    // The name comes back unchanged through the XML parse, so "&" and "<" were escaped in the
    // body.
    EXPECT_EQ(test_support::parse_xml(puts[3].body).text_at("presetName"), "Home & <garden>");

    // The options offer only continuous moves, with a velocity range of -100 to 100 on the axes
    // checked. goto_home_position is not supported and throws.
    const PTZ_Move_Options options = controls.ptz.move_options(controls.node);
    EXPECT_FALSE(options.absolute || options.relative);
    ASSERT_TRUE(options.continuous);
    EXPECT_EQ(options.continuous->velocity.min.pan, -100);
    EXPECT_EQ(options.continuous->velocity.max.zoom, 100);
    EXPECT_THROW(controls.ptz.goto_home_position(controls.node), Poco::NotImplementedException);
}

} // namespace
