#ifndef OBK_TESTS_PRECONDITION_CHECKS_H
#define OBK_TESTS_PRECONDITION_CHECKS_H

// Checks that a driver's operations refuse their caller's arguments before anything is sent.

#include <Poco/Exception.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace test_support {

// Every operation throws Poco::AssertionViolationException whose text names the condition and the
// control's source.
inline void expect_precondition_failures(const std::vector<std::function<void()>>& operations,
                                         const std::string& condition, const std::string& source)
{
    for (const auto& operation : operations) {
        try {
            operation();
            ADD_FAILURE() << "no exception";
        } catch (const Poco::AssertionViolationException& e) {
            EXPECT_NE(e.message().find(condition), std::string::npos) << e.message();
            EXPECT_NE(e.message().find(source), std::string::npos) << e.message();
        }
    }
}

} // namespace test_support

#endif
