/*
 * Implements a Samsung Techwin device on the generic CGI device template. The constructor runs
 * identify with recognise_, which reads the cached "version" property and logs it. Imaging and
 * media are offered only when the cached Video.Number is positive. The PTZ control is built on
 * first use and kept once built. Reset and reboot send action=reset to system.cgi, and device
 * information comes from the cached properties.
 */
#include "drivers/samsung/device.h"

#include "drivers/cgi/identification.h"

#include <Poco/Exception.h>

#include <boost/make_shared.hpp>

namespace Orbisk {
namespace Samsung {

namespace {

// Reset and reboot both go to this CGI with action=reset, differing only in status.
const char* const system_cgi = "/cgi-bin/system.cgi";

// "action=reset", then the status when there is one.
Property_List reset_query(const char* status)
{
    Property_List query;
    query.add("action", "reset");
    // A null status sends action=reset alone, while reset_query("ok") sends action=reset and
    // status=ok.
    if (status)
        query.add("status", status);
    return query;
}

} // namespace

Device::Device(const Endpoint& endpoint, const Credentials& credentials,
               const boost::posix_time::time_duration& timeout, const boost::shared_ptr<Poco::Event>& cancel)
    : CGI::Device<Client, Imaging_Control, Media_Control, PTZ_Control>(endpoint, credentials, timeout, cancel)
{
    Log_Stream(Log_Level::debug, log_source) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
    // recognise_ runs inside the constructor, so the property cache is read during construction.
    CGI::identify("Is not a Samsung Techwin device", [this] { return recognise_(); });
}

bool Device::recognise_()
{
    const std::string& version = client_->properties().get("version");
    Log_Stream(Log_Level::info, log_source)
        << ORBISK_CONSTRUCTOR_LOG_PREFIX(this) << "Firmware " << Escaped{version} << '\n';
    // Returns true whenever the version read returns; there is no other check.
    return true;
}

bool Device::has_video_()
{
    // A missing Video.Number counts as 0, which turns off both imaging and media.
    return client_->properties().get_int("Video.Number", 0) > 0;
}

bool Device::has_imaging_()
{
    return has_video_();
}

bool Device::has_media_()
{
    return has_video_();
}

std::string Device::api_name()
{
    return "Samsung";
}

boost::shared_ptr<Orbisk::PTZ_Control> Device::ptz_control()
{
    // Only a successful construction is kept; a failure leaves the member null, so the next call
    // tries again.
    if (ptz_control_)
        return ptz_control_;
    try {
        ptz_control_ = boost::make_shared<PTZ_Control>(client_);
    } catch (const Poco::Exception& e) {
        Log_Stream(Log_Level::debug, log_source)
            << ORBISK_LOG_PREFIX(this) << "Couldn't create PTZ control (error \"" << Escaped{e.displayText()}
            << "\")\n";
    }
    return ptz_control_;
}

void Device::reset_to_factory_defaults(const Reset_Mode& mode)
{
    // Hard maps to "on" and soft to "off"; any other mode gives null and the query without a
    // status.
    const char* status = mode == Reset_Mode::hard ? "on" : mode == Reset_Mode::soft ? "off" : nullptr;
    client_->call(system_cgi, reset_query(status));
}

Device_Information Device::device_information()
{
    const Property_List& properties = client_->properties();
    Device_Information information;
    information.manufacturer = "Samsung";
    information.model = properties.get("model", "");
    information.firmware_version = properties.get("version", "");
    information.serial_number = properties.get("serial", "");
    return information;
}

std::string Device::log_files(const Log_Kind& kind)
{
    std::string text;
    // The access log throws before any request is made; a kind other than system or access returns
    // an empty text with no request.
    if (kind == Log_Kind::access)
        throw Poco::NotImplementedException("Access log retrieving is not supported");
    if (kind == Log_Kind::system) {
        Property_List query;
        query.add("msubmenu", "log");
        query.add("action", "view");
        client_->request_text(text, "/cgi-bin/system.log", query);
    }
    return text;
}

void Device::reboot()
{
    // A reboot is the reset CGI with status "ok".
    client_->call(system_cgi, reset_query("ok"));
}

} // namespace Samsung
} // namespace Orbisk
