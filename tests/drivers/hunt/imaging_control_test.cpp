/*
 * Tests the Hunt imaging control against a canned camera answering CGI requests. Hunt_Imaging
 * routes the answers, builds the control and then records the request count, so sent() lists only
 * the targets the control itself asks for. The cases pin how brightness, saturation, sharpness and
 * contrast are read and written as fractions. They also pin how the control asks once whether the
 * user is an administrator before its first read or write, and what missing resources, other HTTP
 * failures and refused rights lead to.
 */
#include "hunt_camera.h"

#include <Poco/Exception.h>
#include <Poco/Net/NetException.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace Orbisk;
using hunt_test::Hunt_Camera;
using test_support::Answer;

const Credentials credentials("admin", "secret");
// Any source is taken as the camera's one.
const Video_Source any_source("anything", Video_Resolution(0, 0), 0);

// The imaging control of the canned camera; sent() gives the targets from then on.
struct Hunt_Imaging {
    // tune runs before device() is called, so its routes already answer any request made while the
    // device and control are built.
    explicit Hunt_Imaging(const std::function<void(Hunt_Camera&)>& tune = [](Hunt_Camera&) {})
    {
        // Every request without a route of its own gets this answer.
        camera.http.set_fallback(Answer::text("OK<br>"));
        tune(camera);
        imaging = camera.device(credentials)->imaging_control();
        if (!imaging)
            throw std::runtime_error("no imaging control");
        // Requests made during setup are counted here and left out of sent().
        before = camera.http.request_count();
    }

    std::vector<std::string> sent() const { return camera.targets(before); }

    Hunt_Camera camera;
    boost::shared_ptr<Orbisk::Imaging_Control> imaging;
    std::size_t before = 0;
};

void expect_value(const boost::shared_ptr<float>& value, const boost::shared_ptr<float>& expected)
{
    // On a mismatch ASSERT returns from this helper only, so the dereference below runs only when
    // both hold a value.
    ASSERT_EQ(static_cast<bool>(value), static_cast<bool>(expected));
    if (expected) {
        EXPECT_FLOAT_EQ(*value, *expected);
    }
}

boost::shared_ptr<float> value(float v)
{
    return boost::make_shared<float>(v);
}

TEST(Hunt_Imaging, reads_the_values_an_administrator_may_see)
{
    struct Case {
        const char* answer;
        boost::shared_ptr<float> brightness, saturation, sharpness, contrast;
    };
    // The cases imply a scale of 0 to 32: 16 reads as 0.5 and 32 as 1, 40 is capped at 1, and 0
    // reads as 0. -1, a non-number and a key missing from the answer all give no value.
    for (const Case& c :
         {Case{"Brightness=16<br>Saturation=-1<br>Contrast=32<br>", value(0.5f), nullptr, nullptr, value(1)},
          Case{"Brightness=x<br>Saturation=0<br>Sharpness=40<br>", nullptr, value(0), value(1), nullptr}}) {
        Hunt_Imaging hunt([&](Hunt_Camera& camera) { camera.answer("/GetImageValue.cgi", c.answer); });
        const Imaging_Settings settings = hunt.imaging->imaging_settings(any_source);
        SCOPED_TRACE(c.answer);
        expect_value(settings.brightness, c.brightness);
        expect_value(settings.saturation, c.saturation);
        expect_value(settings.sharpness, c.sharpness);
        expect_value(settings.contrast, c.contrast);
        // Each case builds its own camera, so the access question appears once, before the read.
        EXPECT_EQ(hunt.sent(), (std::vector<std::string>{"/GetUser.cgi", "/GetImageValue.cgi"}));
    }
}

TEST(Hunt_Imaging, a_camera_without_the_resources_gives_and_takes_nothing)
{
    Hunt_Imaging hunt([](Hunt_Camera& camera) {
        // A 404 on the read and on the exact target a brightness of 0.5 would send; the control
        // then reports no values and lets the write pass without throwing.
        camera.http.route("/GetImageValue.cgi", Answer::with_status(404));
        camera.http.route("/SetImageValue.cgi?Brightness=16", Answer::with_status(404));
    });
    const Imaging_Settings settings = hunt.imaging->imaging_settings(any_source);
    EXPECT_FALSE(settings.brightness);
    EXPECT_FALSE(settings.contrast);
    Imaging_Settings bright;
    bright.brightness = value(0.5f);
    EXPECT_NO_THROW(hunt.imaging->set_imaging_settings(any_source, bright));
}

TEST(Hunt_Imaging, other_failures_pass_on)
{
    Hunt_Imaging hunt(
        [](Hunt_Camera& camera) { camera.http.route("/GetImageValue.cgi", Answer::with_status(500)); });
    // Any status other than 404 reaches the caller as Poco's HTTPException.
    EXPECT_THROW(hunt.imaging->imaging_settings(any_source), Poco::Net::HTTPException);
}

TEST(Hunt_Imaging, writes_the_present_values_in_one_request)
{
    Hunt_Imaging hunt;
    Imaging_Settings settings;
    settings.contrast = value(0.75f);
    settings.brightness = value(0.5f);
    settings.sharpness = value(0.99f);
    // Written values go back onto 0 to 32 with the fraction dropped: 0.75 gives 24, and 0.99 gives
    // 31.68 and so 31. The keys keep a fixed order in the target, not the order they were set in.
    hunt.imaging->set_imaging_settings(any_source, settings);
    // Empty settings send no request, so only one write appears in sent().
    hunt.imaging->set_imaging_settings(any_source, Imaging_Settings());
    EXPECT_EQ(hunt.sent(), (std::vector<std::string>{
                               "/GetUser.cgi", "/SetImageValue.cgi?Brightness=16&Sharpness=31&Contrast=24"}));
}

TEST(Hunt_Imaging, nothing_to_write_sends_nothing_not_even_the_access_question)
{
    Hunt_Imaging hunt(
        [](Hunt_Camera& camera) { camera.http.route("/GetUser.cgi", Answer::with_status(500)); });
    EXPECT_NO_THROW(hunt.imaging->set_imaging_settings(any_source, Imaging_Settings()));
    EXPECT_TRUE(hunt.sent().empty());
}

TEST(Hunt_Imaging, without_administrator_rights_nothing_is_read_or_written)
{
    Hunt_Imaging hunt([](Hunt_Camera& camera) { camera.refuse_users(); });
    // Both the read and the write below give up without a request of their own once the level is
    // known to be too low.
    const Imaging_Settings settings = hunt.imaging->imaging_settings(any_source);
    EXPECT_FALSE(settings.brightness);
    EXPECT_FALSE(settings.saturation);
    Imaging_Settings bright;
    bright.brightness = value(1);
    hunt.imaging->set_imaging_settings(any_source, bright);
    // The level is learned once, by the first operation that needs it (a challenge, then the refusal).
    EXPECT_EQ(hunt.sent(), (std::vector<std::string>{"/GetUser.cgi", "/GetUser.cgi"}));
}

} // namespace
