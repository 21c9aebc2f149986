#include "fake_http_camera.h"

#include <Poco/Base64Decoder.h>
#include <Poco/MD5Engine.h>
#include <Poco/Net/HTTPResponse.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>

namespace test_support {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// read_request gives up once more than 64 KiB has arrived without the blank line that ends a head,
// and parse_length refuses any Content-Length above 16 MiB.
const std::size_t max_head_size = 64 * 1024;
const std::size_t max_body_size = 16 * 1024 * 1024;
// A peer that stops sending or reading in the middle of a request or answer.
const milliseconds io_deadline = std::chrono::seconds(10);
// After an answer, how long the peer may take to close its side.
const milliseconds close_deadline = std::chrono::seconds(2);

// Compares case-insensitively, for header names and scheme names. The size check comes first so
// std::equal never reads past b, and the cast to unsigned char keeps std::tolower away from
// negative values.
bool iequals(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Strips only spaces and tabs from both ends, so "  a b\t" gives "a b", and an all-blank text
// gives an empty string.
std::string trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Clamps to 0 so that poll gets a zero timeout at or after the deadline and returns at once,
// rather than a negative timeout, which would make it wait forever.
int remaining_ms(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Stops at the first empty line. The first line is split on whitespace into method, target and
// version, and any missing part stays empty. Later lines without a colon are skipped, names are
// kept as sent, values are trimmed, and duplicate headers are all kept in their order.
void parse_head(const std::string& head, Recorded_Request& request)
{
    request.head = head;
    std::istringstream lines(head);
    std::string line;
    bool first = true;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            break;
        if (first) {
            first = false;
            request.request_line = line;
            std::istringstream parts(line);
            parts >> request.method >> request.target >> request.version;
            continue;
        }
        const auto colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        request.headers.push_back(Http_Header{line.substr(0, colon), trim(line.substr(colon + 1))});
    }
}

// "key=value, key="quoted, value"" as in an Authorization header.
std::map<std::string, std::string> parse_auth_parameters(const std::string& text)
{
    // Lowercases each key. A quoted value runs to the closing quote, and a backslash takes the
    // next character literally. An unquoted value runs to the next comma and is trimmed. A key
    // without '=' maps to an empty value, and a repeated key keeps its last value. For example,
    // `Qop=auth, username="a\"b"` gives {"qop": "auth", "username": "a\"b"}.
    std::map<std::string, std::string> parameters;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == ',' || text[i] == '\t'))
            ++i;
        const std::size_t key_start = i;
        while (i < text.size() && text[i] != '=' && text[i] != ',')
            ++i;
        std::string key = trim(text.substr(key_start, i - key_start));
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
        std::string value;
        if (i < text.size() && text[i] == '=') {
            ++i;
            while (i < text.size() && text[i] == ' ')
                ++i;
            if (i < text.size() && text[i] == '"') {
                for (++i; i < text.size() && text[i] != '"'; ++i) {
                    if (text[i] == '\\' && i + 1 < text.size())
                        ++i;
                    value += text[i];
                }
                // Steps over the closing quote. For an unterminated quote, this only moves i past
                // the end, which ends the outer loop.
                ++i;
            } else {
                const std::size_t value_start = i;
                while (i < text.size() && text[i] != ',')
                    ++i;
                value = trim(text.substr(value_start, i - value_start));
            }
        }
        if (!key.empty())
            parameters[key] = value;
    }
    return parameters;
}

// Pulls characters through Poco's decoder until it stops, so the result may hold any bytes,
// including ':' and NULs.
std::string decode_base64(const std::string& text)
{
    std::istringstream in(text);
    Poco::Base64Decoder decoder(in);
    std::string decoded;
    char c;
    while (decoder.get(c))
        decoded += c;
    return decoded;
}

