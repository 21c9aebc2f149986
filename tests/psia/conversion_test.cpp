#include "psia/error.h"
#include "psia/log.h"

#include "onvif_log_capture.h"
#include "psia_documents.h"
#include "psia_services.h"
#include "xml_tree.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using test_support::Psia_Services;
namespace docs = test_support::psia_documents;

TEST(Psia_Conversion, DeviceInfoReadsEveryMappedElement)
{
    Psia_Services services;
    const PSIA::Device_Info info = services.system.device_info(false);
    EXPECT_EQ(info.device_name.value, "Test PSIA Camera");
    EXPECT_EQ(info.device_id.value, "b7c1e5a0-0000-4000-8000-000000000001");
    EXPECT_EQ(info.model.value, "PSIA-1");
    EXPECT_EQ(info.serial_number.value, "SN-0001");
    EXPECT_EQ(info.mac_address.value, "00:11:22:33:44:55");
    EXPECT_EQ(info.firmware_version.value, "1.2.3");
    ASSERT_TRUE(info.hardware_version && info.system_object_id && info.rescue_released_date);
    EXPECT_EQ(info.hardware_version->value, "rev B");
    EXPECT_EQ(info.system_object_id->value, "1.3.6.1.4.1");
    EXPECT_EQ(info.rescue_released_date->value, "2010-01-04");

    services.camera.set_document("/PSIA/System/deviceInfo",
                                 docs::without_element(docs::device_info(), "hardwareVersion"));
    EXPECT_FALSE(services.system.device_info(false).hardware_version);
}

TEST(Psia_Conversion, ValuesAndCapabilityAttributes)
{
    Psia_Services services;
    services.camera.set_document("/PSIA/System/Video/inputs/channels/1",
                                 docs::document("VideoInputChannel",
                                                "<id>1</id><inputPort>1</inputPort>"
                                                "<brightnessLevel min=\"1.5e1\" opt=\"0,1,2\" size=\"0x10\" "
                                                "reqReboot=\"true\" dynamic=\"false\" def=\"5\" "
                                                "range=\"0-100\">0x20</brightnessLevel>"
                                                "<contrastLevel>50%</contrastLevel>"));
    test_support::Onvif_Log_Capture capture(PSIA::set_log_callback);
    const PSIA::Video_Input_Channel channel = services.video.channel("1", true);
    ASSERT_TRUE(channel.brightness_level && channel.contrast_level);
    const PSIA::Cap<int>& brightness = *channel.brightness_level;
    EXPECT_EQ(brightness.value, 32);
    EXPECT_EQ(brightness.min, 15.0f);
    EXPECT_FALSE(brightness.max);
    EXPECT_EQ(brightness.opt, "0,1,2");
    EXPECT_EQ(brightness.def, "5");
    EXPECT_EQ(brightness.range, "0-100");
    EXPECT_EQ(brightness.size, 16);
    EXPECT_EQ(brightness.req_reboot, true);
    EXPECT_EQ(brightness.dynamic, false);
    EXPECT_EQ(channel.contrast_level->value, 50);
    EXPECT_FALSE(channel.sharpness_level || channel.gamma_correction_enabled);
    EXPECT_EQ(capture.lines()[2],
              "PSIA::`anonymous-namespace'::convert_integer: Couldn't convert \"50%\" to int");
}

TEST(Psia_Conversion, StreamingChannelReadsEveryPart)
{
    Psia_Services services;
    const auto channels = services.streaming.channels(true);
    ASSERT_EQ(channels.size(), 1u);
    const PSIA::Streaming_Channel& channel = channels[0];
    EXPECT_EQ(channel.id.value, "1");
    EXPECT_EQ(channel.channel_name.value, "Main");
    EXPECT_TRUE(channel.enabled.value);
    const auto& transport = channel.transport;
    EXPECT_EQ(transport.rtsp_port_no->value, 554);
    EXPECT_EQ(transport.audio_source_port_no->value, 5004);
    ASSERT_EQ(transport.control_protocols.size(), 2u);
    EXPECT_EQ(transport.control_protocols[0].streaming_transport.value, 2);
    EXPECT_EQ(transport.control_protocols[1].streaming_transport.value, 3);
    ASSERT_TRUE(transport.unicast);
    EXPECT_TRUE(transport.unicast->enabled.value);
    EXPECT_EQ(transport.unicast->interface_id->value, "eth0");
    EXPECT_EQ(transport.unicast->rtp_transport_type->value, 1);
    ASSERT_TRUE(channel.video);
    const auto& video = *channel.video;
    EXPECT_EQ(video.video_codec_type.value, PSIA::Streaming_Channel::Video::H264);
    EXPECT_EQ(video.video_codec_type.opt, "H.264,MJPEG");
    EXPECT_EQ(video.video_resolution_width.value, 1280);
    EXPECT_EQ(video.video_resolution_width.opt, "1280,640");
    EXPECT_EQ(video.video_resolution_height.value, 720);
    EXPECT_EQ(video.video_scan_type->value, PSIA::Streaming_Channel::Video::progressive);
    EXPECT_EQ(video.video_quality_control_type->value, PSIA::Streaming_Channel::Video::VBR);
    EXPECT_EQ(video.fixed_quality->value, 60);
    EXPECT_EQ(video.max_frame_rate.value, 2500);
    EXPECT_FALSE(video.mirror_enabled->value);
    ASSERT_TRUE(channel.audio);
    EXPECT_EQ(channel.audio->audio_compression_type, PSIA::G711ulaw);
    EXPECT_EQ(channel.audio->audio_inbound_compression_type, PSIA::G726);
    EXPECT_EQ(channel.audio->audio_bit_rate->value, 64000);
    EXPECT_EQ(channel.audio->audio_sampling_rate->value, 8000.0f);
}

