#include "tls_socket.h"

#include "temp_dir.h"

#include <gio/gio.h>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <fcntl.h>
#include <poll.h>

#include <mutex>
#include <stdexcept>

namespace test_support {

namespace {

std::runtime_error tls_failure(const std::string& what)
{
    return std::runtime_error("TLS test peer: " + what);
}

void add_extension(X509* certificate, int nid, const char* value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // Issuer and subject are the same certificate because it signs itself; the nodb context needs
    // no configuration database.
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (!extension || !X509_add_ext(certificate, extension, -1))
        throw tls_failure("cannot add a certificate extension");
    X509_EXTENSION_free(extension);
}

// A self-signed certificate for the loopback addresses, its own anchor.
X509* make_certificate(EVP_PKEY* key)
{
    X509* certificate = X509_new();
    // Version value 2 means X.509 v3, which extensions require.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    // The certificate is valid from an hour ago to seven days ahead, so small clock differences do
    // not reject it.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 7 * 24 * 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    X509_set_issuer_name(certificate, name);
    // CA:TRUE and keyCertSign let the certificate serve as its own anchor, and the IP entries of
    // subjectAltName are what a client matches the loopback address against.
    add_extension(certificate, NID_basic_constraints, "critical,CA:TRUE");
    add_extension(certificate, NID_key_usage, "critical,digitalSignature,keyCertSign");
    add_extension(certificate, NID_ext_key_usage, "serverAuth");
    add_extension(certificate, NID_subject_alt_name, "IP:127.0.0.1,IP:::1");
    if (!X509_sign(certificate, key, EVP_sha256()))
        throw tls_failure("cannot sign the certificate");
    return certificate;
}

std::string pem_of(X509* certificate)
{
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, certificate);
    char* data = nullptr;
    // The pointer is into the BIO's buffer and has no terminating NUL, so the bytes are copied by
    // size before the BIO is freed.
    const long size = BIO_get_mem_data(bio, &data);
    std::string pem(data, static_cast<std::size_t>(size));
    BIO_free(bio);
    return pem;
}

// The process's server context and the certificate's text, made once.
struct Loopback_Identity {
    SSL_CTX* context = nullptr;
    std::string certificate_pem;

    Loopback_Identity()
    {
        EVP_PKEY* key = EVP_EC_gen("P-256");
        if (!key)
            throw tls_failure("cannot make a key");
        X509* certificate = make_certificate(key);
        context = SSL_CTX_new(TLS_server_method());
        if (!context || SSL_CTX_use_certificate(context, certificate) != 1 ||
            SSL_CTX_use_PrivateKey(context, key) != 1)
            throw tls_failure("cannot set up the server context");
        // Partial writes let SSL_write return after taking part of the data. A moving write buffer
        // lets a retried write pass the same bytes at another address.
        SSL_CTX_set_mode(context, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
        certificate_pem = pem_of(certificate);
        X509_free(certificate);
        EVP_PKEY_free(key);
    }
};

const Loopback_Identity& identity()
{
    // The function-local static is built once, even with concurrent first callers, and lives until
    // exit.
    static const Loopback_Identity made;
    return made;
}

bool wait_for(int fd, short events, std::chrono::milliseconds timeout)
{
    pollfd p{fd, events, 0};
    // poll gives 0 on timeout and -1 on failure, and both yield false.
    return ::poll(&p, 1, static_cast<int>(timeout.count())) > 0;
}

} // namespace

Tls_Server_Socket::~Tls_Server_Socket()
{
    if (ssl_)
        SSL_free(ssl_);
}

Tls_Server_Socket::Tls_Server_Socket(Tls_Server_Socket&& other) noexcept
    : socket_(std::move(other.socket_)), ssl_(other.ssl_)
{
    other.ssl_ = nullptr;
}

Tls_Server_Socket& Tls_Server_Socket::operator=(Tls_Server_Socket&& other) noexcept
{
    if (this != &other) {
        if (ssl_)
            SSL_free(ssl_);
        socket_ = std::move(other.socket_);
        ssl_ = other.ssl_;
        other.ssl_ = nullptr;
    }
    return *this;
}

Tls_Server_Socket Tls_Server_Socket::accept(Tcp_Socket socket, std::chrono::milliseconds timeout)
{
    Tls_Server_Socket tls;
    if (!socket.valid())
        return tls;
    ::fcntl(socket.fd(), F_SETFL, ::fcntl(socket.fd(), F_GETFL) | O_NONBLOCK);
    tls.socket_ = std::move(socket);
    tls.ssl_ = SSL_new(identity().context);
    SSL_set_fd(tls.ssl_, tls.socket_.fd());
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const int result = SSL_accept(tls.ssl_);
        if (result == 1)
            return tls;
        // The time left is recomputed each round: with a 2000 ms timeout and 1500 ms spent, the
        // next poll waits at most 500 ms.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !tls.wait_(result, left))
            return Tls_Server_Socket();
    }
}

