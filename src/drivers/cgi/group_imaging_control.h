#ifndef ORBISK_SRC_DRIVERS_CGI_GROUP_IMAGING_CONTROL_H
#define ORBISK_SRC_DRIVERS_CGI_GROUP_IMAGING_CONTROL_H

#include "drivers/cgi/client.h"
#include "drivers/cgi/imaging_rows.h"

#include "orbisk/imaging_control.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Orbisk {
namespace CGI {

// Where a camera keeps the imaging values of its one video source "0": one parameter group.
struct Imaging_Group {
    // The control's source name for its preconditions ("uic-imaging") and the vendor's log source.
    const char* source;
    const char* log_source;
    // The group listed to read the values ("ImageSource.I0.Sensor").
    const char* group;
    // A row without a label is read without a line.
    std::vector<Imaging_Row> rows;
};

// The imaging control of a camera whose values are read with one listing of their group and written with
// one update, each an integer of its row's range. Only the video source "0" is accepted (the precondition
// of ORBISK_CGI_REQUIRE).
class Group_Imaging_Control : public Orbisk::Imaging_Control {
public:
    // A value the camera does not report stays absent.
    Imaging_Settings imaging_settings(const Video_Source& video) override;
    // Nothing is sent when no value is present.
    void set_imaging_settings(const Video_Source& video, const Imaging_Settings& settings) override;

protected:
    // The group outlives the control.
    Group_Imaging_Control(const boost::shared_ptr<Client>& client, const Imaging_Group& group);

    // Lists the group into the parameters.
    virtual void read_group_(Property_List& parameters);

    const boost::shared_ptr<Client> client_;

private:
    const Imaging_Group& group_;
};

} // namespace CGI
} // namespace Orbisk

#endif
