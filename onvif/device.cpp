/*
 * Implements the device management client. Each operation opens a Call on the proxy's soap
 * context, fills a generated request, runs the proxy method through call.run, and turns the answer
 * into library records. The constructor creates the proxy and then hands its context to SetUp.
 * Capabilities are assembled part by part, so a part the camera leaves out stays a null pointer.
 */
#include "onvif/device.h"

#include "onvif/convert_support.h"

#include "soapDeviceBindingProxy.h"

namespace ONVIF {

namespace {

// Names this service in the log lines and in the Call and SetUp calls.
const char* const short_name = "Device";

std::shared_ptr<DeviceCapabilities> device_part(const tt__DeviceCapabilities* input)
{
    // Called only with a non-null part, as capabilities_from checks before calling.
    auto part = std::make_shared<DeviceCapabilities>();
    part->XAddr = input->XAddr;
    // System stays null when the camera omits it.
    ConvertOptional(part->System, input->System);
    return part;
}

// The streaming flags come from an element that the schema requires; a camera that leaves it out has none.
std::shared_ptr<MediaCapabilities> media_part(const tt__MediaCapabilities* input)
{
    auto part = std::make_shared<MediaCapabilities>();
    part->XAddr = input->XAddr;
    // Without StreamingCapabilities the three flags stay null pointers, which is distinct from
    // false.
    if (const tt__RealTimeStreamingCapabilities* streaming = input->StreamingCapabilities) {
        ConvertOptional(part->StreamingCapabilities.RTPMulticast, streaming->RTPMulticast);
        ConvertOptional(part->StreamingCapabilities.RTP_TCP, streaming->RTP_USCORETCP);
        ConvertOptional(part->StreamingCapabilities.RTP_RTSP_TCP, streaming->RTP_USCORERTSP_USCORETCP);
    }
    return part;
}

// The parts that carry nothing but their address.
template <class Part, class Soap> std::shared_ptr<Part> address_part(const Soap* input)
{
    auto part = std::make_shared<Part>();
    part->XAddr = input->XAddr;
    return part;
}

Capabilities capabilities_from(const tt__Capabilities* input)
{
    Capabilities output;
    // A null Capabilities in the answer yields a record with all four parts null rather than an
    // error.
    if (!input) {
        return output;
    }
    if (input->Device) {
        output.Device = device_part(input->Device);
    }
    if (input->Imaging) {
        output.Imaging = address_part<ImagingCapabilities>(input->Imaging);
    }
    if (input->Media) {
        output.Media = media_part(input->Media);
    }
    if (input->PTZ) {
        output.PTZ = address_part<PTZCapabilities>(input->PTZ);
    }
    return output;
}

} // namespace

std::string Device::service_url(const std::string& host, std::uint16_t port)
{
    const bool ipv6_literal = host.find(':') != std::string::npos && host.front() != '[';
    std::string url = "http://" + (ipv6_literal ? '[' + host + ']' : host);
    if (port != 0 && port != 80) {
        url += ':' + std::to_string(port);
    }
    return url + "/onvif/device_service";
}

Device::Device(const std::string& url, const std::string& user, const std::string& password, int clock_offset)
    : Service(url, user, password, clock_offset)
{
    const std::string_view function = ORBISK_FUNCTION_NAME.qualified();
    // The proxy targets the URL that Service stored, and SOAP_XML_INDENT makes it write indented
    // XML.
    proxy_.reset(new DeviceBindingProxy(this->url().c_str(), SOAP_XML_INDENT));
    ONVIF_OBJECT_LOG(short_name, function) << "Created proxy";
    // SetUp needs the proxy's soap context, so it must follow the proxy's creation.
    SetUp(proxy_->soap, short_name, function);
}

Device::~Device()
{
    // The proxy is freed explicitly so that the log line comes after the deletion.
    proxy_.reset();
    ONVIF_OBJECT_LOG(short_name, ORBISK_FUNCTION_NAME.qualified()) << "Deleted proxy";
}

Capabilities Device::GetCapabilities(const std::vector<CapabilityCategory>& categories)
{
    const std::string_view function = ORBISK_FUNCTION_NAME.qualified();
    Call call(*this, proxy_->soap, short_name, function);
    _tds__GetCapabilities request;
    // Each category is logged with its index and integer value, then cast by that value to the
    // SOAP enum.
    for (std::size_t i = 0; i < categories.size(); ++i) {
        ONVIF_OBJECT_LOG(short_name, function)
            << "Category[" << static_cast<unsigned int>(i) << "] " << static_cast<int>(categories[i]);
        request.Category.push_back(static_cast<tt__CapabilityCategory>(categories[i]));
    }
    // An empty list becomes a single All category, as the header promises.
    if (categories.empty()) {
        request.Category.push_back(tt__CapabilityCategory__All);
    }
    _tds__GetCapabilitiesResponse response;
    // call.run receives the proxy's return code from the lambda, so the answer is only read after
    // run returns.
    call.run("GetCapabilities", [&] { return proxy_->GetCapabilities(&request, response); });
    return capabilities_from(response.Capabilities);
}

DeviceInformation Device::GetDeviceInformation()
{
    Call call(*this, proxy_->soap, short_name, ORBISK_FUNCTION_NAME.qualified());
    _tds__GetDeviceInformation request;
    _tds__GetDeviceInformationResponse response;
    call.run("GetDeviceInformation", [&] { return proxy_->GetDeviceInformation(&request, response); });
    DeviceInformation result;
    result.Manufacturer = response.Manufacturer;
    result.Model = response.Model;
    result.FirmwareVersion = response.FirmwareVersion;
    result.SerialNumber = response.SerialNumber;
    result.HardwareId = response.HardwareId;
    return result;
}

SystemDateTime Device::GetSystemDateAndTime()
{
    Call call(*this, proxy_->soap, short_name, ORBISK_FUNCTION_NAME.qualified());
    _tds__GetSystemDateAndTime request;
    _tds__GetSystemDateAndTimeResponse response;
    call.run("GetSystemDateAndTime", [&] { return proxy_->GetSystemDateAndTime(&request, response); });
    SystemDateTime result;
    Convert(result, response.SystemDateAndTime);
    return result;
}

std::string Device::GetWsdlUrl()
{
    Call call(*this, proxy_->soap, short_name, ORBISK_FUNCTION_NAME.qualified());
    _tds__GetWsdlUrl request;
    _tds__GetWsdlUrlResponse response;
    call.run("GetWsdlUrl", [&] { return proxy_->GetWsdlUrl(&request, response); });
    return response.WsdlUrl;
}

} // namespace ONVIF
