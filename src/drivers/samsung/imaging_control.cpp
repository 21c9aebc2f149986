/*
 * Reads and writes imaging values through one of two CGI menus, chosen by the imaging family of
 * the camera's model. menu_of maps the family to a static table that names the CGI path, view
 * action, sub-menu and rows. Both methods hand those rows to the shared CGI imaging helpers. Only
 * video source "0" is accepted, and a family without a menu makes no request.
 */
#include "drivers/samsung/imaging_control.h"

#include "drivers/cgi/imaging_rows.h"
#include "drivers/cgi/precondition.h"
#include "drivers/samsung/models.h"

namespace Orbisk {
namespace Samsung {

namespace {

const char* const source = "samsung-imaging";
// The range used by every row except the camera menu's sharpness.
const Range<int> percent(1, 100);

// Where one imaging family keeps its values, and their rows in the order they are written.
struct Imaging_Menu {
    const char* path;
    const char* view_action;
    const char* submenu;
    std::vector<CGI::Imaging_Row> rows;
};

const Imaging_Menu* menu_of(Imaging_Family family)
{
    // Function-local statics are built once on first use and shared by every instance.
    static const Imaging_Menu video{"/cgi-bin/basic.cgi",
                                    "view2",
                                    "video",
                                    {{&Imaging_Settings::brightness, "brightness", percent, nullptr},
                                     {&Imaging_Settings::contrast, "contrast", percent, nullptr}}};
    // Sharpness in this menu takes only 0 or 1, unlike the percent rows.
    static const Imaging_Menu camera{
        "/cgi-bin/system.cgi",
        "view",
        "camera",
        {{&Imaging_Settings::brightness, "brightness", percent, nullptr},
         {&Imaging_Settings::saturation, "saturation", percent, nullptr},
         {&Imaging_Settings::sharpness, "sharpness", Range<int>(0, 1), nullptr}}};
    switch (family) {
    case Imaging_Family::video:
        return &video;
    case Imaging_Family::camera:
        return &camera;
    case Imaging_Family::none:
        break;
    }
    // Reached for Imaging_Family::none and for any value outside the listed cases.
    return nullptr;
}

} // namespace

Imaging_Control::Imaging_Control(const boost::shared_ptr<Client>& client) : client_(client)
{
    Log_Stream(Log_Level::debug, log_source) << ORBISK_LOG_PREFIX(this) << "Initializing\n";
}

Imaging_Settings Imaging_Control::imaging_settings(const Video_Source& video)
{
    // A token other than "0" fails this precondition before the model is looked up.
    ORBISK_CGI_REQUIRE(video.token == "0", source);
    // model() asks the property cache again on each call while the model is still unknown.
    const Imaging_Menu* menu = menu_of(features_of(client_->model()).imaging);
    if (!menu)
        return Imaging_Settings();
    Property_List query;
    query.add("action", menu->view_action);
    query.add("msubmenu", menu->submenu);
    Property_List parameters;
    client_->request_parameters(parameters, menu->path, query);
    // Each row's parameter is read as an integer, within that row's range.
    return CGI::read_imaging_values(parameters, menu->rows, CGI::integer_value);
}

void Imaging_Control::set_imaging_settings(const Video_Source& video, const Imaging_Settings& settings)
{
    ORBISK_CGI_REQUIRE(video.token == "0", source);
    const Imaging_Menu* menu = menu_of(features_of(client_->model()).imaging);
    if (!menu)
        return;
    // The settings give the query's values, and action "apply" replaces the menu's view action for
    // the write.
    Property_List query = CGI::imaging_parameters(settings, menu->rows);
    query.add("action", "apply");
    query.add("msubmenu", menu->submenu);
    client_->call(menu->path, query);
}

} // namespace Samsung
} // namespace Orbisk
