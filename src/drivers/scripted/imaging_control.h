#ifndef ORBISK_SRC_SCRIPTED_IMAGING_CONTROL_H
#define ORBISK_SRC_SCRIPTED_IMAGING_CONTROL_H

#include "orbisk/http_client.h"
#include "orbisk/imaging_control.h"
#include "scripting/interpreter.h"

#include <boost/shared_ptr.hpp>

namespace Orbisk {
namespace Scripting {

// Imaging settings through the script's "imaging_settings" and
// "set_imaging_settings". A script error or a missing function gives no
// values and sets nothing; only a failure of the client that the script ran
// into is thrown. The focus moves keep the "not supported" answer.
class Imaging_Control : public Orbisk::Imaging_Control {
public:
    // Throws Poco::RuntimeException "Device has no imaging control" unless
    // the script's "supports_imaging" returns the boolean true.
    Imaging_Control(const boost::shared_ptr<HTTP_Client>& client,
                    const boost::shared_ptr<Interpreter>& interpreter);
    ~Imaging_Control() override;

    Imaging_Settings imaging_settings(const Video_Source& source) override;
    void set_imaging_settings(const Video_Source& source, const Imaging_Settings& settings) override;

private:
    boost::shared_ptr<HTTP_Client> client_;
    boost::shared_ptr<Interpreter> interpreter_;
};

} // namespace Scripting
} // namespace Orbisk

#endif
