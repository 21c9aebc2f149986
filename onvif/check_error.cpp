#include "onvif/check_error.h"

#include "onvif/error.h"
#include "onvif/log.h"
#include "onvif/xml_character_data.h"

#include "soapStub.h"

#include <exception>
#include <iterator>
#include <string>
#include <type_traits>

namespace ONVIF {

namespace {

// Every line of the check, whichever helper writes it, is CheckError's.
constexpr char check_error_name[] = "ONVIF::CheckError";
static_assert(std::is_function<decltype(CheckError)>::value, "the lines are named after CheckError");

// Makes the exception of one class, logging its name; the caller throws it.
typedef std::exception_ptr (*Raise)(const std::string& message);

template <class E> std::exception_ptr raise(const std::string& message)
{
    E error(message);
    ONVIF_LOG(check_error_name) << "Raising " << error.name();
    return std::make_exception_ptr(error);
}

// One fault name and the class that it selects, with the names one level deeper tried in order and the
// class used when none of them matches.
struct Fault_Rule {
    const char* name;
    Raise raise;
    const Fault_Rule* deeper;
    std::size_t deeper_count;
};

template <std::size_t N>
constexpr Fault_Rule rule(const char* name, Raise fallback, const Fault_Rule (&deeper)[N])
{
    return {name, fallback, deeper, N};
}

constexpr Fault_Rule rule(const char* name, Raise raise)
{
    return {name, raise, nullptr, 0};
}

const Fault_Rule invalid_arg_val[] = {
    rule("InvalidHostname", raise<InvalidHostnameError>),
    rule("NoSource", raise<NoSourceError>),
    rule("SettingsInvalid", raise<SettingsInvalidError>),
    rule("ProfileExists", raise<ProfileExistsError>),
    rule("NoProfile", raise<NoProfileError>),
    rule("NoConfig", raise<NoConfigError>),
    rule("InvalidStreamSetup", raise<InvalidStreamSetupError>),
    rule("NoEntity", raise<NoEntityError>),
    rule("NoPTZProfile", raise<NoPTZProfileError>),
    rule("SpaceNotSupported", raise<SpaceNotSupportedError>),
    rule("InvalidPosition", raise<InvalidPositionError>),
    rule("InvalidSpeed", raise<InvalidSpeedError>),
    rule("InvalidTranslation", raise<InvalidTranslationError>),
    rule("TimeoutNotSupported", raise<TimeoutNotSupportedError>),
    rule("InvalidVelocity", raise<InvalidVelocityError>),
    rule("PresetExist", raise<PresetExistError>),
    rule("InvalidPresetName", raise<InvalidPresetNameError>),
    rule("NoToken", raise<NoTokenError>),
};

const Fault_Rule operation_prohibited[] = {
    rule("StreamConflict", raise<StreamConflictError>),
};

const Fault_Rule action_not_supported[] = {
    rule("NoSuchService", raise<NoSuchServiceError>),
    rule("NoImagingForSource", raise<NoImagingForSourceError>),
    rule("AudioNotSupported", raise<AudioNotSupportedError>),
    rule("PTZNotSupported", raise<PTZNotSupportedError>),
    rule("VideoAnalyticsNotSupported", raise<VideoAnalyticsNotSupportedError>),
    rule("AudioOutputNotSupported", raise<AudioOutputNotSupportedError>),
    rule("AudioDecodingNotSupported", raise<AudioDecodingNotSupportedError>),
};

const Fault_Rule action[] = {
    rule("MaxNVTProfiles", raise<MaxNVTProfilesError>),
    rule("ConfigurationConflict", raise<ConfigurationConflictError>),
    rule("DeletionOfFixedProfile", raise<DeletionOfFixedProfileError>),
    rule("ConfigModify", raise<ConfigModifyError>),
    rule("IncompleteConfiguration", raise<IncompleteConfigurationError>),
    rule("NoStatus", raise<NoStatusError>),
    rule("MovingPTZ", raise<MovingPTZError>),
    rule("TooManyPresets", raise<TooManyPresetsError>),
    rule("NoHomePosition", raise<NoHomePositionError>),
    rule("CannotOverwriteHome", raise<CannotOverwriteHomeError>),
};

const Fault_Rule sender[] = {
    rule("InvalidArgVal", raise<InvalidArgValError>, invalid_arg_val),
    rule("OperationProhibited", raise<OperationProhibitedError>, operation_prohibited),
    rule("NotAuthorized", raise<NotAuthorizedError>),
};

const Fault_Rule receiver[] = {
    rule("ActionNotSupported", raise<ActionNotSupportedError>, action_not_supported),
    rule("Action", raise<ActionError>, action),
    rule("OutofMemory", raise<OutOfMemoryError>),
    rule("CriticalError", raise<CriticalError>),
};

const Fault_Rule codes[] = {
    rule("Sender", raise<SenderError>, sender),
    rule("Receiver", raise<ReceiverError>, receiver),
};

std::string text_of(const char* const* field)
{
    return field && *field ? *field : "";
}

// The namespace of a fault name is not checked: "env:Sender" and "Sender" are alike, and so is the form
// '"http://www.w3.org/2003/05/soap-envelope":Sender' that the runtime gives a name whose namespace it does
// not know, which is why the local name starts after the last colon.
bool matches(const std::string& fault_name, const char* expected)
{
    if (fault_name.empty()) {
        return false;
    }
    const std::string::size_type colon = fault_name.rfind(':');
    const std::string local = colon == std::string::npos ? fault_name : fault_name.substr(colon + 1);
    return local == expected;
}

const Fault_Rule* find_rule(const Fault_Rule* rules, std::size_t count, const std::string& fault_name)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (matches(fault_name, rules[i].name)) {
            return &rules[i];
        }
    }
    return nullptr;
}

