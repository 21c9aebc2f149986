#ifndef OBK_TESTS_CGI_RECOGNITION_H
#define OBK_TESTS_CGI_RECOGNITION_H

// The recognition cases of an HTTP-CGI driver's tests: a canned camera, adjusted, and how constructing the
// driver's device on it ends.

#include "fake_http_camera.h"
#include "log_capture.h"

#include <Poco/Exception.h>
#include <Poco/Net/NetException.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace test_support {

// Besides being accepted or refused as of another family: the authentication failure, another failure of
// the camera's (Poco::RuntimeException) or a request the camera called malformed
// (Poco::InvalidArgumentException), each passed on.
enum class Recognition { accepted, other_family, not_authenticated, failed, invalid_request };

struct Recognition_Case {
    const char* name;
    // The canned answers; empty: every target answers 404.
    const char* manifest;
    std::function<void(Fake_Http_Camera&)> tune;
    Recognition outcome;
    // When set, for the checks that take the whole case: the full text (displayText) of the refusal or
    // failure, or a text the accepted camera's log holds.
    const char* text = nullptr;
};

inline void as_canned(Fake_Http_Camera&) {}

// Every target asks for credentials ("admin", "secret") the device was not given, offered in the scheme.
inline std::function<void(Fake_Http_Camera&)> refuse_anonymous(Auth_Scheme scheme)
{
    return [scheme](Fake_Http_Camera& http) {
        Auth_Config config;
        config.offered = {scheme};
        config.username = "admin";
        config.password = "secret";
        http.require_auth(config);
    };
}

inline std::string recognition_case_name(const testing::TestParamInfo<Recognition_Case>& info)
{
    return info.param.name;
}

// Constructs the device: accepted, refused with Poco::ProtocolException(refusal) so that the next API is
// tried, or the authentication failure passed on.
template <class Construct>
void expect_recognition(Construct construct, Recognition expected, const std::string& refusal)
{
    try {
        construct();
        EXPECT_EQ(expected, Recognition::accepted);
    } catch (const Poco::Net::NotAuthenticatedException& e) {
        EXPECT_EQ(expected, Recognition::not_authenticated) << e.displayText();
    } catch (const Poco::ProtocolException& e) {
        EXPECT_EQ(expected, Recognition::other_family) << e.displayText();
        EXPECT_EQ(e.message(), refusal);
    }
}

// Constructs the device on the case's camera and checks how it ends against the case's outcome; where the
// case names a text, the refusal's or failure's full text is that text, and an accepted camera logged it into
// the capture (when one is given).
template <class Construct>
void expect_recognition(Construct construct, const Recognition_Case& c, const Log_Capture* capture = nullptr)
{
    try {
        construct();
        EXPECT_EQ(c.outcome, Recognition::accepted);
        if (c.text && capture) {
            EXPECT_TRUE(capture->contains(c.text)) << c.text;
        }
    } catch (const Poco::Net::NotAuthenticatedException& e) {
        EXPECT_EQ(c.outcome, Recognition::not_authenticated) << e.displayText();
    } catch (const Poco::ProtocolException& e) {
        EXPECT_EQ(c.outcome, Recognition::other_family) << e.displayText();
        if (c.text) {
            EXPECT_EQ(e.displayText(), c.text);
        }
    } catch (const Poco::InvalidArgumentException& e) {
        EXPECT_EQ(c.outcome, Recognition::invalid_request) << e.displayText();
    } catch (const Poco::RuntimeException& e) {
        EXPECT_EQ(c.outcome, Recognition::failed) << e.displayText();
        if (c.text) {
            EXPECT_EQ(e.displayText(), c.text);
        }
    }
}

} // namespace test_support

#endif