// An absent length is 0; anything but decimal digits, or too much, fails.
bool parse_length(const std::string& text, std::size_t& length)
{
    // The cap of nine digits keeps std::stoul well within range. Because only digits are allowed,
    // signs, spaces and hex are refused. For example, "12" gives 12, and "20000000" parses but
    // fails the size check.
    if (text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
        return false;
    length = text.empty() ? 0 : std::stoul(text);
    return length <= max_body_size;
}

// A Digest nonce count must be exactly eight hex digits, so "0000000a" passes and "a" fails. This
// check also guarantees that the later base-16 std::stoul cannot throw.
bool is_nonce_count(const std::string& nc)
{
    return nc.size() == 8 &&
           std::all_of(nc.begin(), nc.end(), [](unsigned char c) { return std::isxdigit(c); });
}

bool asks_to_close(const Answer& answer)
{
    // Only the first Connection header decides. Its value must be "close" in any case, so
    // "keep-alive, close" does not count.
    for (const Http_Header& header : answer.headers)
        if (iequals(header.name, "Connection"))
            return iequals(header.value, "close");
    return false;
}

// Always writes an HTTP/1.1 status line, taking the reason from Poco when the answer gives none.
// Headers go out as given and in order. Content-Length is appended only when add_content_length is
// set and no such header was given. "Connection: close" is appended only when keep-alive is off
// and the answer has no Connection header of its own.
std::string format_answer(const Answer& answer, bool keep_alive)
{
    std::string out =
        "HTTP/1.1 " + std::to_string(answer.status) + ' ' +
        (answer.reason.empty() ? Poco::Net::HTTPResponse::getReasonForStatus(
                                     static_cast<Poco::Net::HTTPResponse::HTTPStatus>(answer.status))
                               : answer.reason) +
        "\r\n";
    bool has_length = false;
    bool has_connection = false;
    for (const Http_Header& header : answer.headers) {
        out += header.name + ": " + header.value + "\r\n";
        has_length = has_length || iequals(header.name, "Content-Length");
        has_connection = has_connection || iequals(header.name, "Connection");
    }
    if (answer.add_content_length && !has_length)
        out += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n";
    if (!has_connection && !keep_alive)
        out += "Connection: close\r\n";
    return out + "\r\n" + answer.body;
}

} // namespace

// --- Recorded_Request -------------------------------------------------------

std::string Recorded_Request::path() const
{
    // Everything before the first '?', or the whole target when it has none.
    return target.substr(0, target.find('?'));
}

std::string Recorded_Request::query() const
{
    // Everything after the first '?', or an empty string when the target has none.
    const auto mark = target.find('?');
    return mark == std::string::npos ? std::string() : target.substr(mark + 1);
}

bool Recorded_Request::has(const std::string& name) const
{
    return count(name) > 0;
}

std::string Recorded_Request::get(const std::string& name) const
{
    // Returns the first matching header, case-insensitively. An absent header and an empty one
    // both read as "", so tests should use has to tell them apart.
    for (const Http_Header& header : headers)
        if (iequals(header.name, name))
            return header.value;
    return std::string();
}

std::size_t Recorded_Request::count(const std::string& name) const
{
    return static_cast<std::size_t>(std::count_if(
        headers.begin(), headers.end(), [&](const Http_Header& h) { return iequals(h.name, name); }));
}

// --- Answer -----------------------------------------------------------------

Answer Answer::text(const std::string& body, const std::string& content_type)
{
    // Only the body and Content-Type are set here; the status keeps the Answer default.
    Answer answer;
    answer.body = body;
    answer.headers.push_back(Http_Header{"Content-Type", content_type});
    return answer;
}

Answer Answer::with_status(int status, const std::string& body)
{
    // Adds no Content-Type, so the answer carries only whatever format_answer adds.
    Answer answer;
    answer.status = status;
    answer.body = body;
    return answer;
}

Answer Answer::redirect(int status, const std::string& location)
{
    // Appends Location to a plain status answer; add headers through header() for anything more.
    Answer answer = with_status(status);
    answer.headers.push_back(Http_Header{"Location", location});
    return answer;
}

Answer Answer::close_connection()
{
    Answer answer;
    // finish_ writes nothing for this kind, so the socket is simply closed by the Connection
    // destructor, and closed_ is not counted.
    answer.kind = Kind::close_connection;
    return answer;
}

Answer Answer::reset_connection(const std::string& bytes_first)
{
    Answer answer;
    // finish_ writes bytes_first as they are and then aborts the socket, so the peer sees a reset
    // after those bytes.
    answer.kind = Kind::reset_connection;
    answer.raw = bytes_first;
    return answer;
}

Answer Answer::silence()
{
    Answer answer;
    // finish_ keeps the connection open and reads and discards input until the peer closes, the
    // camera stops or max_hold passes.
    answer.kind = Kind::silence;
    return answer;
}

Answer Answer::raw_bytes(const std::string& bytes)
{
    Answer answer;
    // Written exactly as given, with no status line or headers added, and followed by a graceful
    // close.
    answer.kind = Kind::raw_bytes;
    answer.raw = bytes;
    return answer;
}

Answer Answer::streamed(Stream_Handler handler)
{
    Answer answer;
    answer.kind = Kind::streamed;
    // The handler gets the Connection itself as its Stream_Writer, and a graceful close follows
    // when the handler returns.
    answer.stream = std::move(handler);
    return answer;
}

