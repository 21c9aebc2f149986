#include "drivers/psia/device.h"

#include "drivers/psia/log.h"

#include "psia/error.h"

#include <Poco/Exception.h>
#include <Poco/Net/NetException.h>

#include <boost/make_shared.hpp>

namespace Orbisk {
namespace PSIA {

namespace {

// A refusal of the credentials, whichever of the two statuses a camera says it with; the library maps both
// to Unauthorized_Error.
bool refuses_credentials(int status)
{
    return status == 401 || status == 403;
}

} // namespace

Device::Device(const Endpoint& endpoint, const Credentials& credentials,
               const boost::posix_time::time_duration& timeout, const Cancel_Event& cancel)
{
    log(Log_Level::debug) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
    install_library_log_forwarder();
    try {
        client_ = std::make_shared<Client>(timeout, cancel);
        client_->set_host(endpoint.host);
        client_->set_port(endpoint.port);
        client_->set_user(credentials.username);
        client_->set_password(credentials.password);
        audio_ = probe_<::PSIA::Audio>("Audio service is unavailable");
        ptz_ = probe_<::PSIA::PTZ>("PTZ service is unavailable");
        streaming_ = probe_<::PSIA::Streaming>("Streaming service is unavailable");
        system_ = probe_<::PSIA::System>("System service is unavailable");
        if (!system_) {
            // The System service is the one the driver cannot do without; refused for the credentials, it
            // says the password is wrong, whatever the other probes answered (a camera may lack those).
            // Reported as a camera without the System service, this would send the search on to the next
            // interface and the user would never learn that the password was refused.
            if (refuses_credentials(client_->last_status()))
                throw Poco::Net::NotAuthenticatedException("Resource access is unauthorized",
                                                           "/PSIA/System/description");
            throw Poco::ProtocolException("PSIA device has no System service");
        }
        video_ = probe_<::PSIA::Video>("Video service is unavailable");
    } catch (const ::PSIA::Error& e) {
        throw Poco::ProtocolException(e.what());
    }
}

template <class Service> std::shared_ptr<Service> Device::probe_(const char* unavailable)
{
    auto service = std::make_shared<Service>(client_);
    if (service->supported())
        return service;
    log(Log_Level::debug) << ORBISK_CONSTRUCTOR_LOG_PREFIX(this) << unavailable << '\n';
    return nullptr;
}

std::string Device::api_name()
{
    return "PSIA";
}

boost::shared_ptr<Orbisk::Imaging_Control> Device::imaging_control()
{
    if (!imaging_control_ && video_)
        imaging_control_ = boost::make_shared<Imaging_Control>(video_);
    return imaging_control_;
}

boost::shared_ptr<Orbisk::Media_Control> Device::media_control()
{
    if (!media_control_ && streaming_)
        media_control_ = boost::make_shared<Media_Control>(streaming_, audio_, video_);
    return media_control_;
}

boost::shared_ptr<Orbisk::PTZ_Control> Device::ptz_control()
{
    if (!ptz_control_ && ptz_)
        ptz_control_ = boost::make_shared<PTZ_Control>(ptz_);
    return ptz_control_;
}

Device_Information Device::device_information()
{
    Device_Information information;
    try {
        const ::PSIA::Device_Info info = system_->device_info(false);
        information.model = info.model.value;
        information.firmware_version = info.firmware_version.value;
        information.serial_number = info.serial_number.value;
        if (info.hardware_version)
            information.hardware_id = info.hardware_version->value;
    } catch (const ::PSIA::Error& e) {
        absorb_error(ORBISK_LOG_PREFIX(this), e);
    }
    return information;
}

} // namespace PSIA
} // namespace Orbisk
