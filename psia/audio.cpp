/*
 * Audio reaches the camera's audio service through the shared HTTP client: supported() probes the
 * description path, and channels() sends a GET with the capabilities flag passed on, then reads
 * the AudioChannelList document into records.
 */
#include "psia/audio.h"

#include "psia/document.h"

namespace PSIA {

Audio::Audio(const std::shared_ptr<HTTP_Client>& client)
    : Service(client), priv_(std::make_unique<Service_Private>())
{
}

Audio::~Audio() = default;

bool Audio::supported()
{
    return probe("/PSIA/System/Audio/description");
}

std::vector<Audio_Channel> Audio::channels(bool capabilities)
{
    const Exchange exchange(*this, *priv_, ORBISK_FUNCTION_NAME);
    HTTP_Response response(200, "", "");
    exchange.get("/PSIA/System/Audio/channels", capabilities, response);
    return PSIA_READ_DOCUMENT(std::vector<Audio_Channel>, exchange, response.body, AudioChannelList);
}

} // namespace PSIA