Answer Answer::endless(const std::string& head, std::function<std::string(unsigned)> piece,
                       std::chrono::milliseconds pause)
{
    // Writes the head, then piece(0), piece(1) and so on, with a pause between pieces when the
    // pause is positive. It ends when a write fails (peer gone, io_deadline passed or camera
    // stopping) or a pause is cut short by a stop.
    return streamed([head, piece, pause](Stream_Writer& writer) {
        if (!writer.write(head))
            return;
        for (unsigned i = 0; writer.write(piece(i)); ++i)
            if (pause.count() > 0 && !writer.pause(pause))
                return;
    });
}

Answer Answer::trickle(const std::string& head, const std::string& body, std::chrono::milliseconds pause,
                       std::size_t piece_size)
{
    // A piece size of 0 is treated as 1 so the loop always advances. A 10-byte body with step 4
    // goes out as 4, 4 and 2 bytes, each followed by a pause, the last one included. An empty head
    // is not written.
    const std::size_t step = std::max<std::size_t>(piece_size, 1);
    return streamed([head, body, pause, step](Stream_Writer& writer) {
        if (!head.empty() && !writer.write(head))
            return;
        for (std::size_t at = 0; at < body.size(); at += step)
            if (!writer.write(body.substr(at, step)) || !writer.pause(pause))
                return;
    });
}

std::string multipart_head(const std::string& boundary)
{
    // A head for a multipart stream with no length, meant to precede multipart_part pieces, for
    // example as the head of endless.
    return "HTTP/1.0 200 OK\r\nContent-Type: multipart/x-mixed-replace; boundary=" + boundary + "\r\n\r\n";
}

std::string multipart_part(const std::string& boundary, const std::string& content_type,
                           const std::string& body)
{
    // Each part carries its own Content-Length and ends with CRLF before the next boundary line.
    return "--" + boundary + "\r\nContent-Type: " + content_type +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body + "\r\n";
}

Answer Answer::multipart(const std::vector<std::string>& parts, const std::string& content_type)
{
    const std::string boundary = "obk-fake-part";
    // Holds every part and the closing boundary in one buffer, and it is sent with a single write
    // call.
    std::string bytes = "HTTP/1.0 200 OK\r\nContent-Type: multipart/x-mixed-replace; boundary=" + boundary +
                        "\r\nConnection: close\r\n\r\n";
    for (const std::string& part : parts)
        bytes += multipart_part(boundary, content_type, part);
    // A reader may end a part only at the next boundary.
    bytes += "--" + boundary + "--\r\n";
    // After the bytes go out, the connection stays open until max_hold passes or the camera stops,
    // and then it closes gracefully.
    return streamed([bytes](Stream_Writer& writer) {
        if (writer.write(bytes))
            writer.pause(Fake_Http_Camera::max_hold);
    });
}

Answer& Answer::header(const std::string& name, const std::string& value)
{
    // Appends rather than replaces, so several Set-Cookie or WWW-Authenticate headers can coexist.
    // It returns *this so calls can be chained.
    headers.push_back(Http_Header{name, value});
    return *this;
}

Answer Answer::from_file(const std::string& path, const std::string& content_type)
{
    // Reads the file in binary, whole, as the body of a text answer with the given Content-Type.
    std::ifstream file(path, std::ios::binary);
    std::string body;
    if (file)
        body.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // An empty file is an empty answer; only a file that cannot be opened or read fails.
    if (!file || file.bad())
        throw std::runtime_error("Fake_Http_Camera: cannot read " + path);
    return text(body, content_type);
}

Answer& Answer::set_cookie(const std::string& set_cookie_value)
{
    return header("Set-Cookie", set_cookie_value);
}

// --- digests ----------------------------------------------------------------

std::string md5_hex(const std::string& text)
{
    // Returns the MD5 of the text as 32 hex digits.
    Poco::MD5Engine engine;
    engine.update(text);
    return Poco::DigestEngine::digestToHex(engine.digest());
}

std::string digest_response(const std::string& username, const std::string& realm,
                            const std::string& password, const std::string& method, const std::string& uri,
                            const std::string& nonce, const std::string& nc, const std::string& cnonce)
{
    // The qop=auth Digest response is MD5(HA1:nonce:nc:cnonce:auth:HA2), where HA1 =
    // MD5(user:realm:password) and HA2 = MD5(method:uri). verify_digest_ recomputes it to check a
    // client, and tests can use it to build one.
    const std::string ha1 = md5_hex(username + ':' + realm + ':' + password);
    const std::string ha2 = md5_hex(method + ':' + uri);
    return md5_hex(ha1 + ':' + nonce + ':' + nc + ':' + cnonce + ":auth:" + ha2);
}

