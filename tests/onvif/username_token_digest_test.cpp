/*
 * Tests the WS-Security UsernameToken that soap_wsse_add_UsernameTokenDigest puts on a gSOAP
 * request. Each test sends a device-binding request whose sent text Soap_Exchange reports, pulls
 * the token's elements out of that XML and checks them. The expected password is recomputed
 * independently as base64 of SHA-1 over the decoded nonce, the Created text and the password,
 * using OpenSSL and gSOAP's base64 helpers. Created is checked against the wall clock shifted by
 * the clock offset. Other tests cover the header's attributes, empty credentials, replacement on
 * repeated calls, fresh nonces and an explicit token id.
 */
#include "onvif/username_token_digest.h"

#include "soapDeviceBindingProxy.h"

#include "soap_exchange.h"

#include <gtest/gtest.h>
#include <openssl/sha.h>

#include <ctime>
#include <string>
#include <vector>

using test_support::element_texts;
using test_support::Soap_Exchange;

namespace {

const char* const password_digest_type =
    "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-username-token-profile-1.0#PasswordDigest";

// One request of the device binding with a token made for it; returns the text sent.
std::string send_with_token(const char* username, const char* password, int clock_offset)
{
    DeviceBindingProxy proxy("http://127.0.0.1:8080/onvif/device_service", SOAP_XML_INDENT);
    Soap_Exchange exchange(proxy.soap);
    // The token is added before the send so that it goes into that request's header, and a null id
    // leaves the token without a wsu:Id, as the header test checks.
    EXPECT_EQ(ONVIF::soap_wsse_add_UsernameTokenDigest(proxy.soap, nullptr, username, password, clock_offset),
              SOAP_OK);
    _tds__GetDeviceInformation request;
    EXPECT_EQ(proxy.send_GetDeviceInformation(nullptr, nullptr, &request), SOAP_OK);
    return exchange.sent();
}

std::string only(const std::vector<std::string>& texts)
{
    // Flags any count other than one but still returns the first text, or an empty string when
    // there is none, so the caller's later checks still run.
    EXPECT_EQ(texts.size(), 1u);
    return texts.empty() ? "" : texts[0];
}

std::string decode_base64(const std::string& text)
{
    soap* context = soap_new();
    int length = 0;
    // gSOAP returns the decoded bytes in context memory with a separate length, because the bytes
    // may contain zeros. They are copied into the string before soap_end frees that memory.
    const char* bytes = soap_base642s(context, text.c_str(), nullptr, 0, &length);
    std::string result = bytes ? std::string(bytes, static_cast<std::size_t>(length)) : "";
    soap_end(context);
    soap_free(context);
    return result;
}

std::string encode_base64(const unsigned char* bytes, int length)
{
    soap* context = soap_new();
    // The encoded text is copied into the std::string before soap_end frees the context's memory.
    std::string result = soap_s2base64(context, bytes, nullptr, length);
    soap_end(context);
    soap_free(context);
    return result;
}

std::time_t parse_created(const std::string& text)
{
    std::tm fields = {};
    // Only UTC timestamps ending in Z without fractional seconds parse. timegm reads the fields as
    // UTC, so the local time zone does not shift the result.
    EXPECT_NE(strptime(text.c_str(), "%Y-%m-%dT%H:%M:%SZ", &fields), nullptr) << text;
    return timegm(&fields);
}

struct Token {
    std::string username;
    std::string password_text;
    std::string nonce;
    std::string created;
};

Token token_of(const std::string& sent)
{
    return {only(element_texts(sent, "wsse:Username")), only(element_texts(sent, "wsse:Password")),
            only(element_texts(sent, "wsse:Nonce")), only(element_texts(sent, "wsu:Created"))};
}

std::string expected_digest(const Token& token, const std::string& password)
{
    // The digest input is the raw nonce bytes (not their base64 text), then the Created text
    // exactly as sent, then the password.
    const std::string input = decode_base64(token.nonce) + token.created + password;
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(input.data()), input.size(), digest);
    return encode_base64(digest, SHA_DIGEST_LENGTH);
}

class Username_Token_Digest : public testing::TestWithParam<int> {};

