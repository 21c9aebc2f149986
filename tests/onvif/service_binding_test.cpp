// The choice between the 2.x and 1.x bindings of the PTZ and imaging wrappers: by the version list (versions
// numbered by year have the 2.x services), once, and then every request in the chosen version's namespace
// and action.

#include "onvif/imaging.h"
#include "onvif/ptz.h"

#include "fake_onvif_camera.h"
#include "onvif_log_capture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

using namespace test_support;

namespace {

struct Binding_Case {
    std::string name;
    std::vector<ONVIF::OnvifVersion> versions;
    bool version2;
};

// Lets gtest print a parameter by its name in test output instead of as raw bytes.
void PrintTo(const Binding_Case& c, std::ostream* out)
{
    *out << c.name;
}

struct Wrapper {
    std::string service; // "ptz" or "imaging"
    std::string short_name;
    // Makes the wrapper on the URL and makes one call through it.
    std::function<void(const std::string& url, const std::vector<ONVIF::OnvifVersion>&)> make_and_call;
};

// Each entry constructs its wrapper and makes exactly one request, so the first request the fake
// camera records comes from that call.
const Wrapper wrappers[] = {
    {"ptz", "PTZ",
     [](const std::string& url, const std::vector<ONVIF::OnvifVersion>& versions) {
         ONVIF::PTZ(url, "admin", "secret", 0, versions).GetNodes();
     }},
    {"imaging", "Imaging",
     [](const std::string& url, const std::vector<ONVIF::OnvifVersion>& versions) {
         ONVIF::Imaging(url, "admin", "secret", 0, versions).GetOptions("video_source_1");
     }},
};

class Binding_Choice : public testing::TestWithParam<Binding_Case> {};

TEST_P(Binding_Choice, AnyMajor2OrYearNumberedEntrySelectsThe2xBindingElse1x)
{
    const Binding_Case& c = GetParam();
    for (const Wrapper& wrapper : wrappers) {
        SCOPED_TRACE(wrapper.service);
        // A fresh camera and log capture for each wrapper keep the requests and log lines of the
        // two wrappers apart.
        Fake_Onvif_Camera camera;
        Onvif_Log_Capture log;
        const std::string url =
            "http://127.0.0.1:" + std::to_string(camera.port()) + "/onvif/" + wrapper.service + "_service";
        wrapper.make_and_call(url, c.versions);

        // The expected namespace is the ver20 or ver10 WSDL path of the service, and the SOAP
        // action must be that namespace followed by a slash and the operation name.
        const std::string wsdl = "http://www.onvif.org/" + std::string(c.version2 ? "ver20/" : "ver10/") +
                                 wrapper.service + "/wsdl";
        const Onvif_Request request = camera.requests().at(0);
        EXPECT_EQ(request.request()->namespace_uri, wsdl);
        EXPECT_EQ(request.action, wsdl + "/" + request.operation);
        EXPECT_EQ(request.username_tokens, 1);

        // This regex matches the constructor's log prefix: the short name, the object's address in
        // hex in brackets, and the qualified constructor name, for example PTZ[0x1f2a]
        // ONVIF::PTZ::PTZ,#: for the PTZ wrapper.
        const std::string constructor = wrapper.short_name +
                                        "\\[0x[0-9a-f]+\\] ONVIF::" + wrapper.short_name +
                                        "::" + wrapper.short_name + ",#: ";
        const std::vector<std::string> lines = log.lines();
        // ASSERT rather than EXPECT, because the indexing below would read past the end of a
        // shorter log.
        ASSERT_GE(lines.size(), 5u);
        // The first log line names the chosen binding and the next four must follow the proxy
        // setup order. The last line shows the proxy was deleted once the temporary wrapper was
        // destroyed.
        EXPECT_THAT(lines[0],
                    testing::MatchesRegex(constructor + (c.version2 ? "Version 2\\.x" : "Version 1\\.x")));
        EXPECT_THAT(lines[1], testing::EndsWith("Created proxy"));
        EXPECT_THAT(lines[2], testing::EndsWith("Initializing Keep-Alive mode"));
        EXPECT_THAT(lines[3], testing::EndsWith("Initializing WSSE plugin"));
        EXPECT_THAT(lines[4], testing::EndsWith("Send/receive timeout set to 30"));
        EXPECT_THAT(lines.back(), testing::EndsWith("Deleted proxy"));
    }
}

// A major of 2 or a year-numbered major selects 2.x, while 1 and 3 do not, and an empty list falls
// back to 1.x. One qualifying entry is enough, as the 1.0-then-2.40 case shows. The lambda names
// each instance after its case.
INSTANTIATE_TEST_SUITE_P(Versions, Binding_Choice,
                         testing::Values(Binding_Case{"v2_0", {{2, 0}}, true},
                                         Binding_Case{"v2_10", {{2, 10}}, true},
                                         Binding_Case{"v1_0_then_v2_40", {{1, 0}, {2, 40}}, true},
                                         Binding_Case{"v1_0_only", {{1, 0}}, false},
                                         Binding_Case{"v3_0_only", {{3, 0}}, false},
                                         Binding_Case{"v16_12_only", {{16, 12}}, true},
                                         Binding_Case{"v20_06_to_v24_12", {{20, 6}, {24, 12}}, true},
                                         Binding_Case{"empty", {}, false}),
                         [](const testing::TestParamInfo<Binding_Case>& info) { return info.param.name; });

} // namespace
