#ifndef ORBISK_SCRIPTING_INTERPRETER_H
#define ORBISK_SCRIPTING_INTERPRETER_H

#include "scripting/host_context.h"

#include "orbisk/logging.h"

#include <lua.hpp>

#include <boost/shared_ptr.hpp>
#include <boost/thread/mutex.hpp>

#include <string>

namespace Orbisk {
namespace Scripting {

// One Lua state for one scripted device, prepared with the base, package,
// string, table and math libraries and the "obk" and "onvif" modules. Scripts
// reach files only inside the scripts folder (require, dofile, loadfile);
// precompiled chunks are refused everywhere. Closing the state (the last
// owner letting go) finalizes the "onvif" objects still alive, and so deletes
// their wrappers; the finalizers that run then can no longer call the host.
//
// Callers lock mutex() around every use of the state once it is shared; the
// mutex is not recursive.
class Interpreter {
public:
    Interpreter();
    virtual ~Interpreter();
    Interpreter(const Interpreter&) = delete;
    Interpreter& operator=(const Interpreter&) = delete;

    // Compiles and runs the text as one chunk, named ""; its results are
    // dropped. Throws Script_Error (a Poco::RuntimeException) with Lua's
    // message, logged at error level first, or the exception a host
    // function handed to the host.
    void load_text(const std::string& text);

    // Runs the file's content as load_text does. A file that cannot be
    // opened throws POCO's file exception.
    void load_file(const std::string& path);

    // call_script on this state: lua_pcall without a message handler;
    // afterwards the exception a host function handed to the host during the
    // call, if any, is rethrown with the stack cut back to below the
    // function. Else Lua's status.
    int protected_call(int arguments, int results);

    boost::mutex& mutex() { return mutex_; }
    lua_State* state() const { return state_.get(); }

private:
    [[noreturn]] void fail_(const Log_Prefix& prefix, const std::string& message);

    boost::mutex mutex_;
    // Outlives the state, whose closing still uses it.
    Host_Context context_;
    boost::shared_ptr<lua_State> state_;
};

// Raised as a Poco::Exception when Lua fails outside any protected call; its
// message is the error value's text form, the empty text for a value that
// has none.
int panic_handler(lua_State* state);

} // namespace Scripting
} // namespace Orbisk

#endif
