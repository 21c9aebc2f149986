// The tool's imaging test against a camera that stores what is set.
#include "imaging_test.h"
#include "report.h"

#include "drivers/onvif/imaging_control.h"

#include "fake_device.h"
#include "fake_onvif_camera.h"
#include "onvif_imaging_report.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <sstream>

namespace {

using test_support::Fake_Imaging_Control;

// Wraps a value in the shared pointer form the imaging settings use. A null pointer means the
// camera did not report that setting.
boost::shared_ptr<float> value(float v)
{
    return boost::make_shared<float>(v);
}

class Imaging_Test : public testing::Test {
protected:
    // Of the two sources, only V0 has initial imaging values. run() with no argument visits V0
    // alone.
    Imaging_Test()
    {
        sources.emplace_back("V0", Orbisk::Video_Resolution(1920, 1080), 25);
        sources.emplace_back("V1", Orbisk::Video_Resolution(640, 480), 15);
        auto& settings = camera.initial["V0"];
        settings.brightness = value(0.5f);
        settings.saturation = value(0.25f);
        settings.contrast = value(0.75f);
        settings.sharpness = value(1);
    }

    // Hands the first n_sources sources, in order, to test_imaging as the sources it visits.
    std::string run(std::size_t n_sources = 1)
    {
        std::vector<const Orbisk::Video_Source*> order;
        for (std::size_t i = 0; i < n_sources; ++i)
            order.push_back(&sources[i]);
        std::ostringstream out;
        test_imaging(out, camera, order);
        return out.str();
    }

    // Builds the line the report uses to name a source: an alias made from that source's
    // anchor_id.
    std::string alias(std::size_t source) const
    {
        std::ostringstream out;
        out << "  - Source: *" << anchor_id(&sources[source]) << '\n';
        return out.str();
    }

