#ifndef ONVIF_SERVICE_H
#define ONVIF_SERVICE_H

#include "onvif/device_types.h"
#include "onvif/log.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct soap;

namespace ONVIF {

// The fill() of a request that carries no elements.
struct NoRequestElements {
    template <class Request> void operator()(soap*, Request&) const {}
};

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

    // Fixed send, receive, connect and whole-exchange timeouts of every call, in seconds.
    static constexpr int timeout_seconds = 30;
    // For tests: the timeouts of the wrappers made from now on, in seconds; 0 or less restores
    // timeout_seconds.
    static void SetTimeoutsForTests(int seconds);
    // The largest answer read from a camera: a camera is an untrusted peer, and no ONVIF answer comes near.
    static constexpr std::size_t max_answer_size = 8 * 1024 * 1024;

protected:
    // One operation on a wrapper's context. Made before the request is built, it owns what the runtime
    // allocates in the context for the request and the answer, and frees it when it leaves scope, after the
    // answer has been converted: a long run of calls does not grow the context.
    class Call {
    public:
        Call(const Service& service, soap* context, const char* short_name, std::string_view function);
        ~Call();
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;

        soap* context() const { return context_; }

        // Adds a fresh UsernameToken, logs the call, sends the request and reads the answer through the
        // proxy's operation, and throws the Error that CheckError selects when it failed. A service address
        // that is not an http or https URL with a host is refused with a ProtocolError before anything is
        // sent.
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
        std::string_view function_;
    };

    // The call pattern of one operation on a proxy: the request is filled inside the call's scope, so that
    // what fill() allocates in the context is released with the answer once read() has converted it.
    template <class Proxy, class Request, class Response, class Fill, class Read>
    auto Exchange(Proxy& proxy, const char* short_name, std::string_view function, const char* name,
                  int (Proxy::*operation)(Request*, Response&), Fill fill, Read read) const
    {
        Call call(*this, proxy.soap, short_name, function);
        Request request;
        fill(call.context(), request);
        Response response;
        call.run(name, [&] { return (proxy.*operation)(&request, response); });
        return read(response);
    }

    // The same for a service with a 2.x and a 1.x binding: through the 2.x proxy when it is set, else through
    // the 1.x one; with neither, nothing is sent and the result is the default one. fill() and read() are
    // called with the chosen binding's request and answer.
    template <class Proxy20, class Proxy10, class Request20, class Response20, class Request10,
              class Response10, class Fill, class Read>
    auto ExchangeEither(Proxy20* proxy20, Proxy10* proxy10, const char* short_name, std::string_view function,
                        const char* name, int (Proxy20::*operation20)(Request20*, Response20&),
                        int (Proxy10::*operation10)(Request10*, Response10&), Fill fill, Read read) const
    {
        using Result = decltype(read(std::declval<Response20&>()));
        if (proxy20) {
            return Exchange(*proxy20, short_name, function, name, operation20, fill, read);
        }
        if (proxy10) {
            return Exchange(*proxy10, short_name, function, name, operation10, fill, read);
        }
        return Result();
    }

    // Logs which binding a version list selects for a service with two: true (and "Version 2.x") when it
    // holds any 2.x version or a version numbered by year (Major 16 or more), false (and "Version 1.x")
    // otherwise, also when it is empty.
    bool SelectsVersion2(const std::vector<OnvifVersion>& versions, const char* short_name,
                         std::string_view function) const;

    // Sets up a new proxy's context as every wrapper does: keep-alive on one connection (sockets that never
    // raise SIGPIPE), the WS-Security plugin, the timeouts (a deadline for the whole exchange among them)
    // and the answer size limit. Throws what CheckError throws when the plugin cannot be registered.
    void SetUp(soap* context, const char* short_name, std::string_view function) const;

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
