/*
 * Tests the CGI camera driver's helpers: vendor identification, precondition messages, the
 * direction and imaging tables, the preset and encoder-config lists, the parameter client and
 * parameter encoding. The client tests build a Parameter_Interface with interface(), point a
 * CGI::Client at a Fake_Http_Camera with canned routes, and then check both the returned values
 * and the request targets the fake recorded, in order. Each test makes its own fixture and client,
 * so no state passes between tests.
 */
#include "core/encoder_config_list.h"

#include "drivers/cgi/client.h"
#include "drivers/cgi/identification.h"
#include "drivers/cgi/imaging_rows.h"
#include "drivers/cgi/media_lists.h"
#include "drivers/cgi/precondition.h"
#include "drivers/cgi/ptz_tables.h"
#include "drivers/cgi/response_parser.h"

#include "fake_http_camera.h"
#include "log_capture.h"

#include "orbisk/http_body.h"

#include <Poco/Exception.h>
#include <Poco/Net/NetException.h>

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <limits>
#include <string>

namespace {

using namespace Orbisk;
using test_support::Answer;
using test_support::Fake_Http_Camera;

// --- identification --------------------------------------------------------------------------

TEST(Identify, a_missing_property_or_a_refusing_test_means_another_family)
{
    const std::string message = "Is not a Vendor device";
    // A test that returns true accepts the device. False, or a NotFoundException, becomes a
    // ProtocolException carrying the given message. Authentication and timeout failures must pass
    // through unchanged, so they are not mistaken for another device family.
    EXPECT_NO_THROW(CGI::identify(message, [] { return true; }));
    for (const auto& test : std::vector<boost::function<bool()>>{
             [] { return false; }, []() -> bool { throw Poco::NotFoundException("Value not found"); }}) {
        try {
            CGI::identify(message, test);
            ADD_FAILURE() << "no exception";
        } catch (const Poco::ProtocolException& e) {
            EXPECT_EQ(e.message(), message);
        }
    }
    EXPECT_THROW(CGI::identify(message, []() -> bool { throw Poco::Net::NotAuthenticatedException("x"); }),
                 Poco::Net::NotAuthenticatedException);
    EXPECT_THROW(CGI::identify(message, []() -> bool { throw Poco::TimeoutException("x"); }),
                 Poco::TimeoutException);
}

TEST(Precondition, names_the_condition_the_source_and_the_line)
{
    const std::string token = "1";
    // The macro call sits two lines below this one, so __LINE__ + 2 is the line the exception
    // message must name.
    const int line = __LINE__ + 2;
    try {
        ORBISK_CGI_REQUIRE(token == "0", "vendor-ptz");
        FAIL() << "no exception";
    } catch (const Poco::AssertionViolationException& e) {
        EXPECT_NE(e.message().find("token == \"0\""), std::string::npos) << e.message();
        EXPECT_NE(e.message().find("vendor-ptz"), std::string::npos) << e.message();
        EXPECT_NE(e.message().find("line " + std::to_string(line)), std::string::npos) << e.message();
    }
}

// --- tables ----------------------------------------------------------------------------------

TEST(Direction_Words, pick_the_word_by_the_signs_of_tilt_and_pan)
{
    // Rows are chosen by the sign of tilt (down, level, up) and columns by the sign of pan (left,
    // none, right). The middle entry is null, so a zero move gives no word.
    static const CGI::Direction_Words words = {{"dl", "d", "dr"}, {"l", nullptr, "r"}, {"ul", "u", "ur"}};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float pan, tilt;
        const char* word;
    };
    // Any positive value counts, so pan 1e-6 gives "r". A NaN pan is read as no pan, so NaN with
    // tilt 1 gives "u".
    for (const Case& c :
         {Case{-0.1f, -5, "dl"}, Case{0, -1, "d"}, Case{2, -1, "dr"}, Case{-1, 0, "l"}, Case{1e-6f, 0, "r"},
          Case{-1, 1, "ul"}, Case{0, 1, "u"}, Case{1, 1, "ur"}, Case{nan, 1, "u"}}) {
        const char* word = CGI::direction_word(words, c.pan, c.tilt);
        ASSERT_TRUE(word) << c.pan << ' ' << c.tilt;
        EXPECT_STREQ(word, c.word) << c.pan << ' ' << c.tilt;
    }
    EXPECT_EQ(CGI::direction_word(words, 0, 0), nullptr);
    // Negative zero counts as zero, and a NaN tilt counts as level, so this pair also has no word.
    EXPECT_EQ(CGI::direction_word(words, -0.0f, nan), nullptr);
}

