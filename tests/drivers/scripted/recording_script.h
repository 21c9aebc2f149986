#ifndef OBK_TESTS_DRIVERS_SCRIPTED_RECORDING_SCRIPT_H
#define OBK_TESTS_DRIVERS_SCRIPTED_RECORDING_SCRIPT_H

// The recording driver script (tests/data/scripts/recording.lua) in an
// interpreter of its own, with the "obk" members of a device whose client
// talks to a fake camera: controls are made on it directly, and the test
// sets the script's answers and reads the calls it recorded.

#include "orbisk/device.h"
#include "scripting/interpreter.h"
#include "scripting/obk_module.h"

#include "fake_http_camera.h"
#include "log_capture.h"
#include "lua_evaluation.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace test_support {

class Recording_Script : public testing::Test {
protected:
    Recording_Script()
        : client(boost::make_shared<Orbisk::HTTP_Client>(
              camera.endpoint(), Orbisk::Credentials("admin", "s3cret"), boost::posix_time::seconds(5),
              Orbisk::Cancel_Event())),
          interpreter(boost::make_shared<Orbisk::Scripting::Interpreter>())
    {
        interpreter->load_file(OBK_SOURCE_DIR "/tests/data/scripts/recording.lua");
        Orbisk::Scripting::register_device(interpreter->state(), client);
    }

    // Runs Lua text in the script's state, such as "answers.ptz_nodes = {}".
    void run(const std::string& text) { interpreter->load_text(text); }

    // The calls recorded since the last time, one text each.
    std::vector<std::string> calls()
    {
        std::istringstream recorded(evaluate(*interpreter, "table.concat(calls, '\\n')"));
        run("calls = {}");
        std::vector<std::string> lines;
        for (std::string line; std::getline(recorded, line);)
            lines.push_back(line);
        return lines;
    }

    bool logged(int level, const std::string& fragment) const { return capture.contains(level, fragment); }

    Log_Capture capture;
    Fake_Http_Camera camera;
    boost::shared_ptr<Orbisk::HTTP_Client> client;
    boost::shared_ptr<Orbisk::Scripting::Interpreter> interpreter;
};

} // namespace test_support

#endif