bool Tls_Server_Socket::wait_(int result, std::chrono::milliseconds timeout)
{
    // SSL_get_error is read right after the failed call. Any other error clears the thread's
    // OpenSSL error queue so that it does not show up in later calls.
    switch (SSL_get_error(ssl_, result)) {
    case SSL_ERROR_WANT_READ:
        return wait_for(fd(), POLLIN, timeout);
    case SSL_ERROR_WANT_WRITE:
        return wait_for(fd(), POLLOUT, timeout);
    default:
        ERR_clear_error();
        return false;
    }
}

bool Tls_Server_Socket::send_all(const std::string& data)
{
    std::size_t sent = 0;
    // A write that took nothing is repeated with the same remaining bytes after waiting, up to 10
    // seconds per wait.
    while (sent < data.size()) {
        const int n = SSL_write(ssl_, data.data() + sent, static_cast<int>(data.size() - sent));
        if (n > 0)
            sent += static_cast<std::size_t>(n);
        else if (!wait_(n, std::chrono::seconds(10)))
            return false;
    }
    return true;
}

long Tls_Server_Socket::send_some(const std::string& data, std::chrono::milliseconds timeout)
{
    // Makes at most one write and returns the bytes taken. It returns 0 when the time ran out or
    // OpenSSL must wait, and -1 when the connection failed.
    if (!wait_for(fd(), POLLOUT, timeout))
        return 0;
    const int n = SSL_write(ssl_, data.data(), static_cast<int>(data.size()));
    if (n > 0)
        return n;
    const int error = SSL_get_error(ssl_, n);
    if (error == SSL_ERROR_WANT_WRITE || error == SSL_ERROR_WANT_READ)
        return 0;
    ERR_clear_error();
    return -1;
}

bool Tls_Server_Socket::receive(std::string& into, std::chrono::milliseconds timeout)
{
    // SSL_pending counts bytes already decrypted and buffered; without this check, poll could wait
    // on the socket while data is already at hand. A timeout returns true with nothing appended.
    if (SSL_pending(ssl_) == 0 && !wait_for(fd(), POLLIN, timeout))
        return true;
    char chunk[4096];
    const int n = SSL_read(ssl_, chunk, sizeof chunk);
    if (n > 0) {
        into.append(chunk, static_cast<std::size_t>(n));
        return true;
    }
    const int error = SSL_get_error(ssl_, n);
    // Only a closed or failed connection gives false; a clean close from the peer is such a case.
    if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE)
        return true;
    ERR_clear_error();
    return false;
}

void trust_loopback_certificate()
{
    static std::once_flag once;
    // If the lambda throws, call_once does not count it as done, and the next call tries again.
    std::call_once(once, [] {
        GTlsBackend* backend = g_tls_backend_get_default();
        if (!g_tls_backend_supports_tls(backend))
            throw tls_failure("GIO has no TLS backend (the glib-networking package)");
        // The database reads its file when it first validates, and again
        // later: the file stays until the process ends.
        static const Temp_Dir folder;
        // The folder is static, so the file outlives this call as the database requires.
        const std::string path = folder / "loopback.pem";
        write_file(path, identity().certificate_pem);
        GError* error = nullptr;
        GTlsDatabase* database = g_tls_file_database_new(path.c_str(), &error);
        if (!database) {
            const std::string message = error ? error->message : "unknown error";
            g_clear_error(&error);
            throw tls_failure("cannot read the certificate: " + message);
        }
        g_tls_backend_set_default_database(backend, database);
        g_object_unref(database);
    });
}

} // namespace test_support
