/*
 * Fakes an ONVIF camera on top of a keep-alive Fake_Http_Camera: the constructor routes the
 * device, media, ptz and imaging service targets to serve_, which parses the SOAP envelope,
 * records the request and checks a WS-Security UsernameToken digest once credentials are set. The
 * request is then answered by the first live override for its operation, else by the handler keyed
 * by the name of the Body's first element. Handlers read and edit the shared Onvif_State while the
 * camera's mutex is held, return the response body XML, and report errors by throwing Soap_Fault,
 * which serve_ turns into a fault answer. The helpers in the anonymous namespace render parts of
 * the state as XML and parse numbers and tokens out of requests.
 */
#include "fake_onvif_camera.h"

#include "fake_onvif_handlers.h"
#include "onvif_xml_writer.h"
#include "soap12_envelope.h"

#include <Poco/Base64Decoder.h>
#include <Poco/Base64Encoder.h>
#include <Poco/SHA1Engine.h>

#include <algorithm>
#include <ctime>
#include <sstream>
#include <stdexcept>

namespace test_support {

namespace {

// Width and then Height, as number elements inside the element of the given name.
std::string resolution_xml(const std::string& name, const Fake_Resolution& resolution)
{
    return element(name, number_element("tt:Width", resolution.width) +
                             number_element("tt:Height", resolution.height));
}

std::string multicast_xml()
{
    return element(
        "tt:Multicast",
        element("tt:Address", text_element("tt:Type", "IPv4") + text_element("tt:IPv4Address", "0.0.0.0")) +
            number_element("tt:Port", 0) + number_element("tt:TTL", 1) + flag_element("tt:AutoStart", false));
}

// Nests the codes as SOAP 1.2 does: a Subcode is written only when subcode is set, and the
// sub-subcode only inside it. For example, no_profile gives Value, then Subcode ter:InvalidArgVal,
// then Subcode ter:NoProfile. Detail is written only when it is not empty.
std::string fault_xml(const Soap_Fault& fault)
{
    std::string code = element("env:Value", fault.code);
    if (!fault.subcode.empty()) {
        std::string subcode = element("env:Value", fault.subcode);
        if (!fault.subsubcode.empty()) {
            subcode += element("env:Subcode", element("env:Value", fault.subsubcode));
        }
        code += element("env:Subcode", subcode);
    }
    std::string xml =
        element("env:Code", code) +
        element("env:Reason", "<env:Text xml:lang=\"en\">" + xml_escape(fault.reason) + "</env:Text>");
    if (!fault.detail.empty()) {
        xml += element("env:Detail", text_element("env:Text", fault.detail));
    }
    return element("env:Fault", xml);
}

Answer fault_answer(const Soap_Fault& fault)
{
    // A fault coded env:Sender is answered with 400; any other code, such as the env:Receiver set
    // by Soap_Fault::receiver, gets 500.
    return soap_answer(fault_xml(fault), fault.code == "env:Sender" ? 400 : 500);
}

// --- the model as XML --------------------------------------------------------

const Fake_Video_Source* find_video_source(const Onvif_State& state, const std::string& token)
{
    // The first source with the token wins; nullptr when none matches.
    for (const Fake_Video_Source& source : state.video_sources) {
        if (source.token == token) {
            return &source;
        }
    }
    return nullptr;
}

std::string video_source_configuration_xml(const std::string& name, const Fake_Source_Configuration& c,
                                           const Onvif_State& state)
{
    const Fake_Video_Source* source = find_video_source(state, c.source_token);
    // A source token that names no video source still renders, with bounds from a default-built
    // Fake_Resolution.
    const Fake_Resolution bounds = source ? source->resolution : Fake_Resolution{};
    return with_token(name, c.token,
                      text_element("tt:Name", c.name) + number_element("tt:UseCount", c.use_count) +
                          text_element("tt:SourceToken", c.source_token) +
                          "<tt:Bounds x=\"0\" y=\"0\" width=\"" + std::to_string(bounds.width) +
                          "\" height=\"" + std::to_string(bounds.height) + "\"/>");
}

std::string audio_source_configuration_xml(const std::string& name, const Fake_Source_Configuration& c)
{
    return with_token(name, c.token,
                      text_element("tt:Name", c.name) + number_element("tt:UseCount", c.use_count) +
                          text_element("tt:SourceToken", c.source_token));
}

// Writes RateControl only when has_rate_control is set. A codec block with a fixed GovLength of 30
// is added only for MPEG4 or H264, so any other encoding gets neither block. Multicast and a 60
// second SessionTimeout always come last.
std::string video_encoder_configuration_xml(const std::string& name,
                                            const Fake_Video_Encoder_Configuration& c)
{
    std::string inner = text_element("tt:Name", c.name) + number_element("tt:UseCount", c.use_count) +
                        text_element("tt:Encoding", c.encoding) +
                        resolution_xml("tt:Resolution", c.resolution) +
                        number_element("tt:Quality", c.quality);
    if (c.has_rate_control) {
        inner += element("tt:RateControl", number_element("tt:FrameRateLimit", c.frame_rate_limit) +
                                               number_element("tt:EncodingInterval", c.encoding_interval) +
                                               number_element("tt:BitrateLimit", c.bitrate_limit));
    }
    if (c.encoding == "MPEG4") {
        inner +=
            element("tt:MPEG4", number_element("tt:GovLength", 30) + text_element("tt:Mpeg4Profile", "SP"));
    } else if (c.encoding == "H264") {
        inner +=
            element("tt:H264", number_element("tt:GovLength", 30) + text_element("tt:H264Profile", "Main"));
    }
    inner += multicast_xml() + text_element("tt:SessionTimeout", "PT60S");
    return with_token(name, c.token, inner);
}

std::string audio_encoder_configuration_xml(const std::string& name,
                                            const Fake_Audio_Encoder_Configuration& c)
{
    return with_token(name, c.token,
                      text_element("tt:Name", c.name) + number_element("tt:UseCount", c.use_count) +
                          text_element("tt:Encoding", c.encoding) + number_element("tt:Bitrate", c.bitrate) +
                          number_element("tt:SampleRate", c.sample_rate) + multicast_xml() +
                          text_element("tt:SessionTimeout", "PT60S"));
}

// Works for every element type with a token member, such as configurations, profiles and PTZ
// nodes: linear, first match wins, nullptr when absent.
template <class Configuration>
const Configuration* find_configuration(const std::vector<Configuration>& list, const std::string& token)
{
    for (const Configuration& configuration : list) {
        if (configuration.token == token) {
            return &configuration;
        }
    }
    return nullptr;
}

template <class Configuration>
Configuration* find_configuration(std::vector<Configuration>& list, const std::string& token)
{
    // Reuses the const search; the list itself is not const, so callers may write through the
    // returned pointer.
    return const_cast<Configuration*>(
        find_configuration(static_cast<const std::vector<Configuration>&>(list), token));
}

// Sender faults, answered with 400, for a token that names no profile or no configuration; the
// token is repeated in the detail.
Soap_Fault no_profile(const std::string& token)
{
    return Soap_Fault::sender("ter:InvalidArgVal", "ter:NoProfile",
                              "The requested profile token " + token + " does not exist");
}

Soap_Fault no_config(const std::string& token)
{
    return Soap_Fault::sender("ter:InvalidArgVal", "ter:NoConfig",
                              "The requested configuration token " + token + " does not exist");
}

// A configuration is embedded only when the profile's slot names one that exists, so an empty or
// unknown token leaves that part out without an error. The fixed flag goes out as an attribute of
// the profile element.
std::string profile_xml(const std::string& name, const Fake_Profile& profile, const Onvif_State& state)
{
    std::string inner = text_element("tt:Name", profile.name);
    if (const auto* c = find_configuration(state.video_source_configurations, profile.video_source)) {
        inner += video_source_configuration_xml("tt:VideoSourceConfiguration", *c, state);
    }
    if (const auto* c = find_configuration(state.audio_source_configurations, profile.audio_source)) {
        inner += audio_source_configuration_xml("tt:AudioSourceConfiguration", *c);
    }
    if (const auto* c = find_configuration(state.video_encoder_configurations, profile.video_encoder)) {
        inner += video_encoder_configuration_xml("tt:VideoEncoderConfiguration", *c);
    }
    if (const auto* c = find_configuration(state.audio_encoder_configurations, profile.audio_encoder)) {
        inner += audio_encoder_configuration_xml("tt:AudioEncoderConfiguration", *c);
    }
    if (const Fake_PTZ_Configuration* c = find_configuration(state.ptz_configurations, profile.ptz)) {
        inner += ptz_configuration_xml("tt:PTZConfiguration", *c);
    }
    return with_token(name, profile.token, inner,
                      std::string(" fixed=\"") + (profile.fixed ? "true" : "false") + '"');
}

// One ResolutionsAvailable element per entry, in list order; an empty list gives an empty string.
std::string resolutions_xml(const std::vector<Fake_Resolution>& resolutions)
{
    std::string xml;
    for (const Fake_Resolution& resolution : resolutions) {
        xml += resolution_xml("tt:ResolutionsAvailable", resolution);
    }
    return xml;
}

// The quality range comes from the configuration; the frame rate range 1 to 30 and the encoding
// interval 1 are shared by every codec. A codec block is written only when its resolution list is
// not empty, so the standard state reports JPEG and H264 but not MPEG4.
std::string video_encoder_options_xml(const Fake_Video_Encoder_Configuration& c)
{
    std::string xml = range_xml("tt:QualityRange", c.quality_min, c.quality_max);
    const std::string frame_rates =
        range_xml("tt:FrameRateRange", 1, 30) + range_xml("tt:EncodingIntervalRange", 1, 1);
    if (!c.jpeg_resolutions.empty()) {
        xml += element("tt:JPEG", resolutions_xml(c.jpeg_resolutions) + frame_rates);
    }
    if (!c.mpeg4_resolutions.empty()) {
        xml += element("tt:MPEG4", resolutions_xml(c.mpeg4_resolutions) +
                                       range_xml("tt:GovLengthRange", 1, 300) + frame_rates +
                                       text_element("tt:Mpeg4ProfilesSupported", "SP"));
    }
    if (!c.h264_resolutions.empty()) {
        xml +=
            element("tt:H264", resolutions_xml(c.h264_resolutions) + range_xml("tt:GovLengthRange", 1, 300) +
                                   frame_rates + text_element("tt:H264ProfilesSupported", "Main"));
    }
    return element("trt:Options", xml);
}

// One tt:Items element per value; the element of the given name is written even for an empty list.
std::string items_xml(const std::string& name, const std::vector<int>& items)
{
    std::string xml;
    for (const int item : items) {
        xml += number_element("tt:Items", item);
    }
    return element(name, xml);
}

// One tt:Options element per option, each with its encoding and its bitrate and sample rate lists.
std::string audio_encoder_options_xml(const Fake_Audio_Encoder_Configuration& c)
{
    std::string xml;
    for (const Fake_Audio_Encoder_Option& option : c.options) {
        xml += element("tt:Options", text_element("tt:Encoding", option.encoding) +
                                         items_xml("tt:BitrateList", option.bitrates) +
                                         items_xml("tt:SampleRateList", option.sample_rates));
    }
    return element("trt:Options", xml);
}

std::string date_time_xml(const std::string& name, const std::tm& time)
{
    // std::tm counts years from 1900 and months from zero, hence the two offsets.
    return element(name, element("tt:Time", number_element("tt:Hour", time.tm_hour) +
                                                number_element("tt:Minute", time.tm_min) +
                                                number_element("tt:Second", time.tm_sec)) +
                             element("tt:Date", number_element("tt:Year", time.tm_year + 1900) +
                                                    number_element("tt:Month", time.tm_mon + 1) +
                                                    number_element("tt:Day", time.tm_mday)));
}

std::string xaddr(const Onvif_State& state, const std::string& service)
{
    const auto overridden = state.xaddr_overrides.find(service);
    if (overridden != state.xaddr_overrides.end()) {
        return overridden->second;
    }
    return "http://" + state.reported_authority + "/onvif/" + service + "_service";
}

std::string capabilities_xml(const Onvif_Request& request, const Onvif_State& state)
{
    // Every Category child of the request is collected; a category counts as asked when none is
    // given, when any of them is "All", or when it is named itself.
    std::vector<std::string> wanted;
    for (const Xml_Element* category : request.request()->children_named("Category")) {
        wanted.push_back(category->text);
    }
    const auto asked = [&wanted](const std::string& category) {
        return wanted.empty() || std::count(wanted.begin(), wanted.end(), "All") > 0 ||
               std::count(wanted.begin(), wanted.end(), category) > 0;
    };
    std::string xml;
    // Each block also needs its report_ flag; the System block lists six capabilities, all false,
    // plus one SupportedVersions element per major and minor pair.
    if (state.report_device && asked("Device")) {
        std::string inner = text_element("tt:XAddr", xaddr(state, "device"));
        if (state.report_system) {
            std::string system;
            for (const char* name : {"tt:DiscoveryResolve", "tt:DiscoveryBye", "tt:RemoteDiscovery",
                                     "tt:SystemBackup", "tt:SystemLogging", "tt:FirmwareUpgrade"}) {
                system += flag_element(name, false);
            }
            for (const auto& version : state.supported_versions) {
                system += element("tt:SupportedVersions", number_element("tt:Major", version.first) +
                                                              number_element("tt:Minor", version.second));
            }
            inner += element("tt:System", system);
        }
        xml += element("tt:Device", inner);
    }
    if (state.report_imaging && asked("Imaging")) {
        xml += element("tt:Imaging", text_element("tt:XAddr", xaddr(state, "imaging")));
    }
    if (state.report_media && asked("Media")) {
        std::string inner = text_element("tt:XAddr", xaddr(state, "media"));
        // Streaming capabilities claim RTP over TCP and over RTSP, but not multicast.
        if (state.report_streaming_capabilities) {
            inner += element("tt:StreamingCapabilities", flag_element("tt:RTPMulticast", false) +
                                                             flag_element("tt:RTP_TCP", true) +
                                                             flag_element("tt:RTP_RTSP_TCP", true));
        }
        xml += element("tt:Media", inner);
    }
    if (state.report_ptz && asked("PTZ")) {
        xml += element("tt:PTZ", text_element("tt:XAddr", xaddr(state, "ptz")));
    }
    return element("tds:GetCapabilitiesResponse", element("tds:Capabilities", xml));
}

// --- WS-Security ------------------------------------------------------------

std::string base64_decode(const std::string& text)
{
    std::istringstream in(text);
    Poco::Base64Decoder decoder(in);
    std::string decoded;
    char c;
    // Reads decoded characters one at a time until the decoder reports the end of its input.
    while (decoder.get(c)) {
        decoded += c;
    }
    return decoded;
}

std::string base64_encode(const std::vector<unsigned char>& bytes)
{
    std::ostringstream out;
    Poco::Base64Encoder encoder(out);
    // A line length of zero keeps the encoder from inserting line breaks, which would make the
    // result differ from the Password text it is compared with.
    encoder.rdbuf()->setLineLength(0);
    encoder.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // close() flushes the last group and its padding; reading out.str() before it would lose them.
    encoder.close();
    return out.str();
}

// The UsernameToken digest is Base64 of SHA-1 over the decoded nonce bytes, the Created text and
// the password. The nonce arrives in Base64, so it is decoded first, while Created is hashed as
// sent.
std::string password_digest(const std::string& nonce, const std::string& created, const std::string& password)
{
    Poco::SHA1Engine sha1;
    sha1.update(base64_decode(nonce));
    sha1.update(created);
    sha1.update(password);
    return base64_encode(sha1.digest());
}

// "action" of a SOAP 1.2 Content-Type, such as: application/soap+xml; charset=utf-8; action="http://..."
std::string action_of(const std::string& content_type)
{
    const std::string::size_type at = content_type.find("action=");
    if (at == std::string::npos) {
        return std::string();
    }
    // Seven is the length of "action="; the value runs to the next ';', and quotes are stripped
    // only when they stand at both ends. For example, action="urn:x" gives urn:x, and a
    // Content-Type without the parameter gives an empty string.
    std::string value = content_type.substr(at + 7);
    value = value.substr(0, value.find(';'));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    return value;
}

// --- reading requests ---------------------------------------------------------

std::string configuration_token(const Onvif_Request& request)
{
    // The token attribute of the request's Configuration child, empty when the body or the child
    // is missing; an empty token then fails the lookup and draws no_config.
    const Xml_Element* configuration =
        request.request() ? request.request()->child("Configuration") : nullptr;
    return configuration ? configuration->attribute("token") : std::string();
}

Soap_Fault invalid_value(const std::string& path)
{
    return Soap_Fault::sender("ter:InvalidArgVal", "ter:ConfigModify", "Invalid value of " + path);
}

// The text must parse as a whole: stoi skips leading white space, so " 12" passes, but "12 ",
// "12x", an empty text or an out-of-range number all end in the ConfigModify fault that names the
// path.
int int_at(const Onvif_Request& request, const std::string& path)
{
    try {
        std::size_t used = 0;
        const std::string text = request.text(path);
        const int value = std::stoi(text, &used);
        if (used == text.size()) {
            return value;
        }
    } catch (const std::exception&) {
    }
    throw invalid_value(path);
}

// A number of a request; what does not parse whole is refused.
float parse_float(const std::string& text, const std::string& what)
{
    try {
        std::size_t used = 0;
        // As with int_at, the whole text must be consumed: "1.5" passes while "1,5" is refused.
        const float value = std::stof(text, &used);
        if (used == text.size()) {
            return value;
        }
    } catch (const std::exception&) {
    }
    throw invalid_value(what);
}

// The configuration whose options are asked for: the one named, else the first.
template <class Configuration>
const Configuration& options_subject(const Onvif_Request& request, const std::vector<Configuration>& list)
{
    // A token that is given but unknown, and a missing token with an empty list, both draw
    // no_config; in the second case the token in the detail is empty.
    const std::string token = request.text("ConfigurationToken");
    const Configuration* configuration = request.has("ConfigurationToken")
                                             ? find_configuration(list, token)
                                             : (list.empty() ? nullptr : &list[0]);
    if (!configuration) {
        throw no_config(token);
    }
    return *configuration;
}

const Xml_Element* body_of(const Xml_Element& envelope)
{
    // The request element is the first child of Body; nullptr when there is no Body or it is
    // empty, which leaves the operation name empty.
    const Xml_Element* body = envelope.child("Body");
    return body && !body->children.empty() ? &body->children.front() : nullptr;
}

} // namespace

// --- public helpers ---------------------------------------------------------

float float_at(const Onvif_Request& request, const std::string& path)
{
    return parse_float(request.text(path), path);
}

float float_attribute(const Xml_Element& element, const std::string& attribute)
{
    // The path in a fault is written as the element name, '@', and the attribute.
    return parse_float(element.attribute(attribute), element.name + "@" + attribute);
}

std::string in_request_namespace(const Onvif_Request& request, const std::string& local_name)
{
    // Maps the namespace of the request element to the prefix of its service version, so an answer
    // is written in the version it was asked in: a request in the ver10 ptz namespace with local
    // name X gives "tptz10:X".
    static const std::map<std::string, std::string> prefixes{
        {"http://www.onvif.org/ver20/ptz/wsdl", "tptz"},
        {"http://www.onvif.org/ver10/ptz/wsdl", "tptz10"},
        {"http://www.onvif.org/ver20/imaging/wsdl", "timg"},
        {"http://www.onvif.org/ver10/imaging/wsdl", "timg10"},
    };
    const Xml_Element* body = request.request();
    const auto prefix = body ? prefixes.find(body->namespace_uri) : prefixes.end();
    // A missing request element, or one in any other namespace, is a sender fault without a
    // sub-subcode.
    if (prefix == prefixes.end()) {
        throw Soap_Fault::sender("ter:InvalidArgVal", "", "Request in an unknown namespace");
    }
    return prefix->second + ':' + local_name;
}

Soap_Fault Soap_Fault::sender(const std::string& subcode, const std::string& subsubcode,
                              const std::string& detail)
{
    // Leaves code at its default; receiver() builds the same fault and then switches the code to
    // env:Receiver, which fault_answer answers with 500.
    Soap_Fault fault;
    fault.subcode = subcode;
    fault.subsubcode = subsubcode;
    fault.detail = detail;
    return fault;
}

Soap_Fault Soap_Fault::receiver(const std::string& subcode, const std::string& subsubcode,
                                const std::string& detail)
{
    Soap_Fault fault = sender(subcode, subsubcode, detail);
    fault.code = "env:Receiver";
    return fault;
}

Soap_Fault Soap_Fault::not_authorized()
{
    Soap_Fault fault = sender("ter:NotAuthorized", "", "Sender not authorized");
    // Replaces the default reason text as well as setting the subcode and detail.
    fault.reason = "Sender not Authorized";
    return fault;
}

Answer soap_answer(const std::string& body, int status)
{
    // Wraps the body in a SOAP 1.2 envelope and labels it as SOAP XML in UTF-8.
    Answer answer = Answer::with_status(status, soap12_envelope(body));
    answer.header("Content-Type", "application/soap+xml; charset=utf-8");
    return answer;
}

const Xml_Element* Onvif_Request::request() const
{
    return body_of(envelope);
}

// Paths are relative to the request element; with no request element, text() gives an empty string
// and has() gives false.
std::string Onvif_Request::text(const std::string& path) const
{
    const Xml_Element* element = request();
    return element ? element->text_at(path) : std::string();
}

bool Onvif_Request::has(const std::string& path) const
{
    const Xml_Element* element = request();
    return element && element->has(path);
}

// One of each part, linked by token: a video source, an audio source, their source configurations,
// a video encoder offering JPEG and H264 resolutions, a G711 audio encoder, and a fixed profile_1
// that uses all four. Its PTZ slot stays empty, and because it is fixed, DeleteProfile refuses it.
// The imaging values sit inside their ranges, and one PTZ configuration points to node_1.
Onvif_State Onvif_State::standard()
{
    Onvif_State state;
    state.video_sources.push_back(Fake_Video_Source{"video_source_1", 25, {1920, 1080}, true});
    state.audio_sources.push_back(Fake_Audio_Source{"audio_source_1", 1});
    state.video_source_configurations.push_back(
        {"video_source_configuration_1", "Video source", "video_source_1"});
    state.audio_source_configurations.push_back(
        {"audio_source_configuration_1", "Audio source", "audio_source_1"});
    Fake_Video_Encoder_Configuration video;
    video.token = "video_encoder_1";
    video.name = "Main stream";
    video.jpeg_resolutions = {{640, 480}, {320, 240}};
    video.h264_resolutions = {{1920, 1080}, {1280, 720}};
    state.video_encoder_configurations.push_back(video);
    Fake_Audio_Encoder_Configuration audio;
    audio.token = "audio_encoder_1";
    audio.name = "Audio";
    audio.options.push_back(Fake_Audio_Encoder_Option{"G711", {64}, {8}});
    state.audio_encoder_configurations.push_back(audio);
    Fake_Profile profile;
    profile.token = "profile_1";
    profile.name = "Profile 1";
    profile.fixed = true;
    profile.video_source = "video_source_configuration_1";
    profile.audio_source = "audio_source_configuration_1";
    profile.video_encoder = "video_encoder_1";
    profile.audio_encoder = "audio_encoder_1";
    state.profiles.push_back(profile);
    Fake_Imaging_Source imaging;
    imaging.video_source = "video_source_1";
    imaging.values = {{"Brightness", 50}, {"ColorSaturation", 50}, {"Contrast", 50}, {"Sharpness", 4}};
    imaging.ranges = {{"Brightness", {0, 100}},
                      {"ColorSaturation", {0, 100}},
                      {"Contrast", {0, 100}},
                      {"Sharpness", {0, 8}}};
    state.imaging_sources.push_back(imaging);
    state.ptz_nodes.push_back(Fake_PTZ_Node());
    state.ptz_configurations.push_back({"ptz_configuration_1", "PTZ", "node_1"});
    return state;
}

Fake_PTZ_Spaces Fake_PTZ_Spaces::generic()
{
    // Every space URI shares one of two ONVIF prefixes; absolute zoom and both speed spaces carry
    // a range of 0 to 1.
    const std::string pan_tilt = "http://www.onvif.org/ver10/tptz/PanTiltSpaces/";
    const std::string zoom = "http://www.onvif.org/ver10/tptz/ZoomSpaces/";
    Fake_PTZ_Spaces spaces;
    spaces.absolute_pan_tilt = {{pan_tilt + "PositionGenericSpace"}};
    spaces.absolute_zoom = {{zoom + "PositionGenericSpace", 0, 1}};
    spaces.relative_pan_tilt = {{pan_tilt + "TranslationGenericSpace"}};
    spaces.relative_zoom = {{zoom + "TranslationGenericSpace"}};
    spaces.continuous_pan_tilt = {{pan_tilt + "VelocityGenericSpace"}};
    spaces.continuous_zoom = {{zoom + "VelocityGenericSpace"}};
    spaces.pan_tilt_speed = {{pan_tilt + "GenericSpeedSpace", 0, 1}};
    spaces.zoom_speed = {{zoom + "ZoomGenericSpeedSpace", 0, 1}};
    return spaces;
}

// Each of these lookups returns a pointer into one of the state's vectors: nullptr when absent,
// and no longer valid once that vector grows or loses an element.
Fake_Profile* Onvif_State::profile(const std::string& token)
{
    return find_configuration(profiles, token);
}

Fake_Video_Encoder_Configuration* Onvif_State::video_encoder(const std::string& token)
{
    return find_configuration(video_encoder_configurations, token);
}

Fake_Audio_Encoder_Configuration* Onvif_State::audio_encoder(const std::string& token)
{
    return find_configuration(audio_encoder_configurations, token);
}

// Imaging sources are found by the token of their video source, not by a token of their own.
Fake_Imaging_Source* Onvif_State::imaging_source(const std::string& video_source)
{
    for (Fake_Imaging_Source& source : imaging_sources) {
        if (source.video_source == video_source) {
            return &source;
        }
    }
    return nullptr;
}

Fake_PTZ_Node* Onvif_State::ptz_node(const std::string& token)
{
    return find_configuration(ptz_nodes, token);
}

Fake_PTZ_Configuration* Onvif_State::ptz_configuration(const std::string& token)
{
    return find_configuration(ptz_configurations, token);
}

// --- the camera -------------------------------------------------------------

Fake_Onvif_Camera::Fake_Onvif_Camera() : state_(Onvif_State::standard())
{
    // The handler table is complete before any route exists, so no request can reach serve_ with a
    // partly filled table.
    add_built_in_handlers_();
    http_.set_keep_alive(true);
    for (const char* service : {"device", "media", "ptz", "imaging"}) {
        const std::string name = service;
        // Each service gets its own target, but handlers are keyed by operation alone, so any
        // operation is answered at any of the four addresses.
        http_.route("/onvif/" + name + "_service",
                    [this, name](const Recorded_Request& request) { return serve_(name, request); });
    }
}

void Fake_Onvif_Camera::set_credentials(const std::string& username, const std::string& password)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Once set, every later request must carry a valid digest token.
    check_credentials_ = true;
    username_ = username;
    password_ = password;
}

