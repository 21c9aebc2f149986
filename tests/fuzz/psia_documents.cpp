// PSIA document conversion on a camera's XML: the input's first byte chooses the document the driver asks
// for, the rest is read through the bindings and converted to records, as the services do. A document is
// read, refused by the runtime or refused by the conversion with PSIA::Error, and nothing else. The records
// the driver writes back (channels and presets) are written and read again, and each streaming channel's
// RTSP address is made from what the camera reported.
#include "psia/document.h"
#include "psia/error.h"
#include "psia/streaming.h"

#include "fuzz_support.h"
#include "psia_services.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

template <class Result, class Element>
Result read(soap* context, const std::string& text, const char* tag,
            Element* (*get)(soap*, Element*, const char*, const char*), void (*set_default)(soap*, Element*))
{
    Element element;
    set_default(context, &element);
    std::istringstream body(text);
    Result result;
    if (PSIA::read_element(context, body, &element, tag, get))
        PSIA::convert(result, &element);
    return result;
}

// A record written as the services write it must read back.
template <class Element, class Record>
void write_and_read_back(soap* context, const Record& record, const char* tag,
                         void (*set_default)(soap*, Element*), void (*serialize)(soap*, const Element*),
                         int (*put)(soap*, const Element*, const char*, const char*),
                         Element* (*get)(soap*, Element*, const char*, const char*))
{
    Element element;
    set_default(context, &element);
    PSIA::convert(context, &element, record);
    std::ostringstream out;
    context->os = &out;
    serialize(context, &element);
    const bool sent = soap_begin_send(context) == SOAP_OK &&
                      put(context, &element, tag, nullptr) == SOAP_OK && soap_end_send(context) == SOAP_OK;
    context->os = nullptr;
    fuzz_support::expect(sent, "a record read from a camera cannot be written");
    Element again;
    set_default(context, &again);
    std::istringstream body(out.str());
    fuzz_support::expect(PSIA::read_element(context, body, &again, tag, get),
                         "a written record does not read back");
}

#define OBK_READ(Result, Element)                                                                            \
    read<Result>(context, text, "psia:" #Element, soap_get__psia__##Element, soap_default__psia__##Element)
#define OBK_WRITE_AND_READ_BACK(record, Element)                                                             \
    write_and_read_back<_psia__##Element>(context, record, "psia:" #Element, soap_default__psia__##Element,  \
                                          soap_serialize__psia__##Element, soap_put__psia__##Element,        \
                                          soap_get__psia__##Element)

void streaming_channels(soap* context, const std::string& text)
{
    static const auto client = test_support::make_psia_client({"127.0.0.1", 80}, {"user", "p@ss:/"});
    static PSIA::Streaming streaming(client);
    for (const PSIA::Streaming_Channel& channel :
         OBK_READ(std::vector<PSIA::Streaming_Channel>, StreamingChannelList)) {
        OBK_WRITE_AND_READ_BACK(channel, StreamingChannel);
        // The camera's id goes into the path as one segment: it moves the stream to no other host and adds
        // no query, fragment or segment.
        const std::string url = streaming.stream_url(channel);
        const std::string start = "rtsp://user:p%40ss%3A%2F@127.0.0.1";
        fuzz_support::expect(url.compare(0, start.size(), start) == 0 &&
                                 (url[start.size()] == ':' || url[start.size()] == '/'),
                             "a stream address on another host");
        const std::string::size_type segment = url.rfind('/') + 1;
        fuzz_support::expect(url.compare(segment - 25, 25, "/PSIA/Streaming/channels/") == 0 &&
                                 url.find_first_of("?#", segment) == std::string::npos,
                             "an id that is not one segment");
    }
}

const std::vector<std::function<void(soap*, const std::string&)>> documents{
    [](soap* context, const std::string& text) { OBK_READ(PSIA::Device_Info, DeviceInfo); },
    [](soap* context, const std::string& text) {
        for (const auto& channel : OBK_READ(std::vector<PSIA::Video_Input_Channel>, VideoInputChannelList))
            OBK_WRITE_AND_READ_BACK(channel, VideoInputChannel);
    },
    [](soap* context, const std::string& text) {
        OBK_WRITE_AND_READ_BACK(OBK_READ(PSIA::Video_Input_Channel, VideoInputChannel), VideoInputChannel);
    },
    [](soap* context, const std::string& text) {
        OBK_READ(std::vector<PSIA::Audio_Channel>, AudioChannelList);
    },
    [](soap* context, const std::string& text) { OBK_READ(std::vector<PSIA::PTZ_Channel>, PTZChannelList); },
    [](soap* context, const std::string& text) {
        for (const auto& preset : OBK_READ(std::vector<PSIA::PTZ_Preset>, PTZPresetList))
            OBK_WRITE_AND_READ_BACK(preset, PTZPreset);
    },
    streaming_channels};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    soap* context = soap_new();
    PSIA::init_soap_context(context);
    try {
        documents[data[0] % documents.size()](context, text);
    } catch (const PSIA::Error&) {
        // A required child missing, or a value the driver refuses.
    }
    soap_destroy(context);
    soap_end(context);
    soap_free(context);
    return 0;
}
