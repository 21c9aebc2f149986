/*
 * Client for a camera's PTZ service over two generated SOAP proxies, a 2.x one and a 1.x one, of
 * which the constructor makes only one. Each public operation logs its arguments and then calls
 * exchange_ or command_. It passes the operation's member pointer for both bindings, a generic
 * fill lambda that compiles against either binding's request type, and a read lambda that converts
 * the response into a record of this library. Where the bindings name an element differently,
 * overloaded helpers pick the right field by request or response type. Forms without a speed or
 * timeout pass a null pointer down, and ConvertIfGiven then leaves that request element untouched.
 */
#include "onvif/ptz.h"

#include "onvif/argument_line.h"
#include "onvif/convert_support.h"

#include "soapPTZ10BindingProxy.h"
#include "soapPTZBindingProxy.h"

namespace ONVIF {

namespace {

// Used as the log tag and passed to version selection, SetUp and every exchange.
const char* const short_name = "PTZ";

// The elements whose names differ between the two bindings.
tt__PTZVector*& target_of(_tptz__AbsoluteMove& request)
{
    // The pointer is returned by reference, so ConvertRequired can set the request field through
    // it.
    return request.Position;
}

tt__PTZVector*& target_of(_tptz10__AbsoluteMove& request)
{
    // Same target as the 2.x overload, under the 1.x element name.
    return request.Destination;
}

std::string& configuration_token_of(_tptz__GetConfiguration& request)
{
    // Returned by reference so the generic fill lambda in GetConfiguration can assign the token
    // without knowing the binding.
    return request.PTZConfigurationToken;
}

std::string& configuration_token_of(_tptz10__GetConfiguration& request)
{
    return request.ConfigurationToken;
}

// A 1.x camera may answer without the token; the one asked for is then the preset's.
std::string preset_token_of(const _tptz__SetPresetResponse& response, const std::string&)
{
    // The requested token is ignored, and the camera's answer is taken as it stands.
    return response.PresetToken;
}

std::string preset_token_of(const _tptz10__SetPresetResponse& response, const std::string& asked_for)
{
    // An answer of "7" for a request of "p1" gives "7", and an empty answer for "p1" gives "p1".
    return response.PresetToken.empty() ? asked_for : response.PresetToken;
}

// A null input leaves output as it was; otherwise the record is converted into the soap context's
// form.
template <class Soap, class Record> void ConvertIfGiven(soap* soap, Soap*& output, const Record* input)
{
    if (input) {
        ConvertRequired(soap, output, *input);
    }
}

// Read step for operations whose answer carries nothing the caller needs; it returns nothing.
const auto no_answer = [](const auto&) {};

} // namespace

PTZ::PTZ(const std::string& url, const std::string& user, const std::string& password, int clock_offset,
         const std::vector<OnvifVersion>& versions)
    : Service(url, user, password, clock_offset)
{
    // The qualified name is computed once, so the log, SelectsVersion2 and SetUp all get the same
    // name.
    const std::string_view function = ORBISK_FUNCTION_NAME.qualified();
    soap* context = nullptr;
    // Only the chosen proxy is built, so the other pointer stays null for the object's whole life.
    if (SelectsVersion2(versions, short_name, function)) {
        proxy20_.reset(new PTZBindingProxy(this->url().c_str(), SOAP_XML_INDENT));
        // The context is taken from whichever proxy exists, because SetUp needs that proxy's soap
        // context.
        context = proxy20_->soap;
    } else {
        proxy10_.reset(new PTZ10BindingProxy(this->url().c_str(), SOAP_XML_INDENT));
        context = proxy10_->soap;
    }
    ONVIF_OBJECT_LOG(short_name, function) << "Created proxy";
    SetUp(context, short_name, function);
}

PTZ::~PTZ()
{
    // Both are reset before the log line, so the message follows the actual deletion; resetting
    // the null one does nothing.
    proxy10_.reset();
    proxy20_.reset();
    ONVIF_OBJECT_LOG(short_name, ORBISK_FUNCTION_NAME.qualified()) << "Deleted proxy";
}

template <class Request20, class Response20, class Request10, class Response10, class Fill, class Read>
auto PTZ::exchange_(std::string_view function, const char* name,
                    int (PTZBindingProxy::*operation20)(Request20*, Response20&),
                    int (PTZ10BindingProxy::*operation10)(Request10*, Response10&), Fill fill, Read read)
{
    // Both proxy pointers go through, one of them null, with the operation member of each binding.
    return ExchangeEither(proxy20_.get(), proxy10_.get(), short_name, function, name, operation20,
                          operation10, fill, read);
}

template <class Request20, class Response20, class Request10, class Response10, class Fill>
void PTZ::command_(std::string_view function, const char* name,
                   int (PTZBindingProxy::*operation20)(Request20*, Response20&),
                   int (PTZ10BindingProxy::*operation10)(Request10*, Response10&), Fill fill)
{
    // no_answer discards the response, so a command returns nothing even when the camera answers
    // with data.
    exchange_(function, name, operation20, operation10, fill, no_answer);
}

void PTZ::absolute_move_(std::string_view function, const std::string& ProfileToken,
                         const PTZVector& Position, const PTZVector* Speed)
{
    ONVIF_OBJECT_LOG(short_name, function) << ArgumentLine({{"ProfileToken", ProfileToken}});
    command_(function, "AbsoluteMove", &PTZBindingProxy::AbsoluteMove, &PTZ10BindingProxy::AbsoluteMove,
             [&](soap* soap, auto& request) {
                 request.ProfileToken = ProfileToken;
                 // target_of chooses Position for 2.x and Destination for 1.x.
                 ConvertRequired(soap, target_of(request), Position);
                 ConvertIfGiven(soap, request.Speed, Speed);
             });
}

void PTZ::AbsoluteMove(const std::string& ProfileToken, const PTZVector& Position)
{
    // nullptr here means the request carries no Speed element.
    absolute_move_(ORBISK_FUNCTION_NAME.qualified(), ProfileToken, Position, nullptr);
}

void PTZ::AbsoluteMove(const std::string& ProfileToken, const PTZVector& Position, const PTZVector& Speed)
{
    absolute_move_(ORBISK_FUNCTION_NAME.qualified(), ProfileToken, Position, &Speed);
}

void PTZ::relative_move_(std::string_view function, const std::string& ProfileToken,
                         const PTZVector& Translation, const PTZVector* Speed)
{
    ONVIF_OBJECT_LOG(short_name, function) << ArgumentLine({{"ProfileToken", ProfileToken}});
    command_(function, "RelativeMove", &PTZBindingProxy::RelativeMove, &PTZ10BindingProxy::RelativeMove,
             [&](soap* soap, auto& request) {
                 request.ProfileToken = ProfileToken;
                 // Translation has the same name in both bindings, so no helper is needed.
                 ConvertRequired(soap, request.Translation, Translation);
                 ConvertIfGiven(soap, request.Speed, Speed);
             });
}

void PTZ::RelativeMove(const std::string& ProfileToken, const PTZVector& Translation)
{
    relative_move_(ORBISK_FUNCTION_NAME.qualified(), ProfileToken, Translation, nullptr);
}

void PTZ::RelativeMove(const std::string& ProfileToken, const PTZVector& Translation, const PTZVector& Speed)
{
    relative_move_(ORBISK_FUNCTION_NAME.qualified(), ProfileToken, Translation, &Speed);
}

void PTZ::continuous_move_(std::string_view function, const std::string& ProfileToken,
                           const PTZVector& Velocity, const Duration* Timeout)
{
    ONVIF_OBJECT_LOG(short_name, function) << ArgumentLine({{"ProfileToken", ProfileToken}});
    command_(function, "ContinuousMove", &PTZBindingProxy::ContinuousMove, &PTZ10BindingProxy::ContinuousMove,
             [&](soap* soap, auto& request) {
                 request.ProfileToken = ProfileToken;
                 ConvertRequired(soap, request.Velocity, Velocity);
                 // Without a Timeout the element is left out, and the camera applies its own
                 // default.
                 ConvertIfGiven(soap, request.Timeout, Timeout);
             });
}

void PTZ::ContinuousMove(const std::string& ProfileToken, const PTZVector& Velocity)
{
    continuous_move_(ORBISK_FUNCTION_NAME.qualified(), ProfileToken, Velocity, nullptr);
}

void PTZ::ContinuousMove(const std::string& ProfileToken, const PTZVector& Velocity, Duration Timeout)
{
    // The address of the by-value parameter stays valid, because the whole exchange finishes
    // before this call returns.
    continuous_move_(ORBISK_FUNCTION_NAME.qualified(), ProfileToken, Velocity, &Timeout);
}

void PTZ::Stop(const std::string& ProfileToken, bool PanTilt, bool Zoom)
{
    const std::string_view function = ORBISK_FUNCTION_NAME.qualified();
    ONVIF_OBJECT_LOG(short_name, function)
        << ArgumentLine({{"ProfileToken", ProfileToken}, {"PanTilt", PanTilt}, {"Zoom", Zoom}});
    command_(function, "Stop", &PTZBindingProxy::Stop, &PTZ10BindingProxy::Stop,
             [&](soap* soap, auto& request) {
                 request.ProfileToken = ProfileToken;
                 // Both flags are always converted, so false is sent explicitly rather than
                 // omitted.
                 ConvertRequired(soap, request.PanTilt, PanTilt);
                 ConvertRequired(soap, request.Zoom, Zoom);
             });
}

std::string PTZ::SetPreset(const std::string& ProfileToken, const std::string& PresetToken,
                           const std::string& PresetName)
{
    const std::string_view function = ORBISK_FUNCTION_NAME.qualified();
    ONVIF_OBJECT_LOG(short_name, function) << ArgumentLine(
        {{"ProfileToken", ProfileToken}, {"PresetToken", PresetToken}, {"PresetName", PresetName}});
    return exchange_(
        function, "SetPreset", &PTZBindingProxy::SetPreset, &PTZ10BindingProxy::SetPreset,
        [&](soap* soap, auto& request) {
            request.ProfileToken = ProfileToken;
            // The token and name go through ConvertRequired, so each becomes an element even when
            // the string is empty.
            ConvertRequired(soap, request.PresetToken, PresetToken);
            ConvertRequired(soap, request.PresetName, PresetName);
        },
        [&](const auto& response) { return preset_token_of(response, PresetToken); });
}

std::string PTZ::SetPreset(const std::string& ProfileToken, const std::string& PresetName)
{
    // Through 1.x the name is also used as the token: "Door" is sent as both, and the result is
    // the camera's token or "Door". It returns before logging, so only the three-argument call
    // logs.
    if (!proxy20_) {
        return SetPreset(ProfileToken, PresetName, PresetName);
    }
    const std::string_view function = ORBISK_FUNCTION_NAME.qualified();
    ONVIF_OBJECT_LOG(short_name, function)
        << ArgumentLine({{"ProfileToken", ProfileToken}, {"PresetName", PresetName}});
    // Uses the 2.x proxy alone and leaves PresetToken unset, so the camera assigns the token it
    // returns.
    return Exchange(
        *proxy20_, short_name, function, "SetPreset", &PTZBindingProxy::SetPreset,
        [&](soap* soap, _tptz__SetPreset& request) {
            request.ProfileToken = ProfileToken;
            ConvertRequired(soap, request.PresetName, PresetName);
        },
        [](const _tptz__SetPresetResponse& response) { return response.PresetToken; });
}

void PTZ::goto_preset_(std::string_view function, const std::string& ProfileToken,
                       const std::string& PresetToken, const PTZVector* Speed)
{
    command_(function, "GotoPreset", &PTZBindingProxy::GotoPreset, &PTZ10BindingProxy::GotoPreset,
             [&](soap* soap, auto& request) {
                 request.ProfileToken = ProfileToken;
                 // Plain string assignment, so the soap context is needed only to convert Speed.
                 request.PresetToken = PresetToken;
                 ConvertIfGiven(soap, request.Speed, Speed);
             });
}

void PTZ::GotoPreset(const std::string& ProfileToken, const std::string& PresetToken)
{
    goto_preset_(ORBISK_FUNCTION_NAME.qualified(), ProfileToken, PresetToken, nullptr);
}

void PTZ::GotoPreset(const std::string& ProfileToken, const std::string& PresetToken, const PTZVector& Speed)
{
    ONVIF_OBJECT_LOG(short_name, ORBISK_FUNCTION_NAME.qualified())
        << ArgumentLine({{"ProfileToken", ProfileToken}, {"PresetToken", PresetToken}});
    goto_preset_(ORBISK_FUNCTION_NAME.qualified(), ProfileToken, PresetToken, &Speed);
}

void PTZ::RemovePreset(const std::string& ProfileToken, const std::string& PresetToken)
{
    const std::string_view function = ORBISK_FUNCTION_NAME.qualified();
    ONVIF_OBJECT_LOG(short_name, function)
        << ArgumentLine({{"ProfileToken", ProfileToken}, {"PresetToken", PresetToken}});
    command_(function, "RemovePreset", &PTZBindingProxy::RemovePreset, &PTZ10BindingProxy::RemovePreset,
             [&](soap*, auto& request) {
                 request.ProfileToken = ProfileToken;
                 request.PresetToken = PresetToken;
             });
}

std::vector<PTZPreset> PTZ::GetPresets(const std::string& ProfileToken)
{
    const std::string_view function = ORBISK_FUNCTION_NAME.qualified();
    ONVIF_OBJECT_LOG(short_name, function) << ArgumentLine({{"ProfileToken", ProfileToken}});
    return exchange_(
        function, "GetPresets", &PTZBindingProxy::GetPresets, &PTZ10BindingProxy::GetPresets,
        [&](soap*, auto& request) { request.ProfileToken = ProfileToken; },
        [](const auto& response) { return ConvertedList<PTZPreset>(response.Preset); });
}

void PTZ::goto_home_position_(std::string_view function, const std::string& ProfileToken,
                              const PTZVector* Speed)
{
    ONVIF_OBJECT_LOG(short_name, function) << ArgumentLine({{"ProfileToken", ProfileToken}});
    command_(function, "GotoHomePosition", &PTZBindingProxy::GotoHomePosition,
             &PTZ10BindingProxy::GotoHomePosition, [&](soap* soap, auto& request) {
                 request.ProfileToken = ProfileToken;
                 // A null Speed leaves the move at the camera's default speed.
                 ConvertIfGiven(soap, request.Speed, Speed);
             });
}

void PTZ::GotoHomePosition(const std::string& ProfileToken)
{
    goto_home_position_(ORBISK_FUNCTION_NAME.qualified(), ProfileToken, nullptr);
}

void PTZ::GotoHomePosition(const std::string& ProfileToken, const PTZVector& Speed)
{
    // Speed lives in the caller's frame for the whole blocking exchange.
    goto_home_position_(ORBISK_FUNCTION_NAME.qualified(), ProfileToken, &Speed);
}

// The 1.0 service has the operation too, so both bindings send it.
void PTZ::SetHomePosition(const std::string& ProfileToken)
{
    const std::string_view function = ORBISK_FUNCTION_NAME.qualified();
    ONVIF_OBJECT_LOG(short_name, function) << ArgumentLine({{"ProfileToken", ProfileToken}});
    command_(function, "SetHomePosition", &PTZBindingProxy::SetHomePosition,
             &PTZ10BindingProxy::SetHomePosition,
             [&](soap*, auto& request) { request.ProfileToken = ProfileToken; });
}

std::string PTZ::SendAuxiliaryCommand(const std::string& ProfileToken, const std::string& AuxiliaryData)
{
    const std::string_view function = ORBISK_FUNCTION_NAME.qualified();
    ONVIF_OBJECT_LOG(short_name, function)
        << ArgumentLine({{"ProfileToken", ProfileToken}, {"AuxiliaryData", AuxiliaryData}});
    return exchange_(
        function, "SendAuxiliaryCommand", &PTZBindingProxy::SendAuxiliaryCommand,
        &PTZ10BindingProxy::SendAuxiliaryCommand,
        [&](soap*, auto& request) {
            request.ProfileToken = ProfileToken;
            request.AuxiliaryData = AuxiliaryData;
        },
        [](const auto& response) { return response.AuxiliaryResponse; });
}

PTZStatus PTZ::GetStatus(const std::string& ProfileToken)
{
    const std::string_view function = ORBISK_FUNCTION_NAME.qualified();
    ONVIF_OBJECT_LOG(short_name, function) << ArgumentLine({{"ProfileToken", ProfileToken}});
    return exchange_(
        function, "GetStatus", &PTZBindingProxy::GetStatus, &PTZ10BindingProxy::GetStatus,
        [&](soap*, auto& request) { request.ProfileToken = ProfileToken; },
        [](const auto& response) { return Converted<PTZStatus>(response.PTZStatus); });
}

std::vector<PTZConfiguration> PTZ::GetConfigurations()
{
    return exchange_(
        ORBISK_FUNCTION_NAME.qualified(), "GetConfigurations", &PTZBindingProxy::GetConfigurations,
        &PTZ10BindingProxy::GetConfigurations, NoRequestElements(),
        [](const auto& response) { return ConvertedList<PTZConfiguration>(response.PTZConfiguration); });
}

PTZConfiguration PTZ::GetConfiguration(const std::string& ConfigurationToken)
{
    const std::string_view function = ORBISK_FUNCTION_NAME.qualified();
    ONVIF_OBJECT_LOG(short_name, function) << ArgumentLine({{"ConfigurationToken", ConfigurationToken}});
    return exchange_(
        function, "GetConfiguration", &PTZBindingProxy::GetConfiguration,
        &PTZ10BindingProxy::GetConfiguration,
        [&](soap*, auto& request) { configuration_token_of(request) = ConfigurationToken; },
        [](const auto& response) { return Converted<PTZConfiguration>(response.PTZConfiguration); });
}

void PTZ::SetConfiguration(const PTZConfiguration& Configuration, bool ForcePersistence)
{
    const std::string_view function = ORBISK_FUNCTION_NAME.qualified();
    // Only the flag is logged; the configuration is sent but not written to the log.
    ONVIF_OBJECT_LOG(short_name, function) << ArgumentLine({{"ForcePersistence", ForcePersistence}});
    command_(function, "SetConfiguration", &PTZBindingProxy::SetConfiguration,
             &PTZ10BindingProxy::SetConfiguration, [&](soap* soap, auto& request) {
                 // The whole record is converted into the request, and the camera replaces its
                 // stored configuration with it.
                 ConvertRequired(soap, request.PTZConfiguration, Configuration);
                 request.ForcePersistence = ForcePersistence;
             });
}

PTZConfigurationOptions PTZ::GetConfigurationOptions(const std::string& ConfigurationToken)
{
    const std::string_view function = ORBISK_FUNCTION_NAME.qualified();
    ONVIF_OBJECT_LOG(short_name, function) << ArgumentLine({{"ConfigurationToken", ConfigurationToken}});
    return exchange_(
        function, "GetConfigurationOptions", &PTZBindingProxy::GetConfigurationOptions,
        &PTZ10BindingProxy::GetConfigurationOptions,
        [&](soap*, auto& request) { request.ConfigurationToken = ConfigurationToken; },
        [](const auto& response) {
            return Converted<PTZConfigurationOptions>(response.PTZConfigurationOptions);
        });
}

std::vector<PTZNode> PTZ::GetNodes()
{
    return exchange_(ORBISK_FUNCTION_NAME.qualified(), "GetNodes", &PTZBindingProxy::GetNodes,
                     &PTZ10BindingProxy::GetNodes, NoRequestElements(),
                     [](const auto& response) { return ConvertedList<PTZNode>(response.PTZNode); });
}

PTZNode PTZ::GetNode(const std::string& NodeToken)
{
    const std::string_view function = ORBISK_FUNCTION_NAME.qualified();
    ONVIF_OBJECT_LOG(short_name, function) << ArgumentLine({{"NodeToken", NodeToken}});
    return exchange_(
        function, "GetNode", &PTZBindingProxy::GetNode, &PTZ10BindingProxy::GetNode,
        [&](soap*, auto& request) { request.NodeToken = NodeToken; },
        [](const auto& response) { return Converted<PTZNode>(response.PTZNode); });
}

} // namespace ONVIF
