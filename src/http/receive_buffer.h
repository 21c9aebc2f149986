#ifndef ORBISK_SRC_RECEIVE_BUFFER_H
#define ORBISK_SRC_RECEIVE_BUFFER_H

#include <boost/asio/buffer.hpp>

#include <cstddef>
#include <memory>

namespace Orbisk {

// The received bytes a media session has not used yet, in one block, so that
// a frame is handed over where it lies. It never holds more than its maximum
// and grows to what the stream needs, then reuses its block: a steady stream
// costs no allocation per frame.
class Receive_Buffer {
public:
    explicit Receive_Buffer(std::size_t max_size);
    Receive_Buffer(const Receive_Buffer&) = delete;
    Receive_Buffer& operator=(const Receive_Buffer&) = delete;

    const char* data() const { return storage_.get() + begin_; }
    std::size_t size() const { return end_ - begin_; }
    std::size_t max_size() const { return max_size_; }
    bool full() const { return size() == max_size_; }

    // Free room after the data for the next read: empty only when full.
    // Moves or reallocates the data, so pointers into it end here.
    boost::asio::mutable_buffer prepare();
    // The first n bytes of the room now hold received data.
    void commit(std::size_t n);
    // Drops n bytes (at most all) from the front.
    void consume(std::size_t n);
    void clear() { begin_ = end_ = 0; }

private:
    void reserve_(std::size_t room);

    std::size_t max_size_;
    std::unique_ptr<char[]> storage_;
    std::size_t capacity_ = 0;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
};

} // namespace Orbisk

#endif
