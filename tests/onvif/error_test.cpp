/*
 * Tests the ONVIF exception tree and CheckError, which takes a gSOAP call result and the fault
 * left in the soap context and throws the matching ONVIF error or returns 0. Faults reach
 * CheckError in three ways: as records written straight into a fresh context by leave_fault, as
 * transport results set with soap_set_receiver_error, and as raw HTTP answers that a
 * MediaBindingProxy reads through Soap_Exchange. In every case raised_class runs CheckError and
 * reports the class name and message of the error it throws. The captured log lines check the
 * fault fields CheckError writes before its final "Raising" line.
 */
#include "onvif/check_error.h"
#include "onvif/error.h"

#include "soapMediaBindingProxy.h"

#include "onvif_log_capture.h"
#include "soap_exchange.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

using test_support::Onvif_Log_Capture;
using test_support::Soap_Exchange;

namespace {

// The exception tree: each class names itself and is caught as each of its ancestors.

struct Class_Case {
    // The class name that name() must return, and from which the thrown message is built.
    const char* name;
    // Throws the class with the message "message of " followed by its name.
    std::function<void()> raise;
    // Catches as the direct parent and reports whether that worked.
    std::function<bool()> caught_as_parent;
};

// Lets gtest print a parameter by its class name instead of its bytes.
void PrintTo(const Class_Case& c, std::ostream* out)
{
    *out << c.name;
}

// Builds one row from the class and the parent it must derive from. The second lambda throws and
// catches as Parent; catch (...) turns any other outcome into false. The Error row uses
// std::runtime_error as its parent.
template <class E, class Parent> Class_Case error_class(const char* name)
{
    return {name, [name] { throw E(std::string("message of ") + name); },
            [name] {
                try {
                    throw E(name);
                } catch (const Parent&) {
                    return true;
                } catch (...) {
                    return false;
                }
            }};
}

class Error_Class : public testing::TestWithParam<Class_Case> {};

// Each row must be caught as ONVIF::Error, report its own name, keep the message it was thrown
// with, and also be caught as its listed parent.
TEST_P(Error_Class, names_itself_keeps_its_message_and_is_caught_as_its_parent)
{
    const Class_Case& c = GetParam();
    try {
        c.raise();
        FAIL() << "nothing thrown";
    } catch (const ONVIF::Error& error) {
        EXPECT_STREQ(error.name(), c.name);
        EXPECT_EQ(std::string(error.what()), std::string("message of ") + c.name);
    }
    EXPECT_TRUE(c.caught_as_parent());
}

using namespace ONVIF;

// Each row pairs a class with its direct parent. The naming lambda uses the class name as the test
// name, so every name must be a valid gtest identifier and appear only once.
INSTANTIATE_TEST_SUITE_P(
    Tree, Error_Class,
    testing::Values(
        error_class<Error, std::runtime_error>("Error"), error_class<ProtocolError, Error>("ProtocolError"),
        error_class<SenderError, Error>("SenderError"), error_class<ReceiverError, Error>("ReceiverError"),
        error_class<InvalidArgValError, SenderError>("InvalidArgValError"),
        error_class<OperationProhibitedError, SenderError>("OperationProhibitedError"),
        error_class<NotAuthorizedError, SenderError>("NotAuthorizedError"),
        error_class<InvalidHostnameError, InvalidArgValError>("InvalidHostnameError"),
        error_class<NoSourceError, InvalidArgValError>("NoSourceError"),
        error_class<SettingsInvalidError, InvalidArgValError>("SettingsInvalidError"),
        error_class<ProfileExistsError, InvalidArgValError>("ProfileExistsError"),
        error_class<NoProfileError, InvalidArgValError>("NoProfileError"),
        error_class<NoConfigError, InvalidArgValError>("NoConfigError"),
        error_class<InvalidStreamSetupError, InvalidArgValError>("InvalidStreamSetupError"),
        error_class<NoEntityError, InvalidArgValError>("NoEntityError"),
        error_class<NoPTZProfileError, InvalidArgValError>("NoPTZProfileError"),
        error_class<SpaceNotSupportedError, InvalidArgValError>("SpaceNotSupportedError"),
        error_class<InvalidPositionError, InvalidArgValError>("InvalidPositionError"),
        error_class<InvalidSpeedError, InvalidArgValError>("InvalidSpeedError"),
        error_class<InvalidTranslationError, InvalidArgValError>("InvalidTranslationError"),
        error_class<TimeoutNotSupportedError, InvalidArgValError>("TimeoutNotSupportedError"),
        error_class<InvalidVelocityError, InvalidArgValError>("InvalidVelocityError"),
        error_class<PresetExistError, InvalidArgValError>("PresetExistError"),
        error_class<InvalidPresetNameError, InvalidArgValError>("InvalidPresetNameError"),
        error_class<NoTokenError, InvalidArgValError>("NoTokenError"),
        error_class<StreamConflictError, OperationProhibitedError>("StreamConflictError"),
        error_class<ActionNotSupportedError, ReceiverError>("ActionNotSupportedError"),
        error_class<ActionError, ReceiverError>("ActionError"),
        error_class<OutOfMemoryError, ReceiverError>("OutOfMemoryError"),
        error_class<CriticalError, ReceiverError>("CriticalError"),
        error_class<NoSuchServiceError, ActionNotSupportedError>("NoSuchServiceError"),
        error_class<NoImagingForSourceError, ActionNotSupportedError>("NoImagingForSourceError"),
        error_class<AudioNotSupportedError, ActionNotSupportedError>("AudioNotSupportedError"),
        error_class<PTZNotSupportedError, ActionNotSupportedError>("PTZNotSupportedError"),
        error_class<VideoAnalyticsNotSupportedError, ActionNotSupportedError>(
            "VideoAnalyticsNotSupportedError"),
        error_class<AudioOutputNotSupportedError, ActionNotSupportedError>("AudioOutputNotSupportedError"),
        error_class<AudioDecodingNotSupportedError, ActionNotSupportedError>(
            "AudioDecodingNotSupportedError"),
        error_class<MaxNVTProfilesError, ActionError>("MaxNVTProfilesError"),
        error_class<ConfigurationConflictError, ActionError>("ConfigurationConflictError"),
        error_class<DeletionOfFixedProfileError, ActionError>("DeletionOfFixedProfileError"),
        error_class<ConfigModifyError, ActionError>("ConfigModifyError"),
        error_class<IncompleteConfigurationError, ActionError>("IncompleteConfigurationError"),
        error_class<NoStatusError, ActionError>("NoStatusError"),
        error_class<MovingPTZError, ActionError>("MovingPTZError"),
        error_class<TooManyPresetsError, ActionError>("TooManyPresetsError"),
        error_class<NoHomePositionError, ActionError>("NoHomePositionError"),
        error_class<CannotOverwriteHomeError, ActionError>("CannotOverwriteHomeError")),
    [](const testing::TestParamInfo<Class_Case>& info) { return std::string(info.param.name); });

// NoTokenError reaches SenderError through InvalidArgValError, and StreamConflictError reaches it
// through OperationProhibitedError. ProtocolError and ReceiverError are siblings, so they fall to
// the Error handler.
TEST(Error_Tree, sender_catches_its_descendants_but_not_transport_failures)
{
    auto caught_as_sender = [](const std::function<void()>& raise) {
        try {
            raise();
        } catch (const SenderError&) {
            return true;
        } catch (const Error&) {
            return false;
        }
        // Reached only if raise throws nothing.
        return false;
    };
    EXPECT_TRUE(caught_as_sender([] { throw NoTokenError(""); }));
    EXPECT_TRUE(caught_as_sender([] { throw StreamConflictError(""); }));
    EXPECT_FALSE(caught_as_sender([] { throw ProtocolError(""); }));
    EXPECT_FALSE(caught_as_sender([] { throw ReceiverError(""); }));
}

// CheckError over fault records as the runtime leaves them in the context.

struct Fault {
    // Test name for the row.
    const char* name;
    // SOAP version of the context: 2 writes the SOAP 1.2 Code chain, and any other value writes
    // the SOAP 1.1 faultcode.
    int version;
    // Result handed to CheckError, such as SOAP_FAULT, SOAP_SYNTAX_ERROR or an HTTP status like
    // 401.
    int result;
    // Fault code text, or null for no fault code at all.
    const char* code;
    // SOAP 1.2 subcode, set only if code is set.
    const char* subcode;
    // SOAP 1.2 second-level subcode, set only below a subcode.
    const char* subsubcode;
    // Raw fault detail text as the parser would store it, markup included, or null for none.
    const char* detail;
    const char* expected_class;
    const char* expected_message;
};

void PrintTo(const Fault& f, std::ostream* out)
{
    *out << f.name;
}

struct Context_Deleter {
    // Tears down in gSOAP's order: deserialised C++ objects first, then the context's temporary
    // data, then the context itself.
    void operator()(soap* context) const
    {
        soap_destroy(context);
        soap_end(context);
        soap_free(context);
    }
};

typedef std::unique_ptr<soap, Context_Deleter> Context;

// The version field selects which fault fields CheckError reads: the SOAP 1.2 Code chain or the
// SOAP 1.1 faultcode.
Context make_context(int version)
{
    Context context(soap_new());
    context->version = static_cast<short>(version);
    return context;
}

// Allocates the code and its string in the context's own memory, so the deleter frees them with
// the context.
SOAP_ENV__Code* new_code(soap* context, const char* value)
{
    SOAP_ENV__Code* code = soap_new_SOAP_ENV__Code(context);
    code->SOAP_ENV__Value = soap_strdup(context, value);
    return code;
}

// Leaves the fault in the context as the runtime's parser does for each SOAP version.
void leave_fault(soap* context, const Fault& f)
{
    // soap_fault creates the fault record, and for version 2 the Code that the next lines fill in.
    // The subsubcode is written only below an existing subcode, as in a parsed SOAP 1.2 fault.
    soap_fault(context);
    if (f.version == 2 && f.code) {
        SOAP_ENV__Code* code = context->fault->SOAP_ENV__Code;
        code->SOAP_ENV__Value = soap_strdup(context, f.code);
        if (f.subcode) {
            code->SOAP_ENV__Subcode = new_code(context, f.subcode);
            if (f.subsubcode) {
                code->SOAP_ENV__Subcode->SOAP_ENV__Subcode = new_code(context, f.subsubcode);
            }
        }
    } else if (f.code) {
        // A SOAP 1.1 fault, or a version-2 record whose code is left to the fault record, gets
        // only the flat faultcode string.
        context->fault->faultcode = soap_strdup(context, f.code);
    }
    if (f.detail) {
        *soap_faultdetail(context) = soap_strdup(context, f.detail);
    }
}

// Returns the name of the error CheckError throws and stores its message, or returns "nothing" if
// CheckError returns without throwing.
std::string raised_class(soap* context, int result, std::string& message)
{
    try {
        CheckError(context, result);
    } catch (const Error& error) {
        message = error.what();
        return error.name();
    }
    return "nothing";
}

class Check_Error_Table : public testing::TestWithParam<Fault> {};

// Checks the thrown class, its message and that the last log line announces that class. The detail
// text becomes the message: an outer element is stripped and the text inside is decoded. A row
// with no detail gives an empty message.
TEST_P(Check_Error_Table, raises_the_class_of_the_fault_with_the_detail_text)
{
    const Fault& f = GetParam();
    Context context = make_context(f.version);
    leave_fault(context.get(), f);
    Onvif_Log_Capture log;
    std::string message;
    EXPECT_EQ(raised_class(context.get(), f.result, message), f.expected_class);
    EXPECT_EQ(message, f.expected_message);
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines().back(), std::string("ONVIF::CheckError,#: Raising ") + f.expected_class);
}

