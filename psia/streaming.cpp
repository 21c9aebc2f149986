#include "psia/streaming.h"

#include "psia/document.h"

namespace PSIA {

namespace {

const std::string channels_path = "/PSIA/Streaming/channels";

} // namespace

Streaming::Streaming(const std::shared_ptr<HTTP_Client>& client)
    : Service(client), priv_(std::make_unique<Service_Private>())
{
}

Streaming::~Streaming() = default;

bool Streaming::supported()
{
    return probe("/PSIA/Streaming/description");
}

std::vector<Streaming_Channel> Streaming::channels(bool capabilities)
{
    const Exchange exchange(*this, *priv_, ORBISK_FUNCTION_NAME);
    HTTP_Response response(200, "", "");
    exchange.get(channels_path, capabilities, response);
    return PSIA_READ_DOCUMENT(std::vector<Streaming_Channel>, exchange, response.body, StreamingChannelList);
}

void Streaming::update_channel(const Streaming_Channel& channel)
{
    const Exchange exchange(*this, *priv_, ORBISK_FUNCTION_NAME);
    const std::string path = channels_path + '/' + path_segment(channel.id.value);
    exchange.put(path, "application/xml", PSIA_WRITE_DOCUMENT(exchange, channel, StreamingChannel));
}

std::string Streaming::stream_url(const Streaming_Channel& channel)
{
    const HTTP_Client& transport = *client();
    std::string url = "rtsp://";
    // Percent-encoded, so that a password holding '@', ':', '/' or '#' cannot move the stream to another
    // host or port.
    if (!transport.user().empty() || !transport.password().empty()) {
        url += percent_encoded(transport.user()) + ':' + percent_encoded(transport.password()) + '@';
    }
    url += transport.host();
    if (channel.transport.rtsp_port_no) {
        url += ':' + std::to_string(channel.transport.rtsp_port_no->value);
    }
    // The camera's id, percent-encoded as one segment: a blank, '?', '#' or a line break in it would end
    // the address or the request line that carries it.
    return url + channels_path + '/' + percent_encoded(channel.id.value);
}

} // namespace PSIA
