#include "rtsp/rtsp_trace.h"

#include "rtsp/gstreamer_runtime.h"
#include "rtsp/rtsp_address.h"
#include "rtsp/rtsp_session_impl.h"

#include "core/printable_text.h"
#include "orbisk/logging.h"
#include "orbisk/text.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace Orbisk {

namespace {

const char* const trace_source = "gstreamer";

// A line of the conversation goes without the user information of any
// address in it: a redirect's Location carries the credentials that the
// engine will answer the new server with, and a camera may quote an address
// anywhere.
void trace_line(const std::string& text)
{
    dispatch_log_message(
        Log_Message(Log_Level::debug, trace_source, printable(text_without_user_info(text))));
}

bool starts_with(const std::string& text, const char* prefix)
{
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

// The text between "<label>'" and the last quote (or the end: the engine
// leaves one quote open).
std::string quoted_after(const std::string& text, const std::string& label)
{
    const std::size_t start = text.find(label);
    if (start == std::string::npos)
        return std::string();
    const std::size_t open = text.find('\'', start + label.size());
    if (open == std::string::npos)
        return std::string();
    const std::size_t close = text.rfind('\'');
    return close > open ? text.substr(open + 1, close - open - 1) : text.substr(open + 1);
}

std::string trim(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool ends_with_ignoring_case(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && iequals(text.substr(text.size() - suffix.size()), suffix);
}

using Clock = std::chrono::steady_clock;

// The engine sends its keep-alive this long after its last request: the
// session timeout less 5 s from 20 s up, less a fifth from 5 s up, else
// less a second.
Clock::duration keep_alive_interval(int timeout)
{
    const int seconds = timeout >= 20 ? timeout - 5 : timeout >= 5 ? timeout - timeout / 5 : timeout - 1;
    return std::chrono::seconds(std::max(0, seconds));
}

// The watch opens this long before the keep-alive is due (a tick and some
// slack) and closes this long after it opened when no keep-alive came (over
// TCP the engine skips it while data flows).
const Clock::duration watch_lead = std::chrono::milliseconds(1500);
const Clock::duration watch_length = std::chrono::seconds(5);

// Session timeouts above this are taken as this (the interval arithmetic
// stays in range).
const long longest_session_timeout = 24 * 3600;

} // namespace

RTSP_Trace::RTSP_Trace(const void* session, Redirect_Handler on_redirect)
    : session_(session), on_redirect_(std::move(on_redirect))
{
}

RTSP_Trace::~RTSP_Trace()
{
    release();
}

void RTSP_Trace::on_request_sent()
{
    std::lock_guard<std::mutex> lock(mutex_);
    timer_started_ = Clock::now();
    await_answer_();
}

void RTSP_Trace::on_tick(Clock::time_point now)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (watching_) {
        if (now >= watch_ends_) {
            end_keep_alive_watch_();
            timer_started_ = now;
        }
    } else if (now + watch_lead >= timer_started_ + keep_alive_interval(session_timeout_)) {
        watching_ = true;
        watch_ends_ = now + watch_length;
        watch_for_keep_alive();
    }
}

// Called under mutex_.
void RTSP_Trace::end_keep_alive_watch_()
{
    if (!watching_)
        return;
    watching_ = false;
    keep_alive_watch_ended();
}

// Called under mutex_.
void RTSP_Trace::await_answer_()
{
    ++awaited_;
    await_rtsp_answer();
}

void RTSP_Trace::release()
{
    std::lock_guard<std::mutex> lock(mutex_);
    rtsp_answers_read(awaited_);
    awaited_ = 0;
    end_keep_alive_watch_();
}

void RTSP_Trace::on_dump_line(const std::string& text, bool header)
{
    RTSP_Redirect redirect;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!dump_line_(text, header))
            return;
        redirect.request = last_request_;
        redirect.code = code_;
        redirect.reason = reason_;
        redirect.location = location_;
    }
    // Outside the lock: the handler reports to the session.
    if (on_redirect_)
        on_redirect_(redirect);
}

// Called under mutex_.
bool RTSP_Trace::dump_line_(const std::string& text, bool header)
{
    if (header) {
        // "key: '<name>', value: '<value>'"; a value may hold quotes.
        const std::size_t name_at = text.find("key: '");
        const std::size_t value_at = text.find("', value: '");
        if (name_at == std::string::npos || value_at == std::string::npos || value_at < name_at)
            return false;
        const std::string name = text.substr(name_at + 6, value_at - name_at - 6);
        std::string value = text.substr(value_at + 11);
        if (!value.empty() && value.back() == '\'')
            value.pop_back();
        header_(name, value);
        return false;
    }
    const std::string line = trim(text);
    if (starts_with(line, "RTSP request message")) {
        part_ = Part::start_line;
        response_ = false;
        method_.clear();
        uri_.clear();
    } else if (starts_with(line, "RTSP response message")) {
        part_ = Part::start_line;
        response_ = true;
        code_ = 0;
        reason_.clear();
        has_location_ = false;
        location_.clear();
    } else if (starts_with(line, "----") || starts_with(line, "RTSP data message")) {
        const bool answer_read = response_ && part_ != Part::none && starts_with(line, "----");
        part_ = Part::none;
        if (!answer_read)
            return false;
        if (awaited_ > 0) {
            --awaited_;
            rtsp_answers_read(1);
        }
        return code_ >= 300 && code_ < 400;
    } else if (part_ == Part::start_line) {
        start_line_(line);
    } else if (part_ == Part::headers && starts_with(line, "body:")) {
        part_ = Part::body;
    } else if (part_ == Part::body) {
        body_(text);
    }
    return false;
}

