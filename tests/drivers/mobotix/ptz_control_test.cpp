/*
 * Checks the Mobotix driver's PTZ control, which turns each PTZ operation into a Pelco-D frame and
 * sends it to the camera as percent-encoded text appended to a putrs232 request; a relative zoom
 * goes out as a set_target request instead. Two plain tests pin the frame layout and the text
 * encoding. A parameterised table then runs each operation through the Mobotix_PTZ fixture and
 * compares the exact targets the fake camera received, in order. The remaining fixture tests cover
 * the fixed node and preset list, the move options, rejected preset tokens, a request that fails
 * partway through a move, and operations left unimplemented.
 */
#include "mobotix_camera.h"

#include "drivers/mobotix/pelco_d.h"

#include "orbisk/text.h"

#include <Poco/Exception.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace Orbisk;
using mobotix_test::MOBOTIX_Camera;
using mobotix_test::set_target;
using test_support::Answer;

// The node that nodes() is expected to report: token "0", name "PTZ", 64 presets and a home
// position, as one_node_with_presets_1_to_64 checks field by field.
const PTZ_Node node0("0", "PTZ", 64, true);
// Every frame's request starts with this prefix, and the encoded frame text follows directly after
// the final '='.
const std::string putrs232 = "/control/rcontrol?action=putrs232&rs232outtext=";

class Mobotix_PTZ : public cgi_test::Control_Test<MOBOTIX_Camera, Orbisk::PTZ_Control> {
protected:
    Mobotix_PTZ() : Control_Test(&Orbisk::Device::ptz_control, Answer::text("")) {}

    // A reference bound to the base's control, so it always names the same shared pointer the
    // fixture manages and is valid for the fixture's lifetime.
    boost::shared_ptr<Orbisk::PTZ_Control>& ptz = control;
};

// --- frames ----------------------------------------------------------------------------------------

TEST(Pelco_D, a_frame_is_synchronisation_address_command_and_checksum)
{
    // The checksum is the sum of the address and the four command octets modulo 256: 0x01 + 0x00 +
    // 0x07 + 0x00 + 0x5C = 0x64.
    const std::string frame = MOBOTIX::pelco_d_frame(0x01, {0x00, 0x07, 0x00, 0x5C});
    // The length argument is needed because the frame holds 0x00 octets, which would otherwise end
    // the literal early.
    EXPECT_EQ(frame, std::string("\xFF\x01\x00\x07\x00\x5C\x64", 7));
    // The checksum wraps around.
    EXPECT_EQ(MOBOTIX::pelco_d_frame(0xFF, {0xFF, 0xFF, 0x80, 0x02}).back(), '\x7F');
}

TEST(Pelco_D, the_rs232_text_encodes_what_cannot_stand_in_a_query_value_and_keeps_the_rest)
{
    std::string every_octet;
    for (int octet = 0; octet < 256; ++octet)
        every_octet += static_cast<char>(octet);
    const std::string text = MOBOTIX::rs232_text(every_octet);
    EXPECT_EQ(percent_decode(text), every_octet);
    std::string kept;
    // Walks the encoded text and keeps only the characters that were passed through unencoded; a
    // '%' skips itself plus its two hex digits.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%')
            i += 2;
        else
            kept += text[i];
    }
    // Letters, digits and this small set of punctuation are the only octets left as they are; any
    // other octet must appear as %XX.
    EXPECT_EQ(kept, "!$'()*,-./0123456789:@ABCDEFGHIJKLMNOPQRSTUVWXYZ[]_abcdefghijklmnopqrstuvwxyz~");
    // Octets that would end the value, add a parameter or become a blank.
    EXPECT_EQ(MOBOTIX::rs232_text("&=+;#?d"), "%26%3D%2B%3B%23%3Fd");
    // Blank, '%', the quote and angle characters, braces, the backslash, the caret and 0x7F are
    // all encoded, together with the separators on the line above.
    EXPECT_EQ(MOBOTIX::rs232_text(" %<>{}|\\\"^`\x7F"), "%20%25%3C%3E%7B%7D%7C%5C%22%5E%60%7F");
}

// --- operations -> requests ------------------------------------------------------------------------

using Operation_Case = cgi_test::Request_Case<Orbisk::PTZ_Control>;

class Mobotix_PTZ_Requests : public cgi_test::Request_Table<Mobotix_PTZ> {};

TEST_P(Mobotix_PTZ_Requests, send_exactly_these_targets)
{
    expect_exact_targets();
}

