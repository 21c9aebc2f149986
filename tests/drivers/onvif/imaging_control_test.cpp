// The ONVIF driver's imaging control against the fake ONVIF camera: the mapping between the library's 0-to-1
// scale and the camera's ranges, the options asked once per source, and the failures.

#include "drivers/onvif/imaging_control.h"

#include "fake_onvif_camera.h"
#include "log_capture.h"

#include <Poco/Exception.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

using namespace test_support;
using Orbisk::Imaging_Settings;
using Orbisk::Video_Source;

namespace {

class Imaging_Control_Test : public testing::Test {
protected:
    Imaging_Control_Test()
    {
        camera.edit([](Onvif_State& state) {
            Fake_Imaging_Source second = state.imaging_sources[0];
            second.video_source = "video_source_2";
            state.imaging_sources.push_back(second);
        });
    }

    Orbisk::ONVIF::Imaging_Control& control(int major = 2)
    {
        if (!control_) {
            control_ = std::make_unique<Orbisk::ONVIF::Imaging_Control>(std::make_shared<ONVIF::Imaging>(
                "http://127.0.0.1:" + std::to_string(camera.port()) + "/onvif/imaging_service", "admin",
                "secret", 0, std::vector<ONVIF::OnvifVersion>{{major, 0}}));
        }
        return *control_;
    }

    // Sets the camera's value and range of one setting.
    void camera_has(const std::string& name, float value, float min, float max)
    {
        camera.edit([&](Onvif_State& state) {
            state.imaging_sources[0].values[name] = value;
            state.imaging_sources[0].ranges[name] = {min, max};
        });
    }

    float sent(const std::string& name) const
    {
        return std::stof(camera.requests("SetImagingSettings").back().text("ImagingSettings/" + name));
    }

