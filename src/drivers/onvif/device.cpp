/*
 * Builds the ONVIF driver's device object. The constructor opens the client library's device
 * service and asks for the capabilities, which choose the version list. It then makes the imaging,
 * media and PTZ wrappers and their controls on the addresses that the capabilities report. The
 * order matters: versions_ must be final before imaging and PTZ are made, because both receive it,
 * and PTZ comes after media because its control uses the media wrapper. Client library errors are
 * turned into Poco exceptions at the constructor's edge, while a failure of one service only
 * leaves its control null.
 */
#include "drivers/onvif/device.h"

#include "drivers/onvif/log.h"
#include "drivers/onvif/stream_url.h"

#include <Poco/Exception.h>
#include <Poco/Net/NetException.h>

#include <boost/make_shared.hpp>

namespace Orbisk {
namespace ONVIF {

std::vector<::ONVIF::OnvifVersion> version_list(const ::ONVIF::OnvifVersion& requested,
                                                const ::ONVIF::Capabilities& capabilities)
{
    // Either part being non-zero counts as a request, so {0, 4} and {2, 0} are each returned as
    // the single entry and the camera's list is ignored.
    if (requested.Major != 0 || requested.Minor != 0) {
        return {requested};
    }
    // Both optional levels are checked before they are dereferenced; a camera that omits either
    // gives an empty list, which the constructor may still extend with {2, 0}.
    if (capabilities.Device && capabilities.Device->System) {
        return capabilities.Device->System->SupportedVersions;
    }
    return {};
}

bool needs_version_2(const ::ONVIF::DeviceInformation& information)
{
    // Only exact string matches count, so a reply with different case or extra spaces does not
    // match.
    return (information.Manufacturer == "Geovision" && information.Model == "GV-SD220") ||
           (information.Manufacturer == "h264" && information.Model == "NVT" &&
            information.FirmwareVersion == "V100");
}

Device::Device(const Endpoint& endpoint, const Credentials& credentials,
               const boost::posix_time::time_duration&, const Cancel_Event&,
               const ::ONVIF::OnvifVersion& version)
{
    log(Log_Level::trace) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
    // Installed before the first SOAP call so that the library's lines about it reach the core
    // log; devices made later reuse the same installation.
    install_library_log_forwarder();
    try {
        // Every later query of the device service goes through device_, so it has to exist before
        // the capabilities are asked for.
        device_ =
            std::make_shared<::ONVIF::Device>(::ONVIF::Device::service_url(endpoint.host, endpoint.port),
                                              credentials.username, credentials.password, 0);
        // The first request to the camera; a refusal here goes to the outer catch and leaves as
        // Poco::Net::NotAuthenticatedException.
        const ::ONVIF::Capabilities capabilities = device_->GetCapabilities({});
        versions_ = version_list(version, capabilities);
        try {
            if (needs_version_2(device_->GetDeviceInformation())) {
                // Appended after the existing entries, so a requested version stays first:
                // requesting {1, 0} on such a model gives {1, 0}, {2, 0}.
                versions_.push_back(::ONVIF::OnvifVersion{2, 0});
            }
        } catch (const ::ONVIF::NotAuthorizedError&) {
            // Many cameras answer GetCapabilities to anyone: this can be the first refusal of the password.
            throw;
        } catch (const ::ONVIF::Error&) {
            // Only the version list depended on it.
        }
        // Each service is tried only when the camera advertises it; a missing capability leaves
        // its control null without any log line.
        if (capabilities.Imaging) {
            try_to_make_("Imaging_Control", [&] {
                add_imaging_(service_address(capabilities.Imaging->XAddr, endpoint), credentials);
            });
        }
        if (capabilities.Media) {
            try_to_make_("Media_Control", [&] {
                add_media_(service_address(capabilities.Media->XAddr, endpoint), credentials);
            });
        }
        // The PTZ control drives a media profile, so it needs the media service, even without its control.
        if (capabilities.PTZ && media_) {
            // media_ is the wrapper, not the control. add_media_ sets it before Media_Control's
            // constructor runs, so PTZ is still tried when that constructor failed and
            // media_control_ stayed null.
            try_to_make_("PTZ_Control",
                         [&] { add_ptz_(service_address(capabilities.PTZ->XAddr, endpoint), credentials); });
        }
    } catch (const ::ONVIF::NotAuthorizedError& e) {
        // A refusal anywhere in construction ends up here, including one that try_to_make_
        // rethrows.
        throw Poco::Net::NotAuthenticatedException(e.what());
    } catch (const ::ONVIF::Error& e) {
        throw Poco::ProtocolException(e.what());
    } catch (const Poco::SyntaxException& e) {
        // A Poco::SyntaxException from the device-level calls is reported as a protocol failure;
        // inside try_to_make_ it only ends one service.
        throw Poco::ProtocolException(e.message());
    }
}

void Device::add_imaging_(const std::string& address, const Credentials& credentials)
{
    // Receives versions_ so that the wrapper can pick its binding, so this must run after the
    // version list is final.
    imaging_ =
        std::make_shared<::ONVIF::Imaging>(address, credentials.username, credentials.password, 0, versions_);
    imaging_control_ = boost::make_shared<Imaging_Control>(imaging_);
}

void Device::add_media_(const std::string& address, const Credentials& credentials)
{
    // Media_Control's constructor already talks to the camera, so a failure there reaches
    // try_to_make_ with media_ already set.
    media_ = std::make_shared<::ONVIF::Media>(address, credentials.username, credentials.password, 0);
    media_control_ = boost::make_shared<Media_Control>(media_);
}

void Device::add_ptz_(const std::string& address, const Credentials& credentials)
{
    // The PTZ control gets both wrappers because it drives the profile that the media service
    // holds.
    ptz_ = std::make_shared<::ONVIF::PTZ>(address, credentials.username, credentials.password, 0, versions_);
    ptz_control_ = boost::make_shared<PTZ_Control>(media_, ptz_);
}

void Device::try_to_make_(const char* control, const std::function<void()>& make)
{
    std::string error;
    try {
        make();
        // Returns at once on success, so the log line below runs only after a caught failure.
        return;
    } catch (const ::ONVIF::NotAuthorizedError&) {
        throw;
    } catch (const ::ONVIF::Error& e) {
        error = e.what();
    } catch (const Poco::SyntaxException& e) {
        // A syntax error gives its display text and a not-found error its message; either becomes
        // the logged text.
        error = e.displayText();
    } catch (const Poco::NotFoundException& e) {
        error = e.message();
    }
    // Logged at debug level, and construction goes on with the next service.
    log(Log_Level::debug) << ORBISK_CONSTRUCTOR_LOG_PREFIX(this) << "Couldn't create " << control
                          << ", error \"" << Escaped{error} << "\"\n";
}

std::string Device::api_name()
{
    return "ONVIF";
}

// Null when the camera lacked the imaging service or its construction failed, so callers must
// check.
boost::shared_ptr<Orbisk::Imaging_Control> Device::imaging_control()
{
    return imaging_control_;
}

boost::shared_ptr<Orbisk::Media_Control> Device::media_control()
{
    // Null under the same conditions as the imaging control.
    return media_control_;
}

boost::shared_ptr<Orbisk::PTZ_Control> Device::ptz_control()
{
    // Also null when the media wrapper was never made, since PTZ is not tried without it.
    return ptz_control_;
}

Device_Information Device::device_information()
{
    try {
        // Asks the camera on every call; nothing is cached, not even the answer the constructor
        // got.
        const ::ONVIF::DeviceInformation information = device_->GetDeviceInformation();
        Device_Information result;
        result.manufacturer = information.Manufacturer;
        result.model = information.Model;
        result.firmware_version = information.FirmwareVersion;
        result.serial_number = information.SerialNumber;
        result.hardware_id = information.HardwareId;
        return result;
    } catch (const ::ONVIF::Error& e) {
        // throw_runtime_error is [[noreturn]], so this path ends without a return value.
        throw_runtime_error(ORBISK_LOG_PREFIX(this), e);
    }
}

} // namespace ONVIF
} // namespace Orbisk
