/*
 * Wraps the PSIA video-input channel resources in a Service. Each call opens an Exchange bound to
 * this object, its private state and the calling function's name, then GETs or PUTs a path under
 * channels_path. XML bodies are turned into or out of Video_Input_Channel values by the document
 * macros. A single channel's path joins the list path, a '/' and the id passed through
 * path_segment.
 */
#include "psia/video.h"

#include "psia/document.h"

namespace PSIA {

namespace {

// Root of every channel path; the list is read here and each channel lives one segment below it.
const std::string channels_path = "/PSIA/System/Video/inputs/channels";

} // namespace

Video::Video(const std::shared_ptr<HTTP_Client>& client)
    : Service(client), priv_(std::make_unique<Service_Private>())
{
}

Video::~Video() = default;

bool Video::supported()
{
    return probe("/PSIA/System/Video/description");
}

std::vector<Video_Input_Channel> Video::channels(bool capabilities)
{
    const Exchange exchange(*this, *priv_, ORBISK_FUNCTION_NAME);
    // The response that exchange.get receives into; its body is what PSIA_READ_DOCUMENT parses.
    HTTP_Response response(200, "", "");
    exchange.get(channels_path, capabilities, response);
    return PSIA_READ_DOCUMENT(std::vector<Video_Input_Channel>, exchange, response.body,
                              VideoInputChannelList);
}

Video_Input_Channel Video::channel(const std::string& id, bool capabilities)
{
    const Exchange exchange(*this, *priv_, ORBISK_FUNCTION_NAME);
    HTTP_Response response(200, "", "");
    exchange.get(channels_path + '/' + path_segment(id), capabilities, response);
    return PSIA_READ_DOCUMENT(Video_Input_Channel, exchange, response.body, VideoInputChannel);
}

void Video::update_channel(const Video_Input_Channel& channel)
{
    const Exchange exchange(*this, *priv_, ORBISK_FUNCTION_NAME);
    // The channel's own id picks the path, so the whole channel is written back to where it was
    // read from.
    const std::string path = channels_path + '/' + path_segment(channel.id.value);
    exchange.put(path, "application/xml", PSIA_WRITE_DOCUMENT(exchange, channel, VideoInputChannel));
}

} // namespace PSIA