// --- one connection ---------------------------------------------------------

class Fake_Http_Camera::Connection : public Stream_Writer {
public:
    // Owns the socket, which is closed in the destructor. wake is the camera's shared pipe read
    // end and is not owned. stopping must outlive the connection.
    Connection(int socket, int wake, const std::atomic<bool>& stopping)
        : socket_(socket), wake_(wake), stopping_(stopping)
    {
    }
    ~Connection() override
    {
        // reset has already closed the socket and set it to -1 in that case, so it is not closed
        // twice.
        if (socket_ >= 0)
            ::close(socket_);
    }
    // A copy would close the same descriptor a second time.
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Reads the next request; bytes after it stay for the next call.
    bool read_request()
    {
        // One io_deadline covers the whole request, head and body. Parsing starts from pending_,
        // so a pipelined request already received is parsed without waiting for new bytes.
        const auto deadline = Clock::now() + io_deadline;
        // Cleared so that headers or body from the previous request on this connection cannot leak
        // into a failed or partial parse.
        request_ = Recorded_Request();
        std::string received;
        received.swap(pending_);
        std::size_t head_end;
        while ((head_end = received.find("\r\n\r\n")) == std::string::npos) {
            // The size is checked before reading more, so a head may end up to one read past 64
            // KiB before the connection is dropped.
            if (received.size() > max_head_size || !receive_(received, deadline))
                return false;
        }
        parse_head(received.substr(0, head_end + 4), request_);
        std::string body = received.substr(head_end + 4);
        std::size_t length = 0;
        // Without Content-Length, get returns "", which parses as 0, so any bytes after the head
        // are treated as the start of the next request.
        if (!parse_length(request_.get("Content-Length"), length))
            return false;
        while (body.size() < length)
            if (!receive_(body, deadline))
                return false;
        // With Content-Length 5 and "helloGET /" received after the head, the body is "hello" and
        // "GET /" stays in pending_.
        request_.body = body.substr(0, length);
        pending_ = body.substr(length);
        return true;
    }

    bool write(const std::string& bytes) override
    {
        // Each write call gets its own io_deadline, and the loop resends until partial sends add
        // up to the whole buffer. An empty buffer returns true without touching the socket.
        const auto deadline = Clock::now() + io_deadline;
        std::size_t offset = 0;
        while (offset < bytes.size()) {
            if (wait_(POLLOUT, deadline) <= 0)
                return false;
            // MSG_NOSIGNAL makes a send to a closed peer fail with an error instead of raising
            // SIGPIPE in the test process.
            const ssize_t sent = ::send(socket_, bytes.data() + offset, bytes.size() - offset, MSG_NOSIGNAL);
            if (sent < 0) {
                if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
                    continue;
                return false;
            }
            offset += static_cast<std::size_t>(sent);
        }
        return true;
    }

    bool pause(milliseconds duration) override
    {
        // Sleeps by polling the wake pipe, so a stop cuts the pause short. It returns true only
        // when the full duration passes, and a zero duration returns true at once unless stopping.
        pollfd wake{wake_, POLLIN, 0};
        const auto deadline = Clock::now() + duration;
        while (!stopping_) {
            const int left = remaining_ms(deadline);
            if (left == 0)
                return true;
            // A signal interruption makes poll return -1, which falls through to the loop and
            // re-polls with the time that is left.
            if (::poll(&wake, 1, left) > 0)
                return false;
        }
        return false;
    }

    bool stopping() const override { return stopping_; }
    const Recorded_Request& request() const override { return request_; }

    // Half-closes and waits, bounded, for the peer to close, so that the
    // answer is not cut by a reset.
    void shut_down_writing() { ::shutdown(socket_, SHUT_WR); }

    // Reads what the peer still sends until it closes its side too.
    void drain()
    {
        // Bounded by close_deadline. Whatever the peer still sends is thrown away, and the loop
        // ends when the peer closes, on error, on stop or after two seconds.
        const auto deadline = Clock::now() + close_deadline;
        std::string ignored;
        while (receive_(ignored, deadline))
            ignored.clear();
    }

    void reset()
    {
        // SO_LINGER on with a zero timeout makes close send a reset and drop unsent data. socket_
        // is then set to -1 so the destructor skips it.
        const linger abort_on_close{1, 0};
        ::setsockopt(socket_, SOL_SOCKET, SO_LINGER, &abort_on_close, sizeof abort_on_close);
        ::close(socket_);
        socket_ = -1;
    }

