// The HTTP media session's splitter on a camera's stream: the input's first byte chooses a frame or a data
// session, the size of the pieces the camera sends and how much of what is offered the data callback takes;
// the rest is the camera's whole answer, status line and headers included, read as a multipart, plain or
// raw body. Every frame and offer is read whole, and an offer is never empty.
#include "orbisk/http_stream_manager.h"
#include "orbisk/logging.h"
#include "orbisk/media_session.h"

#include "fake_http_camera.h"
#include "fuzz_support.h"

#include <boost/bind/bind.hpp>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace {

// The session's connection has ended (it is about to ask again) or the session has failed.
class Ending {
public:
    void reset()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ended_ = false;
    }
    void end()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ended_ = true;
        changed_.notify_all();
    }
    void wait(std::chrono::milliseconds limit)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait_for(lock, limit, [this] { return ended_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool ended_ = false;
};

Ending ending;

// An input holds no part near the 8 MiB that a session skips and goes on after, so invalid content is the
// session's giving up on the answer, which only its timeout would end otherwise.
class Listener : public fuzz_support::Frame_Listener {
public:
    void on_invalid_content() override
    {
        fuzz_support::Frame_Listener::on_invalid_content();
        ending.end();
    }
    void on_network_error(int, const std::string&) override { ending.end(); }
    void on_status(int, const std::string&) override { ending.end(); }
};

void watch_for_restarts()
{
    static const bool set = [] {
        Orbisk::set_log_message_handler([](const Orbisk::Log_Message& message) {
            if (message.text.find("Trying to restart") != std::string::npos ||
                message.text.find("before restarting") != std::string::npos)
                ending.end();
        });
        return true;
    }();
    (void)set;
}

std::size_t take_data(Listener& listener, bool whole, const char* data, std::size_t size)
{
    fuzz_support::expect(size > 0, "an empty offer");
    listener.on_video_frame(Orbisk::Frame(reinterpret_cast<const std::uint8_t*>(data), size));
    return whole ? size : size / 2;
}

// The camera records every request; a new one now and then keeps a long run's memory flat.
test_support::Fake_Http_Camera& camera()
{
    static std::unique_ptr<test_support::Fake_Http_Camera> camera;
    static unsigned uses = 0;
    if (uses++ % 256 == 0) {
        camera.reset();
        camera = std::make_unique<test_support::Fake_Http_Camera>();
    }
    return *camera;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static Orbisk::HTTP_Stream_Manager manager;
    watch_for_restarts();
    const bool data_session = data[0] & 1;
    const bool take_whole = data[0] & 2;
    const std::size_t piece = data[0] >> 2 == 0 ? size : (data[0] >> 2) * 37u;
    const std::string answer(reinterpret_cast<const char*>(data) + 1, size - 1);

    test_support::Fake_Http_Camera& peer = camera();
    peer.route("/stream",
               test_support::Answer::streamed([answer, piece](test_support::Stream_Writer& writer) {
                   for (std::size_t at = 0; at < answer.size(); at += piece)
                       if (!writer.write(answer.substr(at, piece)))
                           return;
               }));
    const Poco::URI url("http://127.0.0.1:" + std::to_string(peer.port()) + "/stream");
    const boost::posix_time::time_duration timeout = boost::posix_time::milliseconds(200);
    Listener listener;
    ending.reset();
    boost::shared_ptr<Orbisk::Media_Session> session;
    if (data_session)
        session = manager.create_data_session(
            url,
            [&listener, take_whole](const char* bytes, std::size_t n) {
                return take_data(listener, take_whole, bytes, n);
            },
            &listener, 0, timeout);
    else
        session = manager.create_session(
            url, [&listener](const Orbisk::Frame& frame) { listener.on_video_frame(frame); }, &listener, 0,
            timeout);
    ending.wait(std::chrono::seconds(2));
    session.reset();
    return 0;
}