TEST(Imaging_Rows, map_the_cameras_range_to_the_unit_scale_and_back)
{
    // Each row holds the settings member, the camera's key, the camera's range and a text prefix.
    // Saturation has no row, so it is never read or written.
    const std::vector<CGI::Imaging_Row> rows{
        {&Imaging_Settings::brightness, "B", Range<int>(0, 100), "Brightness "},
        {&Imaging_Settings::contrast, "C", Range<int>(-10, 10), "Contrast "},
        {&Imaging_Settings::sharpness, "S", Range<int>(5, 5), "Sharpness "}};
    Property_List camera;
    // The lowercase "b" still matches row key "B". Its value 150 lies above the range 0..100 and
    // is clamped, giving 1.0. Contrast 0 in -10..10 maps to 0.5. The one-point range 5..5 also
    // maps to 0.5.
    camera.add("b", "150");
    camera.add("C", "0");
    camera.add("S", "5");
    const Imaging_Settings read =
        CGI::read_imaging_settings(camera, rows, "Vendor", Log_Prefix{"X", nullptr, "f"});
    ASSERT_TRUE(read.brightness && read.contrast && read.sharpness);
    EXPECT_FALSE(read.saturation);
    EXPECT_FLOAT_EQ(*read.brightness, 1);
    EXPECT_FLOAT_EQ(*read.contrast, 0.5f);
    EXPECT_FLOAT_EQ(*read.sharpness, 0.5f);

    Imaging_Settings written;
    // Contrast 0.26 maps to -10 + 0.26 × 20 = -4.8, which is written as -4. Brightness -1 clamps
    // to the range start, 0. Saturation has no row and sharpness is unset, so neither is sent. The
    // output follows row order: B, then C.
    written.contrast = boost::make_shared<float>(0.26f);
    written.brightness = boost::make_shared<float>(-1);
    written.saturation = boost::make_shared<float>(0.5f);
    std::vector<std::string> pairs;
    for (const Property& property : CGI::imaging_parameters(written, rows))
        pairs.push_back(property.name + "=" + property.value);
    EXPECT_EQ(pairs, (std::vector<std::string>{"B=0", "C=-4"}));
}

TEST(Numbered_Presets, carry_tokens_in_order_empty_names_and_zero_positions)
{
    // Tokens are the indexes as text, here "0", "1" and "2".
    const std::vector<PTZ_Preset> presets = CGI::numbered_presets(3);
    ASSERT_EQ(presets.size(), 3u);
    for (std::size_t i = 0; i < presets.size(); ++i) {
        EXPECT_EQ(presets[i].token, std::to_string(i));
        EXPECT_EQ(presets[i].name, "");
        EXPECT_EQ(presets[i].position.pan, 0);
        EXPECT_EQ(presets[i].position.zoom, 0);
    }
}

TEST(Video_Encoder_Configs, run_encodings_outside_and_resolutions_inside)
{
    // Every resolution is paired with the first encoding before the second encoding starts. Tokens
    // count from "0" across the whole list.
    const auto configs = CGI::video_encoder_configs("Vendor", {H264, MJPEG},
                                                    {Video_Resolution(640, 480), Video_Resolution(320, 240)});
    ASSERT_EQ(configs.size(), 4u);
    const std::vector<std::pair<Video_Encoding, int>> expected{
        {H264, 640}, {H264, 320}, {MJPEG, 640}, {MJPEG, 320}};
    for (std::size_t i = 0; i < configs.size(); ++i) {
        EXPECT_EQ(configs[i].token, std::to_string(i));
        EXPECT_EQ(configs[i].encoding, expected[i].first);
        EXPECT_EQ(configs[i].resolution.width, expected[i].second);
    }
}

