// Every operation of the generated SOAP bindings, one row each: the request as the runtime writes it
// (qualified element names, attributes, element order, SOAP 1.2 action) and a canned answer read back.

#include "soapDeviceBindingProxy.h"
#include "soapImaging10BindingProxy.h"
#include "soapImagingBindingProxy.h"
#include "soapMediaBindingProxy.h"
#include "soapPTZ10BindingProxy.h"
#include "soapPTZBindingProxy.h"

#include "soap_exchange.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using test_support::soap12_response;
using test_support::Soap_Exchange;

namespace {

// Every proxy in this file is built with this endpoint. The send calls below pass a null endpoint,
// so the proxy's own endpoint stays in force and the written request does not depend on a per-call
// argument.
const char* const endpoint = "http://127.0.0.1:8080/onvif/service";

// One parameter row of the round-trip test: what to send, the fragments to find in the written
// request, and the canned answer body to read back. Rows are copied into vectors and into the
// gtest parameter list, so no row may point at another row or at itself.
struct Round_Trip {
    // Used by the INSTANTIATE name generator as the gtest parameter name. It must hold only
    // letters, digits and underscores and be unique across all rows, which is why the PTZ and
    // imaging rows append a version suffix.
    std::string name;
    // The test searches for this as the action parameter of the Content-Type header in the sent
    // text. It must match the binding's own value character for character, including any trailing
    // slash.
    std::string action;
    // Fragments that the request holds, in this order.
    std::vector<std::string> request;
    // The body of the canned answer.
    std::string response;
    // Sends the request and reads the answer, checking what was read; returns the text sent.
    std::function<std::string(const Round_Trip&)> exchange;
};

// gtest finds this overload by argument-dependent lookup in the same namespace and uses it when it
// prints a parameter in a failure message. Without it, a Round_Trip, which has no stream operator,
// would be printed as raw bytes rather than as its row name.
void PrintTo(const Round_Trip& trip, std::ostream* out)
{
    *out << trip.name;
}

// Identity wrapper. A parameter typed as Same<X>::type is a non-deduced context, so trip deduces
// Proxy, Request and Response only from the two member-function pointers. Lambdas, generic lambdas
// and nullptr then convert to the fixed std::function types. With plain std::function parameters,
// deduction would fail, because a lambda is not a std::function.
template <class T> struct Same {
    typedef T type;
};

// Builds a row from a send/receive member pair of one proxy class. fill may be null when the
// request needs no fields, and check may be null when the answer carries nothing to inspect.
// request lists the fragments in the order they must occur in the written text.
template <class Proxy, class Request, class Response>
Round_Trip trip(const std::string& name, const std::string& action,
                int (Proxy::*send)(const char*, const char*, Request*), int (Proxy::*receive)(Response&),
                typename Same<std::function<void(soap*, Request&)>>::type fill,
                const std::vector<std::string>& request, const std::string& response,
                typename Same<std::function<void(const Response&)>>::type check)
{
    // exchange starts null and is set in the next statement. The lambda captures only the member
    // pointers and the two functions, not result, because result is returned by value and its
    // copies end up in vectors elsewhere.
    Round_Trip result{name, action, request, response, nullptr};
    // The row is passed in at call time. The lambda therefore reads the response from whichever
    // copy gtest holds, instead of from a local that no longer exists once trip has returned.
    result.exchange = [send, receive, fill, check](const Round_Trip& self) {
        // A fresh proxy per call gives each row its own soap context, so allocations made by one
        // row are not seen by the next. SOAP_XML_INDENT asks the runtime for indented output. Each
        // fragment holds a single tag or a single text element, so none of them depends on the
        // whitespace between tags.
        Proxy proxy(endpoint, SOAP_XML_INDENT);
        // Attached to proxy.soap before anything is sent. The text written by the send call is
        // then available from sent(), and the answer given below is what the receive call reads.
        Soap_Exchange exchange(proxy.soap);
        // Default-constructed. Fields that fill leaves alone keep their defaults, and several rows
        // rely on this by expecting zero counts, zero ports, false flags or IPv4 in the written
        // request.
        Request message;
        if (fill) {
            // fill receives the proxy's context, so pointer fields can be allocated with the
            // soap_new_ functions in that context, which outlives every use inside this lambda.
            fill(proxy.soap, message);
        }
        // Both the endpoint and the action are null, so the header carries the action the binding
        // supplies itself, and that is what the test compares with the row's action. EXPECT only
        // records a failure, so the sent text is still returned for the header and fragment
        // checks.
        EXPECT_EQ((proxy.*send)(nullptr, nullptr, &message), SOAP_OK);
        // The canned answer is handed over only after the request has been written and before the
        // receive call reads it. Send and receive are separate calls, so the two halves are
        // checked independently.
        exchange.answer(soap12_response(self.response));
        // Default-constructed, so any element missing from the answer leaves its pointer null. The
        // checks rely on this to tell absent optional elements from present ones.
        Response answer;
        // On failure the canned body is printed, because the row name alone does not show which
        // part of the answer the parser rejected.
        EXPECT_EQ((proxy.*receive)(answer), SOAP_OK) << "answer: " << self.response;
        if (check) {
            // Runs even when the receive call failed. Each check function guards its pointers with
            // ASSERT_NE, so a half-read answer fails the check instead of dereferencing null.
            check(answer);
        }
        // Returns the whole text written, HTTP header included, so the test body can check both
        // the Content-Type line and the envelope.
        return exchange.sent();
    };
    return result;
}

// Allocates a std::string in the given soap context and copies value into it. The bindings model
// optional string elements as pointers. A null pointer leaves the element out of the request,
// while a present empty string still writes it: the CreateProfile and SetPreset rows expect their
// empty tokens as self-closed elements.
std::string* text(soap* soap, const char* value)
{
    std::string* result = soap_new_std__string(soap);
    *result = value;
    return result;
}

// Does for optional booleans what text does for strings. The pointer's presence decides whether
// the element is written, so flag(soap, false) still writes the element with the value false.
bool* flag(soap* soap, bool value)
{
    bool* result = soap_new_bool(soap);
    *result = value;
    return result;
}

// Builds a two-axis vector. A null space leaves the space attribute unset, and it is not written.
// For example, pan_tilt(soap, 0.5f, -0.5f, nullptr) is expected as <tt:PanTilt x="0.5" y="-0.5">
// with nothing between the y value and the closing bracket.
tt__Vector2D* pan_tilt(soap* soap, float x, float y, const char* space)
{
    tt__Vector2D* result = soap_new_tt__Vector2D(soap);
    result->x = x;
    result->y = y;
    result->space = space ? text(soap, space) : nullptr;
    return result;
}

// One-axis vector with no space attribute. AbsoluteMove expects zoom(soap, 0.75f) to be written as
// <tt:Zoom x="0.75">.
tt__Vector1D* zoom(soap* soap, float x)
{
    tt__Vector1D* result = soap_new_tt__Vector1D(soap);
    result->x = x;
    return result;
}

// A speed with pan and tilt only. Zoom stays null, so no Zoom element is written inside it.
// AbsoluteMove, GotoPreset and, as its Velocity, ContinuousMove all use it, and their fragments
// expect x="0.5" y="-0.5" with no space attribute.
tt__PTZSpeed* speed(soap* soap)
{
    tt__PTZSpeed* result = soap_new_tt__PTZSpeed(soap);
    result->PanTilt = pan_tilt(soap, 0.5f, -0.5f, nullptr);
    return result;
}

// Canned parts of answers.

std::string multicast_xml()
{
    // Multicast block reused inside both encoder answers. check_multicast reads back the IPv4
    // address, the port and the TTL, and expects the IPv6 address to stay null because the block
    // never names one.
    return "<tt:Multicast><tt:Address><tt:Type>IPv4</tt:Type><tt:IPv4Address>239.0.0.1</tt:IPv4Address>"
           "</tt:Address><tt:Port>5000</tt:Port><tt:TTL>4</tt:TTL><tt:AutoStart>false</tt:AutoStart>"
           "</tt:Multicast>";
}

// The element parameter lets one body appear under different wrappers: tt:VideoSourceConfiguration
// inside a profile, trt:Configuration in single replies and trt:Configurations in list replies.
// check_video_source_configuration reads the token, name, use count, source token and the four
// Bounds attributes. It does not look at ViewMode or the Extension.
std::string video_source_configuration_xml(const std::string& element)
{
    return "<" + element +
           " token=\"vsc1\" ViewMode=\"x\"><tt:Name>VSC</tt:Name><tt:UseCount>2</tt:UseCount>"
           "<tt:SourceToken>vs1</tt:SourceToken><tt:Bounds x=\"1\" y=\"2\" width=\"1920\" height=\"1080\"/>"
           "<tt:Extension><tt:Rotate><tt:Mode>OFF</tt:Mode></tt:Rotate></tt:Extension></" +
           element + ">";
}

// Minimal audio source configuration. Only its token and source token are checked after parsing.
std::string audio_source_configuration_xml(const std::string& element)
{
    return "<" + element +
           " token=\"asc1\"><tt:Name>ASC</tt:Name><tt:UseCount>1</tt:UseCount>"
           "<tt:SourceToken>as1</tt:SourceToken></" +
           element + ">";
}

// An H264 encoder body. Quality 4.5 is exact in binary floating point, so the check can compare it
// with EXPECT_EQ. SessionTimeout PT1M is read back as 60000, because the duration type counts
// milliseconds. There is no MPEG4 block, so that pointer must stay null.
std::string video_encoder_configuration_xml(const std::string& element)
{
    return "<" + element +
           " token=\"vec1\" GuaranteedFrameRate=\"false\"><tt:Name>VEC</tt:Name><tt:UseCount>1</tt:UseCount>"
           "<tt:Encoding>H264</tt:Encoding><tt:Resolution><tt:Width>1280</tt:Width><tt:Height>720</tt:Height>"
           "</tt:Resolution><tt:Quality>4.5</tt:Quality><tt:RateControl><tt:FrameRateLimit>25</"
           "tt:FrameRateLimit>"
           "<tt:EncodingInterval>1</tt:EncodingInterval><tt:BitrateLimit>2048</tt:BitrateLimit></"
           "tt:RateControl>"
           "<tt:H264><tt:GovLength>50</tt:GovLength><tt:H264Profile>High</tt:H264Profile></tt:H264>" +
           multicast_xml() + "<tt:SessionTimeout>PT1M</tt:SessionTimeout></" + element + ">";
}

// Audio encoder body with SessionTimeout PT30S, which is read back as 30000 milliseconds. Its G726
// encoding is checked only through the enum's numeric value.
std::string audio_encoder_configuration_xml(const std::string& element)
{
    return "<" + element +
           " token=\"aec1\"><tt:Name>AEC</tt:Name><tt:UseCount>1</tt:UseCount>"
           "<tt:Encoding>G726</tt:Encoding><tt:Bitrate>32</tt:Bitrate><tt:SampleRate>8</tt:SampleRate>" +
           multicast_xml() + "<tt:SessionTimeout>PT30S</tt:SessionTimeout></" + element + ">";
}

// Two-axis space description, used both as a supported space and as a limit range. The Y range
// from -0.5 to 0.5 is exact in binary, and check_ptz_configuration relies on that when it compares
// -0.5f.
std::string space2d_xml(const std::string& element, const std::string& uri)
{
    return "<" + element + "><tt:URI>" + uri +
           "</tt:URI><tt:XRange><tt:Min>-1</tt:Min><tt:Max>1</tt:Max></tt:XRange>"
           "<tt:YRange><tt:Min>-0.5</tt:Min><tt:Max>0.5</tt:Max></tt:YRange></" +
           element + ">";
}

// One-axis space description. check_ptz_node only counts these, one under each element name.
std::string space1d_xml(const std::string& element, const std::string& uri)
{
    return "<" + element + "><tt:URI>" + uri +
           "</tt:URI><tt:XRange><tt:Min>0</tt:Min><tt:Max>1</tt:Max></tt:XRange></" + element + ">";
}

// The PTZ configuration answer. It gives a default absolute pan-tilt space and a continuous zoom
// velocity space, but no absolute zoom space and no ZoomLimits, so the check expects those two
// pointers to be null. DefaultPTZTimeout PT5S is read as 5000 milliseconds. The limits range comes
// from space2d_xml.
std::string ptz_configuration_xml(const std::string& element)
{
    return "<" + element +
           " token=\"ptzc1\" MoveRamp=\"1\"><tt:Name>PTZC</tt:Name><tt:UseCount>1</tt:UseCount>"
           "<tt:NodeToken>node1</tt:NodeToken>"
           "<tt:DefaultAbsolutePantTiltPositionSpace>http://pt/abs</tt:DefaultAbsolutePantTiltPositionSpace>"
           "<tt:DefaultContinuousZoomVelocitySpace>http://z/vel</tt:DefaultContinuousZoomVelocitySpace>"
           "<tt:DefaultPTZSpeed><tt:PanTilt x=\"0.5\" y=\"0.25\"/><tt:Zoom x=\"1\"/></tt:DefaultPTZSpeed>"
           "<tt:DefaultPTZTimeout>PT5S</tt:DefaultPTZTimeout>"
           "<tt:PanTiltLimits>" +
           space2d_xml("tt:Range", "http://pt/abs") + "</tt:PanTiltLimits></" + element + ">";
}

// A full profile built from the other helpers in a fixed order, and check_profile walks the same
// parts. The VideoAnalyticsConfiguration is parsed as part of the answer, but no check reads it.
std::string profile_xml(const std::string& element)
{
    return "<" + element + " token=\"prof1\" fixed=\"true\"><tt:Name>Main</tt:Name>" +
           video_source_configuration_xml("tt:VideoSourceConfiguration") +
           audio_source_configuration_xml("tt:AudioSourceConfiguration") +
           video_encoder_configuration_xml("tt:VideoEncoderConfiguration") +
           audio_encoder_configuration_xml("tt:AudioEncoderConfiguration") +
           "<tt:VideoAnalyticsConfiguration "
           "token=\"va\"><tt:Name>VA</tt:Name></tt:VideoAnalyticsConfiguration>" +
           ptz_configuration_xml("tt:PTZConfiguration") + "</" + element + ">";
}

// A PTZ node with one absolute pan-tilt space, one absolute zoom space, one speed space and two
// AuxiliaryCommands elements. check_ptz_node expects no relative translation space, and the
// commands in document order: Wiper, then Light.
std::string ptz_node_xml(const std::string& element)
{
    return "<" + element + " token=\"node1\" FixedHomePosition=\"false\"><tt:Name>Head</tt:Name>" +
           "<tt:SupportedPTZSpaces>" + space2d_xml("tt:AbsolutePanTiltPositionSpace", "http://pt/abs") +
           space1d_xml("tt:AbsoluteZoomPositionSpace", "http://z/abs") +
           space1d_xml("tt:PanTiltSpeedSpace", "http://pt/speed") +
           "</tt:SupportedPTZSpaces><tt:MaximumNumberOfPresets>64</tt:MaximumNumberOfPresets>"
           "<tt:HomeSupported>true</tt:HomeSupported><tt:AuxiliaryCommands>Wiper</tt:AuxiliaryCommands>"
           "<tt:AuxiliaryCommands>Light</tt:AuxiliaryCommands></" +
           element + ">";
}

// Checks of answers.

void check_video_source_configuration(const tt__VideoSourceConfiguration* c)
{
    // A failed ASSERT returns only from this helper. The caller, for example check_profile,
    // carries on with its next sub-check, so a single run reports every difference in a profile.
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->token, "vsc1");
    EXPECT_EQ(c->Name, "VSC");
    // The answer has UseCount 2, while the SetVideoSourceConfiguration row writes 3, so the
    // reading and writing directions are checked with distinct values.
    EXPECT_EQ(c->UseCount, 2);
    EXPECT_EQ(c->SourceToken, "vs1");
    // Bounds carries its four numbers as attributes, not as child elements, and they are read as
    // integers.
    ASSERT_NE(c->Bounds, nullptr);
    EXPECT_EQ(c->Bounds->x, 1);
    EXPECT_EQ(c->Bounds->y, 2);
    EXPECT_EQ(c->Bounds->width, 1920);
    EXPECT_EQ(c->Bounds->height, 1080);
}

