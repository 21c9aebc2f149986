#include "psia/audio.h"

#include "psia/document.h"

namespace PSIA {

Audio::Audio(const std::shared_ptr<HTTP_Client>& client)
    : Service(client, "Audio", "/PSIA/System/Audio/description")
{
}

std::vector<Audio_Channel> Audio::channels(bool capabilities)
{
    const Exchange exchange(*this, ORBISK_FUNCTION_NAME.qualified());
    HTTP_Response response(200, "", "");
    exchange.get("/PSIA/System/Audio/channels", capabilities, response);
    return PSIA_READ_DOCUMENT(std::vector<Audio_Channel>, exchange, response.body, AudioChannelList);
}

} // namespace PSIA
