// The report of one device: its framing, the device information section and
// the order of the sections.
#include "device_info.h"
#include "settings.h"
#include "test_device.h"

#include "fake_clock.h"
#include "fake_device.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <sstream>

namespace {

using test_support::Fake_Device;

// Each test starts from reset global settings with n_seconds at 0, an empty global device_info,
// and a fake device with fixed information. The environment is wired to a fake clock and an
// in-memory events stream, so the run touches no real time or console.
class Test_Device : public testing::Test {
protected:
    Test_Device()
    {
        // The settings are process-wide globals shared by every test in this binary, so they are
        // reset first; otherwise a value set by an earlier test would leak into this one.
        settings::reset();
        settings::n_seconds = 0;
        // test_device fills this global, so it is cleared here; a test can then check what this
        // run alone wrote.
        device_info = Orbisk::Device_Information();
        // The fields are manufacturer, model, firmware version, serial number and hardware id; the
        // first four appear in the report, and the last is checked only through device_info.
        fake->information = {"Acme", "X-1", "1.0", "42", "hw"};
        environment.clock = &clock;
        environment.events = &events;
    }

    // Resetting again on the way out leaves the globals as other test binaries' helpers expect to
    // find them.
    ~Test_Device() override { settings::reset(); }

    std::string run()
    {
        std::ostringstream out;
        // The report goes to a string stream, so tests compare the exact text, framing and blank
        // lines included.
        test_device(out, device, environment);
        return out.str();
    }

    void all_tests_off()
    {
        settings::do_audio = settings::do_video = settings::do_imaging = settings::do_ptz = false;
    }

    boost::shared_ptr<Fake_Device> fake = boost::make_shared<Fake_Device>();
    // The base-class handle aliases the fake, so tests configure the fake while test_device sees a
    // plain Orbisk::Device. Resetting this handle alone, as the next test does, makes the run see
    // no device while the fake stays alive.
    boost::shared_ptr<Orbisk::Device> device = fake;
    test_support::Fake_Reception_Clock clock;
    std::ostringstream events;
    Media_Test_Environment environment;
};

TEST_F(Test_Device, nothing_for_no_device)
{
    device.reset();
    // With no device, not even the "---" and "..." framing is written.
    EXPECT_EQ(run(), "");
}

TEST_F(Test_Device, information_alone_when_every_test_is_off)
{
    all_tests_off();
    // A PTZ control is attached, yet no PTZ section may appear, which shows do_ptz off is honoured
    // even when the device has the capability.
    fake->ptz = boost::make_shared<test_support::Recording_PTZ_Control>();
    EXPECT_EQ(run(), "---\n"
                     "Device Information:\n"
                     "  Ok:\n"
                     "    Manufacturer: Acme\n"
                     "    Model: X-1\n"
                     "    Firmware Version: 1.0\n"
                     "    Serial Number: 42\n"
                     "\n"
                     "...\n");
    EXPECT_EQ(device_info.manufacturer, "Acme");
    EXPECT_EQ(device_info.hardware_id, "hw");
}

TEST_F(Test_Device, values_are_unquoted_but_camera_text_keeps_to_its_line)
{
    all_tests_off();
    // The camera text carries document markers and line breaks. Values are written unquoted, but
    // each newline or carriage return becomes a blank: "X\n...\n---" becomes "X ... ---" and
    // "1.0\r" becomes "1.0 ", so camera text cannot end the document early.
    fake->information = {"- Acme: cams", "X\n...\n---", "1.0\r", "", ""};
    EXPECT_EQ(run(), "---\n"
                     "Device Information:\n"
                     "  Ok:\n"
                     "    Manufacturer: - Acme: cams\n"
                     "    Model: X ... ---\n"
                     "    Firmware Version: 1.0 \n"
                     "    Serial Number: \n"
                     "\n"
                     "...\n");
}

TEST_F(Test_Device, failed_information_is_reported_and_the_tests_go_on)
{
    // A stale model is seeded, so the test can show that a failed read clears device_info rather
    // than keeping old values.
    device_info.model = "from before";
    fake->information_error = "GetDeviceInformation failed";
    // Only PTZ is left on, which shows the report goes on after the information error; the
    // recording PTZ control has no nodes and so reports "Ok: []".
    settings::do_audio = settings::do_video = settings::do_imaging = false;
    auto ptz = boost::make_shared<test_support::Recording_PTZ_Control>();
    fake->ptz = ptz;
    EXPECT_EQ(run(), "---\n"
                     "Device Information:\n"
                     "  Error: GetDeviceInformation failed\n"
                     "\n"
                     "PTZ:\n"
                     "  Nodes:\n"
                     "    Ok: []\n"
                     "...\n");
    EXPECT_EQ(device_info.model, "") << "titles then show no stale camera";
}

TEST_F(Test_Device, sections_in_order)
{
    auto media = boost::make_shared<test_support::Fake_Media_Control>();
    media->video_source_list = {Orbisk::Video_Source("0", Orbisk::Video_Resolution(640, 480), 25)};
    media->video_config_list = {Orbisk::Video_Encoder_Config("0", Orbisk::H264, Orbisk::Video_Resolution())};
    auto imaging = boost::make_shared<test_support::Fake_Imaging_Control>();
    imaging->initial["0"].brightness = boost::make_shared<float>(0.5f);
    fake->media = media;
    fake->imaging = imaging;
    fake->ptz = boost::make_shared<test_support::Recording_PTZ_Control>();

    const std::string report = run();
    // A missing section gives npos, the largest size_type value; this would also break the sort
    // check, but the EXPECT_NE below names which section was missing.
    std::vector<std::string::size_type> positions;
    for (const char* section :
         {"---\n", "\nDevice Information:\n", "\nAudio Sources:\n", "\nAudio Streams:", "\nVideo Sources:\n",
          "\nVideo Encoder Configs:\n", "\nVideo Streams:", "\nImaging Settings:\n", "\nPTZ:\n"}) {
        positions.push_back(report.find(section));
        EXPECT_NE(positions.back(), std::string::npos) << section;
    }
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end())) << report;
    EXPECT_THAT(report, testing::EndsWith("\n...\n"));
    // Exactly one stream start is recorded for the one video source and config.
    EXPECT_EQ(media->starts.size(), 1u);
}

TEST_F(Test_Device, imaging_alone_still_runs_the_media_test_without_streams)
{
    auto media = boost::make_shared<test_support::Fake_Media_Control>();
    media->video_source_list = {Orbisk::Video_Source("0", Orbisk::Video_Resolution(640, 480), 25)};
    media->video_config_list = {Orbisk::Video_Encoder_Config("0", Orbisk::H264, Orbisk::Video_Resolution())};
    fake->media = media;
    fake->imaging = boost::make_shared<test_support::Fake_Imaging_Control>();
    // With only imaging on, the video sources are still listed because imaging needs them; no
    // stream is started, so no "Streams" heading appears.
    settings::do_audio = settings::do_video = settings::do_ptz = false;
    const std::string report = run();
    EXPECT_THAT(report, testing::HasSubstr("\nVideo Sources:\n"));
    EXPECT_THAT(report, testing::HasSubstr("\nImaging Settings:\n"));
    EXPECT_THAT(report, testing::Not(testing::HasSubstr("Streams")));
    EXPECT_TRUE(media->starts.empty());
}

} // namespace
