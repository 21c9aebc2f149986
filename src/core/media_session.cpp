/*
 * Gives the session type its defaulted destructor, defined out of line.
 */
#include "orbisk/media_session.h"

namespace Orbisk {

Media_Session::~Media_Session() = default;

} // namespace Orbisk