// Builds a table row for a relative move at a fixed speed of 0.5; the lambda captures the vector
// by value so it can run after this function returns.
Operation_Case relative(const char* name, float pan, float tilt, float zoom, std::vector<std::string> targets)
{
    return Operation_Case{
        name,
        [=](Orbisk::PTZ_Control& p) { p.move(node0, Relative_PTZ_Move(PTZ_Vector(pan, tilt, zoom), 0.5f)); },
        std::move(targets)};
}

// Builds a table row for a continuous move with a one-second timeout.
Operation_Case continuous(const char* name, float pan, float tilt, float zoom,
                          std::vector<std::string> targets)
{
    return Operation_Case{
        name,
        [=](Orbisk::PTZ_Control& p) {
            p.move(node0, Continuous_PTZ_Move(PTZ_Vector(pan, tilt, zoom), boost::posix_time::seconds(1)));
        },
        std::move(targets)};
}

// No operation looks at the node.
const PTZ_Node other_node("7", "", 0, false);

// In each row the second command octet is followed by its data and the checksum, so update_preset
// 64 ends in '@' (0x40) and 'D' (0x01 + 0x03 + 0x40 = 0x44), both printable and therefore sent as
// themselves. Preset 257 gives the same frame as preset 1 because 257 mod 256 is 1. A continuous
// move sends pan and tilt as separate frames with pan first, and sends nothing for zoom. A
// relative move sends pan, then tilt, then the zoom set_target, and it leaves out any axis that is
// zero.
INSTANTIATE_TEST_SUITE_P(
    Mobotix, Mobotix_PTZ_Requests,
    testing::Values(
        Operation_Case{"goto_preset_1",
                       [](Orbisk::PTZ_Control& p) { p.goto_preset(node0, PTZ_Preset("1", "", {})); },
                       {putrs232 + "%FF%01%00%07%00%01%09"}},
        Operation_Case{"update_preset_64",
                       [](Orbisk::PTZ_Control& p) { p.update_preset(other_node, PTZ_Preset("64", "", {})); },
                       {putrs232 + "%FF%01%00%03%00@D"}},
        Operation_Case{"preset_beyond_an_octet_sends_its_low_octet",
                       [](Orbisk::PTZ_Control& p) { p.goto_preset(node0, PTZ_Preset("257", "", {})); },
                       {putrs232 + "%FF%01%00%07%00%01%09"}},
        Operation_Case{"home",
                       [](Orbisk::PTZ_Control& p) { p.goto_home_position(other_node); },
                       {putrs232 + "%FF%01%00%07%00%5Cd"}},
        Operation_Case{
            "stop", [](Orbisk::PTZ_Control& p) { p.stop(node0); }, {putrs232 + "%FF%01%00%00%00%00%01"}},
        continuous("right_and_down", 0.5f, -0.5f, 1,
                   {putrs232 + "%FF%01%00%02%1F%00%22", putrs232 + "%FF%01%00%10%00%1F0"}),
        continuous("left_and_up", -1, 1, 0,
                   {putrs232 + "%FF%01%00%04%1F%00$", putrs232 + "%FF%01%00%08%00%1F("}),
        continuous("zoom_only_sends_nothing", 0, 0, -1, {}),
        relative("zoom_out_only", 0, 0, -0.3f, {set_target("general", "camera=right")}),
        relative("zoom_in_only", 0, 0, 2, {set_target("general", "camera=left")}),
        relative("left_up_zoom_in", -1, 0.1f, 1,
                 {putrs232 + "%FF%01%00A%00%80%C2", putrs232 + "%FF%01%00E%00%80%C6",
                  set_target("general", "camera=left")}),
        relative("right_down", 1, -1, 0,
                 {putrs232 + "%FF%01%00C%00%80%C4", putrs232 + "%FF%01%00G%00%80%C8"}),
        relative("nothing", 0, 0, 0, {})),
    cgi_test::Case_Name());

