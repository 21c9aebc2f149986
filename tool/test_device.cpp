/*
 * Writes one YAML-like report document for a device, between "---" and "...": its information
 * first, then the media and PTZ sections. Which sections appear depends on the settings.
 */
#include "test_device.h"

#include "device_info.h"
#include "ptz_test.h"
#include "report.h"
#include "safe_text.h"
#include "settings.h"

namespace {

void test_device_information(std::ostream& out, Orbisk::Device& device)
{
    out << indent(0) << "Device Information:\n";
    // Cleared first, so a failing call leaves an empty record rather than a previous device's
    // values.
    device_info = Orbisk::Device_Information();
    try {
        device_info = device.device_information();
        out << indent(1) << "Ok:\n";
        out << indent(2) << "Manufacturer: " << report_value(device_info.manufacturer) << '\n';
        out << indent(2) << "Model: " << report_value(device_info.model) << '\n';
        out << indent(2) << "Firmware Version: " << report_value(device_info.firmware_version) << '\n';
        out << indent(2) << "Serial Number: " << report_value(device_info.serial_number) << '\n';
        out << '\n';
    } catch (const std::exception& error) {
        write_error(out, 1, error);
        out << '\n';
    }
}

} // namespace

void test_device(std::ostream& out, boost::shared_ptr<Orbisk::Device>& device,
                 const Media_Test_Environment& environment)
{
    // With no device, nothing is written, not even the document markers.
    if (!device)
        return;
    out << "---\n";
    test_device_information(out, *device);
    // Imaging testing goes through the media section too, so both controls are fetched when any of
    // the three kinds is on.
    if (settings::do_audio || settings::do_video || settings::do_imaging) {
        const boost::shared_ptr<Orbisk::Imaging_Control> imaging = device->imaging_control();
        const boost::shared_ptr<Orbisk::Media_Control> media = device->media_control();
        test_media(out, media, imaging, environment);
    }
    if (settings::do_ptz)
        test_ptz(out, device->ptz_control());
    out << "...\n";
}