void Fake_Onvif_Camera::edit(const std::function<void(Onvif_State&)>& change)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // The change runs with the mutex held, so it must not call another method of this camera that
    // locks it; std::mutex is not recursive.
    change(state_);
}

Onvif_State Fake_Onvif_Camera::state() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    // A copy, consistent at the moment of the call.
    return state_;
}

void Fake_Onvif_Camera::handle(const std::string& operation, const Onvif_Handler& handler)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Replaces any handler of the same name, built-in ones included.
    handlers_[operation] = handler;
}

void Fake_Onvif_Camera::fail(const std::string& operation, const Soap_Fault& fault, int times)
{
    std::lock_guard<std::mutex> lock(mutex_);
    Override entry;
    entry.operation = operation;
    entry.is_fault = true;
    entry.fault = fault;
    // A negative count never runs out, because take_override_ decrements only positive counts, and
    // a count of zero is never used. Overrides are tried in the order they were added, so a later
    // one for the same operation waits until the earlier ones are used up.
    entry.remaining = times;
    overrides_.push_back(entry);
}

void Fake_Onvif_Camera::answer(const std::string& operation, const Answer& answer, int times)
{
    std::lock_guard<std::mutex> lock(mutex_);
    Override entry;
    entry.operation = operation;
    // The answer is returned exactly as given, without a SOAP envelope around it.
    entry.answer = answer;
    entry.remaining = times;
    overrides_.push_back(entry);
}

