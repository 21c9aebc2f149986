#ifndef ORBISK_DEVICE_H
#define ORBISK_DEVICE_H

#include "orbisk/generic_types.h"
#include "orbisk/imaging_control.h"
#include "orbisk/media_control.h"
#include "orbisk/ptz_control.h"

#include <Poco/Event.h>

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace Orbisk {

// Set by the caller to end a driver's blocking requests early; may be empty.
using Cancel_Event = boost::shared_ptr<Poco::Event>;

struct Device_Information {
    std::string manufacturer;
    std::string model;
    std::string firmware_version;
    std::string serial_number;
    std::string hardware_id;
};

enum class Reset_Mode { hard = 1, soft = 2 };
// Scoped: "access" and "system" would hide the C library functions.
enum class Log_Kind { access = 1, system = 2 };

// A user account; no driver manages accounts yet.
struct User {
    std::string name;
    User_Level level = Anonymous;
};

// Support bundle of a device; no driver retrieves it yet.
struct Support_Information {
    std::string text;
};

// A camera. Drivers override what the camera supports; the rest answers
// with empty controls or Poco::NotImplementedException.
class Device {
public:
    virtual ~Device() = 0;

    virtual std::string api_name();
    virtual boost::shared_ptr<Imaging_Control> imaging_control();
    virtual boost::shared_ptr<Media_Control> media_control();
    virtual boost::shared_ptr<PTZ_Control> ptz_control();
    virtual std::vector<User> users();
    virtual void create_user(const User& user, const std::string& password);
    virtual void delete_user(const std::string& name);
    virtual void modify_user(const User& user, const std::string& password);
    virtual void reset_to_factory_defaults(const Reset_Mode& mode);
    virtual Support_Information support_information();
    virtual Device_Information device_information();
    virtual std::string log_files(const Log_Kind& kind);
    virtual void reboot();
};

} // namespace Orbisk

#endif
