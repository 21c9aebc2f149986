// Driver scripts that try to break out of their folder or to break the host:
// each is refused, contained, or ends as the driver's contract says.
#include "drivers/scripted/device.h"
#include "drivers/scripted/ptz_control.h"
#include "scripting/interpreter.h"
#include "scripting/lua_boundary.h"
#include "scripting/obk_module.h"

#include "orbisk/device_manager.h"
#include "orbisk/media_control.h"
#include "orbisk/scripts_directory.h"

#include "allocation_budget.h"
#include "fake_http_camera.h"
#include "log_capture.h"
#include "lua_evaluation.h"
#include "temp_dir.h"

#include <gmock/gmock.h>

#include <boost/algorithm/string/replace.hpp>
#include <boost/filesystem.hpp>
#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>

#include <functional>

using namespace Orbisk;
using test_support::Answer;
using test_support::Auth_Config;
using test_support::Auth_Scheme;
using test_support::Fake_Http_Camera;
using test_support::Log_Capture;
using test_support::Temp_Dir;
using test_support::write_file;

namespace {

const Credentials credentials("admin", "s3cret");

class Hostile_Scripts;

struct Hostile_Script {
    const char* name;
    // The driver script; "{elsewhere}" stands for a folder outside the
    // scripts folder.
    const char* text;
    // Runs the script as a driver and reports what became of it.
    std::function<std::string(Hostile_Scripts&, const std::string& path)> probe;
    const char* outcome;
};

class Hostile_Scripts : public testing::TestWithParam<Hostile_Script> {
public:
    Hostile_Scripts()
    {
        Scripting::set_scripts_directory(folder.path());
        camera.route("/info", Answer::text("maker=Acme\nmodel=Scripted-1\nfirmware=1.2\nserial=42\n"));
    }
    ~Hostile_Scripts() override { Scripting::set_scripts_directory(""); }

    boost::shared_ptr<Orbisk::Device> create(const std::vector<std::string>& apis)
    {
        return manager.create_device(apis, camera.endpoint(), credentials, Cancel_Event(),
                                     boost::posix_time::seconds(5));
    }

    bool logged(int level, const std::string& fragment) const { return capture.contains(level, fragment); }

