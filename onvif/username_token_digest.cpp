#include "onvif/username_token_digest.h"

#include "soapH.h"
#include "wsseapi.h"

#include <cstdint>
#include <cstring>
#include <ctime>

namespace ONVIF {

namespace {

constexpr int nonce_size = 20;

void put_little_endian(unsigned char* output, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        output[i] = static_cast<unsigned char>(value >> (8 * i));
    }
}

// The clock's low 32 bits first, so that two nonces of different seconds differ even with a weak random
// source, then 16 random bytes.
void make_nonce(unsigned char (&nonce)[nonce_size], std::time_t now)
{
    put_little_endian(nonce, static_cast<std::uint32_t>(now));
    for (int i = 0; i < 4; ++i) {
        put_little_endian(nonce + 4 + 4 * i, static_cast<std::uint32_t>(soap_random));
    }
}

// Base64(SHA-1(nonce bytes, created, password)), the UsernameToken Profile 1.0 password digest.
const char* password_digest(soap* soap, const unsigned char (&nonce)[nonce_size], const char* created,
                            const char* password)
{
    char digest[SOAP_SMD_SHA1_SIZE];
    soap_smd_data context;
    if (soap_smd_init(soap, &context, SOAP_SMD_DGST_SHA1, nullptr, 0) ||
        soap_smd_update(soap, &context, reinterpret_cast<const char*>(nonce), nonce_size) ||
        soap_smd_update(soap, &context, created, std::strlen(created)) ||
        soap_smd_update(soap, &context, password, std::strlen(password)) ||
        soap_smd_final(soap, &context, digest, nullptr)) {
        return nullptr;
    }
    return soap_s2base64(soap, reinterpret_cast<const unsigned char*>(digest), nullptr, SOAP_SMD_SHA1_SIZE);
}

} // namespace

int soap_wsse_add_UsernameTokenDigest(soap* soap, const char* id, const char* username, const char* password,
                                      int clock_offset)
{
    _wsse__Security* security = soap_wsse_add_Security(soap);
    if (!security) {
        return SOAP_EOM;
    }
    const std::time_t now = std::time(nullptr);
    // The runtime writes the text into a buffer of the context that its next conversion overwrites.
    const char* created = soap_strdup(soap, soap_dateTime2s(soap, now + clock_offset));
    unsigned char nonce[nonce_size];
    make_nonce(nonce, now);
    const char* nonce_text = soap_s2base64(soap, nonce, nullptr, nonce_size);
    const char* digest = created ? password_digest(soap, nonce, created, password ? password : "") : nullptr;
    if (!nonce_text || !digest) {
        return soap->error ? soap->error : SOAP_EOM;
    }

    if (soap_wsse_add_UsernameTokenText(soap, id, username, digest)) {
        return soap->error;
    }
    _wsse__UsernameToken* token = security->UsernameToken;
    wsse__EncodedString* nonce_element = soap_new_wsse__EncodedString(soap);
    if (!token || !token->Password || !nonce_element) {
        return SOAP_EOM;
    }
    token->Password->Type = const_cast<char*>(wsse_PasswordDigestURI);
    // The wire form carries the nonce as plain text, without an EncodingType attribute.
    nonce_element->__item = const_cast<char*>(nonce_text);
    token->Nonce = nonce_element;
    token->wsu__Created = const_cast<char*>(created);
    return SOAP_OK;
}

} // namespace ONVIF
