#include "psia/convert_support.h"
#include "psia/types.h"

#include "onvif_log_capture.h"

#include "psia/log.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using PSIA::Audio_Channel;
using PSIA::Streaming_Channel;
using Streaming_Transport = Streaming_Channel::Transport::Control_Protocol::Streaming_Transport;
using RTP_Transport_Type = Streaming_Channel::Transport::Unicast::RTP_Transport_Type;
using Video_Codec_Type = Streaming_Channel::Video::Video_Codec_Type;
using Video_Scan_Type = Streaming_Channel::Video::Video_Scan_Type;
using Quality_Type = Streaming_Channel::Video::Video_Quality_Control_Type;

struct Text_Form {
    int value;
    const char* text;
};

// Every text form both ways, and the values just outside each enumeration's range.
template <class E> void expect_text_forms(const std::vector<Text_Form>& forms)
{
    for (const Text_Form& form : forms) {
        std::string text = "x";
        EXPECT_TRUE(PSIA::to_text(text, static_cast<E>(form.value))) << form.text;
        EXPECT_EQ(text, std::string("x") + form.text);
        E value = E();
        EXPECT_TRUE(PSIA::from_text(value, form.text)) << form.text;
        EXPECT_EQ(static_cast<int>(value), form.value);
    }
    for (const int outside : {0, static_cast<int>(forms.size()) + 1}) {
        std::string text;
        EXPECT_FALSE(PSIA::to_text(text, static_cast<E>(outside)));
        EXPECT_EQ(text, "");
    }
}

TEST(Psia_Enumerations, TextFormsGoBothWays)
{
    expect_text_forms<Streaming_Transport>({{1, "HTTP"}, {2, "RTSP"}, {3, "HTTP,RTSP"}});
    expect_text_forms<RTP_Transport_Type>({{1, "RTP/UDP"}, {2, "RTP/TCP"}, {3, "RTP/UDP,RTP/TCP"}});
    expect_text_forms<Video_Codec_Type>({{1, "MPEG4"}, {2, "MJPEG"}, {3, "3GP"}, {4, "H.264"}, {5, "MPNG"}});
    expect_text_forms<Video_Scan_Type>({{1, "progressive"}, {2, "interlaced"}});
    expect_text_forms<Quality_Type>({{1, "CBR"}, {2, "VBR"}});
}

TEST(Psia_Enumerations, ReadOnlyFormsAreRecognised)
{
    const std::vector<Text_Form> modes = {
        {1, "listenonly"}, {2, "talkonly"}, {3, "talkorlisten"}, {4, "talkandlisten"}};
    for (const Text_Form& form : modes) {
        Audio_Channel::Audio_Mode mode = Audio_Channel::Audio_Mode();
        EXPECT_TRUE(PSIA::from_text(mode, form.text));
        EXPECT_EQ(static_cast<int>(mode), form.value);
    }
    Audio_Channel::Microphone_Source source = Audio_Channel::Microphone_Source();
    EXPECT_TRUE(PSIA::from_text(source, "external"));
    EXPECT_EQ(source, Audio_Channel::external);
}

TEST(Psia_Enumerations, UnknownTextsLeaveTheValue)
{
    // Case matters, nothing is trimmed, and a combined form is not a list.
    for (const char* text : {"rtsp", " RTSP", "RTSP ", "RTSP,HTTP", ""}) {
        Streaming_Transport value = Streaming_Channel::Transport::Control_Protocol::HTTP;
        EXPECT_FALSE(PSIA::from_text(value, text)) << text;
        EXPECT_EQ(value, Streaming_Channel::Transport::Control_Protocol::HTTP);
    }
    Audio_Channel::Audio_Mode mode = Audio_Channel::Audio_Mode();
    EXPECT_FALSE(PSIA::from_text(mode, "Listenonly"));
    EXPECT_EQ(static_cast<int>(mode), 0);
}

TEST(Psia_Cap, NewValuesHoldNothing)
{
    const PSIA::Cap<int> number;
    EXPECT_EQ(number.value, 0);
    EXPECT_FALSE(number.min || number.max || number.range || number.opt || number.def || number.req_reboot ||
                 number.dynamic || number.size);
    EXPECT_EQ(PSIA::Cap<std::string>().value, "");
    EXPECT_FALSE(PSIA::Cap<bool>().value);
    EXPECT_EQ(static_cast<int>(PSIA::Cap<Video_Codec_Type>().value), 0);
}

