/*
 * Checks Encoder_Config_List, which takes configurations up to a limit. offer lists a
 * configuration only when its key is new: the key is encoding and resolution for video, and
 * encoding, bit rate and sample rate for audio. append skips that check. Each call answers added,
 * duplicate or refused. Refusals are counted, and the first refused configuration is kept for the
 * full notice.
 */
#include "core/encoder_config_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Orbisk;

using Video_List = Encoder_Config_List<Video_Encoder_Config>;
using Audio_List = Encoder_Config_List<Audio_Encoder_Config>;

// The height is always 1, so two of these configurations differ in key only by encoding or width.
Video_Encoder_Config video(const std::string& token, Video_Encoding encoding, int width)
{
    return Video_Encoder_Config(token, encoding, Video_Resolution(width, 1));
}

TEST(Encoder_Config_List, offers_each_key_once_in_first_order_up_to_the_limit)
{
    Video_List list(3);
    struct Step {
        Video_Encoder_Config config;
        Video_List::Outcome outcome;
    };
    // With a limit of 3 the list is full after step 3. From then on, a listed key still answers
    // duplicate and every new key is refused. This includes d MPEG4 1, whose key c already had, so
    // left_out counts all three refusals.
    const std::vector<Step> steps = {
        {video("a", H264, 1), Video_List::added},
        // Another token, quality or rate control does not make another offer.
        {Video_Encoder_Config("b", H264, Video_Resolution(1, 1), 0.1f), Video_List::duplicate},
        {video("b", MJPEG, 1), Video_List::added},
        {video("b", H264, 2), Video_List::added},
        // Full: what is listed already is still a duplicate; a new key is refused.
        {video("c", MJPEG, 1), Video_List::duplicate},
        {video("c", MPEG4, 1), Video_List::refused},
        {video("d", MPEG4, 2), Video_List::refused},
        {video("d", MPEG4, 1), Video_List::refused},
    };
    for (std::size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(list.offer(steps[i].config), steps[i].outcome) << "step " << i;

    ASSERT_EQ(list.configs().size(), 3u);
    EXPECT_EQ(list.configs()[0].token, "a");
    EXPECT_EQ(list.configs()[1].encoding, MJPEG);
    EXPECT_EQ(list.configs()[2].resolution, Video_Resolution(2, 1));
    EXPECT_EQ(list.left_out(), 3u);
    ASSERT_TRUE(list.first_left_out());
    EXPECT_EQ(list.first_left_out()->token, "c");
    EXPECT_EQ(list.first_left_out()->encoding, MPEG4);
    // The notice names the limit, not the number left out.
    EXPECT_EQ(list.full_notice(), "Listing only the first 3 video encoder configs; ");
}

TEST(Encoder_Config_List, audio_configurations_differ_by_encoding_bit_rate_and_sample_rate)
{
    Audio_List list;
    // The default limit is max_encoder_configs, which the notice below shows to be 4000.
    EXPECT_EQ(list.limit(), max_encoder_configs);
    EXPECT_EQ(list.offer(Audio_Encoder_Config("a", G711_u, 64000, 8000)), Audio_List::added);
    EXPECT_EQ(list.offer(Audio_Encoder_Config("b", G711_u, 64000, 8000)), Audio_List::duplicate);
    EXPECT_EQ(list.offer(Audio_Encoder_Config("b", G711_u, 64000, 16000)), Audio_List::added);
    EXPECT_EQ(list.offer(Audio_Encoder_Config("b", G711_u, 32000, 8000)), Audio_List::added);
    EXPECT_EQ(list.offer(Audio_Encoder_Config("b", G711_A, 64000, 8000)), Audio_List::added);
    EXPECT_EQ(list.configs().size(), 4u);
    EXPECT_EQ(list.left_out(), 0u);
    EXPECT_FALSE(list.first_left_out());
    // The notice text is given even when nothing was left out.
    EXPECT_EQ(list.full_notice(), "Listing only the first 4000 audio encoder configs; ");
}

TEST(Encoder_Config_List, append_keeps_repeats_and_stops_at_the_limit)
{
    Audio_List list(2);
    const Audio_Encoder_Config config("1", G711_A, 64000, 8000);
    // append compares no keys, so it takes the same configuration twice until the limit of 2 is
    // reached. It then refuses everything, and first_left_out is the first refused configuration.
    EXPECT_EQ(list.append(config), Audio_List::added);
    EXPECT_EQ(list.append(config), Audio_List::added);
    EXPECT_EQ(list.append(Audio_Encoder_Config("2", G711_u, 64000, 8000)), Audio_List::refused);
    EXPECT_EQ(list.append(config), Audio_List::refused);
    EXPECT_EQ(list.configs().size(), 2u);
    EXPECT_EQ(list.left_out(), 2u);
    ASSERT_TRUE(list.first_left_out());
    EXPECT_EQ(list.first_left_out()->token, "2");
}

} // namespace