std::vector<Onvif_Request> Fake_Onvif_Camera::requests() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

std::vector<Onvif_Request> Fake_Onvif_Camera::requests(const std::string& operation) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Onvif_Request> found;
    // Arrival order is kept; refused requests are included because serve_ records them before
    // checking authorization.
    for (const Onvif_Request& request : requests_) {
        if (request.operation == operation) {
            found.push_back(request);
        }
    }
    return found;
}

std::vector<std::string> Fake_Onvif_Camera::operations() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> names;
    for (const Onvif_Request& request : requests_) {
        names.push_back(request.operation);
    }
    return names;
}

// There must be exactly one UsernameToken anywhere under Header, and its Password Type must end in
// "#PasswordDigest", so a PasswordText token is refused. The user name must match, and the
// Password text must equal the digest of the token's own Nonce and Created with the camera's
// password. serve_ calls this with the mutex held.
bool Fake_Onvif_Camera::authorized_(const Onvif_Request& request) const
{
    const Xml_Element* header = request.envelope.child("Header");
    const std::vector<const Xml_Element*> tokens =
        header ? header->descendants("UsernameToken") : std::vector<const Xml_Element*>();
    if (tokens.size() != 1) {
        return false;
    }
    const Xml_Element& token = *tokens.front();
    const Xml_Element* password = token.child("Password");
    const std::string type = password ? password->attribute("Type") : std::string();
    // Fifteen is the length of "#PasswordDigest", checked against the end of the Type attribute.
    const bool digest_type = type.size() >= 15 && type.compare(type.size() - 15, 15, "#PasswordDigest") == 0;
    return digest_type && token.text_at("Username") == username_ &&
           password->text == password_digest(token.text_at("Nonce"), token.text_at("Created"), password_);
}

