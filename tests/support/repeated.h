#ifndef OBK_TESTS_REPEATED_H
#define OBK_TESTS_REPEATED_H

#include <cstddef>
#include <string>

namespace test_support {

// The text written the given number of times, one after another: the bulk of a hostile answer.
inline std::string repeated(const std::string& text, std::size_t times)
{
    std::string result;
    result.reserve(text.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        result += text;
    return result;
}

} // namespace test_support

#endif