void check_audio_source_configuration(const tt__AudioSourceConfiguration* c)
{
    // Guarded first, so a profile without an audio source fails here rather than dereferencing
    // null.
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->token, "asc1");
    EXPECT_EQ(c->SourceToken, "as1");
}

void check_multicast(const tt__MulticastConfiguration* m)
{
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->Address, nullptr);
    // The Type element IPv4 selects the enum member. Only the IPv4 string is present, so
    // IPv6Address must stay null.
    EXPECT_EQ(m->Address->Type, tt__IPType__IPv4);
    ASSERT_NE(m->Address->IPv4Address, nullptr);
    EXPECT_EQ(*m->Address->IPv4Address, "239.0.0.1");
    EXPECT_EQ(m->Address->IPv6Address, nullptr);
    EXPECT_EQ(m->Port, 5000);
    EXPECT_EQ(m->TTL, 4);
}

void check_video_encoder_configuration(const tt__VideoEncoderConfiguration* c)
{
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->token, "vec1");
    EXPECT_EQ(c->Encoding, tt__VideoEncoding__H264);
    // Pins the numeric value that the generated enum gives H264. A change in the order or values
    // of the enumerators shows up here, not only a change in the mapping from the symbol to its
    // text.
    EXPECT_EQ(static_cast<int>(c->Encoding), 2);
    ASSERT_NE(c->Resolution, nullptr);
    EXPECT_EQ(c->Resolution->Width, 1280);
    // 4.5 is exact in binary, so exact float comparison holds.
    EXPECT_EQ(c->Quality, 4.5f);
    ASSERT_NE(c->RateControl, nullptr);
    EXPECT_EQ(c->RateControl->BitrateLimit, 2048);
    // The answer has only the H264 block. The MPEG4 pointer must therefore stay null while H264 is
    // set.
    EXPECT_EQ(c->MPEG4, nullptr);
    ASSERT_NE(c->H264, nullptr);
    EXPECT_EQ(c->H264->H264Profile, tt__H264Profile__High);
    check_multicast(c->Multicast);
    // PT1M is one minute: 60 × 1000 = 60000 milliseconds.
    EXPECT_EQ(c->SessionTimeout, 60000);
}

void check_audio_encoder_configuration(const tt__AudioEncoderConfiguration* c)
{
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->token, "aec1");
    // Checked only as a number: 1 is the value the generated enum gives the Encoding parsed from
    // the G726 text.
    EXPECT_EQ(static_cast<int>(c->Encoding), 1);
    EXPECT_EQ(c->Bitrate, 32);
    EXPECT_EQ(c->SampleRate, 8);
    check_multicast(c->Multicast);
    // PT30S: 30 × 1000 = 30000 milliseconds.
    EXPECT_EQ(c->SessionTimeout, 30000);
}

void check_ptz_configuration(const tt__PTZConfiguration* c)
{
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->token, "ptzc1");
    EXPECT_EQ(c->NodeToken, "node1");
    ASSERT_NE(c->DefaultAbsolutePantTiltPositionSpace, nullptr);
    EXPECT_EQ(*c->DefaultAbsolutePantTiltPositionSpace, "http://pt/abs");
    // The answer gives no absolute zoom space, so this optional pointer stays null. ZoomLimits is
    // checked the same way at the end.
    EXPECT_EQ(c->DefaultAbsoluteZoomPositionSpace, nullptr);
    ASSERT_NE(c->DefaultContinuousZoomVelocitySpace, nullptr);
    ASSERT_NE(c->DefaultPTZSpeed, nullptr);
    ASSERT_NE(c->DefaultPTZSpeed->PanTilt, nullptr);
    // The answer's DefaultPTZSpeed has PanTilt y="0.25", which is exact in binary.
    EXPECT_EQ(c->DefaultPTZSpeed->PanTilt->y, 0.25f);
    ASSERT_NE(c->DefaultPTZSpeed->Zoom, nullptr);
    ASSERT_NE(c->DefaultPTZTimeout, nullptr);
    // PT5S: 5 × 1000 = 5000 milliseconds.
    EXPECT_EQ(*c->DefaultPTZTimeout, 5000);
    ASSERT_NE(c->PanTiltLimits, nullptr);
    ASSERT_NE(c->PanTiltLimits->Range, nullptr);
    ASSERT_NE(c->PanTiltLimits->Range->YRange, nullptr);
    // Reached through PanTiltLimits, Range and YRange. space2d_xml gives the Y minimum as -0.5.
    EXPECT_EQ(c->PanTiltLimits->Range->YRange->Min, -0.5f);
    EXPECT_EQ(c->ZoomLimits, nullptr);
}

void check_profile(const tt__Profile* p)
{
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->token, "prof1");
    // fixed is an optional attribute, so it is modelled as a pointer, and here it is present as
    // true. In GetProfiles, the second profile omits it and the row expects null.
    ASSERT_NE(p->fixed, nullptr);
    EXPECT_TRUE(*p->fixed);
    EXPECT_EQ(p->Name, "Main");
    check_video_source_configuration(p->VideoSourceConfiguration);
    check_audio_source_configuration(p->AudioSourceConfiguration);
    check_video_encoder_configuration(p->VideoEncoderConfiguration);
    check_audio_encoder_configuration(p->AudioEncoderConfiguration);
    check_ptz_configuration(p->PTZConfiguration);
}

void check_ptz_node(const tt__PTZNode* n)
{
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->token, "node1");
    // Unlike the Name strings of the configurations, a PTZ node's Name is a pointer, so it is
    // guarded before it is dereferenced.
    ASSERT_NE(n->Name, nullptr);
    EXPECT_EQ(*n->Name, "Head");
    ASSERT_NE(n->SupportedPTZSpaces, nullptr);
    // ASSERT comes before indexing with [0]. The next two counts use EXPECT because nothing
    // indexes them.
    ASSERT_EQ(n->SupportedPTZSpaces->AbsolutePanTiltPositionSpace.size(), 1u);
    EXPECT_EQ(n->SupportedPTZSpaces->AbsolutePanTiltPositionSpace[0]->URI, "http://pt/abs");
    EXPECT_EQ(n->SupportedPTZSpaces->AbsoluteZoomPositionSpace.size(), 1u);
    EXPECT_EQ(n->SupportedPTZSpaces->PanTiltSpeedSpace.size(), 1u);
    // The answer holds no RelativePanTiltTranslationSpace, so that vector stays empty.
    EXPECT_TRUE(n->SupportedPTZSpaces->RelativePanTiltTranslationSpace.empty());
    EXPECT_EQ(n->MaximumNumberOfPresets, 64);
    EXPECT_TRUE(n->HomeSupported);
    // The two repeated AuxiliaryCommands elements are read into a vector in document order.
    EXPECT_EQ(n->AuxiliaryCommands, (std::vector<std::string>{"Wiper", "Light"}));
}

// Device management.