// Every preset frame reaches the camera as the octets meant, whatever characters they hold.
TEST_F(Mobotix_PTZ, every_preset_frame_decodes_to_its_octets)
{
    // 64 presets, each sent twice, yields 128 targets: for preset n the goto frame is at 2*(n-1)
    // and the update frame directly after it.
    const std::vector<PTZ_Preset> presets = ptz->presets(node0);
    ASSERT_EQ(presets.size(), 64u);
    for (const PTZ_Preset& preset : presets) {
        ptz->goto_preset(node0, preset);
        ptz->update_preset(node0, preset);
    }
    const std::vector<std::string> targets = sent();
    ASSERT_EQ(targets.size(), 128u);
    for (int n = 1; n <= 64; ++n) {
        for (int set = 0; set < 2; ++set) {
            const std::string& target = targets[2 * (n - 1) + set];
            ASSERT_EQ(target.compare(0, putrs232.size(), putrs232), 0) << target;
            const std::string text = target.substr(putrs232.size());
            // The second command octet is 0x07 for goto_preset and 0x03 for update_preset, the
            // same values the request table uses.
            const unsigned char command2 = set ? 0x03 : 0x07;
            const std::string octets{'\xFF',
                                     '\x01',
                                     '\x00',
                                     static_cast<char>(command2),
                                     '\x00',
                                     static_cast<char>(n),
                                     static_cast<char>((1 + command2 + n) % 256)};
            EXPECT_EQ(percent_decode(text), octets) << target;
            // Even where the checksum or the preset number is a printable character, none of the
            // query separators may appear in the text.
            EXPECT_EQ(text.find_first_of("&=+;#?"), std::string::npos) << target;
        }
    }
}

TEST_F(Mobotix_PTZ, one_node_with_presets_1_to_64)
{
    const std::vector<PTZ_Node> nodes = ptz->nodes();
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0].token, "0");
    EXPECT_EQ(nodes[0].name, "PTZ");
    EXPECT_EQ(nodes[0].max_presets, 64);
    EXPECT_TRUE(nodes[0].has_home);
    const std::vector<PTZ_Preset> presets = ptz->presets(other_node);
    ASSERT_EQ(presets.size(), 64u);
    for (std::size_t i = 0; i < presets.size(); ++i) {
        EXPECT_EQ(presets[i].token, std::to_string(i + 1));
        EXPECT_EQ(presets[i].name, "");
        EXPECT_EQ(presets[i].position.pan, 0);
    }
    EXPECT_TRUE(sent().empty());
}

// Only relative moves are offered, with every axis limited to the range -1 to 1; the speed range
// is zero to zero, so relative speed cannot be set.
TEST_F(Mobotix_PTZ, move_options_offer_relative_moves_only)
{
    const PTZ_Move_Options options = ptz->move_options(node0);
    EXPECT_FALSE(options.absolute);
    EXPECT_FALSE(options.continuous);
    ASSERT_TRUE(options.relative);
    EXPECT_EQ(options.relative->translation.min.pan, -1);
    EXPECT_EQ(options.relative->translation.min.tilt, -1);
    EXPECT_EQ(options.relative->translation.min.zoom, -1);
    EXPECT_EQ(options.relative->translation.max.pan, 1);
    EXPECT_EQ(options.relative->translation.max.zoom, 1);
    EXPECT_EQ(options.relative->speed.min, 0);
    EXPECT_EQ(options.relative->speed.max, 0);
}

// Both a word and a token carrying query separators are rejected with SyntaxException before any
// frame is built, so nothing is sent.
TEST_F(Mobotix_PTZ, a_preset_token_that_is_no_number_sends_nothing)
{
    EXPECT_THROW(ptz->goto_preset(node0, PTZ_Preset("one", "", {})), Poco::SyntaxException);
    EXPECT_THROW(ptz->update_preset(node0, PTZ_Preset("1&x=y", "", {})), Poco::SyntaxException);
    EXPECT_TRUE(sent().empty());
}

// Only the first frame is routed to an HTTP 500; the move stops at that exception, so the tilt
// frame is never sent.
TEST_F(Mobotix_PTZ, a_failed_frame_leaves_the_later_ones_unsent)
{
    camera.http.route(putrs232 + "%FF%01%00%02%1F%00%22", Answer::with_status(500));
    EXPECT_THROW(ptz->move(node0, Continuous_PTZ_Move(PTZ_Vector(1, 1, 0), boost::posix_time::seconds(0))),
                 Poco::Exception);
    EXPECT_EQ(sent(), std::vector<std::string>{putrs232 + "%FF%01%00%02%1F%00%22"});
}

// These operations throw NotImplementedException without touching the camera.
TEST_F(Mobotix_PTZ, unsupported_operations_keep_their_defaults)
{
    EXPECT_THROW(ptz->move(node0, Absolute_PTZ_Move(PTZ_Vector(), 1)), Poco::NotImplementedException);
    EXPECT_THROW(ptz->update_home_position(node0), Poco::NotImplementedException);
    EXPECT_TRUE(sent().empty());
}

} // namespace