TEST_P(Username_Token_Digest, digest_covers_the_sent_nonce_created_and_password)
{
    const int offset = GetParam();
    const std::time_t before = std::time(nullptr);
    const std::string sent = send_with_token("admin", "s3cr&t", offset);
    const std::time_t after = std::time(nullptr);
    const Token token = token_of(sent);

    EXPECT_EQ(token.username, "admin");
    // 28 characters is the base64 length of a 20-byte SHA-1 digest: six full groups of three bytes
    // give 24 characters, and the last two bytes give 4 more with one padding sign.
    EXPECT_EQ(token.password_text.size(), 28u);
    EXPECT_EQ(token.password_text, expected_digest(token, "s3cr&t"));
    EXPECT_EQ(decode_base64(token.nonce).size(), 20u);
    const std::time_t created = parse_created(token.created);
    // Created must fall inside the window read around the send, shifted by the offset. With offset
    // 3600 and the send between T1 and T2, Created must lie between T1+3600 and T2+3600.
    EXPECT_GE(created, before + offset);
    EXPECT_LE(created, after + offset);
    // Never the password itself.
    EXPECT_EQ(sent.find("s3cr"), std::string::npos);
}

// The offsets run the clock unchanged, an hour ahead and a minute behind.
INSTANTIATE_TEST_SUITE_P(Clock_Offsets, Username_Token_Digest, testing::Values(0, 3600, -60));

TEST(Username_Token, header_is_must_understand_without_id_or_encoding_type)
{
    const std::string sent = send_with_token("admin", "secret", 0);
    EXPECT_NE(sent.find("<wsse:Security SOAP-ENV:mustUnderstand=\"true\">"), std::string::npos) << sent;
    EXPECT_NE(sent.find("<wsse:UsernameToken>"), std::string::npos) << sent;
    EXPECT_NE(sent.find("<wsse:Password Type=\"" + std::string(password_digest_type) + "\">"),
              std::string::npos);
    EXPECT_NE(sent.find("<wsse:Nonce>"), std::string::npos) << sent;
    // With a null id, the Nonce has no EncodingType attribute and the token has no wsu:Id.
    EXPECT_EQ(sent.find("EncodingType"), std::string::npos);
    EXPECT_EQ(sent.find("wsu:Id"), std::string::npos);
}

TEST(Username_Token, empty_user_and_password_still_send_a_token)
{
    const std::string sent = send_with_token("", "", 0);
    const Token token = token_of(sent);
    EXPECT_EQ(token.username, "");
    EXPECT_EQ(token.password_text, expected_digest(token, ""));
}

TEST(Username_Token, each_call_replaces_the_token_with_a_fresh_nonce)
{
    DeviceBindingProxy proxy("http://127.0.0.1:8080/onvif/device_service", SOAP_XML_INDENT);
    Soap_Exchange exchange(proxy.soap);
    // Two adds on one context before a single send must leave one token in the header, not two.
    ONVIF::soap_wsse_add_UsernameTokenDigest(proxy.soap, nullptr, "admin", "secret", 0);
    ONVIF::soap_wsse_add_UsernameTokenDigest(proxy.soap, nullptr, "admin", "secret", 0);
    _tds__GetDeviceInformation request;
    ASSERT_EQ(proxy.send_GetDeviceInformation(nullptr, nullptr, &request), SOAP_OK);
    EXPECT_EQ(element_texts(exchange.sent(), "wsse:Nonce").size(), 1u);

    // Separate sends must carry different nonces.
    const std::string first = only(element_texts(send_with_token("admin", "secret", 0), "wsse:Nonce"));
    const std::string second = only(element_texts(send_with_token("admin", "secret", 0), "wsse:Nonce"));
    EXPECT_NE(first, second);
}

TEST(Username_Token, keeps_an_id_when_given)
{
    DeviceBindingProxy proxy("http://127.0.0.1:8080/onvif/device_service", SOAP_XML_INDENT);
    Soap_Exchange exchange(proxy.soap);
    // A non-null id is written as the token's wsu:Id attribute.
    ONVIF::soap_wsse_add_UsernameTokenDigest(proxy.soap, "token-1", "admin", "secret", 0);
    _tds__GetDeviceInformation request;
    ASSERT_EQ(proxy.send_GetDeviceInformation(nullptr, nullptr, &request), SOAP_OK);
    EXPECT_NE(exchange.sent().find("<wsse:UsernameToken wsu:Id=\"token-1\">"), std::string::npos)
        << exchange.sent();
}

} // namespace
