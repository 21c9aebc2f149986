#ifndef OBK_TESTS_LOCKED_STREAM_H
#define OBK_TESTS_LOCKED_STREAM_H

#include <mutex>
#include <ostream>
#include <streambuf>
#include <string>

namespace test_support {

// An output stream that several threads may write whole pieces to (write,
// flush), as they do to the console; it keeps what they wrote.
class Locked_Stream : public std::ostream {
public:
    Locked_Stream();
    std::string text() const;

private:
    class Buffer : public std::streambuf {
    public:
        std::string text() const;

    protected:
        std::streamsize xsputn(const char* data, std::streamsize size) override;
        int_type overflow(int_type c) override;

    private:
        mutable std::mutex mutex_;
        std::string text_;
    };

    Buffer buffer_;
};

} // namespace test_support

#endif