    void hold_silently()
    {
        // Like drain but bounded by max_hold, and nothing is ever written. The peer closing or a
        // camera stop ends the hold early.
        const auto deadline = Clock::now() + max_hold;
        std::string ignored;
        while (receive_(ignored, deadline))
            ignored.clear();
    }

private:
    // 1 when the socket is ready, 0 at the deadline, -1 when the camera stops.
    int wait_(short events, Clock::time_point deadline)
    {
        for (;;) {
            if (stopping_)
                return -1;
            // The wake pipe is polled alongside the socket. Any event on it means the camera is
            // stopping, since the byte the destructor writes is never read and keeps the pipe
            // readable for every thread.
            pollfd fds[2] = {{socket_, events, 0}, {wake_, POLLIN, 0}};
            const int ready = ::poll(fds, 2, remaining_ms(deadline));
            // A signal interruption retries against the same deadline, so the overall wait is not
            // stretched.
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready < 0 || fds[1].revents)
                return -1;
            // Errors or hang-ups on the socket also count as ready, so the following recv or send
            // reports them.
            return ready > 0 ? 1 : 0;
        }
    }

    // Appends what arrives; false on end of stream, error, stop or deadline.
    bool receive_(std::string& into, Clock::time_point deadline)
    {
        for (;;) {
            if (wait_(POLLIN, deadline) <= 0)
                return false;
            // Reads at most 16 KiB per call. When data is ready, this returns after one read, and
            // callers loop until they have enough.
            char buffer[16384];
            const ssize_t received = ::recv(socket_, buffer, sizeof buffer, 0);
            if (received > 0) {
                into.append(buffer, static_cast<std::size_t>(received));
                return true;
            }
            // A spurious wakeup (EAGAIN, EWOULDBLOCK or EINTR) goes back to waiting, while 0 means
            // the peer has closed its side.
            if (received == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
                return false;
        }
    }

    int socket_;
    int wake_;
    const std::atomic<bool>& stopping_;
    Recorded_Request request_;
    // Bytes received past the end of the last request, kept for the next read_request.
    std::string pending_;
};

// --- the camera -------------------------------------------------------------

Fake_Http_Camera::Fake_Http_Camera()
{
    int wake[2];
    // The pipe is non-blocking so the destructor's one-byte write can never block, and
    // close-on-exec keeps it out of child processes.
    if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("fake camera: pipe failed");
    wake_read_ = wake[0];
    wake_write_ = wake[1];

    // The listener is non-blocking so that accept4 after poll cannot hang if a pending connection
    // vanishes first.
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, which getsockname then reads back into port_.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 64) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("fake camera: cannot listen on 127.0.0.1");
    port_ = ntohs(address.sin_port);

    std::random_device seed;
    // Random per camera, so a Digest opaque taken from another camera instance fails the check in
    // verify_digest_.
    opaque_ = md5_hex("opaque:" + std::to_string(seed()));
    // Targets without a route get 404 until set_fallback replaces this.
    fallback_.answers.push_back(Answer::with_status(404, "Not Found"));
    // Started last, once the sockets, opaque_ and fallback_ are ready for the accept thread and
    // its workers.
    acceptor_ = std::thread([this] { accept_loop_(); });
}

Fake_Http_Camera::~Fake_Http_Camera()
{
    // The flag and the wake byte together stop every poll loop. The byte stays unread in the pipe,
    // so each thread sees it however late it polls.
    stopping_ = true;
    const char wake = 1;
    while (::write(wake_write_, &wake, 1) < 0 && errno == EINTR) {
    }
    // The acceptor is joined first so no new worker can be added while the list is being taken.
    acceptor_.join();
    std::list<Worker> workers;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Workers are joined outside the lock, because serve_ takes mutex_ to record requests and
        // counts, and joining under it could deadlock.
        workers.swap(workers_);
    }
    // Descriptors are closed only after every thread has stopped polling them.
    for (Worker& worker : workers)
        worker.thread.join();
    ::close(listener_);
    ::close(wake_read_);
    ::close(wake_write_);
}

Orbisk::Endpoint Fake_Http_Camera::endpoint() const
{
    return Orbisk::Endpoint("127.0.0.1", port_);
}

void Fake_Http_Camera::route(const std::string& target, const Answer& answer)
{
    route(target, std::vector<Answer>{answer});
}

// Replaces any route for the same target and resets its served count. Targets match the request
// target exactly, query string included. An empty list is refused because answer_for_ indexes the
// last answer.
void Fake_Http_Camera::route(const std::string& target, const std::vector<Answer>& answers)
{
    if (answers.empty())
        throw std::invalid_argument("fake camera: a route needs an answer");
    std::lock_guard<std::mutex> lock(mutex_);
    routes_[target] = Route{answers, 0, Route_Handler()};
}