TEST(Psia_Conversion, ListsKeepDocumentOrder)
{
    Psia_Services services;
    const auto inputs = services.video.channels(false);
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_EQ(inputs[0].id.value, "1");
    EXPECT_EQ(inputs[1].id.value, "2");
    const auto audio = services.audio.channels(false);
    ASSERT_EQ(audio.size(), 1u);
    EXPECT_EQ(audio[0].audio_mode.value, PSIA::Audio_Channel::listenonly);
    EXPECT_EQ(audio[0].microphone_source->value, PSIA::Audio_Channel::internal);
    const auto ptz = services.ptz.channels(false);
    ASSERT_EQ(ptz.size(), 2u);
    EXPECT_EQ(ptz[0].control_protocol->value, "pelco-d");
    EXPECT_FALSE(ptz[1].control_protocol);
    const auto presets = services.ptz.presets("1", false);
    ASSERT_EQ(presets.size(), 2u);
    EXPECT_EQ(presets[1].preset_name.value, "Door");
}

TEST(Psia_Conversion, UnknownEnumerationTextsLeaveNoValue)
{
    Psia_Services services;
    std::string list = docs::audio_channel_list();
    list.replace(list.find(">listenonly<"), 12, ">Listenonly<");
    services.camera.set_document("/PSIA/System/Audio/channels", list);
    const auto audio = services.audio.channels(false);
    ASSERT_EQ(audio.size(), 1u);
    EXPECT_EQ(static_cast<int>(audio[0].audio_mode.value), 0);
    EXPECT_EQ(audio[0].id.value, "1");
}

struct Required_Case {
    const char* path;     // resource
    std::string document; // full document
    const char* element;  // removed
    std::function<void(Psia_Services&)> read;
    const char* message;
    // Where the failure is logged: the record's converter checks its required children; a required value
    // that it does not check fails where the value is converted.
    const char* function = "PSIA::convert";
};

const char* const convert_cap = "PSIA::`anonymous-namespace'::convert_cap";

