#ifndef OBK_TESTS_TEXT_OF_H
#define OBK_TESTS_TEXT_OF_H

#include <sstream>
#include <string>

namespace test_support {

// What a value's stream insertion writes.
template <class T>
std::string text_of(const T& value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

} // namespace test_support

#endif
