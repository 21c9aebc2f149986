#ifndef OBK_TESTS_FAKE_HTTP_CAMERA_H
#define OBK_TESTS_FAKE_HTTP_CAMERA_H

// A fake HTTP camera for tests: a real HTTP/1.1 server on 127.0.0.1 and an
// ephemeral port that answers from routes, verifies Basic and Digest
// credentials for real, and records every request byte for byte.
//
// Quick start:
//
//   Fake_Http_Camera camera;                       // listening at once
//   camera.route("/cgi-bin/info.cgi?group=all", Answer::text("model=X\n"));
//   camera.require_auth({{Auth_Scheme::digest}, "realm", "admin", "secret"});
//   Orbisk::HTTP_Client client(camera.endpoint(), {"admin", "secret"}, ...);
//   ...
//   camera.requests()[1].get("Authorization")      // what the client sent
//
// Routes. A route is the exact request target (path and query, as they
// appear on the request line). route(target, answer) answers every request
// for it the same way; route(target, {a, b, c}) answers the first request
// with a, the second with b and every later one with c; route(target,
// handler) calls the handler for each request (on the connection's thread,
// without any lock of the camera held). A later route() for the same target
// replaces the earlier one. Targets without a route get the fallback answer,
// 404 unless set_fallback() says otherwise.
//
// Answers. Answer::text / Answer::status / Answer::redirect give ordinary
// responses: "HTTP/1.1 <status> <reason>", the answer's headers in their
// order (Set-Cookie among them, any number of times), "Content-Length" unless
// the answer has one or add_content_length is false, "Connection: close",
// then the body. The other kinds control the connection itself:
//   close_connection  read the request, then close without a byte of answer;
//   reset_connection  read the request, send the bytes given (none by
//                     default), then reset the connection (RST);
//   silence           read the request, then send nothing and keep the
//                     connection open until the peer closes it, the camera
//                     stops or max_hold has passed;
//   raw_bytes         send exactly these bytes (a malformed status line, a
//                     short body...), then close;
//   streamed          call a handler that writes bytes over time through a
//                     Stream_Writer (multipart streams, stalls, cut bodies),
//                     then close; Answer::multipart and Answer::trickle are
//                     such.
// Every connection carries one request and is closed after its answer,
// unless keep-alive is on (set_keep_alive(true)): then an ordinary answer
// goes without "Connection: close" and the connection waits, bounded, for
// the next request; an answer with its own Connection header "close", and
// every answer of the other kinds, still ends the connection.
//
// Authentication. With require_auth() every request must carry valid
// credentials before its route is consulted (refused requests do not use up
// a route's sequence). A request without them, or with wrong ones, gets 401
// with one WWW-Authenticate challenge per offered scheme, in the configured
// order. Basic is checked against the user name and password. Digest is
// verified per RFC 7616/2617 with MD5 and qop=auth: user name, realm, the
// nonce being one this camera issued, the "uri" parameter equal to the
// request target, opaque, cnonce, a nonce count above every count seen for
// that nonce, and the response hash. A correct answer whose nonce has
// expired (expire_nonces(), or nonce_uses answers already accepted for it)
// gets 401 with a fresh nonce and stale=<stale_text>. Each verification is
// recorded as an Auth_Verdict.
//
// Recording. Every request whose head arrived is recorded, in arrival order,
// before it is answered: the raw head, the request line and its parts, the
// headers in order as sent and the body (read by Content-Length only).
// wait_for_requests() waits, bounded, for a number of them.
//
// Stopping. The destructor wakes every connection and joins every thread;
// no wait inside the camera is unbounded, and a streamed handler sees
// write() and pause() return false once the camera stops. All public
// functions may be called from any thread.
//
// Limits: request heads up to 64 KiB, bodies up to 16 MiB; no chunked
// request bodies.

#include "orbisk/generic_types.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

struct Http_Header {
    std::string name;
    std::string value;
};
using Http_Headers = std::vector<Http_Header>;

