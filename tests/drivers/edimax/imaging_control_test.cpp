#include "edimax_camera.h"

#include "precondition_checks.h"

#include <Poco/Exception.h>

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

namespace {

using namespace Orbisk;
using edimax_test::Edimax_Camera;
using edimax_test::param_target;
using test_support::Answer;

const Video_Source source0("0", Video_Resolution(0, 0), 0);

class Edimax_Imaging : public cgi_test::Control_Test<Edimax_Camera, Orbisk::Imaging_Control> {
protected:
    Edimax_Imaging() : Control_Test(&Orbisk::Device::imaging_control) {}

    boost::shared_ptr<Orbisk::Imaging_Control>& imaging = control;
};

TEST_F(Edimax_Imaging, reads_the_sensor_group_onto_the_unit_scale_without_contrast)
{
    const Imaging_Settings settings = imaging->imaging_settings(source0);
    EXPECT_EQ(sent(), std::vector<std::string>{param_target("ImageSensor")});
    ASSERT_TRUE(settings.brightness && settings.saturation && settings.sharpness);
    EXPECT_FLOAT_EQ(*settings.brightness, 0.5f);
    EXPECT_FLOAT_EQ(*settings.saturation, 0.5f);
    EXPECT_FLOAT_EQ(*settings.sharpness, 1);
    EXPECT_FALSE(settings.contrast);
}

struct Write_Case {
    const char* name;
    float brightness, saturation, sharpness;
    const char* target;
};

class Edimax_Imaging_Writes : public Edimax_Imaging, public testing::WithParamInterface<Write_Case> {};

TEST_P(Edimax_Imaging_Writes, go_in_the_cameras_steps)
{
    Imaging_Settings settings;
    settings.brightness = boost::make_shared<float>(GetParam().brightness);
    settings.saturation = boost::make_shared<float>(GetParam().saturation);
    settings.sharpness = boost::make_shared<float>(GetParam().sharpness);
    settings.contrast = boost::make_shared<float>(0.5f);
    imaging->set_imaging_settings(source0, settings);
    EXPECT_EQ(sent(), std::vector<std::string>{GetParam().target});
}

INSTANTIATE_TEST_SUITE_P(
    Edimax, Edimax_Imaging_Writes,
    testing::Values(
        Write_Case{"halves", 0.5f, 0.5f, 0.5f,
                   "/camera-cgi/admin/param.cgi?action=update&Brightness=60&Saturation=40&Sharpness=3"},
        Write_Case{"truncated_to_the_step_below", 0.55f, 0.99f, 0.99f,
                   "/camera-cgi/admin/param.cgi?action=update&Brightness=60&Saturation=80&Sharpness=6"},
        Write_Case{"ends", 0, 1, 1,
                   "/camera-cgi/admin/param.cgi?action=update&Brightness=0&Saturation=88&Sharpness=7"}),
    cgi_test::Case_Name());

TEST_F(Edimax_Imaging, contrast_alone_sends_nothing)
{
    Imaging_Settings settings;
    settings.contrast = boost::make_shared<float>(0.5f);
    imaging->set_imaging_settings(source0, settings);
    EXPECT_TRUE(sent().empty());
}

TEST_F(Edimax_Imaging, another_source_fails_the_precondition)
{
    test_support::expect_only_source_0(*imaging, "edimax-imaging");
    EXPECT_TRUE(sent().empty());
}

} // namespace