std::vector<Round_Trip> device_trips()
{
    // All device rows use this proxy. ns already ends with a slash, so each action is ns followed
    // directly by the operation name.
    typedef DeviceBindingProxy P;
    const std::string ns = "http://www.onvif.org/ver10/device/wsdl/";
    return {
        trip(
            "GetCapabilities", ns + "GetCapabilities", &P::send_GetCapabilities, &P::recv_GetCapabilities,
            [](soap*, _tds__GetCapabilities& r) {
                // Category is a repeated enum. Each value is written as its own Category element,
                // Device then Media, and the fragments expect them in that order.
                r.Category = {tt__CapabilityCategory__Device, tt__CapabilityCategory__Media};
            },
            {"<tds:GetCapabilities>", "<tds:Category>Device</tds:Category>",
             "<tds:Category>Media</tds:Category>", "</tds:GetCapabilities>"},
            "<tds:GetCapabilitiesResponse><tds:Capabilities>"
            "<tt:Analytics><tt:XAddr>http://cam/analytics</tt:XAddr></tt:Analytics>"
            "<tt:Device><tt:XAddr>http://cam/onvif/device_service</tt:XAddr>"
            "<tt:Network><tt:IPFilter>false</tt:IPFilter></tt:Network>"
            "<tt:System><tt:DiscoveryResolve>true</tt:DiscoveryResolve><tt:DiscoveryBye>true</"
            "tt:DiscoveryBye>"
            "<tt:RemoteDiscovery>false</tt:RemoteDiscovery><tt:SystemBackup>false</tt:SystemBackup>"
            "<tt:SystemLogging>true</tt:SystemLogging><tt:FirmwareUpgrade>true</tt:FirmwareUpgrade>"
            "<tt:SupportedVersions><tt:Major>2</tt:Major><tt:Minor>40</tt:Minor></tt:SupportedVersions>"
            "<tt:SupportedVersions><tt:Major>1</tt:Major><tt:Minor>0</tt:Minor></tt:SupportedVersions>"
            "</tt:System></tt:Device>"
            "<tt:Events><tt:XAddr>http://cam/events</tt:XAddr></tt:Events>"
            "<tt:Imaging><tt:XAddr>http://cam/onvif/imaging</tt:XAddr></tt:Imaging>"
            "<tt:Media><tt:XAddr>http://cam/onvif/media</tt:XAddr><tt:StreamingCapabilities>"
            "<tt:RTPMulticast>false</tt:RTPMulticast><tt:RTP_TCP>true</tt:RTP_TCP></tt:StreamingCapabilities>"
            "</tt:Media><tt:PTZ><tt:XAddr>http://cam/onvif/ptz</tt:XAddr></tt:PTZ>"
            "<tt:Extension><tt:DeviceIO><tt:XAddr>http://cam/io</tt:XAddr></tt:DeviceIO></tt:Extension>"
            "</tds:Capabilities></tds:GetCapabilitiesResponse>",
            [](const _tds__GetCapabilitiesResponse& r) {
                // The answer also holds Analytics, Events and a DeviceIO extension that no check
                // reads. The receive call must still accept them and return SOAP_OK.
                ASSERT_NE(r.Capabilities, nullptr);
                const tt__Capabilities& c = *r.Capabilities;
                ASSERT_NE(c.Device, nullptr);
                EXPECT_EQ(c.Device->XAddr, "http://cam/onvif/device_service");
                ASSERT_NE(c.Device->System, nullptr);
                EXPECT_TRUE(c.Device->System->DiscoveryBye);
                EXPECT_FALSE(c.Device->System->RemoteDiscovery);
                // The answer has two SupportedVersions elements, kept in order. Index 0 is the
                // first one given, with Minor 40.
                ASSERT_EQ(c.Device->System->SupportedVersions.size(), 2u);
                EXPECT_EQ(c.Device->System->SupportedVersions[0]->Minor, 40);
                ASSERT_NE(c.Imaging, nullptr);
                EXPECT_EQ(c.Imaging->XAddr, "http://cam/onvif/imaging");
                ASSERT_NE(c.Media, nullptr);
                ASSERT_NE(c.Media->StreamingCapabilities, nullptr);
                ASSERT_NE(c.Media->StreamingCapabilities->RTPMulticast, nullptr);
                EXPECT_FALSE(*c.Media->StreamingCapabilities->RTPMulticast);
                // The element RTP_TCP is read into the member RTP_USCORETCP: the binding spells
                // underscores of element names as _USCORE in the C++ names.
                ASSERT_NE(c.Media->StreamingCapabilities->RTP_USCORETCP, nullptr);
                EXPECT_TRUE(*c.Media->StreamingCapabilities->RTP_USCORETCP);
                // The answer has no RTP_RTSP_TCP element, so this optional pointer stays null.
                EXPECT_EQ(c.Media->StreamingCapabilities->RTP_USCORERTSP_USCORETCP, nullptr);
                ASSERT_NE(c.PTZ, nullptr);
                EXPECT_EQ(c.PTZ->XAddr, "http://cam/onvif/ptz");
            }),
        trip("GetDeviceInformation", ns + "GetDeviceInformation", &P::send_GetDeviceInformation,
             &P::recv_GetDeviceInformation, nullptr, {"<tds:GetDeviceInformation>"},
             "<tds:GetDeviceInformationResponse><tds:Manufacturer>Maker</tds:Manufacturer><tds:Model>M1</"
             "tds:Model>"
             "<tds:FirmwareVersion>1.2</tds:FirmwareVersion><tds:SerialNumber>S/N</tds:SerialNumber>"
             "<tds:HardwareId>HW</tds:HardwareId></tds:GetDeviceInformationResponse>",
             [](const _tds__GetDeviceInformationResponse& r) {
                 // No fill: this request has no fields, and the fragment list checks only its
                 // opening element. Manufacturer, model, firmware, serial number and hardware id
                 // are required, so they are plain strings rather than pointers.
                 EXPECT_EQ(r.Manufacturer, "Maker");
                 EXPECT_EQ(r.Model, "M1");
                 EXPECT_EQ(r.FirmwareVersion, "1.2");
                 EXPECT_EQ(r.SerialNumber, "S/N");
                 EXPECT_EQ(r.HardwareId, "HW");
             }),
        trip(
            "GetSystemDateAndTime", ns + "GetSystemDateAndTime", &P::send_GetSystemDateAndTime,
            &P::recv_GetSystemDateAndTime, nullptr, {"<tds:GetSystemDateAndTime>"},
            "<tds:GetSystemDateAndTimeResponse><tds:SystemDateAndTime><tt:DateTimeType>NTP</tt:DateTimeType>"
            "<tt:DaylightSavings>true</tt:DaylightSavings><tt:TimeZone><tt:TZ>CET-1CEST</tt:TZ></tt:TimeZone>"
            "<tt:UTCDateTime><tt:Time><tt:Hour>13</tt:Hour><tt:Minute>5</tt:Minute><tt:Second>9</tt:Second>"
            "</tt:Time><tt:Date><tt:Year>2024</tt:Year><tt:Month>2</tt:Month><tt:Day>29</tt:Day></tt:Date>"
            "</tt:UTCDateTime></tds:SystemDateAndTime></tds:GetSystemDateAndTimeResponse>",
            [](const _tds__GetSystemDateAndTimeResponse& r) {
                // DateTimeType NTP maps to its enum member. DaylightSavings is a plain bool, and
                // TZ is a plain string inside the TimeZone pointer.
                ASSERT_NE(r.SystemDateAndTime, nullptr);
                EXPECT_EQ(r.SystemDateAndTime->DateTimeType, tt__SetDateTimeType__NTP);
                EXPECT_TRUE(r.SystemDateAndTime->DaylightSavings);
                ASSERT_NE(r.SystemDateAndTime->TimeZone, nullptr);
                EXPECT_EQ(r.SystemDateAndTime->TimeZone->TZ, "CET-1CEST");
                ASSERT_NE(r.SystemDateAndTime->UTCDateTime, nullptr);
                ASSERT_NE(r.SystemDateAndTime->UTCDateTime->Date, nullptr);
                EXPECT_EQ(r.SystemDateAndTime->UTCDateTime->Date->Day, 29);
                // The answer gives only UTCDateTime, so LocalDateTime stays null.
                EXPECT_EQ(r.SystemDateAndTime->LocalDateTime, nullptr);
            }),
        trip("GetWsdlUrl", ns + "GetWsdlUrl", &P::send_GetWsdlUrl, &P::recv_GetWsdlUrl, nullptr,
             {"<tds:GetWsdlUrl>"},
             "<tds:GetWsdlUrlResponse><tds:WsdlUrl>http://www.onvif.org/</tds:WsdlUrl></"
             "tds:GetWsdlUrlResponse>",
             [](const _tds__GetWsdlUrlResponse& r) { EXPECT_EQ(r.WsdlUrl, "http://www.onvif.org/"); }),
    };
}

// Media.

const std::string media_ns = "http://www.onvif.org/ver10/media/wsdl";

// The operations whose WSDL action lacks the slash before the name and ends with one.
std::string odd_media_action(const std::string& operation)
{
    // Example: odd_media_action("GetProfile") is media_ns followed directly by GetProfile and a
    // slash. media_action("GetProfile") would instead put the slash between the two and none at
    // the end.
    return media_ns + operation + "/";
}

std::string media_action(const std::string& operation)
{
    // media_ns has no trailing slash, so one is added before the name. For example, GetProfiles
    // gives media_ns + "/GetProfiles".
    return media_ns + "/" + operation;
}

// A generic fill for any request type with plain string ProfileToken and ConfigurationToken
// members. The instantiation named in a row converts to that row's std::function fill.
template <class Request> void profile_and_configuration(soap*, Request& r)
{
    r.ProfileToken = "prof1";
    r.ConfigurationToken = "conf1";
}

// Fill for requests that carry only a profile token as a plain string, such as the Remove and
// GetCompatible requests.
template <class Request> void profile_token(soap*, Request& r)
{
    r.ProfileToken = "prof1";
}

// Fill for the single-configuration Get requests, whose only field is the configuration token.
template <class Request> void configuration_token(soap*, Request& r)
{
    r.ConfigurationToken = "conf1";
}

// In the options requests both tokens are optional pointers, allocated in the context with text.
// The fragments expect ConfigurationToken before ProfileToken, whatever order they are assigned
// in.
template <class Request> void options_tokens(soap* soap, Request& r)
{
    r.ConfigurationToken = text(soap, "conf1");
    r.ProfileToken = text(soap, "prof1");
}

std::vector<Round_Trip> media_profile_trips()
{
    typedef MediaBindingProxy P;
    return {
        trip("GetProfiles", media_action("GetProfiles"), &P::send_GetProfiles, &P::recv_GetProfiles, nullptr,
             {"<trt:GetProfiles>"},
             "<trt:GetProfilesResponse>" + profile_xml("trt:Profiles") +
                 "<trt:Profiles "
                 "token=\"prof2\"><tt:Name>Second</tt:Name></trt:Profiles></trt:GetProfilesResponse>",
             [](const _trt__GetProfilesResponse& r) {
                 // The answer holds a full profile followed by one that has only a token and a
                 // name.
                 ASSERT_EQ(r.Profiles.size(), 2u);
                 check_profile(r.Profiles[0]);
                 EXPECT_EQ(r.Profiles[1]->token, "prof2");
                 // The second profile has no fixed attribute and no encoder, so both pointers must
                 // be null. Each list element is read into its own object.
                 EXPECT_EQ(r.Profiles[1]->fixed, nullptr);
                 EXPECT_EQ(r.Profiles[1]->VideoEncoderConfiguration, nullptr);
             }),
        trip("GetProfile", odd_media_action("GetProfile"), &P::send_GetProfile, &P::recv_GetProfile,
             profile_token<_trt__GetProfile>,
             {"<trt:GetProfile>", "<trt:ProfileToken>prof1</trt:ProfileToken>", "</trt:GetProfile>"},
             "<trt:GetProfileResponse>" + profile_xml("trt:Profile") + "</trt:GetProfileResponse>",
             [](const _trt__GetProfileResponse& r) { check_profile(r.Profile); }),
        trip(
            "CreateProfile", media_action("CreateProfile"), &P::send_CreateProfile, &P::recv_CreateProfile,
            [](soap* soap, _trt__CreateProfile& r) {
                // Name is a required plain string. Token is optional, and this row sets it present
                // but empty, so it is expected as the self-closed <trt:Token/>.
                r.Name = "OBK_PROFILE";
                r.Token = text(soap, "");
            },
            {"<trt:CreateProfile>", "<trt:Name>OBK_PROFILE</trt:Name>", "<trt:Token/>",
             "</trt:CreateProfile>"},
            "<trt:CreateProfileResponse><trt:Profile token=\"new1\" "
            "fixed=\"false\"><tt:Name>OBK_PROFILE</tt:Name>"
            "</trt:Profile></trt:CreateProfileResponse>",
            [](const _trt__CreateProfileResponse& r) {
                // The answer's fixed="false" must arrive as a non-null pointer to false, not as a
                // null pointer.
                ASSERT_NE(r.Profile, nullptr);
                EXPECT_EQ(r.Profile->token, "new1");
                ASSERT_NE(r.Profile->fixed, nullptr);
                EXPECT_FALSE(*r.Profile->fixed);
            }),
        trip("DeleteProfile", media_action("DeleteProfile"), &P::send_DeleteProfile, &P::recv_DeleteProfile,
             profile_token<_trt__DeleteProfile>,
             {"<trt:DeleteProfile>", "<trt:ProfileToken>prof1</trt:ProfileToken>", "</trt:DeleteProfile>"},
             "<trt:DeleteProfileResponse/>", nullptr),
        trip("AddVideoSourceConfiguration", media_action("AddVideoSourceConfiguration"),
             &P::send_AddVideoSourceConfiguration, &P::recv_AddVideoSourceConfiguration,
             profile_and_configuration<_trt__AddVideoSourceConfiguration>,
             {"<trt:AddVideoSourceConfiguration>", "<trt:ProfileToken>prof1</trt:ProfileToken>",
              "<trt:ConfigurationToken>conf1</trt:ConfigurationToken>", "</trt:AddVideoSourceConfiguration>"},
             "<trt:AddVideoSourceConfigurationResponse/>", nullptr),
        trip("AddVideoEncoderConfiguration", media_action("AddVideoEncoderConfiguration"),
             &P::send_AddVideoEncoderConfiguration, &P::recv_AddVideoEncoderConfiguration,
             profile_and_configuration<_trt__AddVideoEncoderConfiguration>,
             {"<trt:AddVideoEncoderConfiguration>", "<trt:ProfileToken>prof1</trt:ProfileToken>",
              "<trt:ConfigurationToken>conf1</trt:ConfigurationToken>"},
             "<trt:AddVideoEncoderConfigurationResponse/>", nullptr),
        trip("AddAudioSourceConfiguration", media_action("AddAudioSourceConfiguration"),
             &P::send_AddAudioSourceConfiguration, &P::recv_AddAudioSourceConfiguration,
             profile_and_configuration<_trt__AddAudioSourceConfiguration>,
             {"<trt:AddAudioSourceConfiguration>", "<trt:ProfileToken>prof1</trt:ProfileToken>",
              "<trt:ConfigurationToken>conf1</trt:ConfigurationToken>"},
             "<trt:AddAudioSourceConfigurationResponse/>", nullptr),
        trip("AddAudioEncoderConfiguration", media_action("AddAudioEncoderConfiguration"),
             &P::send_AddAudioEncoderConfiguration, &P::recv_AddAudioEncoderConfiguration,
             profile_and_configuration<_trt__AddAudioEncoderConfiguration>,
             {"<trt:AddAudioEncoderConfiguration>", "<trt:ProfileToken>prof1</trt:ProfileToken>",
              "<trt:ConfigurationToken>conf1</trt:ConfigurationToken>"},
             "<trt:AddAudioEncoderConfigurationResponse/>", nullptr),
        trip("AddPTZConfiguration", media_action("AddPTZConfiguration"), &P::send_AddPTZConfiguration,
             &P::recv_AddPTZConfiguration, profile_and_configuration<_trt__AddPTZConfiguration>,
             {"<trt:AddPTZConfiguration>", "<trt:ProfileToken>prof1</trt:ProfileToken>",
              "<trt:ConfigurationToken>conf1</trt:ConfigurationToken>"},
             "<trt:AddPTZConfigurationResponse/>", nullptr),
        trip("RemoveVideoSourceConfiguration", media_action("RemoveVideoSourceConfiguration"),
             &P::send_RemoveVideoSourceConfiguration, &P::recv_RemoveVideoSourceConfiguration,
             profile_token<_trt__RemoveVideoSourceConfiguration>,
             {"<trt:RemoveVideoSourceConfiguration>", "<trt:ProfileToken>prof1</trt:ProfileToken>"},
             "<trt:RemoveVideoSourceConfigurationResponse/>", nullptr),
        trip("RemoveVideoEncoderConfiguration", media_action("RemoveVideoEncoderConfiguration"),
             &P::send_RemoveVideoEncoderConfiguration, &P::recv_RemoveVideoEncoderConfiguration,
             profile_token<_trt__RemoveVideoEncoderConfiguration>,
             {"<trt:RemoveVideoEncoderConfiguration>", "<trt:ProfileToken>prof1</trt:ProfileToken>"},
             "<trt:RemoveVideoEncoderConfigurationResponse/>", nullptr),
        trip("RemoveAudioSourceConfiguration", media_action("RemoveAudioSourceConfiguration"),
             &P::send_RemoveAudioSourceConfiguration, &P::recv_RemoveAudioSourceConfiguration,
             profile_token<_trt__RemoveAudioSourceConfiguration>,
             {"<trt:RemoveAudioSourceConfiguration>", "<trt:ProfileToken>prof1</trt:ProfileToken>"},
             "<trt:RemoveAudioSourceConfigurationResponse/>", nullptr),
        trip("RemoveAudioEncoderConfiguration", media_action("RemoveAudioEncoderConfiguration"),
             &P::send_RemoveAudioEncoderConfiguration, &P::recv_RemoveAudioEncoderConfiguration,
             profile_token<_trt__RemoveAudioEncoderConfiguration>,
             {"<trt:RemoveAudioEncoderConfiguration>", "<trt:ProfileToken>prof1</trt:ProfileToken>"},
             "<trt:RemoveAudioEncoderConfigurationResponse/>", nullptr),
        trip("RemovePTZConfiguration", media_action("RemovePTZConfiguration"),
             &P::send_RemovePTZConfiguration, &P::recv_RemovePTZConfiguration,
             profile_token<_trt__RemovePTZConfiguration>,
             {"<trt:RemovePTZConfiguration>", "<trt:ProfileToken>prof1</trt:ProfileToken>"},
             "<trt:RemovePTZConfigurationResponse/>", nullptr),
        trip("SetSynchronizationPoint", media_action("SetSynchronizationPoint"),
             &P::send_SetSynchronizationPoint, &P::recv_SetSynchronizationPoint,
             profile_token<_trt__SetSynchronizationPoint>,
             {"<trt:SetSynchronizationPoint>", "<trt:ProfileToken>prof1</trt:ProfileToken>"},
             "<trt:SetSynchronizationPointResponse/>", nullptr),
    };
}

