/*
 * Sets up each test's pair: a digest-protected RTSP server is started, and the fake camera gets
 * the same credentials and a stream URI that carries the server's port.
 */
#include "onvif_stream_fixture.h"

namespace test_support {

namespace {

RTSP_Test_Server::Options digest_options(const std::string& user, const std::string& password)
{
    RTSP_Test_Server::Options options;
    options.auth = RTSP_Test_Server::Auth::digest;
    options.user = user;
    options.password = password;
    return options;
}

} // namespace

const std::string Onvif_Stream_Fixture::user = "admin";
const std::string Onvif_Stream_Fixture::password = "p@ss:w/rd#%?";

Onvif_Stream_Fixture::Onvif_Stream_Fixture() : server(digest_options(user, password))
{
    server.start();
    camera.set_credentials(user, password);
    const std::string uri = camera_stream_uri();
    camera.edit([uri](Onvif_State& state) { state.stream_uri = uri; });
}

std::string Onvif_Stream_Fixture::camera_stream_uri() const
{
    return "rtsp://192.0.2.1:" + std::to_string(server.port()) + "/av";
}

std::string Onvif_Stream_Fixture::stream_url() const
{
    return server.url("/av");
}

bool Onvif_Stream_Fixture::set_up_over_tcp() const
{
    // Any transport containing TCP counts, such as an interleaved RTP/AVP/TCP request.
    for (const std::string& transport : server.setup_transports())
        if (transport.find("TCP") != std::string::npos)
            return true;
    return false;
}

} // namespace test_support
