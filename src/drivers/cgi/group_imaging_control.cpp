/*
 * Reads and writes a camera's imaging settings through one parameter group. Reading lists the
 * group through the client and converts the values with the group's rows. Writing converts the
 * settings back with the same rows and sends them in one update. Both paths first require video
 * token "0".
 */
#include "drivers/cgi/group_imaging_control.h"

#include "drivers/cgi/precondition.h"

namespace Orbisk {
namespace CGI {

Group_Imaging_Control::Group_Imaging_Control(const boost::shared_ptr<Client>& client,
                                             const Imaging_Group& group)
    : client_(client), group_(group)
{
}

void Group_Imaging_Control::read_group_(Property_List& parameters)
{
    client_->get_params(parameters, group_.group);
}

Imaging_Settings Group_Imaging_Control::imaging_settings(const Video_Source& video)
{
    ORBISK_CGI_REQUIRE(video.token == "0", group_.source);
    Property_List parameters;
    // This goes through the virtual read_group_, so a derived control can change how the group is
    // listed.
    read_group_(parameters);
    // Each value read is logged as read by the vendor's imaging_settings.
    return read_imaging_settings(parameters, group_.rows, group_.log_source,
                                 ORBISK_INHERITED_LOG_PREFIX(this));
}

void Group_Imaging_Control::set_imaging_settings(const Video_Source& video, const Imaging_Settings& settings)
{
    ORBISK_CGI_REQUIRE(video.token == "0", group_.source);
    client_->set_params(imaging_parameters(settings, group_.rows));
}

} // namespace CGI
} // namespace Orbisk
