#ifndef ORBISK_SRC_HTTP_SESSION_IMPL_H
#define ORBISK_SRC_HTTP_SESSION_IMPL_H

#include "http/http_event_loop.h"
#include "http/receive_buffer.h"

#include "orbisk/generic_types.h"
#include "orbisk/http_cookie_jar.h"
#include "orbisk/http_stream_manager.h"
#include "orbisk/media_listener.h"
#include "orbisk/media_types.h"

#include <Poco/Net/HTTPCredentials.h>
#include <Poco/Net/HTTPRequest.h>
#include <Poco/Net/HTTPResponse.h>
#include <Poco/URI.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/system/error_code.hpp>
#include <boost/thread/mutex.hpp>

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace Orbisk {

// One HTTP media stream on the manager's event loop: resolve, connect, send
// the GET, read the response header, then receive the body as multipart
// parts, as a plain body or as raw data, and start over with the same
// request when the server closes or resets the connection. Everything but
// start, stop and properties runs on the loop thread; each pending operation
// holds the session, so it lives until its handle and its last operation are
// gone.
class HTTP_Session_Impl : public boost::enable_shared_from_this<HTTP_Session_Impl> {
public:
    // The largest frame, and so the most a camera can make a session hold.
    static const std::size_t max_response_size = 8 * 1024 * 1024;
    // The whole request header must fit.
    static const std::size_t max_request_size = 2048;

    HTTP_Session_Impl(const boost::shared_ptr<HTTP_Event_Loop>& event_loop, const Poco::URI& url,
                      const HTTP_Cookie_Jar& cookie_jar, const Frame_Callback& frame_callback,
                      Media_Listener* listener, const Data_Callback& data_callback, int auth_mode,
                      const boost::posix_time::time_duration& timeout);
    ~HTTP_Session_Impl();
    HTTP_Session_Impl(const HTTP_Session_Impl&) = delete;
    HTTP_Session_Impl& operator=(const HTTP_Session_Impl&) = delete;

    // Hands the first step to the loop thread.
    void start();
    // Ends the session for good. Off the loop thread it waits until the loop
    // has taken the stop, so that no listener operation or callback runs
    // after it returns.
    void stop();
    boost::shared_ptr<Property_List> properties() const;

private:
    enum Receive_Mode { mode_none = 0, mode_multipart = 1, mode_plain = 2, mode_raw = 3 };
    // What the next received bytes are awaited as.
    enum class Expect { nothing, response_header, part_body, part_header, plain_body, raw_data };
    using tcp = boost::asio::ip::tcp;
    using error_code = boost::system::error_code;
    using Clock = std::chrono::steady_clock;

    // The steps, in the order a (re)start goes through them.
    void on_restart_();
    void on_resolve_(const error_code& error, const tcp::resolver::results_type& endpoints);
    void connect_();
    void on_connect_(const error_code& error);
    void send_request_();
    void on_request_send_(const error_code& error, std::size_t n);
    void read_();
    void on_read_(const error_code& error, std::size_t n);
    void process_();
    void on_headers_recv_(std::size_t n);
    void on_ok_response_(const Poco::Net::HTTPResponse& response);
    bool authenticate_(const Poco::Net::HTTPResponse& response);
    void on_multipart_body_recv_(std::size_t n);
    void on_multipart_headers_recv_(std::size_t n);
    void read_properties_(const char* header, std::size_t size);
    void on_normal_recv_(const error_code& error);
    void on_data_recv_();
    bool on_buffer_full_();
    void skip_part_(std::size_t keep);
    void handle_error_(const error_code& error, bool restartable);
    void restart_();
    void on_restart_wait_(const error_code& error);
    void arm_timer_(Clock::duration extra = Clock::duration::zero());
    void wait_timer_();
    void on_timeout_(const error_code& error);
    bool check_stopped_();
    void cancel_operations_();

    void expect_(Expect what);
    void consume_(std::size_t n);
    std::size_t find_(const std::string& delimiter);
    std::size_t find_header_end_();

    // A completion handler that runs the step with the session held, and
    // keeps what it throws from leaving the event loop.
    template <class... Args> auto bind_(void (HTTP_Session_Impl::*step)(Args...));
    template <class Step> void guard_(Step&& step);

    // Calls out of the library; what they throw is logged and reported, and
    // the stream goes on.
    void deliver_frame_(const char* data, std::size_t size);
    std::size_t offer_data_();
    void notify_session_started_();
    void notify_properties_updated_(const std::string& type,
                                    const boost::shared_ptr<Property_List>& properties);
    void notify_invalid_content_();
    void notify_status_(int code, const std::string& reason);
    void notify_network_error_(int code, const std::string& message);
    void report_failure_(const char* what, const std::string& text);

    // First, so that the sockets and the timer go before the loop they are
    // registered with.
    boost::shared_ptr<HTTP_Event_Loop> event_loop_;

    Frame_Callback frame_callback_;
    Media_Listener* listener_;
    Data_Callback data_callback_;
    std::uint64_t bytes_ = 0;
    unsigned frames_ = 0;

    std::string host_;
    std::string port_;
    tcp::resolver resolver_;
    tcp::resolver::results_type endpoints_;
    tcp::resolver::results_type::const_iterator next_endpoint_;
    tcp::socket socket_;
    boost::asio::steady_timer timer_;
    Clock::duration timeout_;
    Clock::time_point deadline_;
    bool timer_waiting_ = false;
    // Holds back a restart after a connection that delivered nothing.
    boost::asio::steady_timer restart_timer_;
    Clock::duration restart_delay_;
    // The connection handed the caller a frame with bytes, or data.
    bool delivered_ = false;

    Poco::Net::HTTPCredentials credentials_;
    Poco::Net::HTTPRequest request_;
    // The Authorization was just made from a challenge; later requests
    // recompute it (a Digest answer counts its uses).
    bool authorization_fresh_ = false;
    int stale_answers_ = 0;
    HTTP_Cookie_Jar cookie_jar_;
    std::array<char, max_request_size> request_buffer_;
    Receive_Buffer response_buffer_;

    std::string boundary_;
    std::string header_terminator_ = "\r\n\r\n";
    // Its first half, which ends a part's body before the next boundary.
    std::string line_end_ = "\r\n";
    std::atomic<bool> stopped_{true};
    int receive_mode_ = mode_none;
    Expect expecting_ = Expect::nothing;
    // Where the next search for a delimiter starts; what lies before holds no
    // complete one.
    std::size_t search_from_ = 0;
    // The bytes before the first boundary are a preamble, not a part.
    bool in_preamble_ = false;
    // The part being received outgrew the buffer and is dropped up to the
    // next boundary.
    bool skipping_part_ = false;
    // Bytes received since the data callback was last offered the buffer.
    std::size_t unoffered_ = 0;

    boost::shared_ptr<Property_List> properties_;
    mutable boost::mutex mutex_;
};

} // namespace Orbisk

#endif