std::vector<Round_Trip> media_configuration_trips()
{
    typedef MediaBindingProxy P;
    return {
        trip("GetVideoSourceConfiguration", media_action("GetVideoSourceConfiguration"),
             &P::send_GetVideoSourceConfiguration, &P::recv_GetVideoSourceConfiguration,
             configuration_token<_trt__GetVideoSourceConfiguration>,
             {"<trt:GetVideoSourceConfiguration>", "<trt:ConfigurationToken>conf1</trt:ConfigurationToken>"},
             "<trt:GetVideoSourceConfigurationResponse>" +
                 video_source_configuration_xml("trt:Configuration") +
                 "</trt:GetVideoSourceConfigurationResponse>",
             [](const _trt__GetVideoSourceConfigurationResponse& r) {
                 // The same check used inside profiles works here, because the body is identical
                 // and only the wrapper element differs.
                 check_video_source_configuration(r.Configuration);
             }),
        trip("GetVideoEncoderConfiguration", media_action("GetVideoEncoderConfiguration"),
             &P::send_GetVideoEncoderConfiguration, &P::recv_GetVideoEncoderConfiguration,
             configuration_token<_trt__GetVideoEncoderConfiguration>,
             {"<trt:GetVideoEncoderConfiguration>", "<trt:ConfigurationToken>conf1</trt:ConfigurationToken>"},
             "<trt:GetVideoEncoderConfigurationResponse>" +
                 video_encoder_configuration_xml("trt:Configuration") +
                 "</trt:GetVideoEncoderConfigurationResponse>",
             [](const _trt__GetVideoEncoderConfigurationResponse& r) {
                 check_video_encoder_configuration(r.Configuration);
             }),
        trip("GetAudioSourceConfiguration", media_action("GetAudioSourceConfiguration"),
             &P::send_GetAudioSourceConfiguration, &P::recv_GetAudioSourceConfiguration,
             configuration_token<_trt__GetAudioSourceConfiguration>,
             {"<trt:GetAudioSourceConfiguration>", "<trt:ConfigurationToken>conf1</trt:ConfigurationToken>"},
             "<trt:GetAudioSourceConfigurationResponse>" +
                 audio_source_configuration_xml("trt:Configuration") +
                 "</trt:GetAudioSourceConfigurationResponse>",
             [](const _trt__GetAudioSourceConfigurationResponse& r) {
                 check_audio_source_configuration(r.Configuration);
             }),
        trip("GetAudioEncoderConfiguration", media_action("GetAudioEncoderConfiguration"),
             &P::send_GetAudioEncoderConfiguration, &P::recv_GetAudioEncoderConfiguration,
             configuration_token<_trt__GetAudioEncoderConfiguration>,
             {"<trt:GetAudioEncoderConfiguration>", "<trt:ConfigurationToken>conf1</trt:ConfigurationToken>"},
             "<trt:GetAudioEncoderConfigurationResponse>" +
                 audio_encoder_configuration_xml("trt:Configuration") +
                 "</trt:GetAudioEncoderConfigurationResponse>",
             [](const _trt__GetAudioEncoderConfigurationResponse& r) {
                 check_audio_encoder_configuration(r.Configuration);
             }),
        trip(
            "SetVideoSourceConfiguration", media_action("SetVideoSourceConfiguration"),
            &P::send_SetVideoSourceConfiguration, &P::recv_SetVideoSourceConfiguration,
            [](soap* soap, _trt__SetVideoSourceConfiguration& r) {
                // The configuration is allocated in the context and filled with required fields
                // only. Bounds x and y are never set, and the fragments expect them written as 0.
                // The Bounds fragment ends in a plain bracket, so a self-closed Bounds element
                // would not match.
                r.Configuration = soap_new_tt__VideoSourceConfiguration(soap);
                r.Configuration->token = "vsc1";
                r.Configuration->Name = "VSC";
                r.Configuration->UseCount = 3;
                r.Configuration->SourceToken = "vs1";
                r.Configuration->Bounds = soap_new_tt__IntRectangle(soap);
                r.Configuration->Bounds->width = 640;
                r.Configuration->Bounds->height = 480;
                // In the media Set requests ForcePersistence is a plain bool, and the fragments
                // expect it after the closing Configuration tag. The imaging rows use a pointer
                // made by flag instead.
                r.ForcePersistence = true;
            },
            {"<trt:SetVideoSourceConfiguration>", "<trt:Configuration token=\"vsc1\">",
             "<tt:Name>VSC</tt:Name>", "<tt:UseCount>3</tt:UseCount>", "<tt:SourceToken>vs1</tt:SourceToken>",
             "<tt:Bounds x=\"0\" y=\"0\" width=\"640\" height=\"480\">", "</trt:Configuration>",
             "<trt:ForcePersistence>true</trt:ForcePersistence>"},
            "<trt:SetVideoSourceConfigurationResponse/>", nullptr),
        trip(
            "SetVideoEncoderConfiguration", media_action("SetVideoEncoderConfiguration"),
            &P::send_SetVideoEncoderConfiguration, &P::recv_SetVideoEncoderConfiguration,
            [](soap* soap, _trt__SetVideoEncoderConfiguration& r) {
                // UseCount, Port, TTL and AutoStart are never set, and the fragments expect them
                // as 0, 0, 0 and false: required elements are written even when left at their
                // defaults.
                tt__VideoEncoderConfiguration* c = soap_new_tt__VideoEncoderConfiguration(soap);
                c->token = "vec1";
                c->Name = "VEC";
                // MPEG4 is written as the text MPEG4, and the fragment expects it between UseCount
                // and Resolution.
                c->Encoding = tt__VideoEncoding__MPEG4;
                c->Resolution = soap_new_tt__VideoResolution(soap);
                c->Resolution->Width = 704;
                c->Resolution->Height = 576;
                c->Quality = 0.5f;
                c->Multicast = soap_new_tt__MulticastConfiguration(soap);
                c->Multicast->Address = soap_new_tt__IPAddress(soap);
                // The address Type is set to IPv6 with only IPv6Address filled. The fragments
                // expect the Type element to read IPv6 and the address element to follow it.
                c->Multicast->Address->Type = tt__IPType__IPv6;
                c->Multicast->Address->IPv6Address = text(soap, "ff02::1");
                // Durations count milliseconds: 1500 is written as PT00H00M01.500S, that is zero
                // hours, zero minutes and 1.5 seconds.
                c->SessionTimeout = 1500;
                r.Configuration = c;
                r.ForcePersistence = false;
            },
            {"<trt:SetVideoEncoderConfiguration>",
             "<trt:Configuration token=\"vec1\">",
             "<tt:Name>VEC</tt:Name>",
             "<tt:UseCount>0</tt:UseCount>",
             "<tt:Encoding>MPEG4</tt:Encoding>",
             "<tt:Resolution>",
             "<tt:Width>704</tt:Width>",
             "<tt:Height>576</tt:Height>",
             "</tt:Resolution>",
             "<tt:Quality>0.5</tt:Quality>",
             "<tt:Multicast>",
             "<tt:Address>",
             "<tt:Type>IPv6</tt:Type>",
             "<tt:IPv6Address>ff02::1</tt:IPv6Address>",
             "</tt:Address>",
             "<tt:Port>0</tt:Port>",
             "<tt:TTL>0</tt:TTL>",
             "<tt:AutoStart>false</tt:AutoStart>",
             "</tt:Multicast>",
             "<tt:SessionTimeout>PT00H00M01.500S</tt:SessionTimeout>",
             "</trt:Configuration>",
             "<trt:ForcePersistence>false</trt:ForcePersistence>"},
            "<trt:SetVideoEncoderConfigurationResponse/>", nullptr),
        trip(
            "SetAudioEncoderConfiguration", media_action("SetAudioEncoderConfiguration"),
            &P::send_SetAudioEncoderConfiguration, &P::recv_SetAudioEncoderConfiguration,
            [](soap* soap, _trt__SetAudioEncoderConfiguration& r) {
                // A bare MulticastConfiguration and IPAddress. The address Type, left at its
                // default, is expected as IPv4, and the unset SessionTimeout as PT0S.
                tt__AudioEncoderConfiguration* c = soap_new_tt__AudioEncoderConfiguration(soap);
                c->token = "aec1";
                c->Encoding = tt__AudioEncoding__AAC;
                c->Bitrate = 64;
                c->SampleRate = 16;
                c->Multicast = soap_new_tt__MulticastConfiguration(soap);
                c->Multicast->Address = soap_new_tt__IPAddress(soap);
                r.Configuration = c;
                r.ForcePersistence = true;
            },
            {"<trt:SetAudioEncoderConfiguration>", "<trt:Configuration token=\"aec1\">",
             "<tt:Encoding>AAC</tt:Encoding>", "<tt:Bitrate>64</tt:Bitrate>",
             "<tt:SampleRate>16</tt:SampleRate>", "<tt:Type>IPv4</tt:Type>",
             "<tt:SessionTimeout>PT0S</tt:SessionTimeout>",
             "<trt:ForcePersistence>true</trt:ForcePersistence>"},
            "<trt:SetAudioEncoderConfigurationResponse/>", nullptr),
    };
}

