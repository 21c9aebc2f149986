#ifndef ORBISK_SRC_SCRIPTED_STREAM_DATA_H
#define ORBISK_SRC_SCRIPTED_STREAM_DATA_H

#include "orbisk/media_types.h"
#include "scripting/interpreter.h"

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <string>

namespace Orbisk {
namespace Scripting {

// Lets the script's data function (such as "on_video_data") find a frame in
// a block of an HTTP stream: it is called with the block (a light userdata
// that the "obk" binary readers read at positions 1 to size) and its size,
// and returns the frame's first position and its length. The frame goes to
// the callback during this call. Returns how many bytes are used up: up to
// the end of the frame; none for a length of 0 from position 1 (the script
// waits for more); the whole block when the script fails or its values do
// not lie in the block (logged at error level).
//
// Runs on the HTTP loop thread, under the interpreter's mutex for the one
// script call.
std::size_t read_stream_block(const boost::shared_ptr<Interpreter>& interpreter, const std::string& function,
                              const Frame_Callback& callback, const void* data, std::size_t size);

} // namespace Scripting
} // namespace Orbisk

#endif