struct Recorded_Request {
    std::string head;         // raw bytes up to and including the empty line
    std::string request_line; // the first line, without its line end
    std::string method;
    std::string target;
    std::string version;
    Http_Headers headers; // in arrival order, names as sent
    std::string body;

    std::string path() const;  // the target up to '?'
    std::string query() const; // the target after '?', empty without one
    bool has(const std::string& name) const;
    // The first value of the header (name without regard to case), "" when
    // missing.
    std::string get(const std::string& name) const;
    std::size_t count(const std::string& name) const;
};

// Writes a streamed answer; used on the connection's thread only.
class Stream_Writer {
public:
    virtual ~Stream_Writer() = default;
    // Sends every byte; false when the peer has gone or the camera stops.
    virtual bool write(const std::string& bytes) = 0;
    // Waits; false as soon as the camera stops.
    virtual bool pause(std::chrono::milliseconds duration) = 0;
    virtual bool stopping() const = 0;
    virtual const Recorded_Request& request() const = 0;
};
using Stream_Handler = std::function<void(Stream_Writer&)>;

struct Answer {
    enum class Kind { respond, close_connection, reset_connection, silence, raw_bytes, streamed };

    Kind kind = Kind::respond;
    int status = 200;
    std::string reason; // the standard phrase when empty
    Http_Headers headers;
    std::string body;
    bool add_content_length = true;
    std::string raw;       // Kind::raw_bytes, Kind::reset_connection
    Stream_Handler stream; // Kind::streamed

    static Answer text(const std::string& body, const std::string& content_type = "text/plain");
    static Answer with_status(int status, const std::string& body = std::string());
    static Answer redirect(int status, const std::string& location);
    static Answer close_connection();
    static Answer reset_connection(const std::string& bytes_first = std::string());
    static Answer silence();
    static Answer raw_bytes(const std::string& bytes);
    static Answer streamed(Stream_Handler handler);
    // The file's bytes as the body of a 200 answer; std::runtime_error when
    // it cannot be read.
    static Answer from_file(const std::string& path, const std::string& content_type = "text/plain");
    // A streamed answer that writes the head, then piece(0), piece(1), ...
    // with the pause after each, until the peer goes or the camera stops.
    static Answer endless(const std::string& head, std::function<std::string(unsigned)> piece,
                          std::chrono::milliseconds pause);
    // A streamed answer that sends the head at once, then the body
    // piece_size bytes at a time with the pause after each piece, then
    // closes: a camera that trickles its answer (an empty head trickles the
    // status line and headers too), or sends a large one in bursts.
    static Answer trickle(const std::string& head, const std::string& body, std::chrono::milliseconds pause,
                          std::size_t piece_size = 1);
    // A multipart/x-mixed-replace answer of these part bodies, each with
    // its Content-Length, and the closing delimiter after the last, sent
    // once; the connection is then held open until the camera stops or
    // max_hold has passed, so that the parts are not sent again.
    static Answer multipart(const std::vector<std::string>& parts,
                            const std::string& content_type = "application/octet-stream");

    Answer& header(const std::string& name, const std::string& value);
    Answer& set_cookie(const std::string& set_cookie_value);
};

using Route_Handler = std::function<Answer(const Recorded_Request&)>;

// The status line and headers of a multipart/x-mixed-replace stream.
std::string multipart_head(const std::string& boundary);
// One part of such a stream, with its Content-Length.
std::string multipart_part(const std::string& boundary, const std::string& content_type,
                           const std::string& body);

enum class Auth_Scheme { basic, digest };

struct Auth_Config {
    std::vector<Auth_Scheme> offered{Auth_Scheme::digest};
    std::string realm = "fake-camera";
    std::string username;
    std::string password;
    // Answers accepted per nonce before it turns stale; negative: no limit.
    int nonce_uses = -1;
    // How the stale parameter's value is written (its case varies in the
    // field).
    std::string stale_text = "TRUE";
    // Written as the challenge's algorithm parameter when not empty.
    std::string algorithm;
};

