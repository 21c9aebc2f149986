#include "onvif/service.h"

#include "onvif/call_deadline.h"
#include "onvif/check_error.h"
#include "onvif/convert.h"
#include "onvif/username_token_digest.h"

#include "soapH.h"
#include "wsseapi.h"

#include <strings.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>

namespace ONVIF {

namespace {

std::atomic<int> timeouts_for_tests{0};

int call_timeout()
{
    const int seconds = timeouts_for_tests.load();
    return seconds > 0 ? seconds : Service::timeout_seconds;
}

// Since 2016 the versions are numbered by year (16.12, 17.06, ...), and each of them has the 2.x services;
// cameras often list those alone.
bool lists_version_2(const std::vector<OnvifVersion>& versions)
{
    return HasVersion(versions, OnvifVersion{2, 0}) ||
           std::any_of(versions.begin(), versions.end(),
                       [](const OnvifVersion& version) { return version.Major >= 16; });
}

// The host of a URL's authority (after any user info; an IPv6 literal without its brackets).
std::string host_of(const std::string& authority_and_rest)
{
    std::string authority = authority_and_rest.substr(0, authority_and_rest.find_first_of("/?#"));
    authority.erase(0, authority.rfind('@') + 1);
    if (!authority.empty() && authority.front() == '[') {
        return authority.substr(1, authority.find(']') - 1);
    }
    return authority.substr(0, authority.find(':'));
}

// The runtime sends a request whose endpoint has no host to standard output and reads the answer from
// standard input.
bool has_host(const std::string& url)
{
    for (const char* scheme : {"http://", "https://"}) {
        const std::size_t length = std::strlen(scheme);
        if (url.size() >= length && strncasecmp(url.c_str(), scheme, length) == 0) {
            return !host_of(url.substr(length)).empty();
        }
    }
    return false;
}

} // namespace

Service::Service(const std::string& url, const std::string& user, const std::string& password,
                 int clock_offset)
    : url_(url), user_(user), password_(password), clock_offset_(clock_offset)
{
}

Service::~Service() = default;

void Service::SetUp(soap* context, const char* short_name, std::string_view function) const
{
    ONVIF_SERVICE_LOG(*this, short_name, function) << "Initializing Keep-Alive mode";
    // A kept connection that the camera has closed must fail the next call, not kill the process.
    context->socket_flags = MSG_NOSIGNAL;
    soap_set_imode(context, SOAP_IO_KEEPALIVE);
    soap_set_omode(context, SOAP_IO_KEEPALIVE);

    ONVIF_SERVICE_LOG(*this, short_name, function) << "Initializing WSSE plugin";
    CheckError(context, soap_register_plugin(context, soap_wsse));

    // Never the console, whatever endpoint reaches the runtime: without a socket it would use these.
    context->sendfd = -1;
    context->recvfd = -1;

    const int seconds = call_timeout();
    context->recv_timeout = seconds;
    context->send_timeout = seconds;
    context->connect_timeout = seconds;
    // Each byte that arrives restarts the receive timeout: a camera that trickles its answer is ended by the
    // whole-call deadline, to which each read waits at most.
    context->transfer_timeout = seconds;
    CheckError(context, RegisterCallDeadline(context, seconds));
    context->recv_maxlength = max_answer_size;
    ONVIF_SERVICE_LOG(*this, short_name, function) << "Send/receive timeout set to " << seconds;
}

void Service::SetTimeoutsForTests(int seconds)
{
    timeouts_for_tests.store(seconds);
}

bool Service::SelectsVersion2(const std::vector<OnvifVersion>& versions, const char* short_name,
                              std::string_view function) const
{
    const bool version2 = lists_version_2(versions);
    ONVIF_SERVICE_LOG(*this, short_name, function) << (version2 ? "Version 2.x" : "Version 1.x");
    return version2;
}

Service::Call::Call(const Service& service, soap* context, const char* short_name, std::string_view function)
    : service_(service), context_(context), short_name_(short_name), function_(function)
{
}

Service::Call::~Call()
{
    EndCallDeadline(context_);
    soap_destroy(context_);
    soap_end(context_);
    // The header, with the token in it, lived in the memory just freed.
    context_->header = nullptr;
}

void Service::Call::prepare_(const char* name)
{
    BeginCallDeadline(context_);
    soap_wsse_add_UsernameTokenDigest(context_, nullptr, service_.user().c_str(), service_.password().c_str(),
                                      service_.clock_offset());
    ONVIF_SERVICE_LOG(service_, short_name_, function_) << "Call to SOAP proxy method \"" << name << '"';
    if (!has_host(service_.url())) {
        *soap_faultdetail(context_) = soap_strdup(context_, "The service address has no host");
        CheckError(context_, SOAP_TCP_ERROR);
    }
}

void Service::Call::check_(int result)
{
    // The runtime stops reading at the limit with a bare end-of-file; the detail says why.
    if (result == SOAP_EOF && context_->recv_maxlength != 0 && context_->count > context_->recv_maxlength) {
        const std::string detail =
            "The answer is larger than the limit of " + std::to_string(max_answer_size) + " bytes";
        *soap_faultdetail(context_) = soap_strdup(context_, detail.c_str());
    }
    // An answer cut short (by a timeout, an HTTP error, text that does not parse) may leave the rest of its
    // bytes on the kept connection, where the next call would take them for its own answer; only a fault
    // read whole leaves the connection clean.
    if (result != SOAP_OK && result != SOAP_FAULT) {
        soap_force_closesock(context_);
    }
    CheckError(context_, result);
    ONVIF_SERVICE_LOG(service_, short_name_, function_) << "SOAP_OK";
}

} // namespace ONVIF