std::vector<Round_Trip> media_list_trips()
{
    typedef MediaBindingProxy P;
    return {
        trip("GetVideoSourceConfigurations", media_action("GetVideoSourceConfigurations"),
             &P::send_GetVideoSourceConfigurations, &P::recv_GetVideoSourceConfigurations, nullptr,
             {"<trt:GetVideoSourceConfigurations>"},
             "<trt:GetVideoSourceConfigurationsResponse>" +
                 video_source_configuration_xml("trt:Configurations") +
                 "</trt:GetVideoSourceConfigurationsResponse>",
             [](const _trt__GetVideoSourceConfigurationsResponse& r) {
                 // A single trt:Configurations element is read into a vector of one.
                 ASSERT_EQ(r.Configurations.size(), 1u);
                 check_video_source_configuration(r.Configurations[0]);
             }),
        trip("GetVideoEncoderConfigurations", media_action("GetVideoEncoderConfigurations"),
             &P::send_GetVideoEncoderConfigurations, &P::recv_GetVideoEncoderConfigurations, nullptr,
             {"<trt:GetVideoEncoderConfigurations>"},
             "<trt:GetVideoEncoderConfigurationsResponse>" +
                 video_encoder_configuration_xml("trt:Configurations") +
                 video_encoder_configuration_xml("trt:Configurations") +
                 "</trt:GetVideoEncoderConfigurationsResponse>",
             [](const _trt__GetVideoEncoderConfigurationsResponse& r) {
                 // The answer repeats the same configuration twice. Index 1 is checked, so the
                 // second element must be read in full as well.
                 ASSERT_EQ(r.Configurations.size(), 2u);
                 check_video_encoder_configuration(r.Configurations[1]);
             }),
        trip("GetAudioSourceConfigurations", odd_media_action("GetAudioSourceConfigurations"),
             &P::send_GetAudioSourceConfigurations, &P::recv_GetAudioSourceConfigurations, nullptr,
             {"<trt:GetAudioSourceConfigurations>"},
             "<trt:GetAudioSourceConfigurationsResponse>" +
                 audio_source_configuration_xml("trt:Configurations") +
                 "</trt:GetAudioSourceConfigurationsResponse>",
             [](const _trt__GetAudioSourceConfigurationsResponse& r) {
                 // This row uses the action without the inner slash, but the answer is read the
                 // same way as for the other list operations.
                 ASSERT_EQ(r.Configurations.size(), 1u);
                 check_audio_source_configuration(r.Configurations[0]);
             }),
        trip("GetAudioEncoderConfigurations", media_action("GetAudioEncoderConfigurations"),
             &P::send_GetAudioEncoderConfigurations, &P::recv_GetAudioEncoderConfigurations, nullptr,
             {"<trt:GetAudioEncoderConfigurations>"}, "<trt:GetAudioEncoderConfigurationsResponse/>",
             [](const _trt__GetAudioEncoderConfigurationsResponse& r) {
                 // A self-closed response with no Configurations gives an empty vector and still
                 // returns SOAP_OK.
                 EXPECT_TRUE(r.Configurations.empty());
             }),
        trip("GetCompatibleVideoSourceConfigurations", media_action("GetCompatibleVideoSourceConfigurations"),
             &P::send_GetCompatibleVideoSourceConfigurations, &P::recv_GetCompatibleVideoSourceConfigurations,
             profile_token<_trt__GetCompatibleVideoSourceConfigurations>,
             {"<trt:GetCompatibleVideoSourceConfigurations>", "<trt:ProfileToken>prof1</trt:ProfileToken>"},
             "<trt:GetCompatibleVideoSourceConfigurationsResponse>" +
                 video_source_configuration_xml("trt:Configurations") +
                 "</trt:GetCompatibleVideoSourceConfigurationsResponse>",
             [](const _trt__GetCompatibleVideoSourceConfigurationsResponse& r) {
                 // The GetCompatible requests send the profile token, while their answers share
                 // the list shape of the plain Get rows.
                 ASSERT_EQ(r.Configurations.size(), 1u);
                 check_video_source_configuration(r.Configurations[0]);
             }),
        trip("GetCompatibleVideoEncoderConfigurations",
             media_action("GetCompatibleVideoEncoderConfigurations"),
             &P::send_GetCompatibleVideoEncoderConfigurations,
             &P::recv_GetCompatibleVideoEncoderConfigurations,
             profile_token<_trt__GetCompatibleVideoEncoderConfigurations>,
             {"<trt:GetCompatibleVideoEncoderConfigurations>", "<trt:ProfileToken>prof1</trt:ProfileToken>"},
             "<trt:GetCompatibleVideoEncoderConfigurationsResponse>" +
                 video_encoder_configuration_xml("trt:Configurations") +
                 "</trt:GetCompatibleVideoEncoderConfigurationsResponse>",
             [](const _trt__GetCompatibleVideoEncoderConfigurationsResponse& r) {
                 // One compatible encoder configuration, checked with the same helper as the
                 // encoders inside profiles.
                 ASSERT_EQ(r.Configurations.size(), 1u);
                 check_video_encoder_configuration(r.Configurations[0]);
             }),
        trip("GetCompatibleAudioSourceConfigurations", media_action("GetCompatibleAudioSourceConfigurations"),
             &P::send_GetCompatibleAudioSourceConfigurations, &P::recv_GetCompatibleAudioSourceConfigurations,
             profile_token<_trt__GetCompatibleAudioSourceConfigurations>,
             {"<trt:GetCompatibleAudioSourceConfigurations>", "<trt:ProfileToken>prof1</trt:ProfileToken>"},
             "<trt:GetCompatibleAudioSourceConfigurationsResponse>" +
                 audio_source_configuration_xml("trt:Configurations") +
                 "</trt:GetCompatibleAudioSourceConfigurationsResponse>",
             [](const _trt__GetCompatibleAudioSourceConfigurationsResponse& r) {
                 // Compatible audio source list of one, checked through its token and source
                 // token.
                 ASSERT_EQ(r.Configurations.size(), 1u);
                 check_audio_source_configuration(r.Configurations[0]);
             }),
        trip("GetCompatibleAudioEncoderConfigurations",
             media_action("GetCompatibleAudioEncoderConfigurations"),
             &P::send_GetCompatibleAudioEncoderConfigurations,
             &P::recv_GetCompatibleAudioEncoderConfigurations,
             profile_token<_trt__GetCompatibleAudioEncoderConfigurations>,
             {"<trt:GetCompatibleAudioEncoderConfigurations>", "<trt:ProfileToken>prof1</trt:ProfileToken>"},
             "<trt:GetCompatibleAudioEncoderConfigurationsResponse>" +
                 audio_encoder_configuration_xml("trt:Configurations") +
                 "</trt:GetCompatibleAudioEncoderConfigurationsResponse>",
             [](const _trt__GetCompatibleAudioEncoderConfigurationsResponse& r) {
                 // Compatible audio encoder list of one, which also checks the nested multicast
                 // block.
                 ASSERT_EQ(r.Configurations.size(), 1u);
                 check_audio_encoder_configuration(r.Configurations[0]);
             }),
    };
}

// Example: range_xml("tt:XRange", 0, 10) gives
// <tt:XRange><tt:Min>0</tt:Min><tt:Max>10</tt:Max></tt:XRange>. It writes integers only; the
// imaging options answer uses the same text for ranges that are read as floats.
std::string range_xml(const std::string& element, int min, int max)
{
    return "<" + element + "><tt:Min>" + std::to_string(min) + "</tt:Min><tt:Max>" + std::to_string(max) +
           "</tt:Max></" + element + ">";
}