bool Fake_Onvif_Camera::take_override_(const std::string& operation, Override& taken)
{
    // The first entry for the operation with uses left is copied out; entries whose count reaches
    // zero stay in the list and are skipped from then on.
    for (Override& entry : overrides_) {
        if (entry.operation == operation && entry.remaining != 0) {
            if (entry.remaining > 0) {
                --entry.remaining;
            }
            taken = entry;
            return true;
        }
    }
    return false;
}

Answer Fake_Onvif_Camera::serve_(const std::string& service, const Recorded_Request& http)
{
    Onvif_Request request;
    request.http = http;
    request.service = service;
    request.action = action_of(http.get("Content-Type"));
    try {
        // A body that does not parse is answered with a WellFormed sender fault before it is
        // recorded or checked for credentials, so it never shows up in requests().
        request.envelope = parse_xml(http.body);
    } catch (const std::exception& e) {
        return fault_answer(Soap_Fault::sender("ter:WellFormed", "", e.what()));
    }
    const Xml_Element* body = request.request();
    request.operation = body ? body->name : std::string();
    const Xml_Element* header = request.envelope.child("Header");
    // Tokens are counted even when credentials are not checked, so a test can see whether a client
    // sent one.
    request.username_tokens = header ? static_cast<int>(header->descendants("UsernameToken").size()) : 0;

    // The lock is held through the handler call, so handlers run one at a time, and a handler must
    // not call a locking method of this camera.
    std::lock_guard<std::mutex> lock(mutex_);
    request.authorized = !check_credentials_ || authorized_(request);
    requests_.push_back(request);
    if (!request.authorized) {
        // A refused request uses up no override and reaches no handler.
        return fault_answer(Soap_Fault::not_authorized());
    }
    Override taken;
    if (take_override_(request.operation, taken)) {
        // A fault override is wrapped like a thrown fault; an answer override goes out unchanged.
        return taken.is_fault ? fault_answer(taken.fault) : taken.answer;
    }
    const auto handler = handlers_.find(request.operation);
    if (handler == handlers_.end()) {
        // An operation without a handler is a receiver fault, answered with 500.
        return fault_answer(Soap_Fault::receiver("ter:ActionNotSupported", "",
                                                 "Operation " + request.operation + " is not supported"));
    }
    try {
        // The handler returns the response element, which soap_answer wraps in an envelope; a
        // thrown Soap_Fault becomes a fault answer instead.
        return soap_answer(handler->second(request, state_));
    } catch (const Soap_Fault& fault) {
        return fault_answer(fault);
    }
}