TEST(Video_Encoder_Configs, an_encoding_or_resolution_listed_again_adds_nothing)
{
    // The 1000 copies of H264 collapse to a single configuration. The fourth argument sets the
    // first token, so it is "10".
    const std::vector<Video_Encoding> encodings(1000, H264);
    const auto configs = CGI::video_encoder_configs("Vendor", encodings, {Video_Resolution(640, 480)}, 10);
    ASSERT_EQ(configs.size(), 1u);
    EXPECT_EQ(configs[0].token, "10");
    // Duplicates keep their first position: MJPEG, H264, MJPEG gives MJPEG then H264, so H264
    // comes last.
    EXPECT_EQ(CGI::video_encoder_configs("Vendor", {MJPEG, H264, MJPEG}, {Video_Resolution(640, 480)})
                  .back()
                  .encoding,
              H264);
    const std::vector<Video_Resolution> resolutions(100000, Video_Resolution(640, 480));
    // 320x240 listed twice yields two configurations, and 640x480 stays second with token "1".
    const auto one = CGI::video_encoder_configs(
        "Vendor", {MJPEG},
        {Video_Resolution(320, 240), Video_Resolution(640, 480), Video_Resolution(320, 240)});
    ASSERT_EQ(one.size(), 2u);
    EXPECT_EQ(one[1].token, "1");
    EXPECT_EQ(one[1].resolution, Video_Resolution(640, 480));
    // The 100000 identical resolutions collapse to one, giving one configuration for each of the
    // two encodings.
    EXPECT_EQ(CGI::video_encoder_configs("Vendor", {MJPEG, H264}, resolutions).size(), 2u);
}

TEST(Video_Encoder_Configs, end_at_the_limit_with_one_warning_that_names_the_first_left_out)
{
    // 3000 resolutions, each listed twice, for two encodings: 6000 configurations, of which the first 4000
    // are listed, and the 1001st resolution of the second encoding is the first left out.
    std::vector<Video_Resolution> resolutions;
    for (int round = 0; round < 2; ++round)
        for (int width = 1; width <= 3000; ++width)
            resolutions.emplace_back(width, 1);
    test_support::Log_Capture capture;
    const auto configs = CGI::video_encoder_configs("Vendor", {H264, MJPEG, H264}, resolutions);
    // max_encoder_configs is the 4000 named in the warning. H264 fills tokens 0 to 2999 with
    // widths 1 to 3000, and MJPEG fills 3000 to 3999 with widths 1 to 1000.
    ASSERT_EQ(configs.size(), max_encoder_configs);
    EXPECT_EQ(configs[2999].encoding, H264);
    EXPECT_EQ(configs[2999].resolution, Video_Resolution(3000, 1));
    EXPECT_EQ(configs[3999].token, "3999");
    EXPECT_EQ(configs[3999].encoding, MJPEG);
    EXPECT_EQ(configs[3999].resolution, Video_Resolution(1000, 1));
    // However many configurations are dropped, only a single warning is logged.
    std::vector<Log_Message> warnings;
    for (const Log_Message& message : capture.messages())
        if (message.level == Log_Level::warning)
            warnings.push_back(message);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].source, "Vendor");
    EXPECT_EQ(warnings[0].text,
              "Orbisk::CGI::video_encoder_configs: Listing only the first 4000 video encoder "
              "configs; left out MJPEG 1001x1 and the configurations after it");
    // The same lists give the same list again.
    const auto again = CGI::video_encoder_configs("Vendor", {H264, MJPEG, H264}, resolutions);
    ASSERT_EQ(again.size(), configs.size());
    EXPECT_EQ(again[3999].token, "3999");
    EXPECT_EQ(again[3999].resolution, Video_Resolution(1000, 1));
}

// --- the client -------------------------------------------------------------------------------

void read_pairs(std::istream& in, Property_List& result)
{
    // One parser with the default response format is shared by every client these tests build.
    static const CGI::Response_Parser parser(CGI::Response_Format{});
    parser.parse(in, result);
}

// The interface reads two cache groups, "one" then "two", from /cgi/param. skip_refused decides
// whether a refused group fails the whole cache read.
CGI::Parameter_Interface interface(bool skip_refused)
{
    CGI::Parameter_Interface interface;
    interface.path = "/cgi/param";
    interface.cache_groups = {"one", "two"};
    interface.skip_refused_groups = skip_refused;
    interface.read_parameters = read_pairs;
    return interface;
}

struct Client_Fixture {
    Fake_Http_Camera camera;

    std::vector<std::string> targets() const
    {
        std::vector<std::string> targets;
        for (const auto& request : camera.requests())
            targets.push_back(request.target);
        return targets;
    }
};

