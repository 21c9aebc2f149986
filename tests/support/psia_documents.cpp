/*
 * Builds canned PSIA XML documents as plain strings by concatenation, with no parsing and no
 * escaping, so every piece of text a caller passes is inserted verbatim. document() supplies the
 * XML declaration and the root element with its version and default namespace. Private content
 * builders produce bodies that are reused both as standalone documents and as entries of list
 * documents, so a single item and a list entry match element for element. streaming_channel,
 * video_part and audio_part return fragments that tests assemble and then wrap with document().
 * without_element derives variants lacking one element by searching the text.
 */
#include "psia_documents.h"

namespace test_support {
namespace psia_documents {

// The root name is written into both the start tag and the end tag, and the content goes between
// them unchanged, so it must already be well-formed XML. A trailing newline in the content keeps
// the end tag on its own line: document("A", "<b/>\n") ends in "<b/>\n</A>\n".
std::string document(const std::string& root, const std::string& content)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + root +
           " version=\"1.0\" xmlns=\"urn:psialliance-org\">\n" + content + "</" + root + ">\n";
}

namespace {

// The same id is written into both id and inputPort, so channel "2" reports input port 2. Only
// brightnessLevel carries min and max attributes; the other levels are plain values.
std::string video_input_channel_content(const std::string& id)
{
    return "<id>" + id +
           "</id>\n"
           "<inputPort>" +
           id +
           "</inputPort>\n"
           "<powerLineFrequencyMode>50hz</powerLineFrequencyMode>\n"
           "<brightnessLevel min=\"0\" max=\"100\">50</brightnessLevel>\n"
           "<contrastLevel>40</contrastLevel>\n"
           "<sharpnessLevel>30</sharpnessLevel>\n"
           "<saturationLevel>20</saturationLevel>\n"
           "<hueLevel>10</hueLevel>\n"
           "<gammaCorrectionEnabled>true</gammaCorrectionEnabled>\n"
           "<gammaCorrectionLevel>45</gammaCorrectionLevel>\n"
           "<WDREnabled>false</WDREnabled>\n"
           "<WDRLevel>5</WDRLevel>\n";
}

} // namespace

// Takes no parameters, so every call returns the same text.
std::string device_info()
{
    return document("DeviceInfo", "<deviceName>Test PSIA Camera</deviceName>\n"
                                  "<deviceID>b7c1e5a0-0000-4000-8000-000000000001</deviceID>\n"
                                  "<deviceDescription>Bench camera</deviceDescription>\n"
                                  "<deviceLocation>Lab</deviceLocation>\n"
                                  "<systemContact>Operator</systemContact>\n"
                                  "<model>PSIA-1</model>\n"
                                  "<serialNumber>SN-0001</serialNumber>\n"
                                  "<macAddress>00:11:22:33:44:55</macAddress>\n"
                                  "<firmwareVersion>1.2.3</firmwareVersion>\n"
                                  "<firmwareReleasedDate>2010-01-01</firmwareReleasedDate>\n"
                                  "<logicVersion>4</logicVersion>\n"
                                  "<logicReleasedDate>2010-01-02</logicReleasedDate>\n"
                                  "<bootVersion>5</bootVersion>\n"
                                  "<bootReleasedDate>2010-01-03</bootReleasedDate>\n"
                                  "<rescueVersion>6</rescueVersion>\n"
                                  "<rescueReleasedDate>2010-01-04</rescueReleasedDate>\n"
                                  "<hardwareVersion>rev B</hardwareVersion>\n"
                                  "<systemObjectID>1.3.6.1.4.1</systemObjectID>\n"
                                  "<Extensions><vendor>x</vendor></Extensions>\n");
}

// Wraps the same body that video_input_channel_list uses for its entries.
std::string video_input_channel(const std::string& id)
{
    return document("VideoInputChannel", video_input_channel_content(id));
}

// The entries carry only a version attribute and no xmlns of their own, so they inherit the PSIA
// default namespace that document() puts on the root.
std::string video_input_channel_list()
{
    return document("VideoInputChannelList",
                    "<VideoInputChannel version=\"1.0\">\n" + video_input_channel_content("1") +
                        "</VideoInputChannel>\n<VideoInputChannel version=\"1.0\">\n" +
                        video_input_channel_content("2") + "</VideoInputChannel>\n");
}

// The audioMode element lists both modes in its opt attribute, while its value is listenonly.
std::string audio_channel_list()
{
    return document("AudioChannelList", "<AudioChannel version=\"1.0\">\n"
                                        "<id>1</id>\n"
                                        "<enabled>true</enabled>\n"
                                        "<audioMode opt=\"listenonly,talkonly\">listenonly</audioMode>\n"
                                        "<microphoneEnabled>true</microphoneEnabled>\n"
                                        "<microphoneSource>internal</microphoneSource>\n"
                                        "<microphoneVolume>70</microphoneVolume>\n"
                                        "<speakerEnabled>false</speakerEnabled>\n"
                                        "<speakerVolume>0</speakerVolume>\n"
                                        "</AudioChannel>\n");
}

// The second channel stops after videoInputID and has no speed, patrol, protocol or preset
// elements, so tests also exercise a channel whose optional elements are absent.
std::string ptz_channel_list()
{
    return document("PTZChannelList", "<PTZChannel version=\"1.0\">\n"
                                      "<id>1</id>\n"
                                      "<enabled>true</enabled>\n"
                                      "<videoInputID>1</videoInputID>\n"
                                      "<panMaxSpeed>100</panMaxSpeed>\n"
                                      "<tiltMaxSpeed>90</tiltMaxSpeed>\n"
                                      "<autoPatrolSpeed>50</autoPatrolSpeed>\n"
                                      "<controlProtocol>pelco-d</controlProtocol>\n"
                                      "<defaultPresetID>1</defaultPresetID>\n"
                                      "</PTZChannel>\n"
                                      "<PTZChannel version=\"1.0\">\n"
                                      "<id>2</id>\n"
                                      "<enabled>false</enabled>\n"
                                      "<videoInputID>1</videoInputID>\n"
                                      "</PTZChannel>\n");
}

std::string ptz_preset_list()
{
    return document("PTZPresetList",
                    "<PTZPreset version=\"1.0\"><id>1</id><presetName>Home</presetName></PTZPreset>\n"
                    "<PTZPreset version=\"1.0\"><id>2</id><presetName>Door</presetName></PTZPreset>\n");
}

namespace {

// The channel id is always "1" and its name "Main". With option_lists, opt attributes are added to
// the codec, width and height elements. The values are not checked against those lists: a width of
// 1920 with option_lists true produces the value 1920 alongside opt "1280,640".
std::string streaming_channel_content(int rtsp_port, int width, int height, bool option_lists)
{
    return "<id>1</id>\n"
           "<channelName>Main</channelName>\n"
           "<enabled>true</enabled>\n"
           "<Transport>\n"
           "<rtspPortNo>" +
           std::to_string(rtsp_port) +
           "</rtspPortNo>\n"
           "<maxPacketSize>1400</maxPacketSize>\n"
           "<audioPacketLength>20</audioPacketLength>\n"
           "<audioInboundPacketLength>21</audioInboundPacketLength>\n"
           "<audioInboundPortNo>5000</audioInboundPortNo>\n"
           "<videoSourcePortNo>5002</videoSourcePortNo>\n"
           "<audioSourcePortNo>5004</audioSourcePortNo>\n"
           "<ControlProtocolList>\n"
           "<ControlProtocol><streamingTransport>RTSP</streamingTransport></ControlProtocol>\n"
           "<ControlProtocol><streamingTransport>HTTP,RTSP</streamingTransport></ControlProtocol>\n"
           "</ControlProtocolList>\n"
           "<Unicast>\n"
           "<enabled>true</enabled>\n"
           "<interfaceID>eth0</interfaceID>\n"
           "<rtpTransportType>RTP/UDP</rtpTransportType>\n"
           "</Unicast>\n"
           "<Multicast><enabled>false</enabled></Multicast>\n"
           "</Transport>\n"
           "<Video>\n"
           "<enabled>true</enabled>\n"
           "<videoInputChannelID>1</videoInputChannelID>\n"
           "<videoCodecType" + std::string(option_lists ? " opt=\"H.264,MJPEG\"" : "") + ">H.264</videoCodecType>\n"
           "<videoScanType>progressive</videoScanType>\n"
           "<videoResolutionWidth" + (option_lists ? " opt=\"1280,640\"" : "") + ">" + std::to_string(width) +
           "</videoResolutionWidth>\n"
           "<videoResolutionHeight" + (option_lists ? " opt=\"720,480\"" : "") + ">" + std::to_string(height) +
           "</videoResolutionHeight>\n"
           "<videoPositionX>0</videoPositionX>\n"
           "<videoPositionY>0</videoPositionY>\n"
           "<videoQualityControlType>VBR</videoQualityControlType>\n"
           "<constantBitRate>2000</constantBitRate>\n"
           "<fixedQuality>60</fixedQuality>\n"
           "<vbrUpperCap>4000</vbrUpperCap>\n"
           "<vbrLowerCap>500</vbrLowerCap>\n"
           "<maxFrameRate>2500</maxFrameRate>\n"
           "<keyFrameInterval>50</keyFrameInterval>\n"
           "<rotationDegree>0</rotationDegree>\n"
           "<mirrorEnabled>false</mirrorEnabled>\n"
           "</Video>\n"
           "<Audio>\n"
           "<enabled>true</enabled>\n"
           "<audioInputChannelID>1</audioInputChannelID>\n"
           "<audioCompressionType>G.711ulaw</audioCompressionType>\n"
           "<audioInboundCompressionType>G.726</audioInboundCompressionType>\n"
           "<audioBitRate>64000</audioBitRate>\n"
           "<audioSamplingRate>8000</audioSamplingRate>\n"
           "<audioResolution>16</audioResolution>\n"
           "</Audio>\n";
}

} // namespace

// Forwards all four parameters unchanged and wraps the content in exactly one StreamingChannel
// element.
std::string streaming_channel_list(int rtsp_port, int width, int height, bool option_lists)
{
    return document("StreamingChannelList", "<StreamingChannel version=\"1.0\">\n" +
                                                streaming_channel_content(rtsp_port, width, height, option_lists) +
                                                "</StreamingChannel>\n");
}

// Returns a fragment with no XML declaration, so callers join one or more of them and wrap the
// result with document("StreamingChannelList", ...). The transport text is placed ahead of an
// empty ControlProtocolList inside Transport. Video and audio are appended after Transport as
// given, so passing empty strings omits those elements entirely.
std::string streaming_channel(const std::string& id, const std::string& transport, const std::string& video,
                              const std::string& audio, bool enabled)
{
    return "<StreamingChannel version=\"1.0\"><id>" + id + "</id><channelName>c</channelName><enabled>" +
           (enabled ? "true" : "false") + "</enabled><Transport>" + transport +
           "<ControlProtocolList/></Transport>" + video + audio + "</StreamingChannel>\n";
}

// Every value is text, so tests can supply non-numeric or empty widths. The attribute strings are
// appended directly after the tag name, so they must start with a space, as in "
// opt=\"1280,640\"". An empty attribute string leaves a plain tag.
std::string video_part(const std::string& codec, const std::string& codec_attributes,
                       const std::string& width, const std::string& width_attributes,
                       const std::string& height, const std::string& height_attributes)
{
    return "<Video><enabled>true</enabled><videoInputChannelID>1</videoInputChannelID><videoCodecType" +
           codec_attributes + ">" + codec + "</videoCodecType><videoResolutionWidth" + width_attributes +
           ">" + width + "</videoResolutionWidth><videoResolutionHeight" + height_attributes + ">" + height +
           "</videoResolutionHeight><maxFrameRate>2500</maxFrameRate></Video>";
}

// An empty sampling rate drops the audioSamplingRate element altogether instead of writing an
// empty one.
std::string audio_part(const std::string& sampling_rate)
{
    return "<Audio><enabled>true</enabled><audioInputChannelID>1</audioInputChannelID>"
           "<audioCompressionType>G.711ulaw</audioCompressionType>" +
           (sampling_rate.empty() ? std::string()
                                  : "<audioSamplingRate>" + sampling_rate + "</audioSamplingRate>") +
           "</Audio>";
}

std::string response_status(int code, const std::string& text)
{
    // The code is converted with std::to_string and the text is inserted without escaping. The
    // requestURL is always "/PSIA".
    return document("ResponseStatus", "<requestURL>/PSIA</requestURL>\n<statusCode>" + std::to_string(code) +
                                          "</statusCode>\n<statusString>" + text + "</statusString>\n");
}

std::string without_element(const std::string& document, const std::string& name)
{
    const std::string open = "<" + name;
    // The search first looks for "<name>", and only if that is absent does it look for "<name " (a
    // start tag with attributes). A plain start tag anywhere therefore takes precedence over an
    // earlier one that has attributes. The character after the name keeps "enabled" from matching
    // "<enabledX>".
    std::string::size_type begin = document.find(open + ">");
    if (begin == std::string::npos) {
        begin = document.find(open + " ");
    }
    if (begin == std::string::npos) {
        return document;
    }
    const std::string close = "</" + name + ">";
    // The end tag is searched from the start tag onward. The cut runs from the start tag through
    // the end tag and keeps whatever follows, so removing "b" from "<a><b>1</b>\n</a>" yields
    // "<a>\n</a>".
    const std::string::size_type end = document.find(close, begin);
    // A start tag with no end tag after it leaves the document unchanged, just as a missing start
    // tag does.
    if (end == std::string::npos) {
        return document;
    }
    return document.substr(0, begin) + document.substr(end + close.size());
}

} // namespace psia_documents
} // namespace test_support