void Fake_Onvif_Camera::add_built_in_handlers_()
{
    using Request = const Onvif_Request&;
    auto& h = handlers_;
    // Imaging and PTZ handlers go in first, so an assignment below with the same name would
    // replace theirs.
    add_imaging_handlers(h);
    add_ptz_handlers(h);

    // Device service.
    h["GetCapabilities"] = [](Request request, Onvif_State& state) {
        return capabilities_xml(request, state);
    };
    h["GetDeviceInformation"] = [](Request, Onvif_State& state) {
        return element("tds:GetDeviceInformationResponse",
                       text_element("tds:Manufacturer", state.manufacturer) +
                           text_element("tds:Model", state.model) +
                           text_element("tds:FirmwareVersion", state.firmware_version) +
                           text_element("tds:SerialNumber", state.serial_number) +
                           text_element("tds:HardwareId", state.hardware_id));
    };
    h["GetSystemDateAndTime"] = [](Request, Onvif_State&) {
        // Reports the real current time in UTC; gmtime_r is the POSIX thread-safe form of gmtime.
        const std::time_t now = std::time(nullptr);
        std::tm utc{};
        gmtime_r(&now, &utc);
        return element(
            "tds:GetSystemDateAndTimeResponse",
            element("tds:SystemDateAndTime", text_element("tt:DateTimeType", "Manual") +
                                                 flag_element("tt:DaylightSavings", false) +
                                                 element("tt:TimeZone", text_element("tt:TZ", "UTC0")) +
                                                 date_time_xml("tt:UTCDateTime", utc)));
    };
    h["GetWsdlUrl"] = [](Request, Onvif_State&) {
        return element("tds:GetWsdlUrlResponse", text_element("tds:WsdlUrl", "http://www.onvif.org/"));
    };

    // Profiles.
    const auto existing_profile = [](Request request, Onvif_State& state) -> Fake_Profile& {
        const std::string token = request.text("ProfileToken");
        Fake_Profile* profile = state.profile(token);
        if (!profile) {
            throw no_profile(token);
        }
        return *profile;
    };
    h["GetProfiles"] = [](Request, Onvif_State& state) {
        std::string xml;
        for (const Fake_Profile& profile : state.profiles) {
            xml += profile_xml("trt:Profiles", profile, state);
        }
        return element("trt:GetProfilesResponse", xml);
    };
    h["GetProfile"] = [existing_profile](Request request, Onvif_State& state) {
        return element("trt:GetProfileResponse",
                       profile_xml("trt:Profile", existing_profile(request, state), state));
    };
    h["CreateProfile"] = [](Request request, Onvif_State& state) {
        Fake_Profile profile;
        profile.name = request.text("Name");
        // Without a Token element the name is profile_created_1, _2 and so on; the counter
        // advances before the check, even when the new name is refused as a duplicate.
        profile.token = request.has("Token") ? request.text("Token")
                                             : "profile_created_" + std::to_string(++state.created_profiles);
        if (state.profile(profile.token)) {
            throw Soap_Fault::sender("ter:InvalidArgVal", "ter:ProfileExists",
                                     "The profile token already exists");
        }
        state.profiles.push_back(profile);
        return element("trt:CreateProfileResponse", profile_xml("trt:Profile", profile, state));
    };
    h["DeleteProfile"] = [existing_profile](Request request, Onvif_State& state) {
        const Fake_Profile& profile = existing_profile(request, state);
        // A fixed profile is refused as a receiver fault, so the answer is 500.
        if (profile.fixed) {
            throw Soap_Fault::receiver("ter:Action", "ter:DeletionOfFixedProfile", "The profile is fixed");
        }
        // The token is copied because erasing the profile leaves the reference dangling.
        const std::string token = profile.token;
        state.profiles.erase(std::remove_if(state.profiles.begin(), state.profiles.end(),
                                            [&token](const Fake_Profile& p) { return p.token == token; }),
                             state.profiles.end());
        return element("trt:DeleteProfileResponse", "");
    };

    // Adding configurations to a profile and removing them.
    struct Kind {
        const char* name;
        std::string Fake_Profile::*slot;
        std::function<bool(const Onvif_State&, const std::string&)> exists;
    };
    const std::vector<Kind> kinds{
        {"VideoSource", &Fake_Profile::video_source,
         [](const Onvif_State& s, const std::string& t) {
             return find_configuration(s.video_source_configurations, t) != nullptr;
         }},
        {"VideoEncoder", &Fake_Profile::video_encoder,
         [](const Onvif_State& s, const std::string& t) {
             return find_configuration(s.video_encoder_configurations, t) != nullptr;
         }},
        {"AudioSource", &Fake_Profile::audio_source,
         [](const Onvif_State& s, const std::string& t) {
             return find_configuration(s.audio_source_configurations, t) != nullptr;
         }},
        {"AudioEncoder", &Fake_Profile::audio_encoder,
         [](const Onvif_State& s, const std::string& t) {
             return find_configuration(s.audio_encoder_configurations, t) != nullptr;
         }},
        {"PTZ", &Fake_Profile::ptz,
         [](const Onvif_State& s, const std::string& t) {
             return find_configuration(s.ptz_configurations, t) != nullptr;
         }},
    };
    for (const Kind& kind : kinds) {
        const std::string name = kind.name;
        h["Add" + name + "Configuration"] = [existing_profile, kind, name](Request request,
                                                                           Onvif_State& state) {
            Fake_Profile& profile = existing_profile(request, state);
            const std::string token = request.text("ConfigurationToken");
            if (!kind.exists(state, token)) {
                throw no_config(token);
            }
            // Overwrites whatever configuration of this kind the profile had.
            profile.*kind.slot = token;
            return element("trt:Add" + name + "ConfigurationResponse", "");
        };
        // Removing checks only that the profile exists; any ConfigurationToken in the request is
        // ignored.
        h["Remove" + name + "Configuration"] = [existing_profile, kind, name](Request request,
                                                                              Onvif_State& state) {
            (existing_profile(request, state).*kind.slot).clear();
            return element("trt:Remove" + name + "ConfigurationResponse", "");
        };
    }

    // Single configurations, lists and the compatible ones (every configuration of the kind).
    const auto register_configurations = [&h, existing_profile](const std::string& name, auto list,
                                                                auto to_xml) {
        h["Get" + name + "Configuration"] = [name, list, to_xml](Request request, Onvif_State& state) {
            const std::string token = request.text("ConfigurationToken");
            const auto* configuration = find_configuration(list(state), token);
            if (!configuration) {
                throw no_config(token);
            }
            return element("trt:Get" + name + "ConfigurationResponse",
                           to_xml("trt:Configuration", *configuration, state));
        };
        // Every configuration of the kind, in the state's order, each in a trt:Configurations
        // element.
        const auto all = [list, to_xml](const Onvif_State& state) {
            std::string xml;
            for (const auto& configuration : list(state)) {
                xml += to_xml("trt:Configurations", configuration, state);
            }
            return xml;
        };
        h["Get" + name + "Configurations"] = [name, all](Request, Onvif_State& state) {
            return element("trt:Get" + name + "ConfigurationsResponse", all(state));
        };
        h["GetCompatible" + name + "Configurations"] = [name, all, existing_profile](Request request,
                                                                                     Onvif_State& state) {
            existing_profile(request, state);
            return element("trt:GetCompatible" + name + "ConfigurationsResponse", all(state));
        };
    };
    register_configurations(
        "VideoSource", [](const Onvif_State& s) -> const auto& { return s.video_source_configurations; },
        [](const std::string& n, const Fake_Source_Configuration& c, const Onvif_State& s) {
            return video_source_configuration_xml(n, c, s);
        });
    register_configurations(
        "AudioSource", [](const Onvif_State& s) -> const auto& { return s.audio_source_configurations; },
        [](const std::string& n, const Fake_Source_Configuration& c, const Onvif_State&) {
            return audio_source_configuration_xml(n, c);
        });
    register_configurations(
        "VideoEncoder", [](const Onvif_State& s) -> const auto& { return s.video_encoder_configurations; },
        [](const std::string& n, const Fake_Video_Encoder_Configuration& c, const Onvif_State&) {
            return video_encoder_configuration_xml(n, c);
        });
    register_configurations(
        "AudioEncoder", [](const Onvif_State& s) -> const auto& { return s.audio_encoder_configurations; },
        [](const std::string& n, const Fake_Audio_Encoder_Configuration& c, const Onvif_State&) {
            return audio_encoder_configuration_xml(n, c);
        });

    // Writing configurations.
    h["SetVideoSourceConfiguration"] = [](Request request, Onvif_State& state) {
        const std::string token = configuration_token(request);
        Fake_Source_Configuration* configuration =
            find_configuration(state.video_source_configurations, token);
        if (!configuration) {
            throw no_config(token);
        }
        // The source token is stored without checking it against the video sources; an unknown one
        // later renders with default bounds.
        configuration->name = request.text("Configuration/Name");
        configuration->source_token = request.text("Configuration/SourceToken");
        return element("trt:SetVideoSourceConfigurationResponse", "");
    };
    h["SetVideoEncoderConfiguration"] = [](Request request, Onvif_State& state) {
        const std::string token = configuration_token(request);
        Fake_Video_Encoder_Configuration* configuration = state.video_encoder(token);
        if (!configuration) {
            throw no_config(token);
        }
        // Fields are written in order, so a value that int_at or float_at refuses leaves the
        // fields before it already changed.
        configuration->name = request.text("Configuration/Name");
        configuration->encoding = request.text("Configuration/Encoding");
        configuration->resolution = {int_at(request, "Configuration/Resolution/Width"),
                                     int_at(request, "Configuration/Resolution/Height")};
        configuration->quality = float_at(request, "Configuration/Quality");
        // Without RateControl in the request the old limits stay stored, but they are no longer
        // written out.
        configuration->has_rate_control = request.has("Configuration/RateControl");
        if (configuration->has_rate_control) {
            configuration->frame_rate_limit = int_at(request, "Configuration/RateControl/FrameRateLimit");
            configuration->encoding_interval = int_at(request, "Configuration/RateControl/EncodingInterval");
            configuration->bitrate_limit = int_at(request, "Configuration/RateControl/BitrateLimit");
        }
        return element("trt:SetVideoEncoderConfigurationResponse", "");
    };
    h["SetAudioEncoderConfiguration"] = [](Request request, Onvif_State& state) {
        const std::string token = configuration_token(request);
        Fake_Audio_Encoder_Configuration* configuration = state.audio_encoder(token);
        if (!configuration) {
            throw no_config(token);
        }
        configuration->name = request.text("Configuration/Name");
        configuration->encoding = request.text("Configuration/Encoding");
        configuration->bitrate = int_at(request, "Configuration/Bitrate");
        configuration->sample_rate = int_at(request, "Configuration/SampleRate");
        return element("trt:SetAudioEncoderConfigurationResponse", "");
    };

    // Options; without a configuration token, those of the first configuration.
    h["GetVideoSourceConfigurationOptions"] = [](Request, Onvif_State& state) {
        // Fixed bounds ranges, the same for any request: position 0 and size 160 to 1920 by 120 to
        // 1080; one token per video source follows.
        std::string xml =
            element("tt:BoundsRange", range_xml("tt:XRange", 0, 0) + range_xml("tt:YRange", 0, 0) +
                                          range_xml("tt:WidthRange", 160, 1920) +
                                          range_xml("tt:HeightRange", 120, 1080));
        for (const Fake_Video_Source& source : state.video_sources) {
            xml += text_element("tt:VideoSourceTokensAvailable", source.token);
        }
        return element("trt:GetVideoSourceConfigurationOptionsResponse", element("trt:Options", xml));
    };
    h["GetVideoEncoderConfigurationOptions"] = [](Request request, Onvif_State& state) {
        // Options of the encoder named by ConfigurationToken, or of the first encoder when no
        // token is given.
        return element(
            "trt:GetVideoEncoderConfigurationOptionsResponse",
            video_encoder_options_xml(options_subject(request, state.video_encoder_configurations)));
    };
    h["GetAudioSourceConfigurationOptions"] = [](Request, Onvif_State& state) {
        std::string xml;
        for (const Fake_Audio_Source& source : state.audio_sources) {
            xml += text_element("tt:InputTokensAvailable", source.token);
        }
        return element("trt:GetAudioSourceConfigurationOptionsResponse", element("trt:Options", xml));
    };
    h["GetAudioEncoderConfigurationOptions"] = [](Request request, Onvif_State& state) {
        return element(
            "trt:GetAudioEncoderConfigurationOptionsResponse",
            audio_encoder_options_xml(options_subject(request, state.audio_encoder_configurations)));
    };

    // Sources.
    h["GetVideoSources"] = [](Request, Onvif_State& state) {
        std::string xml;
        for (const Fake_Video_Source& source : state.video_sources) {
            std::string inner = number_element("tt:Framerate", source.framerate);
            // The resolution is written only for sources flagged as having one.
            if (source.has_resolution) {
                inner += resolution_xml("tt:Resolution", source.resolution);
            }
            xml += with_token("trt:VideoSources", source.token, inner);
        }
        return element("trt:GetVideoSourcesResponse", xml);
    };
    h["GetAudioSources"] = [](Request, Onvif_State& state) {
        std::string xml;
        for (const Fake_Audio_Source& source : state.audio_sources) {
            xml +=
                with_token("trt:AudioSources", source.token, number_element("tt:Channels", source.channels));
        }
        return element("trt:GetAudioSourcesResponse", xml);
    };

    // URIs and synchronization.
    const auto media_uri = [](const std::string& uri) {
        // Every media URI is reported as valid after connect and reboot, with a timeout of zero.
        return element("trt:MediaUri",
                       text_element("tt:Uri", uri) + flag_element("tt:InvalidAfterConnect", false) +
                           flag_element("tt:InvalidAfterReboot", false) + text_element("tt:Timeout", "PT0S"));
    };
    h["GetStreamUri"] = [existing_profile, media_uri](Request request, Onvif_State& state) {
        // The profile is checked only for existence; every profile gets the same stream_uri.
        existing_profile(request, state);
        return element("trt:GetStreamUriResponse", media_uri(state.stream_uri));
    };
    h["GetSnapshotUri"] = [existing_profile, media_uri](Request request, Onvif_State& state) {
        existing_profile(request, state);
        // The snapshot URI is always /snapshot.jpg at the reported authority.
        return element("trt:GetSnapshotUriResponse",
                       media_uri("http://" + state.reported_authority + "/snapshot.jpg"));
    };
    h["SetSynchronizationPoint"] = [existing_profile](Request request, Onvif_State& state) {
        // Accepted for any existing profile without changing the state.
        existing_profile(request, state);
        return element("trt:SetSynchronizationPointResponse", "");
    };
}

} // namespace test_support