TEST(Psia_Conversion, MissingRequiredElementsAreNamed)
{
    const auto device_info = [](Psia_Services& s) { s.system.device_info(false); };
    const auto video_channel = [](Psia_Services& s) { s.video.channel("1", false); };
    const auto audio_channels = [](Psia_Services& s) { s.audio.channels(false); };
    const auto ptz_channels = [](Psia_Services& s) { s.ptz.channels(false); };
    const auto presets = [](Psia_Services& s) { s.ptz.presets("1", false); };
    const auto streaming = [](Psia_Services& s) { s.streaming.channels(false); };
    const std::vector<Required_Case> cases = {
        {"/PSIA/System/deviceInfo", docs::device_info(), "deviceName", device_info, "input->deviceName"},
        {"/PSIA/System/deviceInfo", docs::device_info(), "deviceID", device_info, "input->deviceID"},
        {"/PSIA/System/deviceInfo", docs::device_info(), "model", device_info, "input->model"},
        {"/PSIA/System/deviceInfo", docs::device_info(), "serialNumber", device_info, "input->serialNumber"},
        {"/PSIA/System/deviceInfo", docs::device_info(), "macAddress", device_info, "input->macAddress"},
        {"/PSIA/System/deviceInfo", docs::device_info(), "firmwareVersion", device_info,
         "input->firmwareVersion"},
        {"/PSIA/System/Video/inputs/channels/1", docs::video_input_channel(), "id", video_channel,
         "input->id"},
        {"/PSIA/System/Video/inputs/channels/1", docs::video_input_channel(), "inputPort", video_channel,
         "input->inputPort"},
        {"/PSIA/System/Audio/channels", docs::audio_channel_list(), "id", audio_channels, "input->id"},
        {"/PSIA/System/Audio/channels", docs::audio_channel_list(), "enabled", audio_channels,
         "input->enabled"},
        {"/PSIA/System/Audio/channels", docs::audio_channel_list(), "audioMode", audio_channels, "input",
         convert_cap},
        {"/PSIA/PTZ/channels", docs::ptz_channel_list(), "id", ptz_channels, "input->id"},
        {"/PSIA/PTZ/channels", docs::ptz_channel_list(), "enabled", ptz_channels, "input->enabled"},
        {"/PSIA/PTZ/channels", docs::ptz_channel_list(), "videoInputID", ptz_channels, "input->videoInputID"},
        {"/PSIA/PTZ/channels/1/presets", docs::ptz_preset_list(), "id", presets, "input->id"},
        {"/PSIA/PTZ/channels/1/presets", docs::ptz_preset_list(), "presetName", presets, "input->presetName"},
        {"/PSIA/Streaming/channels", docs::streaming_channel_list(), "id", streaming, "input->id"},
        {"/PSIA/Streaming/channels", docs::streaming_channel_list(), "channelName", streaming,
         "input->channelName"},
        // The channel's own "enabled" comes first in the document.
        {"/PSIA/Streaming/channels", docs::streaming_channel_list(), "enabled", streaming, "input->enabled"},
        {"/PSIA/Streaming/channels", docs::streaming_channel_list(), "Transport", streaming,
         "input->Transport"},
        {"/PSIA/Streaming/channels", docs::streaming_channel_list(), "videoInputChannelID", streaming,
         "input->Video->videoInputChannelID"},
        {"/PSIA/Streaming/channels", docs::streaming_channel_list(), "videoCodecType", streaming, "input",
         convert_cap},
        {"/PSIA/Streaming/channels", docs::streaming_channel_list(), "streamingTransport", streaming, "input",
         convert_cap},
        {"/PSIA/Streaming/channels", docs::streaming_channel_list(), "videoResolutionWidth", streaming,
         "input->Video->videoResolutionWidth"},
        {"/PSIA/Streaming/channels", docs::streaming_channel_list(), "videoResolutionHeight", streaming,
         "input->Video->videoResolutionHeight"},
        {"/PSIA/Streaming/channels", docs::streaming_channel_list(), "maxFrameRate", streaming,
         "input->Video->maxFrameRate"},
        {"/PSIA/Streaming/channels", docs::streaming_channel_list(), "audioInputChannelID", streaming,
         "input->Audio->audioInputChannelID"},
        {"/PSIA/Streaming/channels", docs::streaming_channel_list(), "audioCompressionType", streaming,
         "input->Audio->audioCompressionType"},
    };
    for (const Required_Case& c : cases) {
        SCOPED_TRACE(c.element);
        Psia_Services services;
        services.camera.set_document(c.path, docs::without_element(c.document, c.element));
        test_support::Onvif_Log_Capture capture(PSIA::set_log_callback);
        try {
            c.read(services);
            ADD_FAILURE() << "no error";
        } catch (const PSIA::Device_Error& error) {
            ADD_FAILURE() << "read error instead";
        } catch (const PSIA::Error& error) {
            EXPECT_EQ(error.what(), "Pointer \"" + std::string(c.message) + "\" is null");
        }
        const auto lines = capture.lines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(),
                  std::string(c.function) + ": Pointer \"" + c.message + "\" is null, invalid conversion");
        EXPECT_EQ(capture.levels().back(), PSIA::log_level_error);
    }
}

TEST(Psia_Conversion, EnabledElementsDeeperInTheChannelAreRequiredToo)
{
    // The channel's own "enabled" precedes these, so each is removed from its own part.
    struct Part_Case {
        const char* part;
        const char* message;
    };
    for (const Part_Case& c :
         {Part_Case{"Unicast", "input->Transport.Unicast->enabled"},
          Part_Case{"Video", "input->Video->enabled"}, Part_Case{"Audio", "input->Audio->enabled"}}) {
        std::string document = docs::streaming_channel_list();
        const std::string::size_type part = document.find("<" + std::string(c.part) + ">");
        const std::string::size_type enabled = document.find("<enabled>true</enabled>", part);
        document.erase(enabled, std::string("<enabled>true</enabled>").size());
        Psia_Services services;
        services.camera.set_document("/PSIA/Streaming/channels", document);
        try {
            services.streaming.channels(false);
            ADD_FAILURE() << c.part;
        } catch (const PSIA::Error& error) {
            EXPECT_EQ(error.what(), "Pointer \"" + std::string(c.message) + "\" is null");
        }
    }
}

