/*
 * Defines the program's options with Boost.Program_options, each bound directly to a global in
 * settings, then parses the arguments and chooses between help, version and a test run. Each
 * option's default is taken from its setting's value when the description is built, so building
 * must come before parsing. The help output shows those values, and an option left out keeps its
 * setting. Counts, the port and the timeout go through a parser that rejects a leading minus. Any
 * parse error leaves as an exception for the caller.
 */
#include "command_line.h"

#include "settings.h"
#include "test_run.h"

#include "orbisk/device_manager.h"
#include "orbisk/version.h"

#include <boost/program_options.hpp>

#include <iostream>

namespace po = boost::program_options;

namespace {

// The stock parser of unsigned numbers wraps "-1" around to the largest
// value; a count, a port or a timeout given as negative is an error.
template <class T>
class Unsigned_Value : public po::typed_value<T> {
public:
    // Binds the store the same way po::value does, so notify writes the parsed number into it.
    explicit Unsigned_Value(T* store) : po::typed_value<T>(store) {}

    // Each token is checked after skipping leading blanks and tabs: " -1" is rejected here, while
    // "+1", "abc" or an all-blank token go on to the stock parser, which decides.
    void xparse(boost::any& out, const std::vector<std::string>& tokens) const override
    {
        for (const std::string& token : tokens) {
            const auto first = token.find_first_not_of(" \t");
            if (first != std::string::npos && token[first] == '-')
                throw po::invalid_option_value(token);
        }
        // Only after the sign check do the stock conversion and its errors apply; for example,
        // "70000" for a 16-bit port fails there.
        po::typed_value<T>::xparse(out, tokens);
    }
};

template <class T>
po::typed_value<T>* unsigned_value(T* store)
{
    // The value object is allocated the way po::value allocates its own, and the options
    // description takes it over. Its default is the setting's current value, so the help shows it
    // and notify writes the same value back when the option is absent.
    return (new Unsigned_Value<T>(store))->default_value(*store);
}

po::typed_value<bool>* truth_value(bool* store)
{
    // These are po::value<bool> options rather than switches, so each takes an explicit value, as
    // in "--save_data 1" or "--tcp 0"; the default is the setting's current value.
    return po::value<bool>(store)->default_value(*store);
}

} // namespace

// The eight groups are built separately so the help prints them under their headings, in the order
// they are added at the end.
po::options_description all_allowed_options()
{
    po::options_description general("General");
    general.add_options()
        ("help,h", "display help message")
        ("version", "display version information");

    po::options_description connection("Connection");
    connection.add_options()
        ("host,H", po::value<std::string>(&settings::host), "camera's host name or IP address")
        ("port,P", unsigned_value(&settings::port), "port number")
        ("username,u", po::value<std::string>(&settings::username), "user name for authentication")
        ("password,p", po::value<std::string>(&settings::password), "authentication password")
        ("api,A", po::value<std::string>(&settings::api), "use specific device API")
        ("timeout,N", unsigned_value(&settings::timeout), "network timeout")
        ("general_uri,G", po::value<std::string>(&settings::general_uri),
         "media URI for non-integrated devices");

    po::options_description duration("Tests duration");
    duration.add_options()
        ("n_seconds,t", unsigned_value(&settings::n_seconds), "how many seconds to wait")
        ("n_frames,n", unsigned_value(&settings::n_frames), "how many frames to receive")
        ("n_octets,o", unsigned_value(&settings::n_octets), "how many bytes to receive");

    po::options_description data("Data and frame rate");
    data.add_options()
        ("save_data,D", truth_value(&settings::save_data),
         "received media data will be saved to files")
        ("save_stat,F", truth_value(&settings::save_stat),
         "frame rate statistics will be saved to file");

    po::options_description tests("Which tests to run");
    tests.add_options()
        ("do_audio,a", truth_value(&settings::do_audio), "audio capabilities will be tested")
        ("do_video,v", truth_value(&settings::do_video), "video capabilities will be tested")
        ("do_imaging,i", truth_value(&settings::do_imaging), "imaging capabilities will be tested")
        ("do_ptz,z", truth_value(&settings::do_ptz), "PTZ capabilities will be tested");

    po::options_description rtp("RTP streaming");
    rtp.add_options()
        ("tcp,T", truth_value(&settings::tcp), "use TCP as RTP transport");

    po::options_description audio("Allowed audio encodings");
    audio.add_options()
        ("aac", truth_value(&settings::aac), "allow AAC streaming")
        ("amr", truth_value(&settings::amr), "allow AMR streaming")
        ("g711a", truth_value(&settings::g711a), "allow G.711 A-law streaming")
        ("g711u", truth_value(&settings::g711u), "allow G.711 mu-law streaming")
        ("g721", truth_value(&settings::g721), "allow G.721 streaming")
        ("g723", truth_value(&settings::g723), "allow G.723 streaming")
        ("g726", truth_value(&settings::g726), "allow G.726 streaming")
        ("pcm", truth_value(&settings::pcm), "allow PCM streaming");

    po::options_description video("Allowed video encodings");
    video.add_options()
        ("h264", truth_value(&settings::h264), "allow H.264 streaming")
        ("mjpeg", truth_value(&settings::mjpeg), "allow M-JPEG streaming")
        ("mpeg4", truth_value(&settings::mpeg4), "allow MPEG-4 streaming");

    po::options_description all("All allowed options");
    all.add(general).add(connection).add(duration).add(data).add(tests).add(rtp).add(audio).add(video);
    return all;
}

Command parse_command_line(const po::options_description& options, int argc, const char* const argv[])
{
    po::variables_map map;
    // store fills the map and notify copies the values into the bound settings. An unknown option
    // or a bad value throws out of here; main prints the message and exits with status 1.
    po::store(po::parse_command_line(argc, argv, options), map);
    po::notify(map);
    // Help is checked before version, so a command line with both prints the help. Either way the
    // settings have already been updated by notify.
    if (map.count("help"))
        return Command::help;
    if (map.count("version"))
        return Command::version;
    return Command::run;
}

void write_version(std::ostream& out)
{
    // The version and build id go on one line, followed by one supported API name per line.
    out << Orbisk::version << ' ' << Orbisk::build_id << '\n';
    for (const std::string& api : Orbisk::Device_Manager::supported_apis())
        out << api << '\n';
}

void parse_command_line_and_run(int argc, const char* const argv[])
{
    // Built before parsing: the help shows the initial values as defaults.
    const po::options_description options = all_allowed_options();
    switch (parse_command_line(options, argc, argv)) {
    case Command::help:
        std::cout << options << '\n';
        break;
    case Command::version:
        write_version(std::cout);
        break;
    case Command::run:
        // run_tests works from the globals that notify has just filled.
        run_tests();
        break;
    }
}