TEST(Cgi_Client, reads_the_cache_once_and_keeps_it)
{
    Client_Fixture f;
    f.camera.route("/cgi/param?action=list&group=one", Answer::text("a=1\nb=2\n"));
    f.camera.route("/cgi/param?action=list&group=two", Answer::text("A=3\n"));
    CGI::Client client(f.camera.endpoint(), Credentials(), boost::posix_time::seconds(10),
                       boost::shared_ptr<Poco::Event>(), interface(false));
    // Group two's "A=3" replaces group one's "a=1", so names match without regard to case and the
    // later group wins. The second properties() call sends no request, so only two targets are
    // recorded.
    EXPECT_EQ(client.properties().get("a"), "3");
    EXPECT_EQ(client.properties().get("b"), "2");
    EXPECT_EQ(f.targets(), (std::vector<std::string>{"/cgi/param?action=list&group=one",
                                                     "/cgi/param?action=list&group=two"}));
}

TEST(Cgi_Client, a_refused_group_fails_the_cache_unless_the_vendor_skips_it)
{
    Client_Fixture f;
    f.camera.route("/cgi/param?action=list&group=one", Answer::with_status(401));
    f.camera.route("/cgi/param?action=list&group=two", Answer::text("b=2\n"));
    CGI::Client strict(f.camera.endpoint(), Credentials(), boost::posix_time::seconds(10),
                       boost::shared_ptr<Poco::Event>(), interface(false));
    // Group one answers 401. The strict client fails with that error, while the lenient client
    // skips the group and keeps group two's values.
    EXPECT_THROW(strict.properties(), Poco::Net::NotAuthenticatedException);
    CGI::Client lenient(f.camera.endpoint(), Credentials(), boost::posix_time::seconds(10),
                        boost::shared_ptr<Poco::Event>(), interface(true));
    EXPECT_EQ(lenient.properties().get("b"), "2");
}

TEST(Cgi_Client, an_empty_cache_is_read_again)
{
    Client_Fixture f;
    f.camera.set_fallback(Answer::with_status(401));
    CGI::Client client(f.camera.endpoint(), Credentials(), boost::posix_time::seconds(10),
                       boost::shared_ptr<Poco::Event>(), interface(true));
    // Every group is refused, so the cache stays empty and each properties() call reads both
    // groups again: 2 calls × 2 groups = 4 requests.
    EXPECT_TRUE(client.properties().empty());
    EXPECT_TRUE(client.properties().empty());
    EXPECT_EQ(f.camera.request_count(), 4u);
}

TEST(Cgi_Client, updates_send_the_values_in_order_and_nothing_when_empty)
{
    Client_Fixture f;
    f.camera.set_fallback(Answer::text("whatever the camera says\n"));
    CGI::Client client(f.camera.endpoint(), Credentials(), boost::posix_time::seconds(10),
                       boost::shared_ptr<Poco::Event>(), interface(false));
    // An empty list sends no request at all, so only one target is recorded.
    client.set_params(Property_List());
    Property_List values;
    values.add("Z.z", "1");
    values.add("A.a", "x,y:z/w");
    values.add("flag", "");
    client.set_params(values);
    // Values keep the order they were added in. An empty value sends the bare name, and ',', ':'
    // and '/' pass through unescaped.
    EXPECT_EQ(f.targets(), std::vector<std::string>{"/cgi/param?action=update&Z.z=1&A.a=x,y:z/w&flag"});
}

TEST(Cgi_Client, a_vendors_listing_form_further_queries_and_overrides_fill_the_cache)
{
    Client_Fixture f;
    f.camera.set_fallback(Answer::text("a=1\nfixed=camera\n"));
    CGI::Parameter_Interface vendor = interface(false);
    // The pair "list" with an empty value replaces action=list, and "section" replaces "group".
    // The extra query is read after both groups.
    vendor.list_pairs = {{"list", ""}};
    vendor.group_parameter = "section";
    vendor.cache_queries = {{{"action", "view"}, {"menu", "x"}}};
    vendor.cache_overrides = {{"Fixed", "1"}};
    CGI::Client client(f.camera.endpoint(), Credentials(), boost::posix_time::seconds(10),
                       boost::shared_ptr<Poco::Event>(), vendor);
    // The override "Fixed"=1 replaces the camera's "fixed=camera" despite the difference in case.
    EXPECT_EQ(client.properties().get("fixed"), "1");
    Property_List section;
    // A named group uses the same listing form but is read fresh, as the fourth target shows.
    client.get_params(section, "three");
    EXPECT_EQ(f.targets(),
              (std::vector<std::string>{"/cgi/param?list&section=one", "/cgi/param?list&section=two",
                                        "/cgi/param?action=view&menu=x", "/cgi/param?list&section=three"}));
}