TEST(Psia_Conversion, OnlyTheAskedRootIsRead)
{
    Psia_Services services;
    services.camera.set_document("/PSIA/System/deviceInfo", docs::video_input_channel());
    EXPECT_THROW(services.system.device_info(false), PSIA::Device_Error);
    services.camera.set_document("/PSIA/System/deviceInfo",
                                 "<DeviceInfo xmlns=\"urn:other\"><model>x</model></DeviceInfo>");
    EXPECT_THROW(services.system.device_info(false), PSIA::Device_Error);
    services.camera.set_document("/PSIA/System/deviceInfo", "<DeviceInfo xmlns=\"urn:psialliance-org\">");
    EXPECT_THROW(services.system.device_info(false), PSIA::Device_Error);
}

TEST(Psia_Conversion, EntitiesAreNotExpanded)
{
    Psia_Services services;
    std::string document = docs::device_info();
    document.insert(document.find("<DeviceInfo"),
                    "<!DOCTYPE DeviceInfo [<!ENTITY big \"EXPANDED\"><!ENTITY e2 \"&big;&big;&big;\">]>\n");
    document.replace(document.find("PSIA-1"), 6, "&e2;");
    services.camera.set_document("/PSIA/System/deviceInfo", document);
    try {
        const PSIA::Device_Info info = services.system.device_info(false);
        EXPECT_EQ(info.model.value.find("EXPANDED"), std::string::npos) << info.model.value;
    } catch (const PSIA::Device_Error&) {
        // Refusing the document is as good.
    }
}

// The element names of the children, in order, and whether any child carries an attribute.
std::vector<std::string> child_names(const test_support::Xml_Element& element, bool& attributes)
{
    std::vector<std::string> names;
    for (const auto& child : element.children) {
        names.push_back(child.name);
        attributes = attributes || !child.attributes.empty();
        child_names(child, attributes);
    }
    return names;
}

TEST(Psia_Conversion, WrittenChannelReadsBackInSchemaOrder)
{
    Psia_Services services;
    PSIA::Streaming_Channel channel = services.streaming.channels(true).at(0);
    services.streaming.update_channel(channel);
    const auto puts = services.camera.requests("PUT");
    ASSERT_EQ(puts.size(), 1u);
    const auto document = test_support::parse_xml(puts[0].body);
    EXPECT_EQ(document.name, "StreamingChannel");
    EXPECT_EQ(document.namespace_uri, "urn:psialliance-org");
    EXPECT_EQ(document.attribute("version"), "1.0");
    bool attributes = false;
    EXPECT_EQ(child_names(document, attributes),
              (std::vector<std::string>{"id", "channelName", "enabled", "Transport", "Video", "Audio"}));
    EXPECT_FALSE(attributes) << puts[0].body;
    EXPECT_EQ(child_names(*document.child("Transport"), attributes),
              (std::vector<std::string>{"rtspPortNo", "maxPacketSize", "audioPacketLength",
                                        "audioInboundPacketLength", "audioInboundPortNo", "videoSourcePortNo",
                                        "audioSourcePortNo", "ControlProtocolList", "Unicast"}));
    EXPECT_EQ(child_names(*document.child("Video"), attributes),
              (std::vector<std::string>{"enabled", "videoInputChannelID", "videoCodecType", "videoScanType",
                                        "videoResolutionWidth", "videoResolutionHeight", "videoPositionX",
                                        "videoPositionY", "videoQualityControlType", "constantBitRate",
                                        "fixedQuality", "vbrUpperCap", "vbrLowerCap", "maxFrameRate",
                                        "keyFrameInterval", "mirrorEnabled"}));
    EXPECT_EQ(child_names(*document.child("Audio"), attributes),
              (std::vector<std::string>{"enabled", "audioInputChannelID", "audioCompressionType",
                                        "audioInboundCompressionType", "audioBitRate", "audioSamplingRate",
                                        "audioResolution"}));
    EXPECT_EQ(document.text_at("Video/videoCodecType"), "H.264");
    EXPECT_EQ(document.text_at("Video/maxFrameRate"), "2500");
    EXPECT_EQ(document.text_at("Transport/ControlProtocolList/ControlProtocol/streamingTransport"), "RTSP");
    EXPECT_EQ(document.text_at("Transport/Unicast/rtpTransportType"), "RTP/UDP");
    EXPECT_EQ(document.text_at("Audio/audioCompressionType"), "G.711ulaw");
}