void Fake_Http_Camera::route(const std::string& target, const Route_Handler& handler)
{
    // The handler runs on the worker thread without mutex_ held, so it may call this camera's
    // locked accessors such as requests().
    std::lock_guard<std::mutex> lock(mutex_);
    routes_[target] = Route{{}, 0, handler};
}

void Fake_Http_Camera::set_fallback(const Answer& answer)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Used for every target with no exact route; replacing it also restarts its served count.
    fallback_ = Route{{answer}, 0, Route_Handler()};
}

void Fake_Http_Camera::load_routes(const std::string& manifest_path)
{
    std::ifstream manifest(manifest_path);
    if (!manifest)
        throw std::runtime_error("Fake_Http_Camera: cannot read " + manifest_path);
    // File names in the manifest are relative to the manifest's own folder, or to the working
    // directory when the path has no slash.
    const auto slash = manifest_path.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string() : manifest_path.substr(0, slash + 1);
    std::string line;
    while (std::getline(manifest, line)) {
        std::istringstream fields(line);
        std::string target;
        std::string file;
        // Blank lines and lines starting with '#' are skipped, and fields after the file name are
        // ignored. A line "/snap.jpg snap.jpg" in "cams/routes.txt" routes "/snap.jpg" to the
        // contents of "cams/snap.jpg". Routes loaded before a failing line stay in place.
        if (!(fields >> target) || target[0] == '#')
            continue;
        if (!(fields >> file))
            throw std::runtime_error("Fake_Http_Camera: no answer file for " + target + " in " +
                                     manifest_path);
        route(target, Answer::from_file(folder + file));
    }
}

void Fake_Http_Camera::set_keep_alive(bool on)
{
    // Read afresh for each request in serve_, so a change also affects connections that are
    // already open.
    keep_alive_ = on;
}

void Fake_Http_Camera::require_auth(const Auth_Config& config)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // From now on every request goes through verify_ and leaves a verdict. Nonces issued earlier
    // stay valid.
    auth_.reset(new Auth_Config(config));
}

void Fake_Http_Camera::expire_nonces()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Marks every issued nonce. The next Digest request that is otherwise correct then gets a 401
    // whose new challenge is flagged stale.
    for (auto& nonce : nonces_)
        nonce.second.expired = true;
}

std::vector<Recorded_Request> Fake_Http_Camera::requests() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

std::size_t Fake_Http_Camera::request_count() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_.size();
}

bool Fake_Http_Camera::wait_for_requests(std::size_t count, milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(mutex_);
    // Returns true as soon as at least count requests have been recorded, and false if the timeout
    // passes first. record_ wakes it.
    return recorded_.wait_for(lock, timeout, [&] { return requests_.size() >= count; });
}

bool Fake_Http_Camera::wait_for_closed_connections(std::size_t count, milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(mutex_);
    // Counts only graceful closes from close_gracefully_; connections ended by close_connection,
    // reset_connection, silence or a failed read are not included.
    return closed_changed_.wait_for(lock, timeout, [&] { return closed_ >= count; });
}

std::vector<Auth_Verdict> Fake_Http_Camera::auth_verdicts() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return verdicts_;
}

std::size_t Fake_Http_Camera::connection_count() const
{
    // Counts accepted connections since construction and never goes down.
    std::lock_guard<std::mutex> lock(mutex_);
    return connections_;
}

void Fake_Http_Camera::accept_loop_()
{
    while (!stopping_) {
        pollfd fds[2] = {{listener_, POLLIN, 0}, {wake_read_, POLLIN, 0}};
        // Blocks with no timeout until a connection arrives or the wake pipe fires. The pipe
        // event, or a signal interruption, just returns to the loop test, which sees stopping_.
        if (::poll(fds, 2, -1) < 0 || fds[1].revents)
            continue; // EINTR, or the loop condition sees the stop
        const int socket = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        // A failed accept, such as a connection that was already gone, is skipped and the loop
        // keeps listening.
        if (socket < 0)
            continue;
        std::lock_guard<std::mutex> lock(mutex_);
        ++connections_;
        join_finished_workers_();
        // The done flag is shared between the list entry and the thread, so it stays valid
        // whichever of the two lets go first.
        auto done = std::make_shared<std::atomic<bool>>(false);
        workers_.push_back(Worker{std::thread([this, socket, done] {
                                      serve_(socket);
                                      *done = true;
                                  }),
                                  done});
    }
}

