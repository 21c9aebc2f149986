// Runs GStreamer.
#include "rtsp/gstreamer_runtime.h"

#include <Poco/Exception.h>

#include <gtest/gtest.h>

namespace {

// One case: a GStreamer element factory name and the Debian package that the expected message
// names for it.
struct Package_Case {
    const char* factory;
    const char* package;
};

class Missing_Element : public testing::TestWithParam<Package_Case> {};

TEST_P(Missing_Element, names_the_debian_package_to_install)
{
    // The message is compared word for word, so any change to the wording in
    // missing_element_message has to be made here too.
    EXPECT_EQ(Orbisk::missing_element_message(GetParam().factory),
              std::string("GStreamer element \"") + GetParam().factory +
                  "\" is missing; install the Debian package " + GetParam().package);
}

// The funnel element is expected to come from the core library package rather than from a plugins
// package.
INSTANTIATE_TEST_SUITE_P(Elements, Missing_Element,
                         testing::Values(Package_Case{"rtspsrc", "gstreamer1.0-plugins-good"},
                                         Package_Case{"rtph265depay", "gstreamer1.0-plugins-good"},
                                         Package_Case{"appsink", "gstreamer1.0-plugins-base"},
                                         Package_Case{"funnel", "libgstreamer1.0-0"}));

// For an unknown factory, make_element must throw Poco::NotFoundException with exactly the
// missing_element_message text, and it must still build an element that exists.
TEST(Make_Element, an_element_that_is_not_installed_throws_the_message)
{
    try {
        Orbisk::make_element("rtpnosuchdepay");
        FAIL() << "no exception";
    } catch (const Poco::NotFoundException& e) {
        EXPECT_EQ(e.message(), Orbisk::missing_element_message("rtpnosuchdepay"));
    }
    GstElement* element = Orbisk::make_element("funnel");
    ASSERT_NE(element, nullptr);
    // ref_sink takes over the new element's floating reference, so this single unref frees it.
    gst_object_unref(gst_object_ref_sink(element));
}

} // namespace