std::vector<Round_Trip> media_option_and_stream_trips()
{
    typedef MediaBindingProxy P;
    return {
        trip("GetVideoSourceConfigurationOptions", odd_media_action("GetVideoSourceConfigurationOptions"),
             &P::send_GetVideoSourceConfigurationOptions, &P::recv_GetVideoSourceConfigurationOptions,
             options_tokens<_trt__GetVideoSourceConfigurationOptions>,
             {"<trt:GetVideoSourceConfigurationOptions>",
              "<trt:ConfigurationToken>conf1</trt:ConfigurationToken>",
              "<trt:ProfileToken>prof1</trt:ProfileToken>", "</trt:GetVideoSourceConfigurationOptions>"},
             "<trt:GetVideoSourceConfigurationOptionsResponse><trt:Options MaximumNumberOfProfiles=\"4\">"
             "<tt:BoundsRange>" +
                 range_xml("tt:XRange", 0, 10) + range_xml("tt:YRange", 0, 20) +
                 range_xml("tt:WidthRange", 1, 1920) + range_xml("tt:HeightRange", 1, 1080) +
                 "</tt:BoundsRange><tt:VideoSourceTokensAvailable>vs1</tt:VideoSourceTokensAvailable>"
                 "<tt:VideoSourceTokensAvailable>vs2</tt:VideoSourceTokensAvailable>"
                 "</trt:Options></trt:GetVideoSourceConfigurationOptionsResponse>",
             [](const _trt__GetVideoSourceConfigurationOptionsResponse& r) {
                 // MaximumNumberOfProfiles is an attribute of Options that no check reads.
                 // BoundsRange and its HeightRange are guarded before Max is read.
                 ASSERT_NE(r.Options, nullptr);
                 ASSERT_NE(r.Options->BoundsRange, nullptr);
                 ASSERT_NE(r.Options->BoundsRange->HeightRange, nullptr);
                 EXPECT_EQ(r.Options->BoundsRange->HeightRange->Max, 1080);
                 // The two VideoSourceTokensAvailable elements form a vector of strings in
                 // document order.
                 EXPECT_EQ(r.Options->VideoSourceTokensAvailable, (std::vector<std::string>{"vs1", "vs2"}));
             }),
        trip("GetVideoEncoderConfigurationOptions", media_action("GetVideoEncoderConfigurationOptions"),
             &P::send_GetVideoEncoderConfigurationOptions, &P::recv_GetVideoEncoderConfigurationOptions,
             options_tokens<_trt__GetVideoEncoderConfigurationOptions>,
             {"<trt:GetVideoEncoderConfigurationOptions>",
              "<trt:ConfigurationToken>conf1</trt:ConfigurationToken>",
              "<trt:ProfileToken>prof1</trt:ProfileToken>"},
             "<trt:GetVideoEncoderConfigurationOptionsResponse><trt:Options>" +
                 range_xml("tt:QualityRange", 1, 10) +
                 "<tt:JPEG><tt:ResolutionsAvailable><tt:Width>640</tt:Width><tt:Height>480</tt:Height>"
                 "</tt:ResolutionsAvailable>" +
                 range_xml("tt:FrameRateRange", 1, 30) + range_xml("tt:EncodingIntervalRange", 1, 1) +
                 "</tt:JPEG><tt:Extension><tt:H264><tt:ResolutionsAvailable><tt:Width>1920</tt:Width>"
                 "<tt:Height>1080</tt:Height></tt:ResolutionsAvailable>" +
                 range_xml("tt:GovLengthRange", 1, 100) + range_xml("tt:FrameRateRange", 1, 30) +
                 range_xml("tt:EncodingIntervalRange", 1, 5) +
                 "<tt:H264ProfilesSupported>Main</tt:H264ProfilesSupported>"
                 "<tt:H264ProfilesSupported>High</tt:H264ProfilesSupported>" +
                 range_xml("tt:BitrateRange", 64, 8192) +
                 "</tt:H264></tt:Extension></trt:Options></trt:GetVideoEncoderConfigurationOptionsResponse>",
             [](const _trt__GetVideoEncoderConfigurationOptionsResponse& r) {
                 // The answer has a top-level JPEG block and an Extension that holds only H264.
                 ASSERT_NE(r.Options, nullptr);
                 ASSERT_NE(r.Options->JPEG, nullptr);
                 ASSERT_EQ(r.Options->JPEG->ResolutionsAvailable.size(), 1u);
                 ASSERT_NE(r.Options->Extension, nullptr);
                 // Extension->JPEG is a different member from Options->JPEG. The top-level JPEG
                 // element must not fill it, so it stays null.
                 EXPECT_EQ(r.Options->Extension->JPEG, nullptr);
                 ASSERT_NE(r.Options->Extension->H264, nullptr);
                 // The text values Main and High become enum members, kept in document order.
                 EXPECT_EQ(r.Options->Extension->H264->H264ProfilesSupported,
                           (std::vector<tt__H264Profile>{tt__H264Profile__Main, tt__H264Profile__High}));
                 ASSERT_NE(r.Options->Extension->H264->BitrateRange, nullptr);
                 EXPECT_EQ(r.Options->Extension->H264->BitrateRange->Max, 8192);
             }),
        trip(
            "GetAudioSourceConfigurationOptions", media_action("GetAudioSourceConfigurationOptions"),
            &P::send_GetAudioSourceConfigurationOptions, &P::recv_GetAudioSourceConfigurationOptions,
            [](soap* soap, _trt__GetAudioSourceConfigurationOptions& r) {
                // Only ConfigurationToken is set; ProfileToken stays null and is left out.
                r.ConfigurationToken = text(soap, "conf1");
            },
            {"<trt:GetAudioSourceConfigurationOptions>",
             "<trt:ConfigurationToken>conf1</trt:ConfigurationToken>",
             "</trt:GetAudioSourceConfigurationOptions>"},
            "<trt:GetAudioSourceConfigurationOptionsResponse><trt:Options>"
            "<tt:InputTokensAvailable>in1</tt:InputTokensAvailable></trt:Options>"
            "</trt:GetAudioSourceConfigurationOptionsResponse>",
            [](const _trt__GetAudioSourceConfigurationOptionsResponse& r) {
                ASSERT_NE(r.Options, nullptr);
                // The single InputTokensAvailable element gives a vector of one.
                EXPECT_EQ(r.Options->InputTokensAvailable, std::vector<std::string>{"in1"});
            }),
        trip("GetAudioEncoderConfigurationOptions", media_action("GetAudioEncoderConfigurationOptions"),
             &P::send_GetAudioEncoderConfigurationOptions, &P::recv_GetAudioEncoderConfigurationOptions,
             nullptr,
             {"<trt:GetAudioEncoderConfigurationOptions>", "</trt:GetAudioEncoderConfigurationOptions>"},
             "<trt:GetAudioEncoderConfigurationOptionsResponse><trt:Options><tt:Options>"
             "<tt:Encoding>G711</tt:Encoding><tt:BitrateList><tt:Items>64</tt:Items></tt:BitrateList>"
             "<tt:SampleRateList><tt:Items>8</tt:Items><tt:Items>16</tt:Items></tt:SampleRateList></"
             "tt:Options>"
             "<tt:Options><tt:Encoding>AAC</tt:Encoding></tt:Options>"
             "</trt:Options></trt:GetAudioEncoderConfigurationOptionsResponse>",
             [](const _trt__GetAudioEncoderConfigurationOptionsResponse& r) {
                 // Options within Options: the outer trt:Options holds repeated tt:Options
                 // elements, one for each encoding.
                 ASSERT_NE(r.Options, nullptr);
                 ASSERT_EQ(r.Options->Options.size(), 2u);
                 ASSERT_NE(r.Options->Options[0]->SampleRateList, nullptr);
                 // The SampleRateList Items 8 and 16 are read as ints in order.
                 EXPECT_EQ(r.Options->Options[0]->SampleRateList->Items, (std::vector<int>{8, 16}));
                 EXPECT_EQ(r.Options->Options[1]->Encoding, tt__AudioEncoding__AAC);
                 // The AAC entry has no BitrateList, so that pointer is null.
                 EXPECT_EQ(r.Options->Options[1]->BitrateList, nullptr);
             }),
        trip("GetVideoSources", odd_media_action("GetVideoSources"), &P::send_GetVideoSources,
             &P::recv_GetVideoSources, nullptr, {"<trt:GetVideoSources>"},
             "<trt:GetVideoSourcesResponse><trt:VideoSources token=\"vs1\"><tt:Framerate>25</tt:Framerate>"
             "<tt:Resolution><tt:Width>1920</tt:Width><tt:Height>1080</tt:Height></tt:Resolution>"
             "<tt:Imaging><tt:BacklightCompensation><tt:Mode>OFF</tt:Mode><tt:Level>0</tt:Level>"
             "</tt:BacklightCompensation><tt:Brightness>50</tt:Brightness><tt:IrCutFilter>AUTO</"
             "tt:IrCutFilter>"
             "</tt:Imaging></trt:VideoSources></trt:GetVideoSourcesResponse>",
             [](const _trt__GetVideoSourcesResponse& r) {
                 // Exactly one video source. The token arrives from an attribute, and the
                 // framerate from a child element.
                 ASSERT_EQ(r.VideoSources.size(), 1u);
                 const tt__VideoSource& s = *r.VideoSources[0];
                 EXPECT_EQ(s.token, "vs1");
                 // 25 is exact as a float, so the comparison is exact.
                 EXPECT_EQ(s.Framerate, 25.0f);
                 ASSERT_NE(s.Resolution, nullptr);
                 EXPECT_EQ(s.Resolution->Height, 1080);
                 ASSERT_NE(s.Imaging, nullptr);
                 ASSERT_NE(s.Imaging->Brightness, nullptr);
                 EXPECT_EQ(*s.Imaging->Brightness, 50.0f);
                 // Imaging holds Brightness and IrCutFilter but no Contrast, so that optional
                 // pointer is null. BacklightCompensation is parsed but not checked.
                 EXPECT_EQ(s.Imaging->Contrast, nullptr);
                 ASSERT_NE(s.Imaging->IrCutFilter, nullptr);
                 EXPECT_EQ(*s.Imaging->IrCutFilter, tt__IrCutFilterMode__AUTO);
             }),
        trip("GetAudioSources", media_action("GetAudioSources"), &P::send_GetAudioSources,
             &P::recv_GetAudioSources, nullptr, {"<trt:GetAudioSources>"},
             "<trt:GetAudioSourcesResponse><trt:AudioSources token=\"as1\"><tt:Channels>2</tt:Channels>"
             "</trt:AudioSources></trt:GetAudioSourcesResponse>",
             [](const _trt__GetAudioSourcesResponse& r) {
                 ASSERT_EQ(r.AudioSources.size(), 1u);
                 EXPECT_EQ(r.AudioSources[0]->token, "as1");
                 EXPECT_EQ(r.AudioSources[0]->Channels, 2);
             }),
        trip(
            "GetStreamUri", media_action("GetStreamUri"), &P::send_GetStreamUri, &P::recv_GetStreamUri,
            [](soap* soap, _trt__GetStreamUri& r) {
                // StreamSetup is filled before the token is set. The written order follows the
                // message layout, StreamSetup then ProfileToken, as the fragments expect, and not
                // the order of assignment.
                r.StreamSetup = soap_new_tt__StreamSetup(soap);
                // The enum member RTP_Unicast is written as the text RTP-Unicast, so the C++ name
                // and the XML value differ.
                r.StreamSetup->Stream = tt__StreamType__RTP_Unicast;
                r.StreamSetup->Transport = soap_new_tt__Transport(soap);
                r.StreamSetup->Transport->Protocol = tt__TransportProtocol__RTSP;
                r.ProfileToken = "prof1";
            },
            {"<trt:GetStreamUri>", "<trt:StreamSetup>", "<tt:Stream>RTP-Unicast</tt:Stream>",
             "<tt:Transport>", "<tt:Protocol>RTSP</tt:Protocol>", "</tt:Transport>", "</trt:StreamSetup>",
             "<trt:ProfileToken>prof1</trt:ProfileToken>", "</trt:GetStreamUri>"},
            "<trt:GetStreamUriResponse><trt:MediaUri><tt:Uri>rtsp://cam/live</tt:Uri>"
            "<tt:InvalidAfterConnect>false</tt:InvalidAfterConnect><tt:InvalidAfterReboot>true</"
            "tt:InvalidAfterReboot>"
            "<tt:Timeout>PT60S</tt:Timeout></trt:MediaUri></trt:GetStreamUriResponse>",
            [](const _trt__GetStreamUriResponse& r) {
                ASSERT_NE(r.MediaUri, nullptr);
                EXPECT_EQ(r.MediaUri->Uri, "rtsp://cam/live");
                EXPECT_TRUE(r.MediaUri->InvalidAfterReboot);
                // PT60S is 60 × 1000 = 60000 milliseconds.
                EXPECT_EQ(r.MediaUri->Timeout, 60000);
            }),
        trip("GetSnapshotUri", media_action("GetSnapshotUri"), &P::send_GetSnapshotUri,
             &P::recv_GetSnapshotUri, profile_token<_trt__GetSnapshotUri>,
             {"<trt:GetSnapshotUri>", "<trt:ProfileToken>prof1</trt:ProfileToken>"},
             "<trt:GetSnapshotUriResponse><trt:MediaUri><tt:Uri>http://cam/snap.jpg</tt:Uri>"
             "<tt:InvalidAfterConnect>true</tt:InvalidAfterConnect><tt:InvalidAfterReboot>false</"
             "tt:InvalidAfterReboot>"
             "<tt:Timeout>P1DT2H</tt:Timeout></trt:MediaUri></trt:GetSnapshotUriResponse>",
             [](const _trt__GetSnapshotUriResponse& r) {
                 ASSERT_NE(r.MediaUri, nullptr);
                 EXPECT_TRUE(r.MediaUri->InvalidAfterConnect);
                 // P1DT2H is one day and two hours: (24 + 2) × 3600 × 1000 = 93600000
                 // milliseconds. The LL suffix makes the product a long long.
                 EXPECT_EQ(r.MediaUri->Timeout, (24 + 2) * 3600 * 1000LL);
             }),
    };
}

// PTZ: the same rows for both bindings, with the element names in which the 1.0 messages differ.

struct PTZ20 {
    // Traits for the 2.0 PTZ binding: the proxy type, the tptz prefix and the action namespace.
    typedef PTZBindingProxy Proxy;
    // version10 switches member names and element names in ptz_trips, through if constexpr and
    // conditional expressions.
    static constexpr bool version10 = false;
    static std::string prefix() { return "tptz"; }
    static std::string action(const std::string& op) { return "http://www.onvif.org/ver20/ptz/wsdl/" + op; }
};

struct PTZ10 {
    // Traits for the 1.0 binding, with its own proxy, the tptz10 prefix and the ver10 action
    // namespace.
    typedef PTZ10BindingProxy Proxy;
    static constexpr bool version10 = true;
    static std::string prefix() { return "tptz10"; }
    static std::string action(const std::string& op) { return "http://www.onvif.org/ver10/ptz/wsdl/" + op; }
};