// Streams that restart on a new connection per frame would otherwise pile
// up finished threads until the camera stops.
void Fake_Http_Camera::join_finished_workers_()
{
    // Called with mutex_ held by accept_loop_. A worker whose done flag is set has finished
    // serving, so its join returns promptly.
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (*it->done) {
            it->thread.join();
            it = workers_.erase(it);
        } else {
            ++it;
        }
    }
}

void Fake_Http_Camera::serve_(int socket)
{
    Connection connection(socket, wake_read_, stopping_);
    // Each request is recorded before it is answered, refused ones included. Only plain respond
    // answers that do not ask to close keep the connection open, and any other answer ends the
    // connection through finish_.
    while (connection.read_request()) {
        record_(connection.request());
        const Answer answer = answer_for_(connection.request());
        const bool keep_alive = keep_alive_ && answer.kind == Answer::Kind::respond && !asks_to_close(answer);
        if (!keep_alive) {
            finish_(connection, answer);
            return;
        }
        // A failed write ends the connection without a graceful close, and the Connection
        // destructor closes the socket.
        if (!connection.write(format_answer(answer, true)))
            return;
    }
}

void Fake_Http_Camera::finish_(Connection& connection, const Answer& answer)
{
    switch (answer.kind) {
    // The answer is sent with "Connection: close" added unless it carries its own Connection
    // header. The write result is ignored, and the half-close follows either way.
    case Answer::Kind::respond:
        connection.write(format_answer(answer, false));
        close_gracefully_(connection);
        break;
    case Answer::Kind::close_connection:
        break;
    case Answer::Kind::reset_connection:
        connection.write(answer.raw);
        connection.reset();
        break;
    case Answer::Kind::silence:
        connection.hold_silently();
        break;
    case Answer::Kind::raw_bytes:
        connection.write(answer.raw);
        close_gracefully_(connection);
        break;
    case Answer::Kind::streamed:
        answer.stream(connection);
        close_gracefully_(connection);
        break;
    }
}

// The close is counted right after the half-close and before draining, so a waiter is released
// once the peer can see the end of the answer. notify_all runs outside the lock.
void Fake_Http_Camera::close_gracefully_(Connection& connection)
{
    connection.shut_down_writing();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++closed_;
    }
    closed_changed_.notify_all();
    connection.drain();
}

void Fake_Http_Camera::record_(const Recorded_Request& request)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(request);
    }
    recorded_.notify_all();
}

Answer Fake_Http_Camera::answer_for_(const Recorded_Request& request)
{
    // Authorization is checked before routing, so a refused request never consumes an answer from
    // the route's list.
    Answer refusal;
    if (!authorize_(request, refusal))
        return refusal;
    Route_Handler handler;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = routes_.find(request.target);
        Route& route = found != routes_.end() ? found->second : fallback_;
        if (!route.handler) {
            // served counts up while the last answer repeats, so a list [A, B] serves A, then B,
            // then B for every later request. The answer is copied out under the lock.
            const std::size_t index = std::min(route.served++, route.answers.size() - 1);
            return route.answers[index];
        }
        // The handler is copied out so it can run after the lock is released, even if the route is
        // replaced meanwhile.
        handler = route.handler;
    }
    return handler(request);
}

bool Fake_Http_Camera::authorize_(const Recorded_Request& request, Answer& refusal)
{
    // mutex_ stays held across verify_ and challenge_, because both read auth_ and change nonces_
    // and nonce_serial_.
    std::lock_guard<std::mutex> lock(mutex_);
    if (!auth_)
        return true;
    const Auth_Verdict verdict = verify_(request);
    verdicts_.push_back(verdict);
    if (verdict.accepted)
        return true;
    refusal = Answer::with_status(401, "Unauthorized");
    // Adds one WWW-Authenticate header per offered scheme, in the configured order, and each
    // Digest challenge mints a new nonce.
    for (const Auth_Scheme scheme : auth_->offered)
        refusal.header("WWW-Authenticate", challenge_(scheme, verdict.stale));
    return false;
}

Auth_Verdict Fake_Http_Camera::verify_(const Recorded_Request& request)
{
    Auth_Verdict verdict;
    verdict.target = request.target;
    const std::string authorization = request.get("Authorization");
    // The scheme is the text before the first space. A missing Authorization header gives an empty
    // scheme, which reads as "no credentials".
    const auto blank = authorization.find(' ');
    verdict.scheme = authorization.substr(0, blank);
    const std::string parameters =
        blank == std::string::npos ? std::string() : authorization.substr(blank + 1);
    const auto offered = [this](Auth_Scheme scheme) {
        return std::find(auth_->offered.begin(), auth_->offered.end(), scheme) != auth_->offered.end();
    };
    if (verdict.scheme.empty()) {
        verdict.reason = "no credentials";
    } else if (iequals(verdict.scheme, "Basic") && offered(Auth_Scheme::basic)) {
        // The decoded "user:password" text is compared as a whole. The recorded username is
        // everything before its first colon, or the whole text if it has none.
        const std::string pair = decode_base64(parameters);
        verdict.username = pair.substr(0, pair.find(':'));
        verdict.accepted = pair == auth_->username + ':' + auth_->password;
        if (!verdict.accepted)
            verdict.reason = "wrong user name or password";
    } else if (iequals(verdict.scheme, "Digest") && offered(Auth_Scheme::digest)) {
        return verify_digest_(request, parameters);
    } else {
        verdict.reason = "scheme not offered";
    }
    return verdict;
}

