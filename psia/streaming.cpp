#include "psia/streaming.h"

#include "psia/document.h"

namespace PSIA {

namespace {

const std::string channels_path = "/PSIA/Streaming/channels";

} // namespace

Streaming::Streaming(const std::shared_ptr<HTTP_Client>& client)
    : Service(client, "Streaming", "/PSIA/Streaming/description")
{
}

std::vector<Streaming_Channel> Streaming::channels(bool capabilities)
{
    const Exchange exchange(*this, ORBISK_FUNCTION_NAME.qualified());
    HTTP_Response response(200, "", "");
    exchange.get(channels_path, capabilities, response);
    return PSIA_READ_DOCUMENT(std::vector<Streaming_Channel>, exchange, response.body, StreamingChannelList);
}

void Streaming::update_channel(const Streaming_Channel& channel)
{
    const Exchange exchange(*this, ORBISK_FUNCTION_NAME.qualified());
    const std::string path = channels_path + '/' + path_segment(channel.id.value);
    exchange.put(path, "application/xml", PSIA_WRITE_DOCUMENT(exchange, channel, StreamingChannel));
}

std::string Streaming::stream_url(const Streaming_Channel& channel)
{
    const HTTP_Client& transport = *client();
    std::string url = "rtsp://";
    if (!transport.user().empty() || !transport.password().empty()) {
        url += path_segment(transport.user()) + ':' + path_segment(transport.password()) + '@';
    }
    url += transport.host();
    if (channel.transport.rtsp_port_no) {
        url += ':' + std::to_string(channel.transport.rtsp_port_no->value);
    }
    return url + channels_path + '/' + path_segment(channel.id.value);
}

} // namespace PSIA
