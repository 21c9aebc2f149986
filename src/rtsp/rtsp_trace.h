#ifndef ORBISK_RTSP_TRACE_H
#define ORBISK_RTSP_TRACE_H

#include "rtsp/rtsp_redirects.h"

#include <chrono>
#include <functional>
#include <mutex>
#include <string>

namespace Orbisk {

// The RTSP conversation of one session, rebuilt from the message dump that
// the engine writes to its debug log: each request and response goes to the
// library log line by line (debug level, source "gstreamer"), with every
// Authorization value cut after its scheme name, every address without its
// user information and control characters escaped. It also keeps what the
// session needs to know of the answers: the status of the last response and
// the methods that the server offers; and it logs the failure of a
// keep-alive, whose answer the engine only dumps. Each redirecting answer
// goes to the redirect handler once it has been read, before the engine acts
// on it.
class RTSP_Trace {
public:
    using Redirect_Handler = std::function<void(const RTSP_Redirect&)>;

    // session: the address that the keep-alive log line names.
    explicit RTSP_Trace(const void* session, Redirect_Handler on_redirect = Redirect_Handler());

    // One line of the dump; header is true for a "key: '..', value: '..'"
    // line. Called on the engine's threads.
    void on_dump_line(const std::string& text, bool header);

    // The engine is about to send its keep-alive request.
    void on_keep_alive();

    // The session is about to send a request: the engine's dump stays on
    // until the answer has been read, or until release().
    void on_request_sent();
    // Called twice a second while the session plays: watches for the
    // engine's keep-alive announcement from shortly before it is due.
    void on_tick(std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now());
    // Gives up the answers and the keep-alive still awaited (the engine
    // has stopped).
    void release();
    ~RTSP_Trace();

    // The code and reason of the last response when it was not a success
    // and no request has been sent since; false otherwise.
    bool last_failure(int& code, std::string& reason) const;

    // The method list of the OPTIONS answer (Public and Allow headers).
    std::string offered_methods() const;

    const void* session() const { return session_; }

private:
    enum class Part { none, start_line, headers, body };

    // Returns true when the line ended a redirecting answer.
    bool dump_line_(const std::string& text, bool header);
    void start_line_(const std::string& line);
    void header_(const std::string& name, const std::string& value);
    void body_(const std::string& text);
    void await_answer_();
    void end_keep_alive_watch_();
    void read_session_timeout_(const std::string& value);

    const void* session_;
    const Redirect_Handler on_redirect_;
    mutable std::mutex mutex_;
    Part part_ = Part::none;
    bool response_ = false;
    std::string method_;
    std::string uri_;
    int code_ = 0;
    std::string reason_;
    bool has_location_ = false;
    std::string location_;
    std::string last_request_;
    int failed_code_ = 0;
    std::string failed_reason_;
    std::string offered_;
    int awaited_ = 0;
    // The engine restarts its keep-alive timer with every request it sends.
    std::chrono::steady_clock::time_point timer_started_ = std::chrono::steady_clock::now();
    int session_timeout_ = 60; // seconds; the engine's default
    bool watching_ = false;
    std::chrono::steady_clock::time_point watch_ends_;
};

} // namespace Orbisk

#endif
