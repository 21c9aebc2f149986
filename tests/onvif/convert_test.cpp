/*
 * Tests the ONVIF::Convert overloads that copy data between gSOAP tt__ records and ONVIF value
 * types in both directions, plus ONVIF::HasVersion. Each test builds records in a soap context
 * owned by the fixture, runs one conversion, and checks which members were copied, left at their
 * defaults, or left absent. Reading from a record takes the output value first; writing into a
 * record takes the context first, so new nested records are allocated there. error_of turns a
 * thrown ONVIF::Error into its message, and Onvif_Log_Capture collects the lines logged while a
 * test runs.
 */
#include "onvif/convert.h"
#include "onvif/convert_support.h"
#include "onvif/error.h"

#include "onvif_log_capture.h"

#include <gtest/gtest.h>

#include <memory>

using test_support::Onvif_Log_Capture;

namespace {

// Releases a gSOAP context in the library's teardown order: managed C++ objects first, then
// temporary data, then the context itself. Freeing the context first would leave the other two
// calls with a dangling pointer.
struct Context_Deleter {
    void operator()(soap* context) const
    {
        soap_destroy(context);
        soap_end(context);
        soap_free(context);
    }
};

// A SOAP context for the conversions to allocate in; freed with everything it holds.
class Onvif_Convert : public testing::Test {
protected:
    // Every record from make() and the helpers below lives in this context. Records are released
    // only when the fixture is destroyed, so their pointers stay valid until the end of the test.
    std::unique_ptr<soap, Context_Deleter> context_{soap_new()};
    soap* ctx() { return context_.get(); }

    // The tests expect a fresh record's pointer members to be null. Only the fields each test sets
    // are filled in.
    template <class T> T* make() { return ONVIF::New<T>(ctx()); }

    // Builds a range in the context; the options tests use it for required range members such as
    // QualityRange and FrameRateRange.
    tt__IntRange* int_range(int min, int max)
    {
        tt__IntRange* range = make<tt__IntRange>();
        range->Min = min;
        range->Max = max;
        return range;
    }

    tt__VideoResolution* resolution(int width, int height)
    {
        tt__VideoResolution* result = make<tt__VideoResolution>();
        result->Width = width;
        result->Height = height;
        return result;
    }

