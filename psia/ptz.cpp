/*
 * Maps PTZ operations onto requests under "/PSIA/PTZ/channels" through Service::Exchange. Each
 * operation opens an Exchange on this service's own context, so what the XML runtime allocates is
 * freed when the operation returns. Reads GET a list and parse the body into records; writes
 * serialise a record and PUT it. Every id and the mode pass through path_segment, so an empty, "."
 * or ".." id, or one with a control character, throws before any request is sent.
 */
#include "psia/ptz.h"

#include "psia/document.h"

namespace PSIA {

namespace {

// For example, the channel id "a/b" becomes "/PSIA/PTZ/channels/a%2Fb", one segment rather than
// two.
std::string channel_path(const std::string& channel_id)
{
    return "/PSIA/PTZ/channels/" + path_segment(channel_id);
}

std::string preset_path(const std::string& channel_id, const std::string& preset_id)
{
    return channel_path(channel_id) + "/presets/" + path_segment(preset_id);
}

} // namespace

PTZ::PTZ(const std::shared_ptr<HTTP_Client>& client)
    : Service(client), priv_(std::make_unique<Service_Private>())
{
}

PTZ::~PTZ() = default;

bool PTZ::supported()
{
    return probe("/PSIA/PTZ/description");
}

std::vector<PTZ_Channel> PTZ::channels(bool capabilities)
{
    const Exchange exchange(*this, *priv_, ORBISK_FUNCTION_NAME);
    // get() throws on a failed status, so the document is read only from a successful answer.
    HTTP_Response response(200, "", "");
    exchange.get("/PSIA/PTZ/channels", capabilities, response);
    return PSIA_READ_DOCUMENT(std::vector<PTZ_Channel>, exchange, response.body, PTZChannelList);
}

std::vector<PTZ_Preset> PTZ::presets(const std::string& channel_id, bool capabilities)
{
    const Exchange exchange(*this, *priv_, ORBISK_FUNCTION_NAME);
    HTTP_Response response(200, "", "");
    exchange.get(channel_path(channel_id) + "/presets", capabilities, response);
    return PSIA_READ_DOCUMENT(std::vector<PTZ_Preset>, exchange, response.body, PTZPresetList);
}

void PTZ::update_preset(const std::string& channel_id, const PTZ_Preset& preset)
{
    const Exchange exchange(*this, *priv_, ORBISK_FUNCTION_NAME);
    // The preset's own id chooses the target path, so the record written is the one it names.
    exchange.put(preset_path(channel_id, preset.id.value), "application/xml",
                 PSIA_WRITE_DOCUMENT(exchange, preset, PTZPreset));
}

void PTZ::goto_preset(const std::string& channel_id, const std::string& preset_id)
{
    const Exchange exchange(*this, *priv_, ORBISK_FUNCTION_NAME);
    // A goto sends neither a content type nor a body.
    exchange.put(preset_path(channel_id, preset_id) + "/goto", std::string(), std::string());
}

void PTZ::move(const std::string& mode, const std::string& channel_id, const PTZ_Data& data)
{
    const Exchange exchange(*this, *priv_, ORBISK_FUNCTION_NAME);
    // Unlike update_preset, the PTZData document goes without a content type.
    exchange.put(channel_path(channel_id) + '/' + path_segment(mode), std::string(),
                 PSIA_WRITE_DOCUMENT(exchange, data, PTZData));
}

void PTZ::continuous_move(const std::string& channel_id, const PTZ_Data& data)
{
    // For example, "continuous" with channel "1" targets "/PSIA/PTZ/channels/1/continuous".
    move("continuous", channel_id, data);
}

} // namespace PSIA
