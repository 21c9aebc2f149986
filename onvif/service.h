#ifndef ONVIF_SERVICE_H
#define ONVIF_SERVICE_H

#include "onvif/log.h"

#include <cstddef>
#include <string>

struct soap;

namespace ONVIF {

// The base of the service wrappers: the service's address, the WS-Security credentials and the clock offset
// (seconds added to the local clock in each UsernameToken's creation time). A wrapper owns one SOAP context
// through its generated proxy; one thread at a time may use it.
class Service {
public:
    Service(const std::string& url, const std::string& user, const std::string& password, int clock_offset);
    virtual ~Service() = 0;
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    const std::string& url() const { return url_; }
    const std::string& user() const { return user_; }
    const std::string& password() const { return password_; }
    int clock_offset() const { return clock_offset_; }

    // Fixed send, receive and connect timeouts of every call, in seconds.
    static constexpr int timeout_seconds = 30;
    // The largest answer read from a camera: a camera is an untrusted peer, and no ONVIF answer comes near.
    static constexpr std::size_t max_answer_size = 8 * 1024 * 1024;

protected:
    // One operation on a wrapper's context. Made before the request is built, it owns what the runtime
    // allocates in the context for the request and the answer, and frees it when it leaves scope, after the
    // answer has been converted: a long run of calls does not grow the context.
    class Call {
    public:
        Call(const Service& service, soap* context, const char* short_name, const char* function);
        ~Call();
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;

        soap* context() const { return context_; }

        // Adds a fresh UsernameToken, logs the call, sends the request and reads the answer through the
        // proxy's operation, and throws the Error that CheckError selects when it failed.
        template <class Operation> void run(const char* name, Operation operation)
        {
            prepare_(name);
            check_(operation());
        }

    private:
        void prepare_(const char* name);
        void check_(int result);

        const Service& service_;
        soap* context_;
        const char* short_name_;
        const char* function_;
    };

    // Sets up a new proxy's context as every wrapper does: keep-alive on one connection (sockets that never
    // raise SIGPIPE), the WS-Security plugin, the timeouts and the answer size limit. Throws what CheckError
    // throws when the plugin cannot be registered.
    void SetUp(soap* context, const char* short_name, const char* function) const;

private:
    std::string url_;
    std::string user_;
    std::string password_;
    int clock_offset_;
};

} // namespace ONVIF

// Starts a line of a wrapper's member function: its short name, its address in brackets, the qualified
// function name and the source line.
#define ONVIF_SERVICE_LOG(service, short_name, function)                                                     \
    ::ONVIF::LogLine(::ONVIF::LogLevelDebug) << short_name << '[' << static_cast<const void*>(&(service))    \
                                             << "] " << function << ',' << __LINE__ << ": "

#endif