    // Allocates the string in the context rather than on the heap, so the context owns it like
    // every other record.
    std::string* text(const char* value)
    {
        std::string* result = make<std::string>();
        *result = value;
        return result;
    }
};

// Returns the ONVIF::Error message, or "no error" when nothing is thrown, so a missing throw fails
// EXPECT_EQ with a readable value. It also checks that name() reports "Error". Any other exception
// type passes through and fails the test.
template <class F> std::string error_of(F convert)
{
    try {
        convert();
    } catch (const ONVIF::Error& error) {
        EXPECT_STREQ(error.name(), "Error");
        return error.what();
    }
    return "no error";
}

// The thrown message is only the first part of the logged line. The log adds the
// "ONVIF::Convert,#:" prefix and the ", resulting conversion is invalid" suffix, and exactly one
// line is expected.
TEST_F(Onvif_Convert, missing_input_object_fails_with_its_log_line)
{
    Onvif_Log_Capture log;
    ONVIF::Profile profile;
    EXPECT_EQ(error_of([&] { ONVIF::Convert(profile, static_cast<const tt__Profile*>(nullptr)); }),
              "No \"Input\" object provided");
    EXPECT_EQ(log.lines(),
              std::vector<std::string>{
                  "ONVIF::Convert,#: No \"Input\" object provided, resulting conversion is invalid"});
}

// The writing direction checks its target record the same way and reports the missing side as
// "Output".
TEST_F(Onvif_Convert, missing_output_object_fails_with_its_log_line)
{
    Onvif_Log_Capture log;
    EXPECT_EQ(
        error_of([&] { ONVIF::Convert(ctx(), static_cast<tt__PTZSpeed*>(nullptr), ONVIF::PTZVector()); }),
        "No \"Output\" object provided");
    EXPECT_EQ(log.lines(),
              std::vector<std::string>{
                  "ONVIF::Convert,#: No \"Output\" object provided, resulting conversion is invalid"});
}

// A required nested record that is absent (here Resolution) gives the same message as a null
// top-level input, so callers cannot tell the two cases apart from the message.
TEST_F(Onvif_Convert, encoder_configuration_without_resolution_is_a_missing_object)
{
    tt__VideoEncoderConfiguration* soap_configuration = make<tt__VideoEncoderConfiguration>();
    ONVIF::VideoEncoderConfiguration configuration;
    EXPECT_EQ(error_of([&] { ONVIF::Convert(configuration, soap_configuration); }),
              "No \"Input\" object provided");
}

// The check reaches into nested records and into lists: a missing YRange fails, and so does a
// single null entry in SupportedVersions even when other entries are valid.
TEST_F(Onvif_Convert, required_elements_of_nested_records_are_checked)
{
    tt__Space2DDescription* space = make<tt__Space2DDescription>();
    space->XRange = make<tt__FloatRange>();
    ONVIF::Space2DDescription without_y;
    EXPECT_EQ(error_of([&] { ONVIF::Convert(without_y, space); }), "No \"Input\" object provided");

    tt__SystemCapabilities* system = make<tt__SystemCapabilities>();
    system->SupportedVersions = {make<tt__OnvifVersion>(), nullptr};
    ONVIF::SystemCapabilities with_missing_entry;
    EXPECT_EQ(error_of([&] { ONVIF::Convert(with_missing_entry, system); }), "No \"Input\" object provided");
}

// Scalars and enums are copied directly. Each optional record that is null in the answer
// (RateControl, MPEG4) becomes an empty shared_ptr, and the present H264 block becomes a filled
// one.
TEST_F(Onvif_Convert, encoder_configuration_from_soap_with_absent_optionals)
{
    tt__VideoEncoderConfiguration* input = make<tt__VideoEncoderConfiguration>();
    input->token = "vec";
    input->Name = "name";
    input->UseCount = 2;
    input->Encoding = tt__VideoEncoding__H264;
    input->Resolution = resolution(640, 480);
    input->Quality = 3.5f;
    input->H264 = make<tt__H264Configuration>();
    input->H264->GovLength = 30;
    input->H264->H264Profile = tt__H264Profile__Main;
    input->SessionTimeout = 60000;
    ONVIF::VideoEncoderConfiguration output;
    ONVIF::Convert(output, input);
    EXPECT_EQ(output.token, "vec");
    EXPECT_EQ(output.UseCount, 2);
    EXPECT_EQ(output.Encoding, ONVIF::VideoEncoding::H264);
    EXPECT_EQ(output.Resolution.Height, 480);
    EXPECT_EQ(output.Quality, 3.5f);
    EXPECT_FALSE(output.RateControl);
    EXPECT_FALSE(output.MPEG4);
    ASSERT_TRUE(output.H264);
    EXPECT_EQ(output.H264->H264Profile, ONVIF::H264Profile::Main);
    // Without Multicast in the answer the record keeps its default.
    EXPECT_EQ(output.Multicast.Port, 0);
    EXPECT_EQ(output.SessionTimeout, 60000);
}

// Resolution and Multicast with its Address are always allocated, even when only some of their
// fields are set. Optional blocks are sent only when their shared_ptr is set, so MPEG4 stays null
// even though Encoding is MPEG4.
TEST_F(Onvif_Convert, encoder_configuration_to_soap_always_sends_required_parts)
{
    ONVIF::VideoEncoderConfiguration input;
    input.token = "vec";
    input.Encoding = ONVIF::VideoEncoding::MPEG4;
    input.Resolution.Width = 320;
    input.RateControl = std::make_shared<ONVIF::VideoRateControl>();
    input.RateControl->FrameRateLimit = 15;
    input.Multicast.Address.IPv6Address = std::make_shared<std::string>("ff02::1");
    input.SessionTimeout = 1500;
    tt__VideoEncoderConfiguration* output = make<tt__VideoEncoderConfiguration>();
    ONVIF::Convert(ctx(), output, input);
    EXPECT_EQ(output->token, "vec");
    EXPECT_EQ(output->Encoding, tt__VideoEncoding__MPEG4);
    ASSERT_NE(output->Resolution, nullptr);
    EXPECT_EQ(output->Resolution->Width, 320);
    ASSERT_NE(output->RateControl, nullptr);
    EXPECT_EQ(output->RateControl->FrameRateLimit, 15);
    EXPECT_EQ(output->MPEG4, nullptr);
    EXPECT_EQ(output->H264, nullptr);
    ASSERT_NE(output->Multicast, nullptr);
    ASSERT_NE(output->Multicast->Address, nullptr);
    // Only the address form that is set is written; the unset IPv4 pointer stays null.
    EXPECT_EQ(output->Multicast->Address->IPv4Address, nullptr);
    ASSERT_NE(output->Multicast->Address->IPv6Address, nullptr);
    EXPECT_EQ(*output->Multicast->Address->IPv6Address, "ff02::1");
    EXPECT_EQ(output->SessionTimeout, 1500);
}

// An absent Address is not an error. The output keeps its default IPType::IPv4 with neither
// address set, while Port and AutoStart are still copied.
TEST_F(Onvif_Convert, multicast_without_address_keeps_the_default_address)
{
    tt__MulticastConfiguration* input = make<tt__MulticastConfiguration>();
    input->Port = 5000;
    input->AutoStart = true;
    ONVIF::MulticastConfiguration output;
    ONVIF::Convert(output, input);
    EXPECT_EQ(output.Address.Type, ONVIF::IPType::IPv4);
    EXPECT_FALSE(output.Address.IPv4Address);
    EXPECT_FALSE(output.Address.IPv6Address);
    EXPECT_EQ(output.Port, 5000);
    EXPECT_TRUE(output.AutoStart);
}

// When the extension carries an H264 block, the base-form codec blocks are dropped: JPEG is
// present in the input but absent in the output. QualityRange still comes from the base record.
TEST_F(Onvif_Convert, encoder_options_extension_replaces_every_base_form)
{
    tt__VideoEncoderConfigurationOptions* input = make<tt__VideoEncoderConfigurationOptions>();
    input->QualityRange = int_range(0, 100);
    input->JPEG = make<tt__JpegOptions>();
    input->JPEG->ResolutionsAvailable = {resolution(640, 480)};
    input->JPEG->FrameRateRange = int_range(1, 30);
    input->JPEG->EncodingIntervalRange = int_range(1, 1);
    input->Extension = make<tt__VideoEncoderOptionsExtension>();
    tt__H264Options2* h264 = input->Extension->H264 = make<tt__H264Options2>();
    h264->ResolutionsAvailable = {resolution(1920, 1080), resolution(1280, 720)};
    h264->GovLengthRange = int_range(1, 60);
    h264->FrameRateRange = int_range(1, 25);
    h264->EncodingIntervalRange = int_range(1, 4);
    h264->H264ProfilesSupported = {tt__H264Profile__Baseline, tt__H264Profile__High};
    h264->BitrateRange = int_range(32, 4096);

    ONVIF::VideoEncoderConfigurationOptions output;
    ONVIF::Convert(output, input);
    EXPECT_EQ(output.QualityRange.Max, 100);
    EXPECT_FALSE(output.JPEG);
    EXPECT_FALSE(output.MPEG4);
    ASSERT_TRUE(output.H264);
    // Both extension resolutions are kept in order, so index 1 is the 1280x720 entry.
    ASSERT_EQ(output.H264->ResolutionsAvailable.size(), 2u);
    EXPECT_EQ(output.H264->ResolutionsAvailable[1].Width, 1280);
    EXPECT_EQ(output.H264->GovLengthRange.Max, 60);
    EXPECT_EQ(output.H264->H264ProfilesSupported,
              (std::vector<ONVIF::H264Profile>{ONVIF::H264Profile::Baseline, ONVIF::H264Profile::High}));
    ASSERT_TRUE(output.H264->BitrateRange);
    EXPECT_EQ(output.H264->BitrateRange->Max, 4096);
}

// Without an extension, the base JPEG block is used. Its missing ResolutionsAvailable gives an
// empty list, and BitrateRange stays absent because the base form has no such member.
TEST_F(Onvif_Convert, encoder_options_base_form_has_no_bitrate_range)
{
    tt__VideoEncoderConfigurationOptions* input = make<tt__VideoEncoderConfigurationOptions>();
    input->QualityRange = int_range(1, 5);
    input->JPEG = make<tt__JpegOptions>();
    input->JPEG->FrameRateRange = int_range(1, 30);
    input->JPEG->EncodingIntervalRange = int_range(1, 2);
    ONVIF::VideoEncoderConfigurationOptions output;
    ONVIF::Convert(output, input);
    ASSERT_TRUE(output.JPEG);
    EXPECT_TRUE(output.JPEG->ResolutionsAvailable.empty());
    EXPECT_EQ(output.JPEG->EncodingIntervalRange.Max, 2);
    EXPECT_FALSE(output.JPEG->BitrateRange);
    EXPECT_FALSE(output.H264);

    // QualityRange is required, so an options record without it fails with the missing-input
    // message.
    tt__VideoEncoderConfigurationOptions* without_quality = make<tt__VideoEncoderConfigurationOptions>();
    EXPECT_EQ(error_of([&] { ONVIF::Convert(output, without_quality); }), "No \"Input\" object provided");
}

// The same PTZVector converts into a tt__PTZVector or a tt__PTZSpeed. Only the components that are
// set are written, and an unset space stays null rather than becoming an empty string.
TEST_F(Onvif_Convert, ptz_vector_with_pan_tilt_only_sends_no_zoom)
{
    ONVIF::PTZVector input;
    input.PanTilt = std::make_shared<ONVIF::Vector2D>();
    input.PanTilt->x = 0.5f;
    input.PanTilt->y = -0.5f;
    input.PanTilt->space = std::make_shared<std::string>("http://space");
    tt__PTZVector* position = make<tt__PTZVector>();
    ONVIF::Convert(ctx(), position, input);
    ASSERT_NE(position->PanTilt, nullptr);
    EXPECT_EQ(position->PanTilt->y, -0.5f);
    ASSERT_NE(position->PanTilt->space, nullptr);
    EXPECT_EQ(*position->PanTilt->space, "http://space");
    EXPECT_EQ(position->Zoom, nullptr);

    ONVIF::PTZVector zoom_only;
    zoom_only.Zoom = std::make_shared<ONVIF::Vector1D>();
    zoom_only.Zoom->x = 0.25f;
    tt__PTZSpeed* speed = make<tt__PTZSpeed>();
    ONVIF::Convert(ctx(), speed, zoom_only);
    EXPECT_EQ(speed->PanTilt, nullptr);
    ASSERT_NE(speed->Zoom, nullptr);
    EXPECT_EQ(speed->Zoom->x, 0.25f);
    EXPECT_EQ(speed->Zoom->space, nullptr);
}

// The round trip writes the configuration and reads it back. Members never set, such as
// PanTiltLimits, stay null on the wire and come back absent, while the timeout and zoom limits
// survive unchanged.
TEST_F(Onvif_Convert, ptz_configuration_round_trip_keeps_present_members_only)
{
    ONVIF::PTZConfiguration input;
    input.token = "ptz";
    input.NodeToken = "node";
    input.DefaultRelativeZoomTranslationSpace = std::make_shared<std::string>("http://zoom/rel");
    input.DefaultPTZSpeed = std::make_shared<ONVIF::PTZVector>();
    input.DefaultPTZSpeed->Zoom = std::make_shared<ONVIF::Vector1D>();
    input.DefaultPTZTimeout = std::make_shared<ONVIF::Duration>(5000);
    input.ZoomLimits = std::make_shared<ONVIF::ZoomLimits>();
    input.ZoomLimits->Range.URI = "http://zoom/limits";
    input.ZoomLimits->Range.XRange.Max = 1;
    tt__PTZConfiguration* soap_configuration = make<tt__PTZConfiguration>();
    ONVIF::Convert(ctx(), soap_configuration, input);
    EXPECT_EQ(soap_configuration->DefaultAbsolutePantTiltPositionSpace, nullptr);
    EXPECT_EQ(soap_configuration->PanTiltLimits, nullptr);

    ONVIF::PTZConfiguration output;
    ONVIF::Convert(output, soap_configuration);
    EXPECT_EQ(output.token, "ptz");
    EXPECT_EQ(output.NodeToken, "node");
    EXPECT_FALSE(output.DefaultAbsolutePantTiltPositionSpace);
    ASSERT_TRUE(output.DefaultRelativeZoomTranslationSpace);
    EXPECT_EQ(*output.DefaultRelativeZoomTranslationSpace, "http://zoom/rel");
    ASSERT_TRUE(output.DefaultPTZSpeed);
    EXPECT_FALSE(output.DefaultPTZSpeed->PanTilt);
    EXPECT_TRUE(output.DefaultPTZSpeed->Zoom);
    ASSERT_TRUE(output.DefaultPTZTimeout);
    EXPECT_EQ(*output.DefaultPTZTimeout, 5000);
    EXPECT_FALSE(output.PanTiltLimits);
    ASSERT_TRUE(output.ZoomLimits);
    EXPECT_EQ(output.ZoomLimits->Range.URI, "http://zoom/limits");
    // The integer 1 stored into the float range reads back as 1.0f.
    EXPECT_EQ(output.ZoomLimits->Range.XRange.Max, 1.0f);
}

// The writing direction fills the 2.0 record (tt__ImagingSettings20). Reading here uses the older
// tt__ImagingSettings, and both map onto the same ONVIF::ImagingSettings, with each null member
// becoming absent.
TEST_F(Onvif_Convert, imaging_settings_send_and_read_only_present_members)
{
    ONVIF::ImagingSettings input;
    input.Brightness = std::make_shared<float>(42.0f);
    input.IrCutFilter = std::make_shared<ONVIF::IrCutFilterMode>(ONVIF::IrCutFilterMode::OFF);
    tt__ImagingSettings20* settings20 = make<tt__ImagingSettings20>();
    ONVIF::Convert(ctx(), settings20, input);
    ASSERT_NE(settings20->Brightness, nullptr);
    EXPECT_EQ(*settings20->Brightness, 42.0f);
    EXPECT_EQ(settings20->Contrast, nullptr);
    ASSERT_NE(settings20->IrCutFilter, nullptr);
    EXPECT_EQ(*settings20->IrCutFilter, tt__IrCutFilterMode__OFF);
    EXPECT_EQ(settings20->Sharpness, nullptr);

    tt__ImagingSettings* settings10 = make<tt__ImagingSettings>();
    settings10->Contrast = make<float>();
    *settings10->Contrast = 7;
    ONVIF::ImagingSettings output;
    ONVIF::Convert(output, settings10);
    EXPECT_FALSE(output.Brightness);
    ASSERT_TRUE(output.Contrast);
    EXPECT_EQ(*output.Contrast, 7.0f);
    EXPECT_FALSE(output.Sharpness);
}

// An options record with nothing set converts without error and leaves the mode list empty and
// Brightness absent.
TEST_F(Onvif_Convert, imaging_options_append_filter_modes)
{
    tt__ImagingOptions20* input = make<tt__ImagingOptions20>();
    ONVIF::ImagingOptions output;
    ONVIF::Convert(output, input);
    EXPECT_TRUE(output.IrCutFilterModes.empty());
    EXPECT_FALSE(output.Brightness);

    input->IrCutFilterModes = {tt__IrCutFilterMode__AUTO};
    input->Sharpness = make<tt__FloatRange>();
    input->Sharpness->Max = 8;
    // The mode already in the output is kept and the converted mode is appended after it. A caller
    // that reuses an output must clear IrCutFilterModes first to replace the list.
    output.IrCutFilterModes = {ONVIF::IrCutFilterMode::ON};
    ONVIF::Convert(output, input);
    EXPECT_EQ(output.IrCutFilterModes, (std::vector<ONVIF::IrCutFilterMode>{ONVIF::IrCutFilterMode::ON,
                                                                            ONVIF::IrCutFilterMode::AUTO}));
    ASSERT_TRUE(output.Sharpness);
    EXPECT_EQ(output.Sharpness->Max, 8.0f);
}

// A missing Date is not an error. The time is copied, and year, month and day stay 0.
TEST_F(Onvif_Convert, date_time_without_date_keeps_zero_date)
{
    tt__DateTime* input = make<tt__DateTime>();
    input->Time = ONVIF::New<tt__Time>(ctx());
    input->Time->Hour = 13;
    input->Time->Minute = 14;
    input->Time->Second = 15;
    ONVIF::DateTime output;
    ONVIF::Convert(output, input);
    EXPECT_EQ(output.Time.Hour, 13);
    EXPECT_EQ(output.Time.Second, 15);
    EXPECT_EQ(output.Date.Year, 0);
    EXPECT_EQ(output.Date.Month, 0);
    EXPECT_EQ(output.Date.Day, 0);
}

// An unset fixed flag reads as false, and only the configurations present in the answer are filled
// in.
TEST_F(Onvif_Convert, profile_converts_present_configurations_only)
{
    tt__Profile* input = make<tt__Profile>();
    input->Name = "main";
    input->token = "p1";
    input->AudioSourceConfiguration = make<tt__AudioSourceConfiguration>();
    input->AudioSourceConfiguration->SourceToken = "as";
    ONVIF::Profile output;
    ONVIF::Convert(output, input);
    EXPECT_EQ(output.Name, "main");
    EXPECT_EQ(output.token, "p1");
    EXPECT_FALSE(output.fixed);
    EXPECT_FALSE(output.VideoSourceConfiguration);
    ASSERT_TRUE(output.AudioSourceConfiguration);
    EXPECT_EQ(output.AudioSourceConfiguration->SourceToken, "as");
    EXPECT_FALSE(output.PTZConfiguration);
}

// BitrateList items are copied in order. The absent SampleRateList becomes an empty vector rather
// than an error.
TEST_F(Onvif_Convert, audio_encoder_option_lists_when_present)
{
    tt__AudioEncoderConfigurationOption* input = make<tt__AudioEncoderConfigurationOption>();
    input->Encoding = tt__AudioEncoding__G726;
    input->BitrateList = ONVIF::New<tt__IntItems>(ctx());
    input->BitrateList->Items = {16, 24, 32};
    ONVIF::AudioEncoderConfigurationOption output;
    ONVIF::Convert(output, input);
    EXPECT_EQ(output.Encoding, ONVIF::AudioEncoding::G726);
    EXPECT_EQ(output.BitrateList, (std::vector<int>{16, 24, 32}));
    EXPECT_TRUE(output.SampleRateList.empty());
}

// An absent Name becomes an empty shared_ptr. The single speed space is copied with its URI, and
// the auxiliary commands keep their order.
TEST_F(Onvif_Convert, ptz_node_and_status)
{
    tt__PTZNode* node = make<tt__PTZNode>();
    node->token = "n";
    node->SupportedPTZSpaces = ONVIF::New<tt__PTZSpaces>(ctx());
    tt__Space1DDescription* speed_space = make<tt__Space1DDescription>();
    speed_space->URI = "http://speed";
    speed_space->XRange = make<tt__FloatRange>();
    node->SupportedPTZSpaces->PanTiltSpeedSpace = {speed_space};
    node->MaximumNumberOfPresets = 8;
    node->HomeSupported = true;
    node->AuxiliaryCommands = {"a", "b"};
    ONVIF::PTZNode output;
    ONVIF::Convert(output, node);
    EXPECT_EQ(output.token, "n");
    EXPECT_FALSE(output.Name);
    ASSERT_EQ(output.SupportedPTZSpaces.PanTiltSpeedSpace.size(), 1u);
    EXPECT_EQ(output.SupportedPTZSpaces.PanTiltSpeedSpace[0].URI, "http://speed");
    EXPECT_EQ(output.MaximumNumberOfPresets, 8);
    EXPECT_TRUE(output.HomeSupported);
    EXPECT_EQ(output.AuxiliaryCommands, (std::vector<std::string>{"a", "b"}));

    // SupportedPTZSpaces is required, so a node without it fails even though it has no other
    // content to check.
    tt__PTZNode* without_spaces = make<tt__PTZNode>();
    EXPECT_EQ(error_of([&] { ONVIF::Convert(output, without_spaces); }), "No \"Input\" object provided");

    // Only the zoom move status is set, so PanTilt stays absent and the absent Position does not
    // cause an error.
    tt__PTZStatus* status = make<tt__PTZStatus>();
    status->MoveStatus = make<tt__PTZMoveStatus>();
    status->MoveStatus->Zoom = ONVIF::New<tt__MoveStatus>(ctx());
    *status->MoveStatus->Zoom = tt__MoveStatus__IDLE;
    status->UtcTime = 1700000000;
    ONVIF::PTZStatus converted;
    ONVIF::Convert(converted, status);
    EXPECT_FALSE(converted.Position);
    ASSERT_TRUE(converted.MoveStatus);
    EXPECT_FALSE(converted.MoveStatus->PanTilt);
    ASSERT_TRUE(converted.MoveStatus->Zoom);
    EXPECT_EQ(*converted.MoveStatus->Zoom, ONVIF::MoveStatus::IDLE);
    EXPECT_EQ(converted.UtcTime, 1700000000);
}

// One HasVersion case: the versions a device reports, the version asked for, and the expected
// answer.
struct Version_Case {
    std::vector<ONVIF::OnvifVersion> versions;
    ONVIF::OnvifVersion wanted;
    bool expected;
};

class Has_Version : public testing::TestWithParam<Version_Case> {};

TEST_P(Has_Version, finds_the_wanted_major_with_at_least_the_minor)
{
    EXPECT_EQ(ONVIF::HasVersion(GetParam().versions, GetParam().wanted), GetParam().expected);
}

// Traced cases: {2,1} satisfies {2,0} because the major matches and 1 is at least 0, and {2,40}
// satisfies {2,0} the same way. {2,0} fails {2,1}, and an empty list fails. {3,0} fails {2,0}, so
// a higher major does not count; the major must be equal.
INSTANTIATE_TEST_SUITE_P(
    Lists, Has_Version,
    testing::Values(Version_Case{{{1, 0}, {2, 1}}, {2, 0}, true}, Version_Case{{{2, 0}}, {2, 1}, false},
                    Version_Case{{}, {2, 0}, false}, Version_Case{{{2, 40}}, {2, 0}, true},
                    Version_Case{{{3, 0}}, {2, 0}, false}, Version_Case{{{1, 0}}, {2, 0}, false}));

} // namespace
