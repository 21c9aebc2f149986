/*
 * Collects text that several threads write into one string. The stream writes through its own
 * Buffer, which appends under a mutex, and text() copies the string under that same mutex.
 */
#include "locked_stream.h"

namespace test_support {

Locked_Stream::Locked_Stream() : std::ostream(nullptr)
{
    // The base is constructed before the member buffer_ exists, so the buffer is attached only
    // now.
    rdbuf(&buffer_);
}

std::string Locked_Stream::text() const
{
    return buffer_.text();
}

std::string Locked_Stream::Buffer::text() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return text_;
}

std::streamsize Locked_Stream::Buffer::xsputn(const char* data, std::streamsize size)
{
    std::lock_guard<std::mutex> lock(mutex_);
    text_.append(data, static_cast<std::size_t>(size));
    return size;
}

Locked_Stream::Buffer::int_type Locked_Stream::Buffer::overflow(int_type c)
{
    // An EOF argument appends nothing; not_eof reports success.
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    std::lock_guard<std::mutex> lock(mutex_);
    text_ += traits_type::to_char_type(c);
    return c;
}

} // namespace test_support
