/*
 * Checks the ONVIF record types by what they do. Default-constructed records start with empty
 * strings, zero numbers and optional members that test false. Enumerators keep their schema
 * positions as 32-bit integers. Copying a record copies its strings but shares the objects behind
 * its shared_ptr members, and derived records are destroyed fully through a base pointer. Each
 * test builds its records locally, so the tests need no order between them.
 */
#include "onvif/types.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

namespace {

TEST(Onvif_Records, video_encoder_configuration_defaults)
{
    const ONVIF::VideoEncoderConfiguration c;
    EXPECT_EQ(c.Name, "");
    EXPECT_EQ(c.UseCount, 0);
    EXPECT_EQ(c.token, "");
    EXPECT_EQ(c.Encoding, ONVIF::VideoEncoding::JPEG);
    EXPECT_EQ(c.Resolution.Width, 0);
    EXPECT_EQ(c.Resolution.Height, 0);
    EXPECT_EQ(c.Quality, 0.0f);
    EXPECT_FALSE(c.RateControl);
    EXPECT_FALSE(c.MPEG4);
    EXPECT_FALSE(c.H264);
    // An unset multicast address still reports IPv4 as its type while both address members test
    // false, so the type alone does not tell whether an address is present.
    EXPECT_EQ(c.Multicast.Address.Type, ONVIF::IPType::IPv4);
    EXPECT_FALSE(c.Multicast.Address.IPv4Address);
    EXPECT_FALSE(c.Multicast.Address.IPv6Address);
    EXPECT_EQ(c.Multicast.Port, 0);
    EXPECT_EQ(c.Multicast.TTL, 0);
    EXPECT_FALSE(c.Multicast.AutoStart);
    EXPECT_EQ(c.SessionTimeout, 0);
}

TEST(Onvif_Records, ptz_defaults)
{
    const ONVIF::PTZNode node;
    EXPECT_EQ(node.MaximumNumberOfPresets, 0);
    EXPECT_FALSE(node.HomeSupported);
    EXPECT_TRUE(node.SupportedPTZSpaces.AbsolutePanTiltPositionSpace.empty());
    EXPECT_TRUE(node.SupportedPTZSpaces.ZoomSpeedSpace.empty());
    // PTZStatus is checked on a temporary, and its UtcTime starts at zero.
    EXPECT_EQ(ONVIF::PTZStatus().UtcTime, 0);
    const ONVIF::Vector2D vector;
    EXPECT_EQ(vector.x, 0.0f);
    EXPECT_EQ(vector.y, 0.0f);
    EXPECT_FALSE(vector.space);
    const ONVIF::PTZConfigurationOptions options;
    EXPECT_EQ(options.PTZTimeout.Min, 0);
    EXPECT_EQ(options.PTZTimeout.Max, 0);
    const ONVIF::PTZPreset preset;
    EXPECT_FALSE(preset.token);
    EXPECT_FALSE(preset.Name);
    EXPECT_FALSE(preset.PTZPosition);
}

TEST(Onvif_Records, enumerations_follow_the_schema_order)
{
    // Each expectation pins one enumerator's integer. For example, G726 at 1 means exactly one
    // enumerator comes before it, so reordering or inserting enumerators changes these values and
    // fails the test.
    EXPECT_EQ(static_cast<int>(ONVIF::AudioEncoding::G726), 1);
    EXPECT_EQ(static_cast<int>(ONVIF::VideoEncoding::H264), 2);
    EXPECT_EQ(static_cast<int>(ONVIF::StreamType::RTP_Multicast), 1);
    EXPECT_EQ(static_cast<int>(ONVIF::TransportProtocol::HTTP), 3);
    EXPECT_EQ(static_cast<int>(ONVIF::CapabilityCategory::PTZ), 6);
    EXPECT_EQ(static_cast<int>(ONVIF::H264Profile::High), 3);
    EXPECT_EQ(static_cast<int>(ONVIF::MoveStatus::UNKNOWN), 2);
    EXPECT_EQ(static_cast<int>(ONVIF::IrCutFilterMode::AUTO), 2);
    // The size check runs at compile time, so a change of underlying type fails the build rather
    // than the test run.
    static_assert(sizeof(ONVIF::AudioEncoding) == 4, "enumerations are 32-bit integers");
}

TEST(Onvif_Records, copies_share_optional_members)
{
    ONVIF::Profile first;
    first.VideoEncoderConfiguration = std::make_shared<ONVIF::VideoEncoderConfiguration>();
    first.Name = "first";
    // The copy gets its own Name but shares the VideoEncoderConfiguration object, so the Quality
    // written through the copy shows up in first while the Name change does not.
    ONVIF::Profile copy = first;
    copy.Name = "copy";
    copy.VideoEncoderConfiguration->Quality = 5;
    EXPECT_EQ(first.Name, "first");
    EXPECT_EQ(first.VideoEncoderConfiguration->Quality, 5.0f);

    // Reassigning the copy's pointer detaches it from first, so later writes through the copy
    // leave first's object at 5.
    copy.VideoEncoderConfiguration = std::make_shared<ONVIF::VideoEncoderConfiguration>();
    copy.VideoEncoderConfiguration->Quality = 1;
    EXPECT_EQ(first.VideoEncoderConfiguration->Quality, 5.0f);
}

TEST(Onvif_Records, ptz_configuration_copy_shares_limits_and_copies_strings)
{
    ONVIF::PTZConfiguration first;
    first.NodeToken = "node";
    first.DefaultPTZSpeed = std::make_shared<ONVIF::PTZVector>();
    first.PanTiltLimits = std::make_shared<ONVIF::PanTiltLimits>();
    first.ZoomLimits = std::make_shared<ONVIF::ZoomLimits>();
    // Pointer equality of all three shared members proves that the copy points at the same
    // objects, not just equal ones.
    ONVIF::PTZConfiguration copy = first;
    EXPECT_EQ(copy.DefaultPTZSpeed, first.DefaultPTZSpeed);
    EXPECT_EQ(copy.PanTiltLimits, first.PanTiltLimits);
    EXPECT_EQ(copy.ZoomLimits, first.ZoomLimits);
    copy.NodeToken = "other";
    EXPECT_EQ(first.NodeToken, "node");
}

TEST(Onvif_Records, derived_records_are_destroyed_through_their_base)
{
    static_assert(std::has_virtual_destructor<ONVIF::DeviceEntity>::value, "polymorphic base");
    static_assert(std::has_virtual_destructor<ONVIF::ConfigurationEntity>::value, "polymorphic base");
    // Each record is owned through its base type, so destruction goes through the virtual
    // destructor, and the derived shared_ptr and vector members must still be released.
    std::unique_ptr<ONVIF::ConfigurationEntity> configuration(new ONVIF::PTZConfiguration());
    static_cast<ONVIF::PTZConfiguration&>(*configuration).DefaultPTZSpeed =
        std::make_shared<ONVIF::PTZVector>();
    std::unique_ptr<ONVIF::DeviceEntity> node(new ONVIF::PTZNode());
    static_cast<ONVIF::PTZNode&>(*node).AuxiliaryCommands.assign(3, "command");
    // The sanitizer build reports a leak if the derived members are not destroyed.
}

} // namespace