// Builds the eighteen PTZ rows for one binding. Both bindings share operation names, so the suffix
// keeps the gtest names distinct, for example AbsoluteMove_2_0 and AbsoluteMove_1_0. The row
// lambdas take auto&, so each one converts to the binding's own request and response types, which
// trip fixes from the member pointers.
template <class B> std::vector<Round_Trip> ptz_trips()
{
    typedef typename B::Proxy P;
    const std::string p = B::prefix();
    const std::string suffix = B::version10 ? "_1_0" : "_2_0";
    // Example: element("ProfileToken", "prof1") gives <tptz:ProfileToken>prof1</tptz:ProfileToken>
    // for 2.0 and the same with tptz10 for 1.0. It captures p by reference and is called only
    // while ptz_trips runs.
    auto element = [&p](const std::string& name, const std::string& content) {
        return "<" + p + ":" + name + ">" + content + "</" + p + ":" + name + ">";
    };
    const std::string profile = element("ProfileToken", "prof1");
    // The absolute-move target element is named Destination in the 1.0 messages and Position in
    // 2.0.
    const std::string target = B::version10 ? "Destination" : "Position";
    return {
        trip(
            "AbsoluteMove" + suffix, B::action("AbsoluteMove"), &P::send_AbsoluteMove, &P::recv_AbsoluteMove,
            [](soap* soap, auto& r) {
                // Unlike the speed, this pan-tilt carries a space attribute. The fragment expects
                // x, y and space in that attribute order.
                tt__PTZVector* position = soap_new_tt__PTZVector(soap);
                position->PanTilt = pan_tilt(soap, 0.25f, -1, "http://pt/abs");
                position->Zoom = zoom(soap, 0.75f);
                r.ProfileToken = "prof1";
                // B::version10 depends on the template parameter, so the discarded branch is not
                // instantiated for the request type that lacks that member.
                if constexpr (B::version10) {
                    r.Destination = position;
                } else {
                    r.Position = position;
                }
                // Speed comes after the target in the written request, and the fragments expect
                // its pan-tilt without a space attribute.
                r.Speed = speed(soap);
            },
            {"<" + p + ":AbsoluteMove>", profile, "<" + p + ":" + target + ">",
             "<tt:PanTilt x=\"0.25\" y=\"-1\" space=\"http://pt/abs\">", "<tt:Zoom x=\"0.75\">",
             "</" + p + ":" + target + ">", "<" + p + ":Speed>", "<tt:PanTilt x=\"0.5\" y=\"-0.5\">",
             "</" + p + ":Speed>"},
            "<" + p + ":AbsoluteMoveResponse/>", nullptr),
        trip(
            "RelativeMove" + suffix, B::action("RelativeMove"), &P::send_RelativeMove, &P::recv_RelativeMove,
            [](soap* soap, auto& r) {
                r.ProfileToken = "prof1";
                r.Translation = soap_new_tt__PTZVector(soap);
                // The translation carries only a zoom, which is expected as <tt:Zoom x="-0.25">
                // inside Translation.
                r.Translation->Zoom = zoom(soap, -0.25f);
            },
            {"<" + p + ":RelativeMove>", profile, "<" + p + ":Translation>", "<tt:Zoom x=\"-0.25\">",
             "</" + p + ":Translation>", "</" + p + ":RelativeMove>"},
            "<" + p + ":RelativeMoveResponse/>", nullptr),
        trip(
            "ContinuousMove" + suffix, B::action("ContinuousMove"), &P::send_ContinuousMove,
            &P::recv_ContinuousMove,
            [](soap* soap, auto& r) {
                r.ProfileToken = "prof1";
                r.Velocity = speed(soap);
                // Timeout is an optional duration pointer. The 1500 milliseconds set below are
                // written as PT00H00M01.500S.
                r.Timeout = soap_new_xsd__duration(soap);
                *r.Timeout = 1500;
            },
            {"<" + p + ":ContinuousMove>", profile, "<" + p + ":Velocity>",
             "<tt:PanTilt x=\"0.5\" y=\"-0.5\">", "</" + p + ":Velocity>",
             element("Timeout", "PT00H00M01.500S")},
            "<" + p + ":ContinuousMoveResponse/>", nullptr),
        trip(
            "Stop" + suffix, B::action("Stop"), &P::send_Stop, &P::recv_Stop,
            [](soap* soap, auto& r) {
                // The 1.0 request's root element is StopRequest and the 2.0 one is Stop, as the
                // fragment's conditional expects. Both flags are present, so both are written as
                // false.
                r.ProfileToken = "prof1";
                r.PanTilt = flag(soap, false);
                r.Zoom = flag(soap, false);
            },
            {"<" + p + (B::version10 ? ":StopRequest>" : ":Stop>"), profile, element("PanTilt", "false"),
             element("Zoom", "false")},
            "<" + p + ":StopResponse/>", nullptr),
        trip(
            "SetPreset" + suffix, B::action("SetPreset"), &P::send_SetPreset, &P::recv_SetPreset,
            [](soap* soap, auto& r) {
                r.ProfileToken = "prof1";
                r.PresetName = text(soap, "Door");
                // A present but empty PresetToken is expected as a self-closed element. The
                // answer's PresetToken is then read back into a plain string.
                r.PresetToken = text(soap, "");
            },
            {"<" + p + ":SetPreset>", profile, element("PresetName", "Door"), "<" + p + ":PresetToken/>"},
            "<" + p + ":SetPresetResponse><" + p + ":PresetToken>7</" + p + ":PresetToken></" + p +
                ":SetPresetResponse>",
            [](const auto& r) { EXPECT_EQ(r.PresetToken, "7"); }),
        trip(
            "GotoPreset" + suffix, B::action("GotoPreset"), &P::send_GotoPreset, &P::recv_GotoPreset,
            [](soap* soap, auto& r) {
                r.ProfileToken = "prof1";
                r.PresetToken = "7";
                // In GotoPreset the PresetToken is a plain string, assigned without text.
                r.Speed = speed(soap);
            },
            {"<" + p + ":GotoPreset>", profile, element("PresetToken", "7"), "<" + p + ":Speed>"},
            "<" + p + ":GotoPresetResponse/>", nullptr),
        trip(
            "RemovePreset" + suffix, B::action("RemovePreset"), &P::send_RemovePreset, &P::recv_RemovePreset,
            [](soap*, auto& r) {
                r.ProfileToken = "prof1";
                // The fragments expect the preset token and then the closing RemovePreset tag.
                r.PresetToken = "7";
            },
            {"<" + p + ":RemovePreset>", profile, element("PresetToken", "7"), "</" + p + ":RemovePreset>"},
            "<" + p + ":RemovePresetResponse/>", nullptr),
        trip(
            "GotoHomePosition" + suffix, B::action("GotoHomePosition"), &P::send_GotoHomePosition,
            &P::recv_GotoHomePosition, [](soap*, auto& r) { r.ProfileToken = "prof1"; },
            {"<" + p + ":GotoHomePosition>", profile, "</" + p + ":GotoHomePosition>"},
            "<" + p + ":GotoHomePositionResponse/>", nullptr),
        trip(
            "SetHomePosition" + suffix, B::action("SetHomePosition"), &P::send_SetHomePosition,
            &P::recv_SetHomePosition, [](soap*, auto& r) { r.ProfileToken = "prof1"; },
            {"<" + p + ":SetHomePosition>", profile}, "<" + p + ":SetHomePositionResponse/>", nullptr),
        trip(
            "SendAuxiliaryCommand" + suffix, B::action("SendAuxiliaryCommand"), &P::send_SendAuxiliaryCommand,
            &P::recv_SendAuxiliaryCommand,
            [](soap*, auto& r) {
                r.ProfileToken = "prof1";
                // AuxiliaryData is written as text. The fragment expects the colon and the bar
                // unchanged in the element content.
                r.AuxiliaryData = "tt:Wiper|On";
            },
            {"<" + p + ":SendAuxiliaryCommand>", profile, element("AuxiliaryData", "tt:Wiper|On")},
            "<" + p + ":SendAuxiliaryCommandResponse><" + p + ":AuxiliaryResponse>done</" + p +
                ":AuxiliaryResponse></" + p + ":SendAuxiliaryCommandResponse>",
            [](const auto& r) { EXPECT_EQ(r.AuxiliaryResponse, "done"); }),
        trip(
            "GetStatus" + suffix, B::action("GetStatus"), &P::send_GetStatus, &P::recv_GetStatus,
            [](soap*, auto& r) { r.ProfileToken = "prof1"; }, {"<" + p + ":GetStatus>", profile},
            "<" + p + ":GetStatusResponse><" + p +
                ":PTZStatus><tt:Position><tt:PanTilt x=\"0.1\" y=\"0.2\"/></tt:Position>"
                "<tt:MoveStatus><tt:PanTilt>MOVING</tt:PanTilt></tt:MoveStatus><tt:Error>none</tt:Error>"
                "<tt:UtcTime>2024-01-02T03:04:05Z</tt:UtcTime></" +
                p + ":PTZStatus></" + p + ":GetStatusResponse>",
            [](const auto& r) {
                ASSERT_NE(r.PTZStatus, nullptr);
                ASSERT_NE(r.PTZStatus->Position, nullptr);
                // Position, its PanTilt and MoveStatus are guarded in turn before their fields are
                // read.
                ASSERT_NE(r.PTZStatus->Position->PanTilt, nullptr);
                EXPECT_EQ(r.PTZStatus->Position->PanTilt->y, 0.2f);
                ASSERT_NE(r.PTZStatus->MoveStatus, nullptr);
                ASSERT_NE(r.PTZStatus->MoveStatus->PanTilt, nullptr);
                // MoveStatus PanTilt MOVING maps to its enum member. There is no Zoom status, so
                // that pointer is null.
                EXPECT_EQ(*r.PTZStatus->MoveStatus->PanTilt, tt__MoveStatus__MOVING);
                EXPECT_EQ(r.PTZStatus->MoveStatus->Zoom, nullptr);
                // UtcTime is read as a count of seconds since the epoch, in UTC, as the trailing Z
                // in the answer states. The Error element is parsed but not checked.
                EXPECT_EQ(r.PTZStatus->UtcTime, 1704164645);
            }),
        trip(
            "GetConfiguration" + suffix, B::action("GetConfiguration"), &P::send_GetConfiguration,
            &P::recv_GetConfiguration,
            [](soap*, auto& r) {
                // The token member is ConfigurationToken in 1.0 and PTZConfigurationToken in 2.0,
                // and the fragment switches the element name the same way.
                if constexpr (B::version10) {
                    r.ConfigurationToken = "ptzc1";
                } else {
                    r.PTZConfigurationToken = "ptzc1";
                }
            },
            {"<" + p + ":GetConfiguration>",
             element(B::version10 ? "ConfigurationToken" : "PTZConfigurationToken", "ptzc1")},
            "<" + p + ":GetConfigurationResponse>" + ptz_configuration_xml(p + ":PTZConfiguration") + "</" +
                p + ":GetConfigurationResponse>",
            [](const auto& r) { check_ptz_configuration(r.PTZConfiguration); }),
        trip(
            "SetConfiguration" + suffix, B::action("SetConfiguration"), &P::send_SetConfiguration,
            &P::recv_SetConfiguration,
            [](soap* soap, auto& r) {
                // Only a few fields are set. UseCount stays 0 and is still written.
                // DefaultPTZTimeout is 10000 milliseconds, written as PT00H00M10S: whole seconds,
                // with no fraction.
                r.PTZConfiguration = soap_new_tt__PTZConfiguration(soap);
                r.PTZConfiguration->token = "ptzc1";
                r.PTZConfiguration->Name = "PTZC";
                r.PTZConfiguration->NodeToken = "node1";
                r.PTZConfiguration->DefaultPTZTimeout = soap_new_xsd__duration(soap);
                *r.PTZConfiguration->DefaultPTZTimeout = 10000;
                // ForcePersistence is a plain bool, written as true after the closing
                // PTZConfiguration tag.
                r.ForcePersistence = true;
            },
            {"<" + p + ":SetConfiguration>", "<" + p + ":PTZConfiguration token=\"ptzc1\">",
             "<tt:Name>PTZC</tt:Name>", "<tt:UseCount>0</tt:UseCount>", "<tt:NodeToken>node1</tt:NodeToken>",
             "<tt:DefaultPTZTimeout>PT00H00M10S</tt:DefaultPTZTimeout>", "</" + p + ":PTZConfiguration>",
             element("ForcePersistence", "true")},
            "<" + p + ":SetConfigurationResponse/>", nullptr),
        trip(
            "GetConfigurationOptions" + suffix, B::action("GetConfigurationOptions"),
            &P::send_GetConfigurationOptions, &P::recv_GetConfigurationOptions,
            [](soap*, auto& r) { r.ConfigurationToken = "ptzc1"; },
            {"<" + p + ":GetConfigurationOptions>", element("ConfigurationToken", "ptzc1")},
            "<" + p + ":GetConfigurationOptionsResponse><" + p + ":PTZConfigurationOptions><tt:Spaces>" +
                space2d_xml("tt:ContinuousPanTiltVelocitySpace", "http://pt/vel") +
                "</tt:Spaces><tt:PTZTimeout><tt:Min>PT1S</tt:Min><tt:Max>PT1M</tt:Max></tt:PTZTimeout></" +
                p + ":PTZConfigurationOptions></" + p + ":GetConfigurationOptionsResponse>",
            [](const auto& r) {
                ASSERT_NE(r.PTZConfigurationOptions, nullptr);
                ASSERT_NE(r.PTZConfigurationOptions->Spaces, nullptr);
                // A single ContinuousPanTiltVelocitySpace is read into a vector of one.
                EXPECT_EQ(r.PTZConfigurationOptions->Spaces->ContinuousPanTiltVelocitySpace.size(), 1u);
                ASSERT_NE(r.PTZConfigurationOptions->PTZTimeout, nullptr);
                // PT1S gives 1000 and PT1M gives 60000 milliseconds.
                EXPECT_EQ(r.PTZConfigurationOptions->PTZTimeout->Min, 1000);
                EXPECT_EQ(r.PTZConfigurationOptions->PTZTimeout->Max, 60000);
            }),
        trip(
            "GetNode" + suffix, B::action("GetNode"), &P::send_GetNode, &P::recv_GetNode,
            [](soap*, auto& r) { r.NodeToken = "node1"; },
            {"<" + p + ":GetNode>", element("NodeToken", "node1"), "</" + p + ":GetNode>"},
            "<" + p + ":GetNodeResponse>" + ptz_node_xml(p + ":PTZNode") + "</" + p + ":GetNodeResponse>",
            [](const auto& r) { check_ptz_node(r.PTZNode); }),
        trip("GetConfigurations" + suffix, B::action("GetConfigurations"), &P::send_GetConfigurations,
             &P::recv_GetConfigurations, nullptr, {"<" + p + ":GetConfigurations>"},
             "<" + p + ":GetConfigurationsResponse>" + ptz_configuration_xml(p + ":PTZConfiguration") + "</" +
                 p + ":GetConfigurationsResponse>",
             [](const auto& r) {
                 // The repeated element is named PTZConfiguration and is read into a vector member
                 // of the same name.
                 ASSERT_EQ(r.PTZConfiguration.size(), 1u);
                 check_ptz_configuration(r.PTZConfiguration[0]);
             }),
        trip(
            "GetPresets" + suffix, B::action("GetPresets"), &P::send_GetPresets, &P::recv_GetPresets,
            [](soap*, auto& r) { r.ProfileToken = "prof1"; }, {"<" + p + ":GetPresets>", profile},
            "<" + p + ":GetPresetsResponse><" + p +
                ":Preset token=\"1\"><tt:Name>Door</tt:Name><tt:PTZPosition>"
                "<tt:Zoom x=\"0.5\"/></tt:PTZPosition></" +
                p + ":Preset><" + p + ":Preset/></" + p + ":GetPresetsResponse>",
            [](const auto& r) {
                // The second Preset is a self-closed empty element. It becomes an object with a
                // null token and a null Name rather than being skipped.
                ASSERT_EQ(r.Preset.size(), 2u);
                ASSERT_NE(r.Preset[0]->token, nullptr);
                EXPECT_EQ(*r.Preset[0]->token, "1");
                ASSERT_NE(r.Preset[0]->PTZPosition, nullptr);
                // The first preset's position has a Zoom but no PanTilt.
                EXPECT_EQ(r.Preset[0]->PTZPosition->PanTilt, nullptr);
                ASSERT_NE(r.Preset[0]->PTZPosition->Zoom, nullptr);
                EXPECT_EQ(r.Preset[1]->token, nullptr);
                EXPECT_EQ(r.Preset[1]->Name, nullptr);
            }),
        trip("GetNodes" + suffix, B::action("GetNodes"), &P::send_GetNodes, &P::recv_GetNodes, nullptr,
             {"<" + p + ":GetNodes>"},
             "<" + p + ":GetNodesResponse>" + ptz_node_xml(p + ":PTZNode") + "</" + p + ":GetNodesResponse>",
             [](const auto& r) {
                 ASSERT_EQ(r.PTZNode.size(), 1u);
                 // The same node helper as GetNode, applied to the only list element.
                 check_ptz_node(r.PTZNode[0]);
             }),
    };
}

