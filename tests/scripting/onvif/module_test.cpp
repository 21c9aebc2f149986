// The "onvif" module's frame: what every state holds, how objects are made,
// checked and finalized, and how failures reach scripts.

#include "scripting/interpreter.h"

#include "fake_onvif_camera.h"
#include "lua_evaluation.h"

#include <gmock/gmock.h>

#include <memory>

using Orbisk::Scripting::Interpreter;
using test_support::evaluate;
using test_support::evaluate_whole;
using test_support::failure_of;
using test_support::Fake_Onvif_Camera;
using test_support::Soap_Fault;
using testing::EndsWith;
using testing::HasSubstr;

namespace {

// A Lua expression and the exact text evaluate_whole must render for it. As the expected strings
// show, tables come out with their keys sorted and strings unquoted.
struct Expression_Case {
    const char* expression;
    const char* value;
};

// gtest builds a fresh fixture for each parameter, so each expression runs in its own Interpreter
// and no global set by one case is seen by the next.
class Onvif_Module : public testing::TestWithParam<Expression_Case> {
protected:
    Interpreter interpreter;
};

TEST_P(Onvif_Module, evaluates)
{
    // The expression is streamed into the failure message because dozens of instantiations share
    // this one body, and a bare mismatch would not say which case failed.
    EXPECT_EQ(evaluate_whole(interpreter, GetParam().expression), GetParam().value) << GetParam().expression;
}

// The first case lists every key of the onvif table with its Lua type, sorted, so adding or
// dropping a member changes the string. The others pin the numbers behind each enumeration table,
// the values scripts pass wherever a reader expects a number. The third case shows that an object
// reaches stop although onvif.PTZ.stop is nil.
INSTANTIATE_TEST_SUITE_P(
    Registration, Onvif_Module,
    testing::Values(
        Expression_Case{
            "(function() local n = {} for k, v in pairs(onvif) do n[#n + 1] = k .. ':' .. type(v) end "
            "table.sort(n) return table.concat(n, ' ') end)()",
            "AudioEncoding:table CapabilityCategory:table Device:table IPType:table Imaging:table "
            "Media:table MoveStatus:table PTZ:table StreamType:table TransportProtocol:table "
            "VideoEncoding:table"},
        // Class tables hold the static functions only; objects find the methods.
        Expression_Case{"{type(onvif.Device.new), type(onvif.Device.service_url), type(onvif.Imaging.new), "
                        "type(onvif.Media.new), type(onvif.PTZ.new), type(onvif.PTZ.stop), "
                        "type(onvif.Media.service_url)}",
                        "{1=function,2=function,3=function,4=function,5=function,6=nil,7=nil}"},
        Expression_Case{"type(onvif.PTZ.new('http://127.0.0.1:9/onvif/ptz_service', '', '').stop)",
                        "function"},
        Expression_Case{"onvif.CapabilityCategory",
                        "{all=0,analytics=1,device=2,events=3,imaging=4,media=5,ptz=6}"},
        Expression_Case{"onvif.IPType", "{ipv4=0,ipv6=1}"},
        Expression_Case{"onvif.MoveStatus", "{idle=0,moving=1,unknown=2}"},
        Expression_Case{"onvif.AudioEncoding", "{aac=2,g711=0,g726=1}"},
        Expression_Case{"onvif.VideoEncoding", "{h264=2,jpeg=0,mpeg4=1}"},
        Expression_Case{"onvif.StreamType", "{rtp_multicast=1,rtp_unicast=0}"},
        Expression_Case{"onvif.TransportProtocol", "{http=3,rtsp=2,tcp=1,udp=0}"}));

// Port 80 and port 0 are both left out of the URL, while 8080 is kept. 65616 mod 65536 is 80, so
// that case also yields a URL without a port.
INSTANTIATE_TEST_SUITE_P(
    ServiceUrl, Onvif_Module,
    testing::Values(
        Expression_Case{"onvif.Device.service_url('192.0.2.1', 80)", "http://192.0.2.1/onvif/device_service"},
        Expression_Case{"onvif.Device.service_url('192.0.2.1', 0)", "http://192.0.2.1/onvif/device_service"},
        Expression_Case{"onvif.Device.service_url('cam', 8080)", "http://cam:8080/onvif/device_service"},
        // The port modulo 65536.
        Expression_Case{"onvif.Device.service_url('cam', 65616)", "http://cam/onvif/device_service"}));

// A script that must fail, and a fragment its error must contain. The fragment leaves out the
// chunk-and-line prefix, so the cases need not track where in the chunk the error arises.
struct Failure_Case {
    const char* text;
    const char* message; // a part of the error
};

// As with Onvif_Module, each case gets its own Interpreter, so an object finalized in one script
// is gone before the next starts.
class Onvif_Refusal : public testing::TestWithParam<Failure_Case> {
protected:
    Interpreter interpreter;
};

TEST_P(Onvif_Refusal, raises)
{
    EXPECT_THAT(failure_of(interpreter, GetParam().text), HasSubstr(GetParam().message)) << GetParam().text;
}

// Arguments are counted from 1. Omitting the password of Media.new is therefore argument #3. Each
// entry of the version list must be a table holding both major and minor. A method taken from one
// class's metatable and given another class's object reports the expected class by name. A dot
// call with a plain table as self is refused in the same way.
INSTANTIATE_TEST_SUITE_P(
    Arguments, Onvif_Refusal,
    testing::Values(
        Failure_Case{"onvif.Media.new('http://127.0.0.1:9/', 'admin')",
                     "bad argument #3 to 'new' (string expected, got no value)"},
        Failure_Case{"onvif.PTZ.new('http://127.0.0.1:9/', '', '', 0, {{major = 2}})",
                     "(number expected, got nil)"},
        Failure_Case{"onvif.PTZ.new('http://127.0.0.1:9/', '', '', 0, {2})", "(table expected, got number)"},
        Failure_Case{"onvif.Device.service_url('cam')", "bad argument #2 to 'service_url' (number expected"},
        // A method of another class, and another class's object.
        Failure_Case{"local ptz = onvif.PTZ.new('http://127.0.0.1:9/', '', '') "
                     "getmetatable(onvif.Media.new('http://127.0.0.1:9/', '', '')).get_profiles(ptz)",
                     "bad argument #1 to 'get_profiles' (onvif.Media expected, got userdata)"},
        Failure_Case{"local media = onvif.Media.new('http://127.0.0.1:9/', '', '') "
                     "getmetatable(onvif.PTZ.new('http://127.0.0.1:9/', '', '')).__gc(media)",
                     "(onvif.PTZ expected, got userdata)"},
        Failure_Case{"onvif.Media.new('http://127.0.0.1:9/', '', ''):get_stop()", "attempt to call method"},
        Failure_Case{"local media = onvif.Media.new('http://127.0.0.1:9/', '', '') media.get_profiles({})",
                     "(onvif.Media expected, got table)"}));

// A finalizer called by a script deletes the wrapper once; the object then
// refuses every method, and the collector's own call later deletes nothing.
INSTANTIATE_TEST_SUITE_P(
    Finalized, Onvif_Refusal,
    testing::Values(Failure_Case{"local media = onvif.Media.new('http://127.0.0.1:9/', '', '') "
                                 "media:__gc() media:__gc() media:get_profiles()",
                                 "calling 'get_profiles' on bad self (finalized object)"},
                    Failure_Case{"local ptz = onvif.PTZ.new('http://127.0.0.1:9/', '', '') "
                                 "ptz:__gc() collectgarbage() ptz.stop(ptz, 'p')",
                                 "bad argument #1 to 'stop' (finalized object)"}));

// Two checks: objects the collector frees, and objects still alive when the interpreter itself is
// destroyed.
TEST(Onvif_Objects, are_finalized_by_the_collector_and_by_closing)
{
    // The interpreter is held by unique_ptr so it can be destroyed mid-test, while script globals
    // still refer to its objects.
    auto interpreter = std::make_unique<Interpreter>();
    // Collected objects leave the weak table; under ASan a wrapper left
    // undeleted is reported as a leak and a second deletion as an error.
    EXPECT_EQ(evaluate(*interpreter, "(function() "
                                     "local seen = setmetatable({}, {__mode = 'k'}) "
                                     "seen[onvif.Device.new('http://127.0.0.1:9/', '', '')] = true "
                                     "seen[onvif.Imaging.new('http://127.0.0.1:9/', '', '')] = true "
                                     "collectgarbage() collectgarbage() "
                                     "return next(seen) == nil end)()"),
              "true");
    // The global kept holds one object of three classes, so nothing here is collectable before the
    // interpreter goes. kept[1] is finalized by the script first, so the later teardown meets one
    // wrapper that is already deleted.
    interpreter->load_text("kept = {onvif.Media.new('http://127.0.0.1:9/', '', ''), "
                           "onvif.PTZ.new('http://127.0.0.1:9/', '', ''), "
                           "onvif.Device.new('http://127.0.0.1:9/', '', '')} kept[1]:__gc()");
    // This is the closing in the test's name: the interpreter is destroyed with all three objects
    // still reachable. Under ASan, a double or missing deletion shows up here.
    interpreter.reset();
}

// The fake camera records the operation name of each request it receives. That name tells which
// PTZ service version the object chose.
TEST(Onvif_Objects, take_the_offset_and_the_versions_by_their_kinds)
{
    Fake_Onvif_Camera camera;
    // The fake's first profile is given a PTZ configuration token before any request is made.
    camera.edit([](test_support::Onvif_State& state) { state.profiles[0].ptz = "ptz_configuration_1"; });
    Interpreter interpreter;
    // The URL is quoted as a Lua string literal so it can be spliced straight into script text.
    // The port is whatever the fake camera is listening on.
    const std::string url = "'http://127.0.0.1:" + std::to_string(camera.port()) + "/onvif/ptz_service'";
    // 1.x: no versions; 2.x: {2, 0} in position 5; a list in position 4 is no offset and no versions.
    interpreter.load_text("onvif.PTZ.new(" + url + ", '', ''):stop('profile_1') " + "onvif.PTZ.new(" + url +
                          ", '', '', 0, {{major = 2, minor = 0}}):stop('profile_1') " + "onvif.PTZ.new(" +
                          url + ", '', '', {{major = 2, minor = 0}}):stop('profile_1')");
    // Only the second call, with versions {2, 0} in position 5, sends Stop. The plain call and the
    // call with the list in position 4 both send StopRequest, so a table in the offset's position
    // is not taken as versions.
    const auto stops = camera.requests();
    // ASSERT rather than EXPECT, so the indexing below never runs past the end when fewer requests
    // arrived.
    ASSERT_EQ(stops.size(), 3u);
    EXPECT_EQ(stops[0].operation, "StopRequest");
    EXPECT_EQ(stops[1].operation, "Stop");
    EXPECT_EQ(stops[2].operation, "StopRequest");
}

// Both scripts sign with a UsernameToken. The two requests differ only in the offset argument,
// numeric text '7200' against the non-numeric 'soon'.
TEST(Onvif_Objects, stamp_their_tokens_with_the_offset_given_as_a_number_or_numeric_text)
{
    Fake_Onvif_Camera camera;
    Interpreter interpreter;
    const std::string url = "'http://127.0.0.1:" + std::to_string(camera.port()) + "/onvif/media_service'";
    interpreter.load_text("onvif.Media.new(" + url + ", 'admin', 'secret', '7200'):get_profiles() " +
                          "onvif.Media.new(" + url + ", 'admin', 'secret', 'soon'):get_profiles()");
    // Two requests means 'soon' did not stop the second get_profiles from reaching the camera.
    const auto requests = camera.requests();
    ASSERT_EQ(requests.size(), 2u);
    // The first 13 characters of the Created timestamp are the date and the hour. A 7200-second
    // (two-hour) shift changes them, while same-hour timestamps would compare equal.
    const auto created = [](const test_support::Onvif_Request& request) {
        const std::string text = request.envelope.text_at("Header/Security/UsernameToken/Created");
        return text.substr(0, 13); // to the hour
    };
    EXPECT_NE(created(requests[0]), created(requests[1]));
}

// A SOAP fault's reason text must reach pcall unchanged. The percent signs and %s and %d check
// that it is never used as a format string.
TEST(Onvif_Faults, reach_the_script_verbatim_behind_the_calling_line)
{
    Fake_Onvif_Camera camera;
    // Only GetProfiles is made to fail, so constructing the Media object in the next chunk still
    // succeeds.
    camera.fail("GetProfiles", Soap_Fault::sender("ter:InvalidArgVal", "ter:NoProfile", "100% of %s and %d"));
    Interpreter interpreter;
    interpreter.load_text("media = onvif.Media.new('http://127.0.0.1:" + std::to_string(camera.port()) +
                          "/onvif/media_service', '', '')");
    interpreter.load_text("function call()\n  return media:get_profiles()\nend");
    // pcall returns false and the message; select(2, ...) keeps only the message for comparison.
    EXPECT_EQ(evaluate(interpreter, "select(2, pcall(call))"), "[string \"\"]:2: 100% of %s and %d");
}

} // namespace
