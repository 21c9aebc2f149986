/*
 * Captures the lines of a C-style log callback: the constructor hands the library the static
 * on_line with this object as its user pointer, and each call appends the normalised line and its
 * level under the mutex.
 */
#include "onvif_log_capture.h"

namespace test_support {

Onvif_Log_Capture::Onvif_Log_Capture(Installer install) : install_(install)
{
    install_(&Onvif_Log_Capture::on_line, this);
}

Onvif_Log_Capture::~Onvif_Log_Capture()
{
    // Uninstalling comes first, so no later library line reaches a capture that is being
    // destroyed.
    install_(nullptr, nullptr);
}

namespace {

// "ONVIF::Convert,123: text" becomes "ONVIF::Convert,#: text".
std::string without_line_number(const std::string& message)
{
    const std::string::size_type function = message.find("ONVIF::");
    const std::string::size_type comma = message.find(',', function);
    const std::string::size_type colon = message.find(": ", comma);
    // Only digits may lie between comma and colon, so "Convert,abc: x" is kept as it is, while
    // "GetProfiles,160: SOAP_OK" becomes "GetProfiles,#: SOAP_OK".
    if (function == std::string::npos || comma == std::string::npos || colon == std::string::npos ||
        message.find_first_not_of("0123456789", comma + 1) != colon) {
        return message;
    }
    return message.substr(0, comma + 1) + "#" + message.substr(colon);
}

} // namespace

void Onvif_Log_Capture::on_line(int level, const std::string& message, void* user)
{
    auto* capture = static_cast<Onvif_Log_Capture*>(user);
    boost::lock_guard<boost::mutex> lock(capture->mutex_);
    // Both vectors grow under one lock, so a line and its level share an index.
    capture->lines_.push_back(without_line_number(message));
    capture->levels_.push_back(level);
}

std::vector<std::string> Onvif_Log_Capture::lines() const
{
    boost::lock_guard<boost::mutex> lock(mutex_);
    return lines_;
}

std::vector<int> Onvif_Log_Capture::levels() const
{
    boost::lock_guard<boost::mutex> lock(mutex_);
    return levels_;
}

void Onvif_Log_Capture::clear()
{
    boost::lock_guard<boost::mutex> lock(mutex_);
    lines_.clear();
    levels_.clear();
}

} // namespace test_support