    const Video_Source source{"video_source_1", Orbisk::Video_Resolution(1920, 1080), 25};
    Fake_Onvif_Camera camera;
    Log_Capture log;
    std::unique_ptr<Orbisk::ONVIF::Imaging_Control> control_;
};

struct Setting {
    const char* camera_name;
    boost::shared_ptr<float> Imaging_Settings::*member;
};

const Setting brightness{"Brightness", &Imaging_Settings::brightness};
const Setting saturation{"ColorSaturation", &Imaging_Settings::saturation};
const Setting sharpness{"Sharpness", &Imaging_Settings::sharpness};
const Setting contrast{"Contrast", &Imaging_Settings::contrast};

struct Mapping_Case {
    std::string name;
    Setting setting;
    float min;
    float max;
    float camera_value;
    float library_value;
};

void PrintTo(const Mapping_Case& c, std::ostream* out)
{
    *out << c.name;
}

class Reading : public Imaging_Control_Test, public testing::WithParamInterface<Mapping_Case> {};

TEST_P(Reading, CameraValuesArriveOnTheLibrarysScale)
{
    const Mapping_Case& c = GetParam();
    camera_has(c.setting.camera_name, c.camera_value, c.min, c.max);
    const Imaging_Settings settings = control().imaging_settings(source);
    ASSERT_TRUE(settings.*c.setting.member);
    EXPECT_FLOAT_EQ(*(settings.*c.setting.member), c.library_value);
}

INSTANTIATE_TEST_SUITE_P(Values, Reading,
                         testing::Values(Mapping_Case{"inside", brightness, 0, 100, 50, 0.5f},
                                         Mapping_Case{"above_clamps_to_1", brightness, 0, 100, 150, 1},
                                         Mapping_Case{"below_clamps_to_0", saturation, 0, 100, -5, 0},
                                         Mapping_Case{"min_equals_max_reads_half", contrast, 5, 5, 5, 0.5f},
                                         Mapping_Case{"signed_range", sharpness, -100, 100, 25, 0.625f}),
                         [](const testing::TestParamInfo<Mapping_Case>& info) { return info.param.name; });

class Writing : public Imaging_Control_Test, public testing::WithParamInterface<Mapping_Case> {};

TEST_P(Writing, LibraryValuesAreSentInTheCamerasRange)
{
    const Mapping_Case& c = GetParam();
    camera_has(c.setting.camera_name, c.min, c.min, c.max);
    Imaging_Settings settings;
    settings.*c.setting.member = boost::make_shared<float>(c.library_value);
    control().set_imaging_settings(source, settings);
    EXPECT_FLOAT_EQ(sent(c.setting.camera_name), c.camera_value);
    EXPECT_EQ(
        camera.requests("SetImagingSettings").back().request()->child("ImagingSettings")->children.size(), 1u)
        << "only the value given";
}

INSTANTIATE_TEST_SUITE_P(Values, Writing,
                         testing::Values(Mapping_Case{"quarter", sharpness, 0, 8, 2, 0.25f},
                                         Mapping_Case{"above_1_sends_max", contrast, 0, 255, 255, 1.5f},
                                         Mapping_Case{"below_0_sends_min", brightness, 10, 20, 10, -0.5f},
                                         Mapping_Case{"middle_of_signed_range", saturation, -1, 1, 0, 0.5f}),
                         [](const testing::TestParamInfo<Mapping_Case>& info) { return info.param.name; });

TEST_F(Imaging_Control_Test, ReadsAndWritesThroughThe1xBindingAlike)
{
    Orbisk::ONVIF::Imaging_Control& imaging = control(1);
    const Imaging_Settings settings = imaging.imaging_settings(source);
    ASSERT_TRUE(settings.brightness && settings.saturation && settings.sharpness && settings.contrast);
    EXPECT_FLOAT_EQ(*settings.sharpness, 0.5f);
    imaging.set_imaging_settings(source, settings);
    EXPECT_EQ(camera.requests("SetImagingSettings").at(0).request()->namespace_uri,
              "http://www.onvif.org/ver10/imaging/wsdl");
    EXPECT_EQ(camera.requests("SetImagingSettings").at(0).text("ForcePersistence"), "false");
}

TEST_F(Imaging_Control_Test, ValueWithoutARangeIsNeitherReportedNorSent)
{
    camera.edit([](Onvif_State& state) { state.imaging_sources[0].ranges.erase("ColorSaturation"); });
    EXPECT_FALSE(control().imaging_settings(source).saturation);
    Imaging_Settings settings;
    settings.saturation = boost::make_shared<float>(1);
    settings.brightness = boost::make_shared<float>(1);
    control().set_imaging_settings(source, settings);
    const Onvif_Request request = camera.requests("SetImagingSettings").back();
    EXPECT_FALSE(request.has("ImagingSettings/ColorSaturation"));
    EXPECT_EQ(request.text("ImagingSettings/Brightness"), "100");
}

TEST_F(Imaging_Control_Test, NothingToSetStillSendsAnEmptyRecordAndTheIrCutFilterStays)
{
    control().set_imaging_settings(source, Imaging_Settings());
    const Onvif_Request request = camera.requests("SetImagingSettings").at(0);
    ASSERT_TRUE(request.has("ImagingSettings"));
    EXPECT_TRUE(request.request()->child("ImagingSettings")->children.empty());
    EXPECT_EQ(camera.state().imaging_sources[0].ir_cut_filter, "AUTO");
    EXPECT_EQ(camera.state().imaging_sources[0].values.at("Brightness"), 50);
}

TEST_F(Imaging_Control_Test, OptionsAreAskedOncePerSource)
{
    const Video_Source second{"video_source_2", Orbisk::Video_Resolution(640, 480), 25};
    control().imaging_settings(source);
    control().set_imaging_settings(source, Imaging_Settings());
    control().imaging_settings(source);
    EXPECT_EQ(camera.requests("GetOptions").size(), 1u);
    control().imaging_settings(second);
    ASSERT_EQ(camera.requests("GetOptions").size(), 2u);
    EXPECT_EQ(camera.requests("GetOptions")[1].text("VideoSourceToken"), "video_source_2");
}

// Each failure: the camera's text in an error line of the operation and in the runtime error.
struct Failure_Case {
    std::string name;
    std::string failing_operation;
    std::function<void(Orbisk::ONVIF::Imaging_Control&, const Video_Source&)> call;
    std::string function;
};

void PrintTo(const Failure_Case& c, std::ostream* out)
{
    *out << c.name;
}

class Failing : public Imaging_Control_Test, public testing::WithParamInterface<Failure_Case> {};

TEST_P(Failing, CameraFaultIsARuntimeErrorWithItsText)
{
    const Failure_Case& c = GetParam();
    camera.fail(c.failing_operation, Soap_Fault::receiver("ter:Action", "", "Imaging is \"busy\""), 1);
    try {
        c.call(control(), source);
        FAIL() << "no error";
    } catch (const Poco::RuntimeException& e) {
        EXPECT_EQ(e.message(), "Imaging is \"busy\"");
    }
    bool logged = false;
    for (const Orbisk::Log_Message& message : log.messages()) {
        logged = logged || (message.level == Orbisk::Log_Level::error && message.source == "ONVIF" &&
                            message.text.find("Orbisk::ONVIF::Imaging_Control::" + c.function +
                                              ": Imaging is \"busy\"") != std::string::npos);
    }
    EXPECT_TRUE(logged);
    EXPECT_NO_THROW(c.call(control(), source)) << "the next call asks again";
}

INSTANTIATE_TEST_SUITE_P(
    Operations, Failing,
    testing::Values(
        Failure_Case{"options", "GetOptions",
                     [](Orbisk::ONVIF::Imaging_Control& c, const Video_Source& s) { c.imaging_settings(s); },
                     "imaging_options"},
        Failure_Case{"read", "GetImagingSettings",
                     [](Orbisk::ONVIF::Imaging_Control& c, const Video_Source& s) { c.imaging_settings(s); },
                     "imaging_settings"},
        Failure_Case{"write", "SetImagingSettings",
                     [](Orbisk::ONVIF::Imaging_Control& c, const Video_Source& s) {
                         c.set_imaging_settings(s, Imaging_Settings());
                     },
                     "set_imaging_settings"}),
    [](const testing::TestParamInfo<Failure_Case>& info) { return info.param.name; });

TEST_F(Imaging_Control_Test, SourceTheCameraDoesNotKnowFailsInItsOptions)
{
    const Video_Source unknown{"nope", Orbisk::Video_Resolution(640, 480), 25};
    EXPECT_THROW(control().imaging_settings(unknown), Poco::RuntimeException);
    EXPECT_TRUE(camera.requests("GetImagingSettings").empty());
}

} // namespace