TEST(Cgi_Client, a_failed_query_leaves_the_overrides_out)
{
    Client_Fixture f;
    f.camera.set_fallback(Answer::text("a=1\n"));
    f.camera.route("/cgi/param?action=view", Answer::with_status(500));
    CGI::Parameter_Interface vendor = interface(false);
    vendor.cache_queries = {{{"action", "view"}}};
    vendor.cache_overrides = {{"fixed", "1"}};
    CGI::Client client(f.camera.endpoint(), Credentials(), boost::posix_time::seconds(10),
                       boost::shared_ptr<Poco::Event>(), vendor);
    // The first call reads both groups, then the view query fails with 500. The groups already
    // read stay cached without the overrides. Because the cache is not empty, the second call
    // sends nothing, leaving 3 requests in total.
    EXPECT_THROW(client.properties(), Poco::Net::HTTPException);
    EXPECT_EQ(client.properties().get("a"), "1");
    EXPECT_FALSE(client.properties().has("fixed"));
    EXPECT_EQ(f.camera.request_count(), 3u);
}

// An answer one octet beyond the text limit, sent in pieces.
Answer oversized_answer()
{
    return Answer::streamed([](test_support::Stream_Writer& out) {
        // The body declares max_body_text_size + 1 octets and sends them in 1 MiB pieces, with the
        // last piece cut to what remains. A failed write ends the answer early.
        const std::size_t size = max_body_text_size + 1;
        if (!out.write("HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(size) + "\r\n\r\n"))
            return;
        const std::string piece(1 << 20, 'x');
        for (std::size_t sent = 0; sent < size; sent += piece.size())
            if (!out.write(piece.substr(0, std::min(piece.size(), size - sent))))
                return;
    });
}

TEST(Cgi_Client, a_dropped_answer_is_read_as_text_unless_the_vendor_ignores_it)
{
    Client_Fixture f;
    f.camera.route("/cgi/reboot", oversized_answer());
    CGI::Client client(f.camera.endpoint(), Credentials(), boost::posix_time::seconds(10),
                       boost::shared_ptr<Poco::Event>(), interface(false));
    try {
        // A body past the text limit is refused with a ProtocolException. With
        // ignore_dropped_answers set, the same answer is accepted, and both requests reached the
        // camera.
        client.request("/cgi/reboot");
        ADD_FAILURE() << "an answer beyond the text limit was taken";
    } catch (const Poco::ProtocolException& e) {
        EXPECT_EQ(e.message(), "Response body too large");
    }
    CGI::Parameter_Interface ignoring = interface(false);
    ignoring.ignore_dropped_answers = true;
    CGI::Client ignoring_client(f.camera.endpoint(), Credentials(), boost::posix_time::seconds(10),
                                boost::shared_ptr<Poco::Event>(), ignoring);
    EXPECT_NO_THROW(ignoring_client.request("/cgi/reboot"));
    EXPECT_EQ(f.targets(), (std::vector<std::string>{"/cgi/reboot", "/cgi/reboot"}));
}

// Text a camera reported goes back to it as the same text, never as more parameters or another request line.
TEST(Encoded_Parameters, keep_the_cameras_text_but_let_it_add_nothing)
{
    Property_List reported;
    // Space, '&' and '=' are percent-encoded so the value cannot add parameters, while '/' stays
    // as it is.
    reported.add("Audio.A0.Name", "Mic & Line=1");
    reported.add("Audio.A0.Encoder.Codec", "G726/24");
    std::vector<std::string> pairs;
    for (const Property& property : CGI::encoded_parameters(reported))
        pairs.push_back(property.name + "=" + property.value);
    EXPECT_EQ(pairs, (std::vector<std::string>{"Audio.A0.Name=Mic%20%26%20Line%3D1",
                                               "Audio.A0.Encoder.Codec=G726/24"}));

    Property_List broken;
    // A CR LF inside a value is rejected with an exception rather than encoded, so no header or
    // request line can be added.
    broken.add("A", "1\r\nHost: elsewhere");
    EXPECT_THROW(CGI::encoded_parameters(broken), Poco::InvalidArgumentException);
}

} // namespace