    std::vector<Orbisk::Video_Source> sources;
    Fake_Imaging_Control camera;
};

TEST_F(Imaging_Test, drives_every_setting_to_both_ends_and_back)
{
    EXPECT_EQ(run(), "Imaging Settings:\n" + alias(0) +
                         "    Get:\n"
                         "      Ok:\n"
                         "          Brightness: 0.5\n"
                         "          Color Saturation: 0.25\n"
                         "          Contrast: 0.75\n"
                         "          Sharpness: 1\n"
                         "    Set:\n"
                         "      Ok:\n"
                         "          Brightness: Yes\n"
                         "          Color Saturation: Yes\n"
                         "          Contrast: Yes\n"
                         "          Sharpness: Yes\n");
    // There are three sets: one to each end of the range, then one that restores the values read
    // at first. The stored values checked below show that restore.
    EXPECT_EQ(camera.sets, 3);
    const auto& end = camera.stored["V0"];
    EXPECT_EQ(*end.brightness, 0.5f) << "the camera ends at its initial values";
    EXPECT_EQ(*end.saturation, 0.25f);
    EXPECT_EQ(*end.contrast, 0.75f);
    EXPECT_EQ(*end.sharpness, 1.0f);
}

TEST_F(Imaging_Test, only_the_reported_settings_are_set_and_reported)
{
    auto& settings = camera.initial["V0"];
    // Resetting a pointer takes that setting out of what the fake camera reports.
    settings.saturation.reset();
    settings.sharpness.reset();
    EXPECT_EQ(run(), "Imaging Settings:\n" + alias(0) +
                         "    Get:\n"
                         "      Ok:\n"
                         "          Brightness: 0.5\n"
                         "          Contrast: 0.75\n"
                         "    Set:\n"
                         "      Ok:\n"
                         "          Brightness: Yes\n"
                         "          Contrast: Yes\n");
    EXPECT_FALSE(camera.stored["V0"].saturation) << "values the camera did not report stay untouched";
    EXPECT_FALSE(camera.stored["V0"].sharpness);
}

TEST_F(Imaging_Test, no_setting_reported_means_nothing_to_set)
{
    camera.initial["V0"].clear();
    // With no setting reported, Get shows an empty map and the whole Set section is left out.
    EXPECT_EQ(run(), "Imaging Settings:\n" + alias(0) + "    Get:\n      Ok: {}\n");
    EXPECT_EQ(camera.sets, 0);
}

TEST_F(Imaging_Test, a_camera_storing_coarser_steps_fails_only_the_values_it_changes)
{
    // The fake stores values rounded to a step of 0.25. 0.4 is 0.1 from 0.5 but 0.15 from 0.25, so
    // it reads back as 0.5 and the restore of brightness fails. 0.25, 0.75 and 1 already lie on
    // the step, so they pass.
    camera.step = 0.25f;
    camera.initial["V0"].brightness = value(0.4f); // comes back as 0.5
    const std::string report = run();
    EXPECT_NE(report.find("    Set:\n"
                          "      Ok:\n"
                          "          Brightness: No\n"
                          "          Color Saturation: Yes\n"
                          "          Contrast: Yes\n"
                          "          Sharpness: Yes\n"),
              std::string::npos)
        << report;
}

TEST_F(Imaging_Test, optional_equal_admits_only_single_precision_equality)
{
    EXPECT_TRUE(optional_equal(nullptr, nullptr));
    EXPECT_FALSE(optional_equal(value(0), nullptr));
    EXPECT_FALSE(optional_equal(nullptr, value(0)));
    // In single precision the sum 0.1f + 0.2f equals 0.3f exactly, though the same sum in double
    // differs from 0.3. The next float above 1 shows the comparison allows no tolerance at all.
    EXPECT_TRUE(optional_equal(value(0.3f), value(0.1f + 0.2f)));
    EXPECT_FALSE(optional_equal(value(0.5f), value(0.498f)));
    EXPECT_FALSE(optional_equal(value(1), value(std::nextafter(1.0f, 2.0f))));
}

// A set or read-back that failed shows nothing worked: every setting is
// reported "No", never "Yes" for comparisons that were not made.
TEST_F(Imaging_Test, a_failed_set_or_read_back_fails_every_setting)
{
    struct Failure {
        // Calls are numbered from 1, in the order the fake receives them.
        std::set<int> sets;
        std::set<int> reads; // the first read is the initial one
    };
    // The cases: the second set fails; all three sets fail; the third read fails.
    for (const Failure& failure : {Failure{{2}, {}}, Failure{{1, 2, 3}, {}}, Failure{{}, {3}}}) {
        // Each case gets a new fake, so its call numbers count from the first call again.
        Fake_Imaging_Control fresh;
        fresh.initial = camera.initial;
        fresh.failing_sets = failure.sets;
        fresh.failing_reads = failure.reads;
        std::ostringstream out;
        test_imaging(out, fresh, {&sources[0]});
        std::string errors;
        // One 'Error: I/O error' line per failing call is expected ahead of the Ok block.
        for (std::size_t i = 0; i < failure.sets.size() + failure.reads.size(); ++i)
            errors += "      Error: I/O error\n";
        EXPECT_NE(out.str().find("    Set:\n" + errors +
                                 "      Ok:\n"
                                 "          Brightness: No\n"
                                 "          Color Saturation: No\n"
                                 "          Contrast: No\n"
                                 "          Sharpness: No\n"),
                  std::string::npos)
            << out.str();
    }
}

TEST_F(Imaging_Test, a_failed_read_skips_that_source_only)
{
    // V0's Get fails, so V0 gets no Set section. V1 still makes its three sets, which is why the
    // count is 3 and not 6.
    camera.read_errors["V0"] = "no imaging service";
    camera.initial["V1"].contrast = value(0);
    EXPECT_EQ(run(2), "Imaging Settings:\n" + alias(0) +
                          "    Get:\n"
                          "      Error: no imaging service\n" +
                          alias(1) +
                          "    Get:\n"
                          "      Ok:\n"
                          "          Contrast: 0\n"
                          "    Set:\n"
                          "      Ok:\n"
                          "          Contrast: Yes\n");
    EXPECT_EQ(camera.sets, 3);
}

// Through the ONVIF driver, each binding: every value goes to both ends of
// the camera's range and back, and the camera ends where it started.
TEST_F(Imaging_Test, an_onvif_camera_ends_at_its_initial_values)
{
    // Runs once with ONVIF major version 2 and once with version 1, each time against a new fake
    // camera with a known initial state.
    for (const int major : {2, 1}) {
        test_support::Fake_Onvif_Camera onvif;
        const test_support::Onvif_State initial = onvif.state();
        Orbisk::ONVIF::Imaging_Control control(std::make_shared<ONVIF::Imaging>(
            "http://127.0.0.1:" + std::to_string(onvif.port()) + "/onvif/imaging_service", "admin", "secret",
            0, std::vector<ONVIF::OnvifVersion>{{major, 0}}));
        const Orbisk::Video_Source source("video_source_1", Orbisk::Video_Resolution(1920, 1080), 25);
        std::ostringstream out;
        test_imaging(out, control, {&source});
        EXPECT_NE(out.str().find(test_support::fake_onvif_imaging_entries), std::string::npos) << out.str();
        const auto sets = onvif.requests("SetImagingSettings");
        ASSERT_EQ(sets.size(), 3u);
        // The first set sends sharpness at the low end of the fake camera's range, 0, and the
        // second at the high end, 8.
        EXPECT_EQ(sets[0].text("ImagingSettings/Sharpness"), "0");
        EXPECT_EQ(sets[1].text("ImagingSettings/Sharpness"), "8");
        EXPECT_EQ(onvif.state().imaging_sources[0].values, initial.imaging_sources[0].values);
        // The IR cut filter is not one of the four settings driven here, and it is checked to
        // still be AUTO.
        EXPECT_EQ(onvif.state().imaging_sources[0].ir_cut_filter, "AUTO");
    }
}

} // namespace