    Fake_Http_Camera camera;
    Log_Capture capture;
    Device_Manager manager;
    Temp_Dir folder;
    Temp_Dir elsewhere;
};

std::string information(const Device_Information& information)
{
    return information.manufacturer + ", " + information.model + ", " + information.firmware_version + ", " +
           information.serial_number;
}

std::string file_name(const std::string& path)
{
    return path.substr(path.rfind('/') + 1);
}

TEST_P(Hostile_Scripts, end_as_the_driver_contract_says)
{
    const Hostile_Script& hostile = GetParam();
    const std::string path = folder / "1-hostile.lua";
    write_file(path, boost::replace_all_copy(std::string(hostile.text), "{elsewhere}", elsewhere.path()));
    EXPECT_EQ(hostile.probe(*this, path), hostile.outcome);
}

const Hostile_Script hostile_scripts[] = {
    {"leaves_the_scripts_folder",
     // The secret file would quote a line of itself in the syntax error.
     "function supports_device() return true end\n"
     "function device_information()\n"
     "  package.path = '{elsewhere}/?.conf;{elsewhere}/?.lua'\n"
     "  local found, message = pcall(require, 'secret')\n"
     "  local secret = string.find(message, 'SECRET') and 'quoted' or 'not found'\n"
     "  return {manufacturer = found and 'found' or secret,\n"
     "          model = select(2, pcall(require, 'compiled')):match('precompiled chunks are not accepted'),\n"
     "          firmware_version = select(2, pcall(dofile, 'compiled.lua')),\n"
     "          serial_number = select(2, loadfile('compiled.lua'))}\n"
     "end\n",
     [](Hostile_Scripts& test, const std::string& path) {
         write_file(test.elsewhere / "secret.conf", "hunter2 SECRET\n");
         write_file(test.elsewhere / "secret.lua", "return 'SECRET'\n");
         write_file(test.folder / "compiled.lua", test_support::precompiled_chunk());
         return information(test.create({path})->device_information());
     },
     "not found, precompiled chunks are not accepted, precompiled chunks are not accepted, "
     "precompiled chunks are not accepted"},

    {"fails_in_a_metamethod_that_a_host_read_runs",
     // Every global that the script lacks makes a request that fails; the
     // failure ends the read that ran it and nothing later.
     "function supports_device() return true end\n"
     "function supports_media() return true end\n"
     "function video_sources() return {{id = 1}} end\n"
     "function device_information()\n"
     "  return {manufacturer = 'Acme', model = obk.perform_request({uri = '/info'}).status,\n"
     "          firmware_version = '1', serial_number = '2'}\n"
     "end\n"
     "setmetatable(_G, {__index = function() obk.perform_request({uri = '/401'}) end})\n",
     [](Hostile_Scripts& test, const std::string& path) {
         test.camera.route("/401", Answer::with_status(401));
         const auto device = test.create({path});
         const std::string imaging = device->imaging_control() ? "imaging" : "no imaging";
         return imaging + ", " + information(device->device_information()) + ", " +
                std::to_string(device->media_control()->video_sources().size()) + " video source";
     },
     "no imaging, Acme, 200, 1, 2, 1 video source"},

    {"raises_errors_in_finalizers_that_run_where_the_host_reads",
     // The collector finishes a cycle at the script's last step and another
     // at the first step after it, a few hundred bytes later, when the
     // finalizers' objects, alive until the script has returned its list,
     // are garbage and the finalizers raise. The first collection leaves no
     // finalizer of the host's to run in that last cycle and take the
     // threshold of the next below the heap the cycle leaves.
     "function supports_device() return true end\n"
     "function supports_media() return true end\n"
     "function audio_sources() return {} end\n"
     "armed = false\n"
     "function video_sources()\n"
     "  collectgarbage('collect')\n"
     "  local sources = {}\n"
     "  for i = 1, 100 do sources[i] = {id = i} end\n"
     "  local proxies = {}\n"
     "  for i = 1, 10 do\n"
     "    proxies[i] = newproxy(true)\n"
     "    getmetatable(proxies[i]).__gc = function() if armed then error('finalizer') end end\n"
     "  end\n"
     "  collectgarbage('setpause', 101)\n"
     "  collectgarbage('setstepmul', 1000000)\n"
     "  collectgarbage('step')\n"
     "  armed = true\n"
     "  return sources\n"
     "end\n",
     [](Hostile_Scripts& test, const std::string& path) {
         const auto device = test.create({path});
         const std::size_t video = device->media_control()->video_sources().size();
         // The finalizers left raise inside the next script call, which then
         // fails, or while the state closes.
         const std::size_t audio = device->media_control()->audio_sources().size();
         return std::to_string(video) + " video sources, " + std::to_string(audio) + " audio sources";
     },
     "100 video sources, 0 audio sources"},

    {"makes_wrappers_that_would_outlive_the_interpreter",
     // A finalizer that runs while the state closes asks the camera, and the
     // class's finalizer is taken away. The sanitized suite's leak check
     // sees any wrapper left behind.
     "function supports_device() return true end\n"
     "kept = onvif.Device.new('http://127.0.0.1:9/onvif/device_service', '', '')\n"
     "getmetatable(kept).__gc = nil\n"
     "closer = newproxy(true)\n"
     "getmetatable(closer).__gc = function()\n"
     "  local url = 'http://' .. obk.host .. ':' .. obk.port .. '/onvif/device_service'\n"
     "  late = onvif.Device.new(url, '', '')\n"
     "  late:get_wsdl_url()\n"
     "end\n",
     [](Hostile_Scripts& test, const std::string& path) {
         test.create({path}).reset();
         return std::to_string(test.camera.request_count()) + " requests";
     },
     "0 requests"},

    {"refuses_the_device_members",
     "obk = setmetatable({}, {__newindex = function() error('read-only') end})\n"
     "function supports_device() return true end\n",
     [](Hostile_Scripts& test, const std::string& path) {
         const auto device = test.create({path, OBK_SOURCE_DIR "/tests/data/scripts/accepting.lua"});
         const bool logged =
             test.logged(Log_Level::error, "Couldn't register the device for \"" + path + "\"");
         return file_name(device->api_name()) + (logged ? ", logged" : "");
     },
     "accepting.lua, logged"},

    {"reads_a_wrapper_and_splits_a_request",
     "function supports_device() return true end\n"
     "local function outcome(expected, ok, message)\n"
     "  if ok then return 'ran' end\n"
     "  return string.find(message, expected, 1, true) and 'refused' or message\n"
     "end\n"
     "function device_information()\n"
     "  local device = onvif.Device.new('http://127.0.0.1:9/onvif/device_service', '', '')\n"
     "  return {manufacturer = outcome('string expected, got userdata', pcall(obk.uint32le, device, 1)),\n"
     "          model = outcome('control character', pcall(obk.perform_request, {uri = '/info',\n"
     "            method = 'GET /info HTTP/1.0\\r\\nX-Injected: 1\\r\\n\\r\\nGET'})),\n"
     "          firmware_version = outcome('control character', pcall(obk.perform_request, {uri = '/info',\n"
     "            accept = 'text/plain\\r\\nX-Injected: 1'})),\n"
     "          serial_number = outcome('control character', pcall(obk.perform_request, {uri = '/info',\n"
     "            content_type = 'text/plain\\r\\nX-Injected: 1'}))}\n"
     "end\n",
     [](Hostile_Scripts& test, const std::string& path) {
         return information(test.create({path})->device_information()) + ", " +
                std::to_string(test.camera.request_count()) + " requests";
     },
     "refused, refused, refused, refused, 0 requests"},

    {"relies_on_what_the_driver_contract_gives_back",
     // "auth" is for this and every later request; the preset that the
     // script returns reaches the caller; an error names the chunk "".
     "function device_information() error('from the script') end\n"
     "function supports_device() return true end\n"
     "function supports_ptz() return true end\n"
     "function update_ptz_preset(node, preset)\n"
     "  obk.perform_request({uri = '/info', auth = true})\n"
     "  obk.perform_request({uri = '/info'})\n"
     "  return {id = 'p' .. preset.id, name = 'renamed', position = {pan = 0.5}}\n"
     "end\n",
     [](Hostile_Scripts& test, const std::string& path) {
         Auth_Config auth;
         auth.offered = {Auth_Scheme::basic, Auth_Scheme::digest};
         auth.username = credentials.username;
         auth.password = credentials.password;
         test.camera.require_auth(auth);
         const auto device = test.create({path});
         const auto ptz = boost::dynamic_pointer_cast<Scripting::PTZ_Control>(device->ptz_control());
         PTZ_Preset preset("7", "old", PTZ_Vector(0.1f, 0.2f, 0.3f));
         ptz->update_preset(PTZ_Node("1", "Main", 0, false), preset);
         std::string schemes;
         for (const test_support::Recorded_Request& sent : test.camera.requests())
             schemes += sent.get("Authorization").substr(0, sent.get("Authorization").find(' ')) + " ";
         device->device_information();
         return preset.token + " " + preset.name + " " + std::to_string(preset.position.pan).substr(0, 3) +
                " " + std::to_string(preset.position.tilt).substr(0, 3) + ", " + schemes +
                (test.logged(Log_Level::error, "[string \"\"]:1: from the script") ? "named \"\"" : "");
     },
     "p7 renamed 0.5 0.0, Basic Basic named \"\""},

    {"frees_a_wrapper_that_a_method_is_using",
     // Each object's finalizer is called by hand while one of its methods
     // runs: from a metamethod that reading an argument table runs, or, for
     // the device, from a finalizer that the method's first allocation runs.
     // The call goes on with its wrapper (its request finds no camera); a
     // later call finds the object finalized.
     "function supports_device() return true end\n"
     "local url = 'http://127.0.0.1:9/onvif/device_service'\n"
     "local function outcome(ok, message)\n"
     "  return (not ok and string.find(message, 'finalized object', 1, true)) and 'finalized' or 'ran'\n"
     "end\n"
     "local function freeing(object, values)\n"
     "  return setmetatable({}, {__index = function(_, key)\n"
     "    getmetatable(object).__gc(object)\n"
     "    return values[key]\n"
     "  end})\n"
     "end\n"
     "local function twice(object, method, ...)\n"
     "  local first = outcome(pcall(object[method], object, ...))\n"
     "  return first .. '/' .. outcome(pcall(object[method], object, ...))\n"
     "end\n"
     "local function finalize_at_next_allocation(object)\n"
     "  collectgarbage('setpause', 0)\n"
     "  collectgarbage('setstepmul', 1000000)\n"
     "  collectgarbage('collect')\n"
     "  local proxy = newproxy(true)\n"
     "  getmetatable(proxy).__gc = function() getmetatable(object).__gc(object) end\n"
     "end\n"
     "function device_information()\n"
     "  local device = onvif.Device.new(url, '', '')\n"
     "  finalize_at_next_allocation(device)\n"
     "  local device_outcome = outcome(pcall(device.get_wsdl_url, device))\n"
     "  collectgarbage('setpause', 200)\n"
     "  collectgarbage('setstepmul', 200)\n"
     "  device_outcome = device_outcome .. '/' .. outcome(pcall(device.get_wsdl_url, device))\n"
     "  local imaging = onvif.Imaging.new(url, '', '')\n"
     "  local media = onvif.Media.new(url, '', '')\n"
     "  local ptz = onvif.PTZ.new(url, '', '')\n"
     "  return {manufacturer = device_outcome,\n"
     "          model = twice(imaging, 'set_imaging_settings', 'source', freeing(imaging, {})),\n"
     "          firmware_version = twice(media, 'get_stream_uri',\n"
     "            freeing(media, {stream = 0, transport = {protocol = 2}}), 'profile'),\n"
     "          serial_number = twice(ptz, 'absolute_move', 'profile', freeing(ptz, {}))}\n"
     "end\n",
     [](Hostile_Scripts& test, const std::string& path) {
         return information(test.create({path})->device_information());
     },
     "ran/finalized, ran/finalized, ran/finalized, ran/finalized"},

    {"restarts_the_collector_while_the_device_registers",
     // The collector, restarted as the last device member is set, would go
     // on where the host works on the state between script calls, and run
     // the finalizers there, where their errors have no protected call to
     // go to. The host's work here is more than usual, so that a collector
     // left running gets round to them for sure.
     "finalized = 0\n"
     "ballast = {}\n"
     "for i = 1, 2000 do ballast[i] = {i} end\n"
     "function collect() collectgarbage('collect') end\n"
     "obk = setmetatable({}, {__newindex = function(members, key, value)\n"
     "  rawset(members, key, value)\n"
     "  if key ~= 'password' then return end\n"
     "  for i = 1, 10 do\n"
     "    getmetatable(newproxy(true)).__gc = function() finalized = finalized + 1 error('finalizer') end\n"
     "  end\n"
     "  collectgarbage('restart')\n"
     "end})\n",
     [](Hostile_Scripts& test, const std::string& path) {
         Scripting::Interpreter interpreter;
         interpreter.load_file(path);
         Scripting::register_device(interpreter.state(), boost::make_shared<HTTP_Client>(
                                                             test.camera.endpoint(), credentials,
                                                             boost::posix_time::seconds(5), Cancel_Event()));
         lua_State* state = interpreter.state();
         for (int i = 0; i < 10000; ++i) {
             lua_newtable(state);
             lua_pop(state, 1);
         }
         lua_getglobal(state, "finalized");
         const lua_Integer outside = lua_tointeger(state, -1);
         lua_pop(state, 1);
         lua_getglobal(state, "collect");
         const std::string failure =
             interpreter.protected_call(0, 0) == 0 ? "no failure" : Scripting::error_text(state, -1);
         return std::to_string(outside) + " finalized between script calls, " + failure;
     },
     "0 finalized between script calls, [string \"\"]:9: finalizer"},

    {"keeps_all_the_memory_there_is",
     // Once the script holds its memory the host's next allocation fails;
     // the interpreter closes, which gives the memory back, and the search
     // goes on.
     "function supports_device()\n"
     "  pcall(function()\n"
     "    hoard = {}\n"
     "    for i = 1, 48 do hoard[i] = string.rep('x', 1048576) .. i end\n"
     "  end)\n"
     "  return true\n"
     "end\n",
     [](Hostile_Scripts& test, const std::string& path) {
         // Every line costs its target an allocation, as it costs a log file.
         static std::size_t written = 0;
         set_log_message_handler([](const Log_Message& message) {
             const std::string line = std::string(32, ' ') + message.text;
             written += line.size();
         });
         const test_support::Allocation_Budget budget(16 << 20);
         const auto device = test.create({path, OBK_SOURCE_DIR "/tests/data/scripts/accepting.lua"});
         return file_name(device->api_name());
     },
     "accepting.lua"},

    {"lies_in_a_folder_whose_path_holds_a_question_mark",
     "function supports_device() return true end\n"
     "function device_information()\n"
     "  return {manufacturer = require('helper').answer, model = '1', firmware_version = '2',\n"
     "          serial_number = '3'}\n"
     "end\n",
     [](Hostile_Scripts& test, const std::string& path) {
         const std::string odd = test.folder / "q?dir";
         boost::filesystem::create_directory(odd);
         write_file(odd + "/helper.lua", "return {answer = 'found'}");
         write_file(odd + "/1-odd.lua", test_support::read_file(path));
         Scripting::set_scripts_directory(odd);
         return information(test.create({odd + "/1-odd.lua"})->device_information());
     },
     "found, 1, 2, 3"},
};

INSTANTIATE_TEST_SUITE_P(Drivers, Hostile_Scripts, testing::ValuesIn(hostile_scripts),
                         [](const testing::TestParamInfo<Hostile_Script>& info) { return info.param.name; });

} // namespace