struct Auth_Verdict {
    std::string target;
    std::string scheme; // as sent; empty when the request had no credentials
    std::string username;
    std::string nonce;
    std::string nc;
    bool accepted = false;
    bool stale = false; // refused only because the nonce had expired
    std::string reason; // why it was refused; empty when accepted
};

// MD5 of the text in lower-case hexadecimal.
std::string md5_hex(const std::string& text);
// The Digest "response" for qop=auth with MD5 (RFC 2617 3.2.2.1).
std::string digest_response(const std::string& username, const std::string& realm,
                            const std::string& password, const std::string& method, const std::string& uri,
                            const std::string& nonce, const std::string& nc, const std::string& cnonce);

class Fake_Http_Camera {
public:
    // How long a silent connection is held at most.
    static constexpr std::chrono::seconds max_hold{30};

    Fake_Http_Camera();
    ~Fake_Http_Camera();
    Fake_Http_Camera(const Fake_Http_Camera&) = delete;
    Fake_Http_Camera& operator=(const Fake_Http_Camera&) = delete;

    std::uint16_t port() const { return port_; }
    // 127.0.0.1 and the camera's port.
    Orbisk::Endpoint endpoint() const;

    void route(const std::string& target, const Answer& answer);
    void route(const std::string& target, const std::vector<Answer>& answers);
    void route(const std::string& target, const Route_Handler& handler);
    void set_fallback(const Answer& answer);
    // Routes from a manifest of canned answers: one route per line, the
    // request target, white space and the name of the answer file (relative
    // to the manifest's folder, served as Answer::from_file); empty lines and
    // lines starting with '#' are skipped. std::runtime_error for a file that
    // cannot be read or a line without a file name.
    void load_routes(const std::string& manifest_path);

    // Off at first.
    void set_keep_alive(bool on);

    void require_auth(const Auth_Config& config);
    // Every nonce issued so far turns stale.
    void expire_nonces();

    std::vector<Recorded_Request> requests() const;
    std::size_t request_count() const;
    // True once at least count requests have been recorded; false after the
    // timeout.
    bool wait_for_requests(std::size_t count,
                           std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
    // True once the camera has closed its side of at least count connections after an answer (the peer can
    // see the end of the stream from then on); false after the timeout.
    bool wait_for_closed_connections(std::size_t count,
                                     std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
    std::vector<Auth_Verdict> auth_verdicts() const;
    // Connections accepted so far.
    std::size_t connection_count() const;

private:
    struct Route {
        std::vector<Answer> answers;
        std::size_t served = 0;
        Route_Handler handler;
    };
    struct Nonce_State {
        unsigned long last_nc = 0;
        int uses = 0;
        bool expired = false;
    };
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    class Connection;

    void accept_loop_();
    void join_finished_workers_();
    void serve_(int socket);
    // Answers the connection's last request and ends the connection.
    void finish_(Connection& connection, const Answer& answer);
    // Closes the camera's side, counts it, and reads what the peer still sends until it closes.
    void close_gracefully_(Connection& connection);
    Answer answer_for_(const Recorded_Request& request);
    bool authorize_(const Recorded_Request& request, Answer& refusal);
    Auth_Verdict verify_(const Recorded_Request& request);
    Auth_Verdict verify_digest_(const Recorded_Request& request, const std::string& parameters);
    std::string challenge_(Auth_Scheme scheme, bool stale);
    void record_(const Recorded_Request& request);

    int listener_ = -1;
    int wake_read_ = -1;
    int wake_write_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> keep_alive_{false};

    mutable std::mutex mutex_;
    mutable std::condition_variable recorded_;
    std::map<std::string, Route> routes_;
    Route fallback_;
    std::unique_ptr<Auth_Config> auth_;
    std::map<std::string, Nonce_State> nonces_;
    std::string opaque_;
    unsigned long nonce_serial_ = 0;
    std::vector<Recorded_Request> requests_;
    std::vector<Auth_Verdict> verdicts_;
    std::size_t connections_ = 0;
    std::size_t closed_ = 0;
    mutable std::condition_variable closed_changed_;
    std::list<Worker> workers_;

    std::thread acceptor_;
};

} // namespace test_support

#endif
