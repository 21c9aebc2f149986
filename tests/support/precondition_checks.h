#ifndef OBK_TESTS_PRECONDITION_CHECKS_H
#define OBK_TESTS_PRECONDITION_CHECKS_H

// Checks that a driver's operations refuse their caller's arguments before anything is sent.

#include "orbisk/imaging_control.h"

#include <Poco/Exception.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace test_support {

// Every operation throws Poco::AssertionViolationException whose text names the condition and the
// control's source, and, when line is not 0, that line of the source.
inline void expect_precondition_failures(const std::vector<std::function<void()>>& operations,
                                         const std::string& condition, const std::string& source,
                                         int line = 0)
{
    for (const auto& operation : operations) {
        try {
            operation();
            ADD_FAILURE() << "no exception";
        } catch (const Poco::AssertionViolationException& e) {
            EXPECT_NE(e.message().find(condition), std::string::npos) << e.message();
            EXPECT_NE(e.message().find(source), std::string::npos) << e.message();
            if (line != 0) {
                EXPECT_NE(e.message().find(source + "\", line " + std::to_string(line)), std::string::npos)
                    << e.message();
            }
        }
    }
}

// Reading and writing the imaging settings of another video source than "0" both fail the precondition,
// named after the control's source; the write carries the settings given.
inline void expect_only_source_0(Orbisk::Imaging_Control& imaging, const std::string& source,
                                 const Orbisk::Imaging_Settings& written = Orbisk::Imaging_Settings())
{
    const Orbisk::Video_Source other("1", Orbisk::Video_Resolution(0, 0), 0);
    expect_precondition_failures(
        {[&] { imaging.imaging_settings(other); }, [&] { imaging.set_imaging_settings(other, written); }},
        "video.token == \"0\"", source);
}

} // namespace test_support

#endif