TEST(Psia_Cap, CopiesShareNothing)
{
    // A driver edits a copy of a remembered channel and keeps the original until the camera took the edit.
    Streaming_Channel original;
    original.video.emplace().fixed_quality.emplace(60).min = 1.0f;
    original.transport.unicast.emplace().enabled.value = false;

    Streaming_Channel copy = original;
    copy.video->fixed_quality->value = 75;
    *copy.video->fixed_quality->min = 2.0f;
    copy.transport.unicast->enabled.value = true;

    EXPECT_EQ(original.video->fixed_quality->value, 60);
    EXPECT_EQ(*original.video->fixed_quality->min, 1.0f);
    EXPECT_FALSE(original.transport.unicast->enabled.value);
}

// A value is destroyed whole, its own text with it, through a pointer to its capability attributes.
TEST(Psia_Cap, IsDestroyedWholeThroughItsAttributes)
{
    static_assert(std::is_polymorphic_v<PSIA::Capabilities>);
    static_assert(std::has_virtual_destructor_v<PSIA::Capabilities>);
    std::unique_ptr<PSIA::Capabilities> attributes =
        std::make_unique<PSIA::Cap<std::string>>(std::string(1000, 'v'));
    attributes->opt = "1,2,3";
    EXPECT_EQ(dynamic_cast<PSIA::Cap<std::string>&>(*attributes).value.size(), 1000u);
    attributes.reset();

    // Copies and moves keep what they copy.
    PSIA::Cap<int> value(7);
    value.min = 1.5f;
    const PSIA::Cap<int> copy = value;
    const PSIA::Cap<int> moved = std::move(value);
    EXPECT_EQ(copy.value, 7);
    EXPECT_EQ(*copy.min, 1.5f);
    EXPECT_EQ(moved.value, 7);
    EXPECT_EQ(*moved.min, 1.5f);
}

struct Number_Case {
    const char* text;
    int value;
    bool logged;
};

TEST(Psia_Numbers, IntegersReadAsStrtolWithBaseZero)
{
    const std::vector<Number_Case> cases = {
        {"50", 50, false},
        {"0x20", 32, false},
        {"0X1f", 31, false},
        {"-0x10", -16, false},
        {" +7", 7, false},
        {"-12", -12, false},
        {"010", 8, false},
        {"08", 0, true},
        {"50%", 50, true},
        {"0x", 0, true},
        {"abc", 0, true},
        {"", 0, false},
        {"99999999999", INT_MAX, false},
        {"-99999999999", INT_MIN, false},
        {"0xffffffffffffffffff", INT_MAX, false},
    };
    for (const Number_Case& number : cases) {
        test_support::Onvif_Log_Capture capture(PSIA::set_log_callback);
        int value = -1;
        PSIA::convert_integer(value, number.text);
        EXPECT_EQ(value, number.value) << '"' << number.text << '"';
        if (number.logged) {
            EXPECT_EQ(
                capture.lines(),
                std::vector<std::string>{"PSIA::`anonymous-namespace'::convert_integer: Couldn't convert \"" +
                                         std::string(number.text) + "\" to int"});
            EXPECT_EQ(capture.levels(), std::vector<int>{PSIA::log_level_error});
        } else {
            EXPECT_TRUE(capture.lines().empty()) << number.text;
        }
    }
}

TEST(Psia_Numbers, FloatsKeepWhatWasRead)
{
    test_support::Onvif_Log_Capture capture(PSIA::set_log_callback);
    float value = 0;
    PSIA::convert_float(value, "1.5e1");
    EXPECT_EQ(value, 15.0f);
    PSIA::convert_float(value, "2.5x\n");
    EXPECT_EQ(value, 2.5f);
    // Beyond a float's range the value is infinite, never a double squeezed into a float.
    PSIA::convert_float(value, "-1e39");
    EXPECT_EQ(value, -std::numeric_limits<float>::infinity());
    // Camera text reaches the log escaped.
    EXPECT_EQ(capture.lines(),
              std::vector<std::string>{
                  "PSIA::`anonymous-namespace'::convert_float: Couldn't convert \"2.5x\\n\" to float"});
}

} // namespace
