#ifndef ORBISK_SRC_DRIVERS_LG_IMAGING_CONTROL_H
#define ORBISK_SRC_DRIVERS_LG_IMAGING_CONTROL_H

#include "drivers/cgi/imaging_rows.h"
#include "drivers/lg/client.h"

#include "orbisk/imaging_control.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Orbisk {
namespace LG {

// Brightness, contrast and sharpness of a video source, each only when the camera's feature word has it
// (read once). The source's token goes to the camera as its channel.
class Imaging_Control : public Orbisk::Imaging_Control {
public:
    explicit Imaging_Control(const boost::shared_ptr<Client>& client);

    // A featured value the camera does not report reads as its camera value 0.
    Imaging_Settings imaging_settings(const Video_Source& video) override;
    // The source's configuration is written back with the featured values present; it is sent even when
    // none is.
    void set_imaging_settings(const Video_Source& video, const Imaging_Settings& settings) override;

private:
    Property_List source_config_(const Video_Source& video);

    boost::shared_ptr<Client> client_;
    // The values the camera's features name.
    std::vector<CGI::Imaging_Row> rows_;
};

} // namespace LG
} // namespace Orbisk

#endif