Auth_Verdict Fake_Http_Camera::verify_digest_(const Recorded_Request& request, const std::string& parameters)
{
    // The checks run in a fixed order, and only the first failure is reported.
    // std::map::operator[] on this local copy turns every absent parameter into an empty value, so
    // a missing realm, uri, qop, opaque or response fails its own check.
    auto p = parse_auth_parameters(parameters);
    Auth_Verdict verdict;
    verdict.target = request.target;
    verdict.scheme = "Digest";
    verdict.username = p["username"];
    verdict.nonce = p["nonce"];
    verdict.nc = p["nc"];
    const auto nonce = nonces_.find(verdict.nonce);
    const auto refuse = [&verdict](const char* reason) {
        verdict.reason = reason;
        return verdict;
    };
    if (verdict.username != auth_->username)
        return refuse("wrong user name");
    if (p["realm"] != auth_->realm)
        return refuse("wrong realm");
    if (nonce == nonces_.end())
        return refuse("unknown nonce");
    if (p["uri"] != request.target)
        return refuse("uri differs from the request target");
    if (p["qop"] != "auth")
        return refuse("qop is not auth");
    if (p["opaque"] != opaque_)
        return refuse("wrong opaque");
    if (p.count("algorithm") && !iequals(p["algorithm"], "MD5"))
        return refuse("unsupported algorithm");
    if (p["cnonce"].empty())
        return refuse("no cnonce");
    if (!is_nonce_count(verdict.nc))
        return refuse("malformed nonce count");
    // The count is read as hex, so "0000000a" is 10. It must exceed the nonce's last accepted
    // count, which starts at the Nonce_State default, so replaying a count is refused.
    const unsigned long nc = std::stoul(verdict.nc, nullptr, 16);
    if (nc <= nonce->second.last_nc)
        return refuse("nonce count did not increase");
    const std::string expected =
        digest_response(auth_->username, auth_->realm, auth_->password, request.method, p["uri"],
                        verdict.nonce, verdict.nc, p["cnonce"]);
    // Compared case-insensitively, so a response in upper-case hex is also accepted.
    if (!iequals(p["response"], expected))
        return refuse("wrong response");
    Nonce_State& state = nonce->second;
    // The count advances even when the nonce turns out to be stale, so resending the same request
    // with the same count fails as a replay, not as stale.
    state.last_nc = nc;
    // A negative nonce_uses means no limit. With nonce_uses 2, the first two correct requests are
    // accepted (uses 0 to 1 to 2), and a third with nc 00000003 is refused as stale.
    if (state.expired || (auth_->nonce_uses >= 0 && state.uses >= auth_->nonce_uses)) {
        verdict.stale = true;
        return refuse("stale nonce");
    }
    ++state.uses;
    verdict.accepted = true;
    return verdict;
}

std::string Fake_Http_Camera::challenge_(Auth_Scheme scheme, bool stale)
{
    const std::string realm = "realm=\"" + auth_->realm + "\"";
    // A Basic challenge carries only the quoted realm.
    if (scheme == Auth_Scheme::basic)
        return "Basic " + realm;
    // Each Digest challenge mints a new nonce from an increasing serial and opaque_ and registers
    // it with a fresh Nonce_State, so nonces are never reused within one camera.
    const std::string nonce = md5_hex("nonce:" + std::to_string(++nonce_serial_) + ':' + opaque_);
    nonces_[nonce] = Nonce_State();
    std::string challenge =
        "Digest " + realm + ", qop=\"auth\", nonce=\"" + nonce + "\", opaque=\"" + opaque_ + "\"";
    // algorithm and stale are added only when configured, and unquoted, with stale written exactly
    // as stale_text holds it.
    if (!auth_->algorithm.empty())
        challenge += ", algorithm=" + auth_->algorithm;
    if (stale)
        challenge += ", stale=" + auth_->stale_text;
    return challenge;
}

} // namespace test_support
