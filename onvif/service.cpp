#include "onvif/service.h"

#include "onvif/check_error.h"
#include "onvif/convert.h"
#include "onvif/username_token_digest.h"

#include "soapH.h"
#include "wsseapi.h"

#include <sys/socket.h>

#include <string>

namespace ONVIF {

Service::Service(const std::string& url, const std::string& user, const std::string& password,
                 int clock_offset)
    : url_(url), user_(user), password_(password), clock_offset_(clock_offset)
{
}

Service::~Service() = default;

void Service::SetUp(soap* context, const char* short_name, const char* function) const
{
    ONVIF_SERVICE_LOG(*this, short_name, function) << "Initializing Keep-Alive mode";
    // A kept connection that the camera has closed must fail the next call, not kill the process.
    context->socket_flags = MSG_NOSIGNAL;
    soap_set_imode(context, SOAP_IO_KEEPALIVE);
    soap_set_omode(context, SOAP_IO_KEEPALIVE);

    ONVIF_SERVICE_LOG(*this, short_name, function) << "Initializing WSSE plugin";
    CheckError(context, soap_register_plugin(context, soap_wsse));

    context->recv_timeout = timeout_seconds;
    context->send_timeout = timeout_seconds;
    context->connect_timeout = timeout_seconds;
    context->recv_maxlength = max_answer_size;
    ONVIF_SERVICE_LOG(*this, short_name, function) << "Send/receive timeout set to " << timeout_seconds;
}

bool Service::SelectsVersion2(const std::vector<OnvifVersion>& versions, const char* short_name,
                              const char* function) const
{
    const bool version2 = HasVersion(versions, OnvifVersion{2, 0});
    ONVIF_SERVICE_LOG(*this, short_name, function) << (version2 ? "Version 2.x" : "Version 1.x");
    return version2;
}

Service::Call::Call(const Service& service, soap* context, const char* short_name, const char* function)
    : service_(service), context_(context), short_name_(short_name), function_(function)
{
}

Service::Call::~Call()
{
    soap_destroy(context_);
    soap_end(context_);
    // The header, with the token in it, lived in the memory just freed.
    context_->header = nullptr;
}

void Service::Call::prepare_(const char* name)
{
    soap_wsse_add_UsernameTokenDigest(context_, nullptr, service_.user().c_str(), service_.password().c_str(),
                                      service_.clock_offset());
    ONVIF_SERVICE_LOG(service_, short_name_, function_) << "Call to SOAP proxy method \"" << name << '"';
}

void Service::Call::check_(int result)
{
    // The runtime stops reading at the limit with a bare end-of-file; the detail says why.
    if (result == SOAP_EOF && context_->recv_maxlength != 0 && context_->count > context_->recv_maxlength) {
        const std::string detail =
            "The answer is larger than the limit of " + std::to_string(max_answer_size) + " bytes";
        *soap_faultdetail(context_) = soap_strdup(context_, detail.c_str());
    }
    CheckError(context_, result);
    ONVIF_SERVICE_LOG(service_, short_name_, function_) << "SOAP_OK";
}

} // namespace ONVIF