// Matching goes by local name, so "Sender", "env:Sender", "SOAP-ENV:Sender" and a quoted-URI
// prefix all count, but "env:sender" does not. A NotAuthorized subcode wins whatever the
// subsubcode is. "ter:OutofMemory" matches and "ter:OutOfMemory" does not. An unknown subsubcode
// falls back to its subcode's class. SOAP 1.1 faults and SOAP_SYNTAX_ERROR give Error, and 401
// gives NotAuthorizedError. In "<a><b>x</b></a>", only the outer element is stripped. Numeric
// references such as &#233; become UTF-8, and anything that is not a valid reference, like
// "&nbsp;" or "&#0;", is kept as written.
INSTANTIATE_TEST_SUITE_P(
    Faults, Check_Error_Table,
    testing::Values(
        Fault{"no_home_position", 2, SOAP_FAULT, "env:Receiver", "ter:Action", "ter:NoHomePosition",
              "<env:Text>No home position</env:Text>", "NoHomePositionError", "No home position"},
        Fault{"action_without_known_subsubcode", 2, SOAP_FAULT, "env:Receiver", "ter:Action", "ter:Whatever",
              nullptr, "ActionError", ""},
        Fault{"not_authorized_whatever_subsubcode", 2, SOAP_FAULT, "SOAP-ENV:Sender", "ter:NotAuthorized",
              "ter:NoProfile", "Sender not authorized", "NotAuthorizedError", "Sender not authorized"},
        Fault{"operation_prohibited_without_subsubcode", 2, SOAP_FAULT, "env:Sender",
              "ter:OperationProhibited", nullptr, nullptr, "OperationProhibitedError", ""},
        Fault{"stream_conflict", 2, SOAP_FAULT, "env:Sender", "ter:OperationProhibited", "ter:StreamConflict",
              nullptr, "StreamConflictError", ""},
        Fault{"invalid_arg_val_first_match", 2, SOAP_FAULT, "Sender", "InvalidArgVal", "NoToken", nullptr,
              "NoTokenError", ""},
        Fault{"invalid_arg_val_unknown", 2, SOAP_FAULT, "env:Sender", "ter:InvalidArgVal", "ter:Other",
              nullptr, "InvalidArgValError", ""},
        Fault{"sender_other_subcode", 2, SOAP_FAULT, "env:Sender", "ter:Unknown", nullptr, nullptr,
              "SenderError", ""},
        Fault{"receiver_without_subcode", 2, SOAP_FAULT, "env:Receiver", nullptr, nullptr, nullptr,
              "ReceiverError", ""},
        Fault{"out_of_memory_spelling", 2, SOAP_FAULT, "env:Receiver", "ter:OutofMemory", nullptr, nullptr,
              "OutOfMemoryError", ""},
        Fault{"out_of_memory_other_spelling_is_not_it", 2, SOAP_FAULT, "env:Receiver", "ter:OutOfMemory",
              nullptr, nullptr, "ReceiverError", ""},
        Fault{"critical", 2, SOAP_FAULT, "env:Receiver", "ter:CriticalError", nullptr, nullptr,
              "CriticalError", ""},
        Fault{"action_not_supported", 2, SOAP_FAULT, "env:Receiver", "ter:ActionNotSupported",
              "ter:PTZNotSupported", nullptr, "PTZNotSupportedError", ""},
        Fault{"case_matters", 2, SOAP_FAULT, "env:sender", "ter:InvalidArgVal", nullptr, nullptr, "Error",
              ""},
        Fault{"unknown_namespace_form", 2, SOAP_FAULT, "SOAP-ENV:Sender",
              "\"http://www.onvif.org/ver10/error\":InvalidArgVal",
              "\"http://www.onvif.org/ver10/error\":NoProfile", "<ter:Text>Unknown profile</ter:Text>",
              "NoProfileError", "Unknown profile"},
        Fault{"soap11_client", 1, SOAP_FAULT, "SOAP-ENV:Client", nullptr, nullptr, "Bad request", "Error",
              "Bad request"},
        Fault{"no_fault_at_all", 2, SOAP_SYNTAX_ERROR, nullptr, nullptr, nullptr, nullptr, "Error", ""},
        Fault{"http_unauthorized", 2, 401, nullptr, nullptr, nullptr, "Unauthorized", "NotAuthorizedError",
              "Unauthorized"},
        Fault{"nested_detail", 2, SOAP_FAULT, "env:Receiver", nullptr, nullptr, "<a><b>x</b></a>",
              "ReceiverError", "<b>x</b>"},
        Fault{"detail_without_opening", 2, SOAP_FAULT, "env:Receiver", nullptr, nullptr, "a > b",
              "ReceiverError", "a > b"},
        Fault{"detail_single_start_tag", 2, SOAP_FAULT, "env:Receiver", nullptr, nullptr, "<tag>",
              "ReceiverError", "<tag>"},
        // The detail is XML: the text of its element is read with its references decoded.
        Fault{"detail_references_decoded", 2, SOAP_FAULT, "env:Receiver", nullptr, nullptr,
              "<env:Text>a &quot;b&quot; &amp; &apos;c&apos; &lt;d&gt; &#233;&#x41;</env:Text>",
              "ReceiverError",
              "a \"b\" & 'c' <d> \xc3\xa9"
              "A"},
        Fault{"plain_detail_references_decoded", 2, SOAP_FAULT, "env:Receiver", nullptr, nullptr, "R&amp;D",
              "ReceiverError", "R&D"},
        Fault{"what_is_no_reference_is_kept", 2, SOAP_FAULT, "env:Receiver", nullptr, nullptr,
              "<t>&nbsp; &#0; &#xD800; &#99999999; &amp &x;</t>", "ReceiverError",
              "&nbsp; &#0; &#xD800; &#99999999; &amp &x;"},
        Fault{"markup_is_kept_as_it_is", 2, SOAP_FAULT, "env:Receiver", nullptr, nullptr,
              "<a><b>x &amp; y</b></a>", "ReceiverError", "<b>x &amp; y</b>"}),
    [](const testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

// A SOAP_OK result returns 0 without creating a fault record in the context and without writing a
// log line.
TEST(Check_Error, returns_zero_on_success_without_reading_or_logging)
{
    Context context = make_context(2);
    Onvif_Log_Capture log;
    EXPECT_EQ(CheckError(context.get(), SOAP_OK), 0);
    EXPECT_EQ(context->fault, nullptr);
    EXPECT_TRUE(log.lines().empty());
}

// A transport result and the name CheckError must log for it.
struct Transport_Case {
    int result;
    const char* name;
};

class Check_Error_Transport : public testing::TestWithParam<Transport_Case> {};

// soap_set_receiver_error leaves a fault string and a detail in the context. CheckError must use
// the detail as the ProtocolError message and log the result's name with that detail before the
// Raising line.
TEST_P(Check_Error_Transport, raises_protocol_error_with_the_runtime_detail)
{
    Context context = make_context(2);
    soap_set_receiver_error(context.get(), "Connection refused", "connect failed in tcp_connect()",
                            GetParam().result);
    Onvif_Log_Capture log;
    std::string message;
    EXPECT_EQ(raised_class(context.get(), GetParam().result, message), "ProtocolError");
    EXPECT_EQ(message, "connect failed in tcp_connect()");
    EXPECT_EQ(log.lines(), (std::vector<std::string>{std::string("ONVIF::CheckError,#: ") + GetParam().name +
                                                         ", detail \"connect failed in tcp_connect()\"",
                                                     "ONVIF::CheckError,#: Raising ProtocolError"}));
}

// One row per transport result, paired with the symbolic name the log must show for it.
INSTANTIATE_TEST_SUITE_P(Results, Check_Error_Transport,
                         testing::Values(Transport_Case{27, "SOAP_UDP_ERROR"},
                                         Transport_Case{28, "SOAP_TCP_ERROR"},
                                         Transport_Case{29, "SOAP_HTTP_ERROR"}));

// The first log line gives the numeric result (12 here, for SOAP_FAULT) and all four fault fields
// quoted as received. The second names the class, which is NoConfigError for the ter:NoConfig
// subsubcode under InvalidArgVal.
TEST(Check_Error, logs_the_fault_fields_before_raising)
{
    Context context = make_context(2);
    leave_fault(context.get(), Fault{"", 2, SOAP_FAULT, "env:Sender", "ter:InvalidArgVal", "ter:NoConfig",
                                     "<env:Text>bad</env:Text>", "", ""});
    Onvif_Log_Capture log;
    std::string message;
    raised_class(context.get(), SOAP_FAULT, message);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "ONVIF::CheckError,#: ErrorCode 12, faultcode \"env:Sender\", faultsubcode "
                               "\"ter:InvalidArgVal\", faultsubsubcode \"ter:NoConfig\", faultdetail "
                               "\"<env:Text>bad</env:Text>\"",
                               "ONVIF::CheckError,#: Raising NoConfigError"}));
}