// Called under mutex_.
void RTSP_Trace::start_line_(const std::string& line)
{
    if (starts_with(line, "method:")) {
        method_ = quoted_after(line, "method:");
    } else if (starts_with(line, "uri:")) {
        uri_ = quoted_after(line, "uri:");
    } else if (starts_with(line, "code:")) {
        code_ = std::atoi(quoted_after(line, "code:").c_str());
    } else if (starts_with(line, "reason:")) {
        reason_ = quoted_after(line, "reason:");
    } else if (starts_with(line, "version:")) {
        const std::string version = quoted_after(line, "version:");
        if (response_) {
            trace_line("RTSP/" + version + " " + std::to_string(code_) + " " + reason_);
            // The engine only logs the answer to its keep-alive; a refusal
            // of it is logged here and changes nothing.
            if (last_request_ != "keep-alive") {
                failed_code_ = code_ >= 300 ? code_ : 0;
                failed_reason_ = reason_;
            } else if (code_ >= 300) {
                log(Log_Level::error)
                    << RTSP_Session_Impl::failure_log_prefix(session_,
                                                             RTSP_Session_Impl::Step::after_get_parameter)
                    << "Failed with code " << code_ << ", str \"" << printable(reason_) << "\"\n";
            }
        } else {
            trace_line(method_ + " " + uri_ + " RTSP/" + version);
            last_request_ = method_;
            failed_code_ = 0;
        }
    } else if (starts_with(line, "headers:")) {
        part_ = Part::headers;
    }
}

void RTSP_Trace::header_(const std::string& name, const std::string& value)
{
    // Credentials never reach the log: only the scheme name is kept.
    if (ends_with_ignoring_case(name, "Authorization"))
        trace_line(name + ": " + value.substr(0, value.find(' ')));
    else
        trace_line(name + ": " + value);
    if (response_ && last_request_ == "OPTIONS" && (iequals(name, "Public") || iequals(name, "Allow")))
        offered_ += (offered_.empty() ? "" : ", ") + value;
    if (response_ && iequals(name, "Session"))
        read_session_timeout_(value);
    // The engine follows the first Location.
    if (response_ && iequals(name, "Location") && !has_location_) {
        has_location_ = true;
        location_ = value;
    }
}

// "<id>;timeout=<seconds>", read as the engine reads it: only the first
// parameter counts, and only a positive number.
void RTSP_Trace::read_session_timeout_(const std::string& value)
{
    std::size_t at = value.find(';');
    if (at == std::string::npos)
        return;
    at = value.find_first_not_of(' ', at + 1);
    if (at == std::string::npos || value.compare(at, 8, "timeout=") != 0)
        return;
    const char* digits = value.c_str() + at + 8;
    if (*digits < '0' || *digits > '9')
        return;
    const long seconds = std::strtol(digits, nullptr, 10);
    if (seconds > 0)
        session_timeout_ = static_cast<int>(std::min(seconds, longest_session_timeout));
}

// The engine writes a body as one text, followed by its length in
// parentheses.
void RTSP_Trace::body_(const std::string& text)
{
    std::string body = text;
    const std::size_t open = body.rfind('(');
    if (open != std::string::npos && body.back() == ')')
        body.erase(open);
    std::size_t start = 0;
    while (start < body.size()) {
        std::size_t end = body.find('\n', start);
        if (end == std::string::npos)
            end = body.size();
        std::string line = body.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        line = trim(line);
        if (!line.empty())
            trace_line(line);
        start = end + 1;
    }
}

void RTSP_Trace::on_keep_alive()
{
    std::string method;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        last_request_ = "keep-alive";
        failed_code_ = 0;
        timer_started_ = Clock::now();
        await_answer_();
        end_keep_alive_watch_();
        method = offered_.find("GET_PARAMETER") != std::string::npos ? "GET_PARAMETER" : "OPTIONS";
    }
    log(Log_Level::debug) << RTSP_Session_Impl::step_log_prefix(
                                 session_, RTSP_Session_Impl::Step::on_keep_alive_timeout)
                          << "Sending " << method << '\n';
}

bool RTSP_Trace::last_failure(int& code, std::string& reason) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (failed_code_ == 0)
        return false;
    code = failed_code_;
    reason = failed_reason_;
    return true;
}

std::string RTSP_Trace::offered_methods() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return offered_;
}

} // namespace Orbisk