// Only SOAP 1.2 faults nest subcodes; any other version reads as no sub-subcode.
std::string sub_subcode(soap* soap)
{
    if (soap->version != 2) {
        ONVIF_LOG(ORBISK_FUNCTION_NAME.qualified())
            << "Invalid SOAP version " << static_cast<int>(soap->version);
        return "";
    }
    const SOAP_ENV__Code* code = soap->fault ? soap->fault->SOAP_ENV__Code : nullptr;
    if (code && code->SOAP_ENV__Subcode && code->SOAP_ENV__Subcode->SOAP_ENV__Subcode) {
        return text_of(&code->SOAP_ENV__Subcode->SOAP_ENV__Subcode->SOAP_ENV__Value);
    }
    return "";
}

// The detail as one element with text content gives that text; anything else is taken whole.
std::string message_of(const std::string& detail)
{
    const std::string::size_type first_close = detail.find('>');
    const std::string::size_type last_open = detail.rfind('<');
    if (first_close != std::string::npos && last_open != std::string::npos && first_close < last_open) {
        return detail.substr(first_close + 1, last_open - first_close - 1);
    }
    return detail;
}

// A fault's detail is XML as the camera wrote it: when the message taken from it is character data alone,
// its references are decoded, so that a camera's &quot; reads as a double quote; markup is kept as it is.
std::string fault_message_of(const std::string& detail)
{
    const std::string message = message_of(detail);
    return message.find('<') == std::string::npos ? DecodeCharacterData(message) : message;
}

[[noreturn]] void raise_transport_error(int result, const std::string& detail)
{
    const char* name = result == SOAP_UDP_ERROR   ? "SOAP_UDP_ERROR"
                       : result == SOAP_TCP_ERROR ? "SOAP_TCP_ERROR"
                                                  : "SOAP_HTTP_ERROR";
    ONVIF_LOG(check_error_name) << name << ", detail \"" << EscapeForLog(detail) << '"';
    std::rethrow_exception(raise<ProtocolError>(message_of(detail)));
}

// Walks the fault code, subcode and sub-subcode down the rules; a level where nothing matches keeps the
// class of the level above.
Raise select_by_fault(const std::string& code, const std::string& subcode, const std::string& subsubcode)
{
    const Fault_Rule* by_code = find_rule(codes, std::size(codes), code);
    if (!by_code) {
        return raise<Error>;
    }
    const Fault_Rule* by_subcode = find_rule(by_code->deeper, by_code->deeper_count, subcode);
    if (!by_subcode) {
        return by_code->raise;
    }
    const Fault_Rule* by_subsubcode = find_rule(by_subcode->deeper, by_subcode->deeper_count, subsubcode);
    return by_subsubcode ? by_subsubcode->raise : by_subcode->raise;
}

[[noreturn]] void raise_fault(soap* soap, int result)
{
    const std::string detail = text_of(soap_faultdetail(soap));
    const std::string subsubcode = sub_subcode(soap);
    const std::string subcode = text_of(soap_faultsubcode(soap));
    const std::string code = text_of(soap_faultcode(soap));
    // The fault's texts come from the camera.
    ONVIF_LOG(check_error_name) << "ErrorCode " << result << ", faultcode \"" << EscapeForLog(code)
                                << "\", faultsubcode \"" << EscapeForLog(subcode) << "\", faultsubsubcode \""
                                << EscapeForLog(subsubcode) << "\", faultdetail \"" << EscapeForLog(detail)
                                << '"';
    // The HTTP layer's refusal of the credentials carries no SOAP fault; it is an authorisation failure all
    // the same, which the driver must not take for a camera of another kind.
    const Raise selected =
        result == 401 ? raise<NotAuthorizedError> : select_by_fault(code, subcode, subsubcode);
    std::rethrow_exception(selected(fault_message_of(detail)));
}

} // namespace

int CheckError(soap* soap, int result)
{
    if (result == SOAP_OK) {
        return SOAP_OK;
    }
    if (result == SOAP_UDP_ERROR || result == SOAP_TCP_ERROR || result == SOAP_HTTP_ERROR) {
        raise_transport_error(result, text_of(soap_faultdetail(soap)));
    }
    raise_fault(soap, result);
}

} // namespace ONVIF