// Imaging: the 2.0 and 1.0 messages carry the settings and options in their own schema types.

struct Imaging20 {
    // Imaging traits: Settings names each binding's settings type, and new_settings allocates it
    // in the context.
    typedef ImagingBindingProxy Proxy;
    typedef tt__ImagingSettings20 Settings;
    static std::string prefix() { return "timg"; }
    // The suffix keeps the gtest names of the two imaging bindings distinct.
    static std::string suffix() { return "_2_0"; }
    static std::string action(const std::string& op)
    {
        return "http://www.onvif.org/ver20/imaging/wsdl/" + op;
    }
    static Settings* new_settings(soap* soap) { return soap_new_tt__ImagingSettings20(soap); }
};

struct Imaging10 {
    // The 1.0 binding, with its own proxy, the tt__ImagingSettings type and the ver10 action
    // namespace.
    typedef Imaging10BindingProxy Proxy;
    typedef tt__ImagingSettings Settings;
    static std::string prefix() { return "timg10"; }
    static std::string suffix() { return "_1_0"; }
    static std::string action(const std::string& op)
    {
        return "http://www.onvif.org/ver10/imaging/wsdl/" + op;
    }
    static Settings* new_settings(soap* soap) { return soap_new_tt__ImagingSettings(soap); }
};

// Builds three rows per imaging binding. Every lambda takes auto&, so one body serves both
// settings types through the members they share.
template <class B> std::vector<Round_Trip> imaging_trips()
{
    typedef typename B::Proxy P;
    const std::string p = B::prefix();
    // The expected token element, with the binding's prefix, is shared by all three rows.
    const std::string source = "<" + p + ":VideoSourceToken>vs1</" + p + ":VideoSourceToken>";
    return {
        trip(
            "GetImagingSettings" + B::suffix(), B::action("GetImagingSettings"), &P::send_GetImagingSettings,
            &P::recv_GetImagingSettings, [](soap*, auto& r) { r.VideoSourceToken = "vs1"; },
            {"<" + p + ":GetImagingSettings>", source},
            "<" + p + ":GetImagingSettingsResponse><" + p +
                ":ImagingSettings><tt:Brightness>40</tt:Brightness><tt:ColorSaturation>60</"
                "tt:ColorSaturation>"
                "<tt:Contrast>55</tt:Contrast><tt:Exposure><tt:Mode>AUTO</tt:Mode></tt:Exposure>"
                "<tt:IrCutFilter>OFF</tt:IrCutFilter></" +
                p + ":ImagingSettings></" + p + ":GetImagingSettingsResponse>",
            [](const auto& r) {
                ASSERT_NE(r.ImagingSettings, nullptr);
                ASSERT_NE(r.ImagingSettings->Contrast, nullptr);
                // Contrast 55 is exact as a float.
                EXPECT_EQ(*r.ImagingSettings->Contrast, 55.0f);
                ASSERT_NE(r.ImagingSettings->IrCutFilter, nullptr);
                EXPECT_EQ(*r.ImagingSettings->IrCutFilter, tt__IrCutFilterMode__OFF);
                // The answer has no Sharpness, so that pointer stays null.
                EXPECT_EQ(r.ImagingSettings->Sharpness, nullptr);
            }),
        trip(
            "SetImagingSettings" + B::suffix(), B::action("SetImagingSettings"), &P::send_SetImagingSettings,
            &P::recv_SetImagingSettings,
            [](soap* soap, auto& r) {
                r.VideoSourceToken = "vs1";
                r.ImagingSettings = B::new_settings(soap);
                // Brightness and Sharpness are optional float pointers. The fragments expect 12.5
                // written as 12.5, and 3 written as 3 with no fractional digits.
                r.ImagingSettings->Brightness = soap_new_float(soap);
                *r.ImagingSettings->Brightness = 12.5f;
                r.ImagingSettings->Sharpness = soap_new_float(soap);
                *r.ImagingSettings->Sharpness = 3;
                // In the imaging requests ForcePersistence is optional, so flag makes it present
                // and false, and the fragment expects it written explicitly.
                r.ForcePersistence = flag(soap, false);
            },
            {"<" + p + ":SetImagingSettings>", source, "<" + p + ":ImagingSettings>",
             "<tt:Brightness>12.5</tt:Brightness>", "<tt:Sharpness>3</tt:Sharpness>",
             "</" + p + ":ImagingSettings>",
             "<" + p + ":ForcePersistence>false</" + p + ":ForcePersistence>"},
            "<" + p + ":SetImagingSettingsResponse/>", nullptr),
        trip(
            "GetOptions" + B::suffix(), B::action("GetOptions"), &P::send_GetOptions, &P::recv_GetOptions,
            [](soap*, auto& r) { r.VideoSourceToken = "vs1"; }, {"<" + p + ":GetOptions>", source},
            "<" + p + ":GetOptionsResponse><" + p + ":ImagingOptions>" + range_xml("tt:Brightness", 0, 100) +
                "<tt:IrCutFilterModes>ON</tt:IrCutFilterModes><tt:IrCutFilterModes>AUTO</"
                "tt:IrCutFilterModes>" +
                range_xml("tt:Sharpness", 0, 7) + "</" + p + ":ImagingOptions></" + p +
                ":GetOptionsResponse>",
            [](const auto& r) {
                ASSERT_NE(r.ImagingOptions, nullptr);
                ASSERT_NE(r.ImagingOptions->Brightness, nullptr);
                // The Min and Max values written by range_xml are read as floats here, so 100
                // becomes 100.0f.
                EXPECT_EQ(r.ImagingOptions->Brightness->Max, 100.0f);
                // The answer has no Contrast range, so that pointer is null.
                EXPECT_EQ(r.ImagingOptions->Contrast, nullptr);
                EXPECT_EQ(
                    r.ImagingOptions->IrCutFilterModes,
                    (std::vector<tt__IrCutFilterMode>{tt__IrCutFilterMode__ON, tt__IrCutFilterMode__AUTO}));
                ASSERT_NE(r.ImagingOptions->Sharpness, nullptr);
            }),
    };
}

// Joins all groups into one list. The order here sets the order in which the parameterized tests
// are registered. Both the instantiation and the count test call this, and each call builds fresh
// rows.
std::vector<Round_Trip> all_trips()
{
    std::vector<Round_Trip> all;
    for (auto part : {device_trips(), media_profile_trips(), media_configuration_trips(), media_list_trips(),
                      media_option_and_stream_trips(), ptz_trips<PTZ20>(), ptz_trips<PTZ10>(),
                      imaging_trips<Imaging20>(), imaging_trips<Imaging10>()}) {
        // Each part is copied out of the initializer list and appended as a whole.
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Each fragment must follow the end of the one before it.
void expect_in_order(const std::string& text, const std::vector<std::string>& fragments)
{
    // position moves past each fragment found. Example: text "<a><b/></a>" with fragments "<a>"
    // and "</a>": the first is found at 0, so position becomes 3; the second is found at 7, so
    // position becomes 11. With the fragments reversed, "</a>" is found at 7, and "<a>" is not
    // found from 11, so the check fails.
    std::string::size_type position = 0;
    for (const std::string& fragment : fragments) {
        const std::string::size_type found = text.find(fragment, position);
        // This ASSERT leaves only this helper. Its message prints the fragment and the whole sent
        // text.
        ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << fragment << "\nin:\n" << text;
        position = found + fragment.size();
    }
}

// The fixture holds no state; each test takes its row from GetParam.
class Binding_Round_Trip : public testing::TestWithParam<Round_Trip> {};

TEST_P(Binding_Round_Trip, writes_the_request_and_reads_the_answer)
{
    // GetParam returns a reference to gtest's copy of the row. Passing that copy to its own
    // exchange lets the lambda read that copy's response.
    const Round_Trip& trip = GetParam();
    const std::string sent = trip.exchange(trip);
    // SOAP 1.2 carries the action as a parameter of the application/soap+xml media type. The
    // search includes the closing quote and the CRLF, so the action must be the last thing on the
    // Content-Type line.
    EXPECT_NE(
        sent.find("Content-Type: application/soap+xml; charset=utf-8; action=\"" + trip.action + "\"\r\n"),
        std::string::npos)
        << sent;
    // The envelope must bind the SOAP-ENV prefix to the SOAP 1.2 envelope namespace.
    EXPECT_NE(sent.find("<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://www.w3.org/2003/05/soap-envelope\""),
              std::string::npos);
    // The row's fragments are checked last, after the header and envelope checks.
    expect_in_order(sent, trip.request);
}

// The name generator returns the row name as the test name, for example
// Operations/Binding_Round_Trip.GetProfile.
INSTANTIATE_TEST_SUITE_P(Operations, Binding_Round_Trip, testing::ValuesIn(all_trips()),
                         [](const testing::TestParamInfo<Round_Trip>& info) { return info.param.name; });

// 4 + 38 + 18 + 18 + 3 + 3 = 84. Adding or removing a row must change this sum.
TEST(Binding_Operations, cover_every_operation_of_the_six_bindings)
{
    // Device 4, media 38, PTZ 18 per version, imaging 3 per version.
    EXPECT_EQ(all_trips().size(), 4u + 38u + 18u + 18u + 3u + 3u);
}

TEST(Binding_Round_Trip_Requests, leave_optional_elements_out_when_absent)
{
    // Send only: this test checks the written request and never reads an answer.
    MediaBindingProxy proxy(endpoint, SOAP_XML_INDENT);
    Soap_Exchange exchange(proxy.soap);
    // Default-constructed, so both optional token pointers are null.
    _trt__GetVideoEncoderConfigurationOptions request;
    ASSERT_EQ(proxy.send_GetVideoEncoderConfigurationOptions(nullptr, nullptr, &request), SOAP_OK);
    // Neither token name may appear anywhere in the sent text, so the omitted elements are not
    // written at all, not even empty.
    EXPECT_EQ(exchange.sent().find("ConfigurationToken"), std::string::npos);
    EXPECT_EQ(exchange.sent().find("ProfileToken"), std::string::npos);
}

TEST(Binding_Round_Trip_Answers, leave_a_missing_required_element_detectable)
{
    MediaBindingProxy proxy(endpoint, SOAP_XML_INDENT);
    Soap_Exchange exchange(proxy.soap);
    // The answer's configuration lacks Resolution, Multicast and the other required elements apart
    // from its name.
    exchange.answer(
        soap12_response("<trt:GetVideoEncoderConfigurationResponse><trt:Configuration token=\"v\">"
                        "<tt:Name>n</tt:Name></trt:Configuration>"
                        "</trt:GetVideoEncoderConfigurationResponse>"));
    _trt__GetVideoEncoderConfigurationResponse answer;
    // The receive call still returns SOAP_OK for this incomplete answer.
    ASSERT_EQ(proxy.recv_GetVideoEncoderConfiguration(answer), SOAP_OK);
    ASSERT_NE(answer.Configuration, nullptr);
    // Missing required pointer elements stay null, so code that reads answers must check them
    // before use.
    EXPECT_EQ(answer.Configuration->Resolution, nullptr);
    EXPECT_EQ(answer.Configuration->Multicast, nullptr);
}

} // namespace