// The newline and quotes in the camera's texts are escaped only in the log line. The thrown
// message keeps them raw, and the quoted-URI subcode still matches Action. The missing subsubcode
// is logged as an empty string.
TEST(Check_Error, escapes_the_camera_texts_in_its_log_line_only)
{
    Context context = make_context(2);
    leave_fault(context.get(), Fault{"", 2, SOAP_FAULT, "env:Receiver", "\"urn:x\":Action", nullptr,
                                     "<t>two\nlines \"quoted\"</t>", "", ""});
    Onvif_Log_Capture log;
    std::string message;
    EXPECT_EQ(raised_class(context.get(), SOAP_FAULT, message), "ActionError");
    EXPECT_EQ(message, "two\nlines \"quoted\"");
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0], "ONVIF::CheckError,#: ErrorCode 12, faultcode \"env:Receiver\", faultsubcode "
                              "\"\\\"urn:x\\\":Action\", faultsubsubcode \"\", faultdetail "
                              "\"<t>two\\nlines \\\"quoted\\\"</t>\"");
}

// A SOAP 1.1 fault has no subsubcode, so the lookup logs the invalid version and yields an empty
// one. The logged faultsubcode repeats the faultcode, and "Server" gives the plain Error class.
TEST(Check_Error, reads_no_subsubcode_from_a_soap11_fault)
{
    Context context = make_context(1);
    leave_fault(context.get(),
                Fault{"", 1, SOAP_FAULT, "SOAP-ENV:Server", nullptr, nullptr, nullptr, "", ""});
    Onvif_Log_Capture log;
    std::string message;
    EXPECT_EQ(raised_class(context.get(), SOAP_FAULT, message), "Error");
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{
                  "ONVIF::{anonymous}::sub_subcode,#: Invalid SOAP version 1",
                  "ONVIF::CheckError,#: ErrorCode 12, faultcode \"SOAP-ENV:Server\", faultsubcode "
                  "\"SOAP-ENV:Server\", faultsubsubcode \"\", faultdetail \"\"",
                  "ONVIF::CheckError,#: Raising Error"}));
}

