#ifndef ORBISK_ENGINE_CONNECTION_METER_H
#define ORBISK_ENGINE_CONNECTION_METER_H

#include "rtsp/rtsp_control_connection.h"

#include <memory>

namespace Orbisk {

// Puts a metering stream between the engine and every RTSP connection that
// it opens from the first call on. GIO's socket client announces each
// connection it makes; one made for an RTSP address gets an
// RTSP_Control_Connection, and the TCP connection class hands such a
// connection's readers its input stream wrapped: each read is shown to the
// control connection before the engine gets it, and the read that would
// make a server message exceed its bound fails. Every other connection of
// the process reads as before.
//
// With TLS (rtsps, rtspsu, rtspst) the RTSP text is what the TLS
// connection carries, not its TCP connection: the socket client hands the
// TLS connection out in a TCP wrapper connection, whose class is given the
// same metered input, and the TCP connection under it only gives the
// control connection its socket. Connections that the engine makes through
// an HTTP tunnel or proxy are not metered, their address not being an RTSP
// one: the sessions take no address that asks for a tunnel.
void install_engine_connection_meter();

// The connection that the engine opened last on this thread, if it opened
// one since the last call; the engine connects on the thread that then
// sends its requests.
std::shared_ptr<RTSP_Control_Connection> take_opened_connection();

} // namespace Orbisk

#endif
