/*
 * Client for a camera's imaging service. The constructor builds exactly one of two gSOAP proxies,
 * 2.x or 1.x, and passes that proxy's soap context to SetUp. Each operation logs its arguments and
 * then calls exchange_ with both proxy member functions, a fill lambda that builds the request and
 * a read lambda that turns the response into the result. exchange_ forwards everything to
 * ExchangeEither together with both proxy pointers, one of which is always null. The lambdas take
 * auto parameters, so one body serves the request and response types of both versions.
 */
#include "onvif/imaging.h"

#include "onvif/argument_line.h"
#include "onvif/convert_support.h"

#include "soapImaging10BindingProxy.h"
#include "soapImagingBindingProxy.h"

namespace ONVIF {

namespace {

// Service name passed to every log line, to SetUp and to ExchangeEither.
const char* const short_name = "Imaging";

} // namespace

Imaging::Imaging(const std::string& url, const std::string& user, const std::string& password,
                 int clock_offset, const std::vector<OnvifVersion>& versions)
    : Service(url, user, password, clock_offset)
{
    const std::string_view function = ORBISK_FUNCTION_NAME.qualified();
    soap* context = nullptr;
    // Only one proxy is created, and the other pointer stays null for the life of the object.
    if (SelectsVersion2(versions, short_name, function)) {
        proxy20_.reset(new ImagingBindingProxy(this->url().c_str(), SOAP_XML_INDENT));
        context = proxy20_->soap;
    } else {
        proxy10_.reset(new Imaging10BindingProxy(this->url().c_str(), SOAP_XML_INDENT));
        context = proxy10_->soap;
    }
    ONVIF_OBJECT_LOG(short_name, function) << "Created proxy";
    // SetUp runs last because it needs the soap context of whichever proxy was just made.
    SetUp(context, short_name, function);
}

Imaging::~Imaging()
{
    // Resetting the proxies here, before the log line, means "Deleted proxy" is written only after
    // both proxies are destroyed.
    proxy10_.reset();
    proxy20_.reset();
    ONVIF_OBJECT_LOG(short_name, ORBISK_FUNCTION_NAME.qualified()) << "Deleted proxy";
}

template <class Request20, class Response20, class Request10, class Response10, class Fill, class Read>
auto Imaging::exchange_(std::string_view function, const char* name,
                        int (ImagingBindingProxy::*operation20)(Request20*, Response20&),
                        int (Imaging10BindingProxy::*operation10)(Request10*, Response10&), Fill fill,
                        Read read)
{
    // The return type is deduced from what ExchangeEither returns, which is void for
    // SetImagingSettings.
    return ExchangeEither(proxy20_.get(), proxy10_.get(), short_name, function, name, operation20,
                          operation10, fill, read);
}

ImagingSettings Imaging::GetImagingSettings(const std::string& VideoSourceToken)
{
    const std::string_view function = ORBISK_FUNCTION_NAME.qualified();
    ONVIF_OBJECT_LOG(short_name, function) << ArgumentLine({{"VideoSourceToken", VideoSourceToken}});
    return exchange_(
        function, "GetImagingSettings", &ImagingBindingProxy::GetImagingSettings,
        &Imaging10BindingProxy::GetImagingSettings,
        [&](soap*, auto& request) { request.VideoSourceToken = VideoSourceToken; },
        [](const auto& response) { return Converted<ImagingSettings>(response.ImagingSettings); });
}

void Imaging::SetImagingSettings(const std::string& VideoSourceToken, const ImagingSettings& Settings,
                                 bool ForcePersistence)
{
    const std::string_view function = ORBISK_FUNCTION_NAME.qualified();
    ONVIF_OBJECT_LOG(short_name, function)
        << ArgumentLine({{"VideoSourceToken", VideoSourceToken}, {"ForcePersistence", ForcePersistence}});
    exchange_(
        function, "SetImagingSettings", &ImagingBindingProxy::SetImagingSettings,
        &Imaging10BindingProxy::SetImagingSettings,
        [&](soap* soap, auto& request) {
            request.VideoSourceToken = VideoSourceToken;
            ConvertRequired(soap, request.ImagingSettings, Settings);
            ConvertRequired(soap, request.ForcePersistence, ForcePersistence);
        },
        [](const auto&) {});
}

void Imaging::SetImagingSettings(const std::string& VideoSourceToken, const ImagingSettings& Settings)
{
    // Convenience overload that sends ForcePersistence as false.
    SetImagingSettings(VideoSourceToken, Settings, false);
}

ImagingOptions Imaging::GetOptions(const std::string& VideoSourceToken)
{
    const std::string_view function = ORBISK_FUNCTION_NAME.qualified();
    ONVIF_OBJECT_LOG(short_name, function) << ArgumentLine({{"VideoSourceToken", VideoSourceToken}});
    return exchange_(
        function, "GetOptions", &ImagingBindingProxy::GetOptions, &Imaging10BindingProxy::GetOptions,
        [&](soap*, auto& request) { request.VideoSourceToken = VideoSourceToken; },
        [](const auto& response) { return Converted<ImagingOptions>(response.ImagingOptions); });
}

} // namespace ONVIF
