/*
 * Tests the two TRENDnet part filters, which read a stream part's type and pass its payload to a
 * Media_Listener. Depending on the type, the payload is delivered as an audio or video frame,
 * dropped silently, or reported as invalid content. Each case builds a part with stream_part and
 * copies it into a buffer of its exact size. The expected payload is whatever follows the first 28
 * bytes. A separate test checks that the delivered frame points into the part itself.
 */
#include "drivers/trendnet/part_filters.h"

#include "recording_listener.h"
#include "test_frames.h"
#include "trendnet_camera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using namespace Orbisk;
using test_support::frame_of;
using test_support::Recording_Listener;
using trendnet_test::stream_part;

// Filter picks which filter a case runs. Result is the one outcome the case expects.
enum class Filter { audio, video };
enum class Result { audio_frame, video_frame, dropped, invalid };

struct Part_Case {
    const char* name;
    Filter filter;
    std::string part;
    Result result;
};

class TRENDnet_Part_Filter : public testing::TestWithParam<Part_Case> {};

// Parts of other types are dropped unreported; only what is too short to be a part is reported.
TEST_P(TRENDnet_Part_Filter, hands_on_its_mediums_payload_and_reports_what_is_no_part)
{
    const Part_Case& c = GetParam();
    Recording_Listener listener;
    // A copy of the exact size, so that AddressSanitizer sees any read past the part.
    const std::unique_ptr<std::uint8_t[]> bytes(new std::uint8_t[c.part.size()]);
    std::copy(c.part.begin(), c.part.end(), bytes.get());
    // An empty part is passed as a null pointer with size 0, so the filters must cope with null
    // data when the size is zero.
    const Frame part(c.part.empty() ? nullptr : bytes.get(), c.part.size());
    if (c.filter == Filter::audio)
        TRENDnet::deliver_audio_part(listener, part);
    else
        TRENDnet::deliver_video_part(listener, part);

    // A part of exactly 28 bytes gives an empty payload, which header_only still expects to be
    // delivered as a video frame.
    const std::string payload = c.part.size() > 28 ? c.part.substr(28) : std::string();
    EXPECT_EQ(listener.frames("audio"), c.result == Result::audio_frame ? std::vector<std::string>{payload}
                                                                        : std::vector<std::string>{});
    EXPECT_EQ(listener.frames("video"), c.result == Result::video_frame ? std::vector<std::string>{payload}
                                                                        : std::vector<std::string>{});
    // Invalid parts are reported exactly once. Dropped parts are never reported.
    EXPECT_EQ(listener.count("invalid_content"), c.result == Result::invalid ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    TRENDnet, TRENDnet_Part_Filter,
    testing::Values(
        Part_Case{"audio_on_audio", Filter::audio, stream_part(65, "pcm"), Result::audio_frame},
        Part_Case{"video_0_on_video", Filter::video, stream_part(0, "jpeg"), Result::video_frame},
        Part_Case{"video_30_on_video", Filter::video, stream_part(30, "mpeg4"), Result::video_frame},
        Part_Case{"video_74_on_video", Filter::video, stream_part(74, "picture"), Result::video_frame},
        Part_Case{"header_only", Filter::video, stream_part(1, ""), Result::video_frame},
        Part_Case{"audio_on_video_dropped", Filter::video, stream_part(65, "pcm"), Result::dropped},
        Part_Case{"video_on_audio_dropped", Filter::audio, stream_part(0, "jpeg"), Result::dropped},
        Part_Case{"type_31_dropped", Filter::video, stream_part(31, "x"), Result::dropped},
        Part_Case{"type_73_dropped", Filter::video, stream_part(73, "x"), Result::dropped},
        Part_Case{"type_high_bytes_dropped", Filter::audio, stream_part(0x01000041, "x"), Result::dropped},
        Part_Case{"type_above_all_dropped", Filter::audio, stream_part(0xffffffff, "x"), Result::dropped},
        Part_Case{"shorter_than_its_header", Filter::video, stream_part(74, "").substr(0, 27),
                  Result::invalid},
        Part_Case{"shorter_than_its_type", Filter::audio, std::string(10, 'A'), Result::invalid},
        Part_Case{"empty", Filter::audio, std::string(), Result::invalid}),
    [](const testing::TestParamInfo<Part_Case>& info) { return std::string(info.param.name); });

TEST(TRENDnet_Part_Filter_Place, the_payload_is_handed_on_in_place)
{
    struct Pointer_Listener : Media_Listener {
        void on_video_frame(const Frame& frame) override { seen = frame; }
        Frame seen;
    } listener;
    const std::string part = stream_part(74, "abc");
    const Frame frame = frame_of(part);
    TRENDnet::deliver_video_part(listener, frame);
    // The frame starts 28 bytes into the part and holds 3 bytes. The payload is not copied, so it
    // is only valid while the part's buffer lives.
    EXPECT_EQ(listener.seen.data, frame.data + 28);
    EXPECT_EQ(listener.seen.size, 3u);
}

} // namespace
