#include "http/receive_buffer.h"

#include <algorithm>
#include <cstring>

namespace Orbisk {

namespace {

// What one read asks the socket for at least, when the limit allows; a
// loopback or LAN socket rarely holds more at once.
const std::size_t read_room = 64 * 1024;

} // namespace

Receive_Buffer::Receive_Buffer(std::size_t max_size) : max_size_(max_size) {}

boost::asio::mutable_buffer Receive_Buffer::prepare()
{
    reserve_(std::min(read_room, max_size_ - size()));
    return boost::asio::mutable_buffer(storage_.get() + end_, capacity_ - end_);
}

void Receive_Buffer::commit(std::size_t n)
{
    end_ += std::min(n, capacity_ - end_);
}

void Receive_Buffer::consume(std::size_t n)
{
    begin_ += std::min(n, size());
    if (begin_ == end_)
        begin_ = end_ = 0;
}

void Receive_Buffer::reserve_(std::size_t room)
{
    if (capacity_ - end_ >= room)
        return;
    // Moving the data to the front pays when it frees at least as much as it
    // moves, or when the block cannot grow any more.
    if (begin_ > 0 && (begin_ >= size() || capacity_ == max_size_)) {
        std::memmove(storage_.get(), storage_.get() + begin_, size());
        end_ -= begin_;
        begin_ = 0;
        if (capacity_ - end_ >= room)
            return;
    }
    const std::size_t capacity =
        std::min(max_size_, std::max(capacity_ * 2, size() + std::max(room, read_room)));
    std::unique_ptr<char[]> storage(new char[capacity]);
    if (size() > 0)
        std::memcpy(storage.get(), storage_.get() + begin_, size());
    end_ -= begin_;
    begin_ = 0;
    storage_ = std::move(storage);
    capacity_ = capacity;
}

} // namespace Orbisk