// The same path from a camera's answer, as the runtime reads it.

struct Answer_Case {
    const char* name;
    // The complete HTTP response the camera would send, status line and headers included.
    std::string http;
    const char* expected_class;
    const char* expected_message;
};

void PrintTo(const Answer_Case& c, std::ostream* out)
{
    *out << c.name;
}

class Check_Error_Answer : public testing::TestWithParam<Answer_Case> {};

TEST_P(Check_Error_Answer, classifies_what_the_camera_sent)
{
    // Soap_Exchange hands the proxy's context this canned answer, and recv_GetProfiles reads and
    // parses it. The result it returns, with any fault the parse left in the context, goes to
    // CheckError.
    MediaBindingProxy proxy("http://127.0.0.1:8080/onvif/media", SOAP_XML_INDENT);
    Soap_Exchange exchange(proxy.soap);
    exchange.answer(GetParam().http);
    _trt__GetProfilesResponse answer;
    const int result = proxy.recv_GetProfiles(answer);
    std::string message;
    EXPECT_EQ(raised_class(proxy.soap, result, message), GetParam().expected_class);
    EXPECT_EQ(message, GetParam().expected_message);
}

// The SOAP 1.2 fault must take its message from the Detail text, not from the Reason text, with
// references decoded. The SOAP 1.1 Client fault gives Error with its plain detail. A 401 with a
// Digest challenge gives NotAuthorizedError, and a non-XML body gives Error with an empty message.
INSTANTIATE_TEST_SUITE_P(
    Answers, Check_Error_Answer,
    testing::Values(
        Answer_Case{
            "soap12_fault",
            test_support::soap12_response(
                "<env:Fault><env:Code><env:Value>env:Sender</env:Value><env:Subcode>"
                "<env:Value>ter:InvalidArgVal</env:Value><env:Subcode><env:Value>ter:NoProfile</env:Value>"
                "</env:Subcode></env:Subcode></env:Code><env:Reason><env:Text xml:lang=\"en\">Reason text"
                "</env:Text></env:Reason><env:Detail><env:Text>The profile does not exist</env:Text>"
                "</env:Detail></env:Fault>",
                400),
            "NoProfileError", "The profile does not exist"},
        Answer_Case{"soap12_fault_with_references",
                    test_support::soap12_response(
                        "<env:Fault><env:Code><env:Value>env:Receiver</env:Value></env:Code><env:Reason>"
                        "<env:Text xml:lang=\"en\">r</env:Text></env:Reason><env:Detail><env:Text>Profile "
                        "&quot;main&quot; &amp; more</env:Text></env:Detail></env:Fault>",
                        500),
                    "ReceiverError", "Profile \"main\" & more"},
        Answer_Case{"soap11_fault",
                    test_support::http_response(
                        "HTTP/1.1 500 Internal Server Error", "Content-Type: text/xml\r\n",
                        "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><s:Fault>"
                        "<faultcode>s:Client</faultcode><faultstring>bad</faultstring><detail>plain</detail>"
                        "</s:Fault></s:Body></s:Envelope>"),
                    "Error", "plain"},
        Answer_Case{"http_401",
                    test_support::http_response("HTTP/1.1 401 Unauthorized",
                                                "WWW-Authenticate: Digest realm=\"cam\", nonce=\"1\"\r\n",
                                                "Unauthorized"),
                    "NotAuthorizedError", "Unauthorized"},
        Answer_Case{"not_xml",
                    test_support::http_response("HTTP/1.1 200 OK", "Content-Type: text/html\r\n", "<html"),
                    "Error", ""}),
    [](const testing::TestParamInfo<Answer_Case>& info) { return std::string(info.param.name); });

} // namespace
