#ifndef OBK_TESTS_CGI_RECOGNITION_H
#define OBK_TESTS_CGI_RECOGNITION_H

// The recognition cases of an HTTP-CGI driver's tests: a canned camera, adjusted, and how constructing the
// driver's device on it ends.

#include "fake_http_camera.h"

#include <Poco/Exception.h>
#include <Poco/Net/NetException.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace test_support {

enum class Recognition { accepted, other_family, not_authenticated };

struct Recognition_Case {
    const char* name;
    // The canned answers; empty: every target answers 404.
    const char* manifest;
    std::function<void(Fake_Http_Camera&)> tune;
    Recognition outcome;
};

inline void as_canned(Fake_Http_Camera&) {}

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

} // namespace test_support

#endif