TEST(Psia_Conversion, ChannelWithoutPartsWritesWithoutThem)
{
    Psia_Services services;
    PSIA::Streaming_Channel channel = services.streaming.channels(false).at(0);
    channel.video.reset();
    channel.audio.reset();
    channel.transport = {};
    services.streaming.update_channel(channel);
    const auto document = test_support::parse_xml(services.camera.requests("PUT").at(0).body);
    bool attributes = false;
    EXPECT_EQ(child_names(document, attributes),
              (std::vector<std::string>{"id", "channelName", "enabled", "Transport"}));
}

TEST(Psia_Conversion, EveryAudioCodecTextRoundTrips)
{
    const char* const texts[] = {"G.711alaw", "G.711ulaw", "G.726", "G.729", "G.729a", "G.729b",
                                 "PCM",       "MP3",       "AC3",   "AAC",   "ADPCM"};
    for (int index = 0; index < 11; ++index) {
        SCOPED_TRACE(texts[index]);
        Psia_Services services;
        std::string document = docs::streaming_channel_list();
        document.replace(document.find("G.711ulaw"), 9, texts[index]);
        services.camera.set_document("/PSIA/Streaming/channels", document);
        const PSIA::Streaming_Channel channel = services.streaming.channels(false).at(0);
        EXPECT_EQ(static_cast<int>(channel.audio->audio_compression_type), index + 1);
        services.streaming.update_channel(channel);
        const auto written = test_support::parse_xml(services.camera.requests("PUT").at(0).body);
        EXPECT_EQ(written.text_at("Audio/audioCompressionType"), texts[index]);
    }
}

TEST(Psia_Conversion, WrittenPresetAndMoveCarryOnlyValues)
{
    Psia_Services services;
    PSIA::PTZ_Preset preset;
    preset.id = PSIA::Cap<std::string>("2");
    preset.id.opt = "1,2";
    preset.preset_name.value = "Door";
    services.ptz.update_preset("1", preset);
    PSIA::PTZ_Data data;
    data.pan = 1;
    data.tilt = -40;
    data.zoom = 0;
    services.ptz.continuous_move("1", data);
    data.momentary_duration = 5;
    data.relative.emplace().position_x = 3;
    data.absolute.emplace().azimuth = 90;
    services.ptz.continuous_move("1", data);

    const auto puts = services.camera.requests("PUT");
    ASSERT_EQ(puts.size(), 3u);
    bool attributes = false;
    const auto written_preset = test_support::parse_xml(puts[0].body);
    EXPECT_EQ(written_preset.attribute("version"), "1.0");
    EXPECT_EQ(child_names(written_preset, attributes), (std::vector<std::string>{"id", "presetName"}));
    EXPECT_EQ(written_preset.text_at("id"), "2");
    const auto move = test_support::parse_xml(puts[1].body);
    EXPECT_EQ(child_names(move, attributes), (std::vector<std::string>{"pan", "tilt", "zoom"}));
    EXPECT_EQ(move.text_at("tilt"), "-40");
    const auto full_move = test_support::parse_xml(puts[2].body);
    EXPECT_EQ(child_names(full_move, attributes),
              (std::vector<std::string>{"pan", "tilt", "zoom", "Momentary", "Relative", "Absolute"}));
    EXPECT_EQ(full_move.text_at("Momentary/duration"), "5");
    EXPECT_EQ(full_move.text_at("Relative/positionX"), "3");
    EXPECT_EQ(full_move.text_at("Absolute/azimuth"), "90");
    EXPECT_FALSE(attributes);
}

TEST(Psia_Conversion, WrittenVideoInputCarriesOnlyMappedChildren)
{
    Psia_Services services;
    PSIA::Video_Input_Channel channel = services.video.channel("1", true);
    channel.contrast_level->value = 30;
    services.video.update_channel(channel);
    const auto document = test_support::parse_xml(services.camera.requests("PUT").at(0).body);
    bool attributes = false;
    EXPECT_EQ(child_names(document, attributes),
              (std::vector<std::string>{
                  "id", "inputPort", "brightnessLevel", "contrastLevel", "sharpnessLevel", "saturationLevel",
                  "hueLevel", "gammaCorrectionEnabled", "gammaCorrectionLevel", "WDREnabled", "WDRLevel"}));
    EXPECT_FALSE(attributes);
    EXPECT_EQ(document.text_at("contrastLevel"), "30");
    EXPECT_EQ(document.text_at("gammaCorrectionEnabled"), "true");
}

} // namespace
