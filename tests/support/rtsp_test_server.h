#ifndef OBK_TESTS_RTSP_TEST_SERVER_H
#define OBK_TESTS_RTSP_TEST_SERVER_H

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

typedef struct _GstElement GstElement;

namespace test_support {

// One request that the server accepted, as the client sent it.
struct RTSP_Request_Record {
    std::string method; // "OPTIONS", "DESCRIBE", "SETUP", ...
    std::string uri;
    std::string user_agent;
    std::string transport;            // the Transport header of a SETUP
    std::string authorization_scheme; // "Basic", "Digest" or empty
    std::size_t body_size = 0;
};

// A real RTSP server on 127.0.0.1 with an ephemeral port, built on
// gst-rtsp-server and fed by live test sources, so it is cheap to start and
// each stream's media is small. It runs its own GLib main loop on a thread of
// its own and does not depend on the test framework, so a stand-alone test
// camera program can reuse it.
//
// The standard mounts (added by the constructor):
//   /h264      H.264 video (sprop-parameter-sets in the SDP)
//   /jpeg      JPEG video
//   /mp4v      MPEG-4 part 2 video (MP4V-ES, "config" in the SDP)
//   /aac       AAC audio (MPEG4-GENERIC)
//   /pcmu      G.711 mu-law audio
//   /av        H.264 video and PCMU audio
//   /h264-tcp  H.264 video, RTP interleaved over RTSP only
//   /h264-udp  H.264 video, RTP over UDP only
class RTSP_Test_Server {
public:
    enum class Auth { none, basic, digest };
    enum Protocols : unsigned { udp = 1, tcp = 4, any = udp | tcp };

    struct Options {
        Auth auth = Auth::none;
        std::string user = "viewer";
        std::string password = "secret";
        // Seconds; the server announces it in its Session header, and the
        // client keeps the session alive before it runs out.
        unsigned session_timeout = 60;
        // 0 for an ephemeral port; a fixed one (554 for drivers that assume
        // it) makes the constructor throw std::runtime_error when taken.
        std::uint16_t port = 0;
    };

    RTSP_Test_Server();
    explicit RTSP_Test_Server(const Options& options);
    ~RTSP_Test_Server();
    RTSP_Test_Server(const RTSP_Test_Server&) = delete;
    RTSP_Test_Server& operator=(const RTSP_Test_Server&) = delete;

    // Called on a server thread with the top element of each media that a
    // mount makes, once its payloaders are in place, to watch or steer it.
    using Media_Hook = std::function<void(GstElement* media)>;

    // A mount whose media is made from a gst-launch description in which
    // each payloader is named pay0, pay1, ...; only before start(). Each
    // client gets a media of its own.
    void add_mount(const std::string& path, const std::string& launch, unsigned protocols = any,
                   Media_Hook hook = Media_Hook());

    void start();
    void stop();

    std::uint16_t port() const { return port_; }
    // "rtsp://127.0.0.1:<port><path>"
    std::string url(const std::string& path) const;
    // The same with "user:password@" (percent-encoded) in the authority.
    std::string url(const std::string& path, const std::string& user, const std::string& password) const;

    std::vector<RTSP_Request_Record> requests() const;
    std::size_t count(const std::string& method) const;
    // The Transport header of each SETUP, in order.
    std::vector<std::string> setup_transports() const;
    // Waits until at least n requests of the method arrived; false on time-out.
    bool wait_for(const std::string& method, std::size_t n = 1,
                  std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
    void clear_requests();

    // A started server on the standard port 554 with the mounts (path and launch description), for a driver
    // that assumes that port; empty, with the reason in why_not, when the port cannot be had, so that the
    // test skips. A test that uses it says "// Serves RTSP on port 554." (a CTest resource lock).
    static std::unique_ptr<RTSP_Test_Server>
    on_port_554(const std::vector<std::pair<std::string, std::string>>& mounts, std::string& why_not);

    // The launch descriptions of the standard sources, for other mounts.
    static std::string h264_video();
    static std::string jpeg_video();
    static std::string pcmu_audio(const std::string& payloader_name);

private:
    struct Mount {
        std::string path;
        std::string launch;
        unsigned protocols;
        Media_Hook hook;
    };
    struct Impl;
    struct Records;

    Options options_;
    std::vector<Mount> mounts_;
    std::shared_ptr<Records> records_;
    std::unique_ptr<Impl> impl_;
    std::uint16_t port_ = 0;
};

} // namespace test_support

#endif
