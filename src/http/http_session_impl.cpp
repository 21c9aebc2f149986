#include "http/http_session_impl.h"

#include "core/printable_text.h"
#include "http/http_request_support.h"

#include "orbisk/http_status.h"
#include "orbisk/logging.h"
#include "orbisk/text.h"

#include <Poco/Exception.h>
#include <Poco/MemoryStream.h>
#include <Poco/Net/HTTPBasicCredentials.h>
#include <Poco/Net/MediaType.h>
#include <Poco/Net/MessageHeader.h>
#include <Poco/Net/NetException.h>

#include <boost/asio/error.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/make_shared.hpp>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <future>
#include <string_view>

namespace Orbisk {

namespace {

using Poco::Net::HTTPRequest;
using Poco::Net::HTTPResponse;

// A data callback is offered the buffer after at least this many new bytes.
const std::size_t min_data_read = 1024;

// How often a stop that waits for the loop looks whether the loop has ended
// without taking it (the manager was destroyed meanwhile).
const std::chrono::milliseconds stop_poll_period(50);

// A camera that fails every connection (closes after the header, resets
// mid-part) is asked again after a pause that doubles up to a bound, not as
// fast as it answers.
const std::chrono::milliseconds first_restart_delay(100);
const std::chrono::milliseconds max_restart_delay(3000);

bool is_multipart(const Poco::Net::MediaType& type)
{
    return type.matches("multipart", "x-mixed-replace") || type.matches("multipart", "mixed");
}

bool ends_with(const char* data, std::ptrdiff_t length, std::string_view suffix)
{
    const auto size = static_cast<std::ptrdiff_t>(suffix.size());
    return length >= size && std::memcmp(data + length - size, suffix.data(), suffix.size()) == 0;
}

} // namespace

const std::size_t HTTP_Session_Impl::max_response_size;
const std::size_t HTTP_Session_Impl::max_request_size;

template <class... Args> auto HTTP_Session_Impl::bind_(void (HTTP_Session_Impl::*step)(Args...))
{
    return [self = shared_from_this(), step](auto&&... args) {
        self->guard_([&] { (self.get()->*step)(std::forward<decltype(args)>(args)...); });
    };
}

template <class Step> void HTTP_Session_Impl::guard_(Step&& step)
{
    try {
        step();
    } catch (const std::exception& failure) {
        report_failure_("Session step failed: ", exception_text(failure));
    } catch (...) {
        report_failure_("Session step failed: ", "unknown exception");
    }
}

HTTP_Session_Impl::HTTP_Session_Impl(const boost::shared_ptr<HTTP_Event_Loop>& event_loop,
                                     const Poco::URI& url, const HTTP_Cookie_Jar& cookie_jar,
                                     const Frame_Callback& frame_callback, Media_Listener* listener,
                                     const Data_Callback& data_callback, int auth_mode,
                                     const boost::posix_time::time_duration& timeout)
    : event_loop_(event_loop), frame_callback_(frame_callback), listener_(listener),
      data_callback_(data_callback), host_(url.getHost()), port_(std::to_string(url.getPort())),
      resolver_(event_loop->io_service), socket_(event_loop->io_service), timer_(event_loop->io_service),
      timeout_(std::chrono::microseconds(timeout.total_microseconds())),
      restart_timer_(event_loop->io_service), restart_delay_(first_restart_delay),
      request_(HTTPRequest::HTTP_GET, url.getPathAndQuery(), HTTPRequest::HTTP_1_0), cookie_jar_(cookie_jar),
      response_buffer_(max_response_size)
{
    poco_check_ptr(listener);
    log(Log_Level::trace) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
    const std::string path = url.getPathEtc();
    log(Log_Level::debug) << ORBISK_LOG_PREFIX(this) << "URL host \"" << Escaped{host_} << "\", path \""
                          << Escaped{path} << "\"\n";

    if (has_control_character(host_) || has_control_character(request_.getURI()))
        throw Poco::InvalidArgumentException("URL holds a control character");
    if (request_.getURI().empty() || request_.getURI()[0] != '/')
        request_.setURI('/' + request_.getURI());
    request_.setHost(host_, static_cast<Poco::UInt16>(url.getPort()));
    request_.set("User-Agent", user_agent());

    if (!url.getUserInfo().empty()) {
        const Credentials credentials = from_user_info(url.getUserInfo());
        credentials_.setUsername(credentials.username);
        credentials_.setPassword(credentials.password);
        if (auth_mode == 1)
            Poco::Net::HTTPBasicCredentials(credentials.username, credentials.password)
                .authenticate(request_);
    }
}

HTTP_Session_Impl::~HTTP_Session_Impl()
{
    log(Log_Level::trace) << ORBISK_LOG_PREFIX(this) << "Finalizing\n";
    log(Log_Level::debug) << ORBISK_LOG_PREFIX(this) << "Received " << bytes_ << " bytes, " << frames_
                          << " frames\n";
}

void HTTP_Session_Impl::start()
{
    stopped_ = false;
    boost::asio::post(event_loop_->io_service, bind_(&HTTP_Session_Impl::on_restart_));
}

void HTTP_Session_Impl::stop()
{
    log(Log_Level::debug) << ORBISK_LOG_PREFIX(this) << "Cancel restart timer and socket operations\n";
    stopped_ = true;
    boost::asio::io_service& io_service = event_loop_->io_service;
    if (io_service.get_executor().running_in_this_thread() || event_loop_->finished) {
        cancel_operations_();
        return;
    }
    // The loop thread owns the socket and the timer; once it has run this,
    // the handler it was in (maybe calling the listener) has returned and
    // every later one sees stopped_.
    auto taken = std::make_shared<std::promise<void>>();
    std::future<void> done = taken->get_future();
    boost::asio::post(io_service, [this, taken] {
        cancel_operations_();
        taken->set_value();
    });
    while (done.wait_for(stop_poll_period) != std::future_status::ready) {
        if (event_loop_->finished) {
            // Nothing runs the loop any more, nor ever will.
            cancel_operations_();
            return;
        }
    }
}

boost::shared_ptr<Property_List> HTTP_Session_Impl::properties() const
{
    boost::mutex::scoped_lock lock(mutex_);
    return properties_;
}

// --- the steps ----------------------------------------------------------------

void HTTP_Session_Impl::on_restart_()
{
    if (check_stopped_())
        return;
    const Log_Prefix prefix = ORBISK_LOG_PREFIX(this);
    if (bytes_ != 0) {
        log(Log_Level::debug) << prefix << "Received " << bytes_ << " bytes, reset\n";
        bytes_ = 0;
    }
    if (frames_ != 0) {
        log(Log_Level::debug) << prefix << "Received " << frames_ << " frames, reset\n";
        frames_ = 0;
    }
    delivered_ = false;
    log(Log_Level::debug) << prefix << "Resolving \"" << Escaped{host_} << ':' << port_ << "\"\n";
    expect_(Expect::nothing);
    resolver_.async_resolve(host_, port_, bind_(&HTTP_Session_Impl::on_resolve_));
    arm_timer_();
}

void HTTP_Session_Impl::on_resolve_(const error_code& error, const tcp::resolver::results_type& endpoints)
{
    if (check_stopped_())
        return;
    if (error || endpoints.empty()) {
        handle_error_(error ? error : error_code(boost::asio::error::host_not_found), true);
        return;
    }
    endpoints_ = endpoints;
    next_endpoint_ = endpoints_.begin();
    log(Log_Level::debug) << ORBISK_LOG_PREFIX(this) << "Connecting to endpoint \""
                          << next_endpoint_->endpoint() << "\"\n";
    connect_();
}

void HTTP_Session_Impl::connect_()
{
    error_code ignored;
    socket_.close(ignored);
    socket_.async_connect(next_endpoint_->endpoint(), bind_(&HTTP_Session_Impl::on_connect_));
    arm_timer_();
}

void HTTP_Session_Impl::on_connect_(const error_code& error)
{
    if (check_stopped_())
        return;
    const Log_Prefix prefix = ORBISK_LOG_PREFIX(this);
    if (!error) {
        send_request_();
        return;
    }
    log(Log_Level::debug) << prefix << "System error " << error.value() << ", \"" << error.message()
                          << "\"\n";
    if (++next_endpoint_ != endpoints_.end()) {
        log(Log_Level::debug) << prefix << "Trying next endpoint \"" << next_endpoint_->endpoint() << "\"\n";
        connect_();
        return;
    }
    notify_network_error_(error.value(), error.message());
    arm_timer_();
}

void HTTP_Session_Impl::send_request_()
{
    const Log_Prefix prefix = ORBISK_LOG_PREFIX_OF(this, on_connect_);
    request_.erase("Cookie");
    cookie_jar_.add_to(request_);
    if (authorization_fresh_)
        authorization_fresh_ = false;
    else if (request_.hasCredentials())
        credentials_.updateAuthInfo(request_);

    Poco::MemoryOutputStream text(request_buffer_.data(), request_buffer_.size());
    request_.write(text);
    text.flush();
    if (!text.good()) {
        log(Log_Level::error) << prefix << "Request header does not fit the " << max_request_size
                              << "-byte request buffer\n";
        const error_code too_long = boost::asio::error::message_size;
        notify_network_error_(too_long.value(), too_long.message());
        arm_timer_();
        return;
    }
    const std::string uri = request_.getURI();
    log(Log_Level::debug) << prefix << request_.getMethod() << ' ' << Escaped{uri} << ' '
                          << request_.getVersion() << '\n';
    boost::asio::async_write(
        socket_, boost::asio::buffer(request_buffer_.data(), static_cast<std::size_t>(text.charsWritten())),
        bind_(&HTTP_Session_Impl::on_request_send_));
    arm_timer_();
}

void HTTP_Session_Impl::on_request_send_(const error_code& error, std::size_t)
{
    if (check_stopped_())
        return;
    if (error) {
        handle_error_(error, true);
        return;
    }
    response_buffer_.clear();
    log(Log_Level::debug) << ORBISK_LOG_PREFIX(this) << "Receiving response headers\n";
    expect_(Expect::response_header);
    process_();
}

void HTTP_Session_Impl::read_()
{
    socket_.async_read_some(response_buffer_.prepare(), bind_(&HTTP_Session_Impl::on_read_));
    // A plain body must end within the time armed after its header.
    if (expecting_ != Expect::plain_body)
        arm_timer_();
}

void HTTP_Session_Impl::on_read_(const error_code& error, std::size_t n)
{
    if (check_stopped_())
        return;
    response_buffer_.commit(n);
    bytes_ += n;
    unoffered_ += n;
    if (!error) {
        process_();
        return;
    }
    switch (expecting_) {
    case Expect::plain_body:
        on_normal_recv_(error);
        return;
    case Expect::response_header:
        handle_error_(error, false);
        return;
    default:
        handle_error_(error, true);
        return;
    }
}

// Works through what the buffer holds, then reads more unless the session
// waits for nothing but its timeout.
void HTTP_Session_Impl::process_()
{
    for (;;) {
        if (stopped_)
            return;
        std::size_t end = std::string::npos;
        switch (expecting_) {
        case Expect::nothing:
            return;
        case Expect::response_header:
            if ((end = find_header_end_()) != std::string::npos) {
                on_headers_recv_(end);
                continue;
            }
            break;
        case Expect::part_body:
            if ((end = find_(boundary_)) != std::string::npos) {
                on_multipart_body_recv_(end);
                continue;
            }
            break;
        case Expect::part_header:
            if ((end = find_(header_terminator_)) != std::string::npos) {
                on_multipart_headers_recv_(end);
                continue;
            }
            break;
        case Expect::plain_body:
            break;
        case Expect::raw_data:
            if (unoffered_ >= min_data_read || (response_buffer_.full() && unoffered_ > 0)) {
                on_data_recv_();
                continue;
            }
            break;
        }
        if (response_buffer_.full()) {
            if (on_buffer_full_())
                continue;
            return;
        }
        read_();
        return;
    }
}

void HTTP_Session_Impl::on_headers_recv_(std::size_t n)
{
    const Log_Prefix prefix = ORBISK_LOG_PREFIX(this);
    const char* header = response_buffer_.data();
    if (header[n - 1] == '\n' && header[n - 2] == '\n') {
        log(Log_Level::debug) << prefix << "LF newline detected\n";
        header_terminator_ = "\n\n";
        line_end_ = "\n";
    } else {
        log(Log_Level::debug) << prefix << "CRLF newline detected\n";
        header_terminator_ = "\r\n\r\n";
        line_end_ = "\r\n";
    }

    HTTPResponse response;
    try {
        Poco::MemoryInputStream stream(header, n);
        response.read(stream);
    } catch (const Poco::Net::MessageException& failure) {
        log(Log_Level::error) << prefix << Escaped{failure.displayText()} << '\n';
        expect_(Expect::nothing);
        notify_network_error_(failure.code(), failure.message());
        arm_timer_();
        return;
    } catch (const Poco::Exception& failure) {
        // A SyntaxException, such as a status that is not a number.
        log(Log_Level::error) << prefix << Escaped{failure.displayText()} << '\n';
        expect_(Expect::nothing);
        notify_invalid_content_();
        arm_timer_();
        return;
    }
    consume_(n);
    bytes_ -= std::min<std::uint64_t>(bytes_, n);
    expect_(Expect::nothing);

    const int status = status_code(response);
    log(Log_Level::debug) << prefix << Escaped{response.getVersion()} << ' ' << status << ' '
                          << Escaped{response.getReason()} << '\n';
    if (status == HTTPResponse::HTTP_OK) {
        stale_answers_ = 0;
        on_ok_response_(response);
    } else if (status == HTTPResponse::HTTP_UNAUTHORIZED && authenticate_(response)) {
        handle_error_(boost::asio::error::eof, true);
        return;
    } else {
        notify_status_(status, response.getReason());
    }
    arm_timer_();
}

void HTTP_Session_Impl::on_ok_response_(const HTTPResponse& response)
{
    const Log_Prefix prefix = ORBISK_LOG_PREFIX_OF(this, on_headers_recv_);
    Poco::Net::MediaType type("");
    try {
        cookie_jar_.extract_from(response);
        type = Poco::Net::MediaType(response.getContentType());
    } catch (const Poco::Exception& failure) {
        log(Log_Level::error) << prefix << Escaped{failure.displayText()} << '\n';
        notify_invalid_content_();
        return;
    }
    const std::string type_text = type.toString();
    log(Log_Level::debug) << prefix << "Content type \"" << Escaped{type_text} << "\"\n";

    if (frame_callback_ && receive_mode_ != mode_plain && is_multipart(type)) {
        boundary_ = type.hasParameter("boundary") ? type.getParameter("boundary") : std::string();
        // An empty boundary would be found everywhere and never move on.
        if (boundary_.empty()) {
            notify_invalid_content_();
            return;
        }
        log(Log_Level::debug) << prefix << "Boundary \"" << Escaped{boundary_} << "\"\n";
        expect_(Expect::part_body);
        in_preamble_ = true;
        skipping_part_ = false;
        receive_mode_ = mode_multipart;
    } else if (frame_callback_ && receive_mode_ != mode_multipart) {
        expect_(Expect::plain_body);
        receive_mode_ = mode_plain;
    } else if (data_callback_) {
        expect_(Expect::raw_data);
        unoffered_ = response_buffer_.size();
        receive_mode_ = mode_raw;
    } else {
        // A multipart session whose server now answers otherwise: only the
        // timeout runs.
        return;
    }
    notify_session_started_();
}

// A 401 is answered once, and only when it gives the request an
// Authorization; a stale nonce is answered again with the fresh one, a
// bounded number of times in a row. Otherwise the status is reported and
// the timeout ends the session.
bool HTTP_Session_Impl::authenticate_(const HTTPResponse& response)
{
    const Log_Prefix prefix = ORBISK_LOG_PREFIX_OF(this, on_headers_recv_);
    try {
        if (request_.hasCredentials()) {
            if (stale_answers_ >= max_stale_nonce_answers || !is_stale(response))
                return false;
            ++stale_answers_;
        }
        log(Log_Level::debug) << prefix
                              << "Authenticating request, initiating restart by injecting eof error\n";
        answer_challenge(credentials_, request_, response);
    } catch (const Poco::Exception& failure) {
        log(Log_Level::error) << prefix << "Cannot answer the authentication challenge: "
                              << Escaped{failure.displayText()} << '\n';
        return false;
    }
    authorization_fresh_ = request_.hasCredentials();
    return authorization_fresh_;
}

void HTTP_Session_Impl::on_multipart_body_recv_(std::size_t n)
{
    const char* data = response_buffer_.data();
    std::ptrdiff_t length = static_cast<std::ptrdiff_t>(n) - static_cast<std::ptrdiff_t>(boundary_.size());
    if (ends_with(data, length, "--"))
        length -= 2;
    if (ends_with(data, length, line_end_))
        length -= static_cast<std::ptrdiff_t>(line_end_.size());

    if (in_preamble_ || skipping_part_) {
        in_preamble_ = false;
        skipping_part_ = false;
    } else if (length > 0) {
        deliver_frame_(data, static_cast<std::size_t>(length));
    }
    consume_(n);
    expect_(Expect::part_header);
}

void HTTP_Session_Impl::on_multipart_headers_recv_(std::size_t n)
{
    if (!properties_)
        read_properties_(response_buffer_.data(), n);
    consume_(n);
    expect_(Expect::part_body);
}

// The first part's header: its content type's parameters become the
// session's properties.
void HTTP_Session_Impl::read_properties_(const char* header, std::size_t size)
{
    const Log_Prefix prefix = ORBISK_LOG_PREFIX_OF(this, on_multipart_headers_recv_);
    std::size_t start = 0;
    while (start < size && std::isspace(static_cast<unsigned char>(header[start])))
        ++start;
    // Filled before it is published: another thread may read it once it is.
    auto properties = boost::make_shared<Property_List>();
    std::string main_type;
    bool complete = false;
    try {
        Poco::MemoryInputStream stream(header + start, size - start);
        Poco::Net::MessageHeader part_header;
        part_header.read(stream);
        const Poco::Net::MediaType type(part_header.get("Content-Type", std::string()));
        for (const auto& parameter : type.parameters()) {
            properties->add(parameter.first, parameter.second);
            log(Log_Level::debug) << prefix << "Parameter \"" << Escaped{parameter.first} << "\", value \""
                                  << Escaped{parameter.second} << "\" added to properties\n";
        }
        main_type = type.getType();
        complete = true;
    } catch (const Poco::Exception& failure) {
        // Such as a MessageException for a line without a colon; the
        // properties stay as far as they were read.
        log(Log_Level::error) << prefix << Escaped{failure.displayText()} << '\n';
        notify_invalid_content_();
    }
    {
        boost::mutex::scoped_lock lock(mutex_);
        properties_ = properties;
    }
    if (complete)
        notify_properties_updated_(main_type, properties);
}

void HTTP_Session_Impl::on_normal_recv_(const error_code& error)
{
    log(Log_Level::debug) << ORBISK_LOG_PREFIX(this) << response_buffer_.size()
                          << " octets in response buffer\n";
    deliver_frame_(response_buffer_.data(), response_buffer_.size());
    if (stopped_)
        return;
    consume_(response_buffer_.size());
    handle_error_(error, true);
}

void HTTP_Session_Impl::on_data_recv_()
{
    const std::size_t used = offer_data_();
    consume_(used);
    unoffered_ = 0;
}

// The buffer holds as much as it may, and still no delimiter. True when the
// session goes on with what is left.
bool HTTP_Session_Impl::on_buffer_full_()
{
    switch (expecting_) {
    case Expect::response_header:
        expect_(Expect::nothing);
        handle_error_(boost::asio::error::not_found, false);
        return false;
    case Expect::part_body:
        skip_part_(boundary_.size() - 1);
        return true;
    case Expect::part_header:
        skip_part_(0);
        return true;
    case Expect::plain_body: {
        // Readers of the log know this line by the class name "Session".
        Log_Prefix prefix = ORBISK_LOG_PREFIX_OF(this, on_normal_recv_);
        prefix.class_name = "Session";
        log(Log_Level::error) << prefix << "Response buffer is full\n";
        expect_(Expect::nothing);
        return false;
    }
    case Expect::raw_data:
        // The callback has seen all of it and used none: whatever it waits
        // for is larger than any frame may be.
        log(Log_Level::error) << ORBISK_LOG_PREFIX_OF(this, on_data_recv_) << "Data callback used none of "
                              << response_buffer_.size() << " bytes, dropped\n";
        notify_invalid_content_();
        consume_(response_buffer_.size());
        return true;
    case Expect::nothing:
        break;
    }
    return false;
}

// Drops the part being received up to its next boundary, keeping the last
// bytes, which may hold the start of that boundary.
void HTTP_Session_Impl::skip_part_(std::size_t keep)
{
    if (!skipping_part_) {
        log(Log_Level::error) << ORBISK_LOG_PREFIX_OF(this, on_multipart_body_recv_) << "Part larger than "
                              << max_response_size << " bytes, skipped\n";
        notify_invalid_content_();
    }
    skipping_part_ = true;
    in_preamble_ = false;
    consume_(response_buffer_.size() - std::min(keep, response_buffer_.size()));
    expect_(Expect::part_body);
}

void HTTP_Session_Impl::handle_error_(const error_code& error, bool restartable)
{
    const Log_Prefix prefix = ORBISK_LOG_PREFIX(this);
    log(Log_Level::debug) << prefix << "System error " << error.value() << ", \"" << error.message()
                          << "\"\n";
    expect_(Expect::nothing);
    if (restartable && (error == boost::asio::error::connection_reset || error == boost::asio::error::eof)) {
        log(Log_Level::debug) << prefix << "Trying to restart\n";
        restart_();
        return;
    }
    notify_network_error_(error.value(), error.message());
}

// A connection that delivered something, or a request that now answers a
// challenge, is followed at once: a URL that gives one picture per request
// is a stream that way.
void HTTP_Session_Impl::restart_()
{
    if (check_stopped_())
        return;
    if (delivered_ || authorization_fresh_) {
        restart_delay_ = first_restart_delay;
        on_restart_();
        return;
    }
    const Clock::duration delay = restart_delay_;
    restart_delay_ = std::min<Clock::duration>(2 * restart_delay_, max_restart_delay);
    log(Log_Level::debug) << ORBISK_LOG_PREFIX_OF(this, handle_error_) << "Nothing delivered, waiting "
                          << std::chrono::duration_cast<std::chrono::milliseconds>(delay).count()
                          << " ms before restarting\n";
    restart_timer_.expires_after(delay);
    restart_timer_.async_wait(bind_(&HTTP_Session_Impl::on_restart_wait_));
    arm_timer_(delay);
}

void HTTP_Session_Impl::on_restart_wait_(const error_code& error)
{
    if (error == boost::asio::error::operation_aborted)
        return;
    on_restart_();
}

// --- the timeout ----------------------------------------------------------------

// Re-arming only moves the deadline: the wait in progress, when it ends,
// waits on for what is left, so a live stream costs no timer operation per
// read and a completion that a later step made stale cannot end it.
void HTTP_Session_Impl::arm_timer_(Clock::duration extra)
{
    // A stop from a callback must not leave a wait that holds the session.
    if (stopped_)
        return;
    deadline_ = Clock::now() + extra + timeout_;
    if (!timer_waiting_)
        wait_timer_();
}

void HTTP_Session_Impl::wait_timer_()
{
    timer_waiting_ = true;
    timer_.expires_at(deadline_);
    timer_.async_wait(bind_(&HTTP_Session_Impl::on_timeout_));
}

void HTTP_Session_Impl::on_timeout_(const error_code& error)
{
    timer_waiting_ = false;
    if (stopped_ || error == boost::asio::error::operation_aborted)
        return;
    if (Clock::now() < deadline_) {
        wait_timer_();
        return;
    }
    log(Log_Level::debug) << ORBISK_LOG_PREFIX(this) << "Timeout (error " << error.value() << ", \""
                          << error.message() << "\")\n";
    stopped_ = true;
    cancel_operations_();
    notify_network_error_(error.value(), error.message());
}

bool HTTP_Session_Impl::check_stopped_()
{
    if (!stopped_)
        return false;
    error_code ignored;
    timer_.cancel(ignored);
    return true;
}

void HTTP_Session_Impl::cancel_operations_()
{
    error_code ignored;
    timer_.cancel(ignored);
    restart_timer_.cancel(ignored);
    resolver_.cancel();
    socket_.close(ignored);
}

// --- the buffer -------------------------------------------------------------------

void HTTP_Session_Impl::expect_(Expect what)
{
    expecting_ = what;
    search_from_ = 0;
}

void HTTP_Session_Impl::consume_(std::size_t n)
{
    response_buffer_.consume(n);
    search_from_ = 0;
}

// The end of the first delimiter in the buffer, or npos.
std::size_t HTTP_Session_Impl::find_(const std::string& delimiter)
{
    const std::string_view data(response_buffer_.data(), response_buffer_.size());
    const std::size_t found = data.find(delimiter, search_from_);
    if (found != std::string_view::npos)
        return found + delimiter.size();
    // A delimiter cut by the end of the data starts in its last bytes.
    search_from_ = data.size() - std::min(data.size(), delimiter.size() - 1);
    return std::string::npos;
}

// The end of the first "\r\n\r\n" or "\n\n", whichever starts first, or npos.
std::size_t HTTP_Session_Impl::find_header_end_()
{
    const char* data = response_buffer_.data();
    const std::size_t size = response_buffer_.size();
    for (std::size_t i = search_from_; i + 1 < size; ++i) {
        const void* newline = std::memchr(data + i, '\n', size - i);
        if (!newline)
            break;
        i = static_cast<std::size_t>(static_cast<const char*>(newline) - data);
        if (i >= 1 && data[i - 1] == '\r' && i + 2 < size && data[i + 1] == '\r' && data[i + 2] == '\n')
            return i + 3;
        if (i + 1 < size && data[i + 1] == '\n')
            return i + 2;
    }
    search_from_ = size - std::min<std::size_t>(size, 3);
    return std::string::npos;
}

// --- calls out ----------------------------------------------------------------------

void HTTP_Session_Impl::deliver_frame_(const char* data, std::size_t size)
{
    ++frames_;
    // The empty body of a camera that closes after the header is no picture.
    delivered_ = delivered_ || size > 0;
    try {
        frame_callback_(Frame(reinterpret_cast<const std::uint8_t*>(data), size));
    } catch (const std::exception& failure) {
        report_failure_("Frame callback failed: ", exception_text(failure));
    } catch (...) {
        report_failure_("Frame callback failed: ", "unknown exception");
    }
}

// How many bytes the data callback used; all of them when it failed, since
// it would fail on them again.
std::size_t HTTP_Session_Impl::offer_data_()
{
    const std::size_t size = response_buffer_.size();
    delivered_ = true;
    try {
        return std::min(data_callback_(response_buffer_.data(), size), size);
    } catch (const std::exception& failure) {
        report_failure_("Data callback failed: ", exception_text(failure));
    } catch (...) {
        report_failure_("Data callback failed: ", "unknown exception");
    }
    return size;
}

void HTTP_Session_Impl::notify_session_started_()
{
    guard_([this] { listener_->on_session_started(); });
}

void HTTP_Session_Impl::notify_properties_updated_(const std::string& type,
                                                   const boost::shared_ptr<Property_List>& properties)
{
    guard_([&] { listener_->on_properties_updated(type, properties); });
}

void HTTP_Session_Impl::notify_invalid_content_()
{
    guard_([this] { listener_->on_invalid_content(); });
}

void HTTP_Session_Impl::notify_status_(int code, const std::string& reason)
{
    guard_([&] { listener_->on_status(code, reason); });
}

void HTTP_Session_Impl::notify_network_error_(int code, const std::string& message)
{
    try {
        listener_->on_network_error(code, message);
    } catch (const std::exception& failure) {
        log(Log_Level::error) << ORBISK_LOG_PREFIX(this)
                              << "Listener failed: " << Escaped{exception_text(failure)} << '\n';
    } catch (...) {
        log(Log_Level::error) << ORBISK_LOG_PREFIX(this) << "Listener failed: unknown exception\n";
    }
}

// What a step, a callback or a listener operation threw: logged, and
// reported to the listener as a network error with code 0.
void HTTP_Session_Impl::report_failure_(const char* what, const std::string& text)
{
    log(Log_Level::error) << ORBISK_LOG_PREFIX(this) << what << Escaped{text} << '\n';
    // Stopped from a callback on this thread: the listener may be gone.
    if (!stopped_)
        notify_network_error_(0, text);
}

} // namespace Orbisk
