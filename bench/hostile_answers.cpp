// obk_bench_hostile: time and peak memory of each HTTP-CGI vendor's answer parser, of the property list,
// of the configuration lists and of the resolution list parser, and of the other parsers fed by a camera
// or a script (the JSON reader, PSIA option lists, the Hunt frame parser, the HTTP multipart splitter, SDP
// pruning: hostile_inputs.cpp), on hostile inputs at 1, 4 and 16 times a base size. Both must grow
// linearly: the "ms/unit" column stays flat from one size to the next, and so does "peak/unit".
//
//   obk_bench_hostile [CASE...]       every case (or those named), each size measured in a fresh process
//   obk_bench_hostile --list          the names of the cases
//   obk_bench_hostile --run CASE N    one measurement at N times the base size (what the above runs)
//
// Columns: the input's size (MiB of answer text, or thousands of entries), the time of the parse or
// build alone, that time per unit of input, the peak resident memory above what the process held before
// the input was made (the input included), that peak per unit, the log the run wrote (through a listener
// that counts it, as the tool's log file would take it) and what the run produced.
#include "colliding_names.h"
#include "hostile_case.h"
#include "repeated.h"
#include "vendor_readers.h"

#include "drivers/cgi/media_lists.h"

#include "orbisk/logging.h"
#include "orbisk/media_types.h"

#include <Poco/Exception.h>
#include <Poco/String.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Orbisk;
using test_support::repeated;

const std::size_t mib = 1 << 20;
const int scales[] = {1, 4, 16};

using cgi_test::Reader;

using hostile_bench::Case;
using hostile_bench::Prepared;

std::size_t count(const Property_List& list)
{
    return static_cast<std::size_t>(std::distance(list.begin(), list.end()));
}

// An answer read by a vendor's parser: the parameters it stored, or the start of its exception.
Case answer_case(const std::string& name, const Reader& read, const std::string& unit,
                 const std::function<std::string(int scale)>& make)
{
    return {name, unit, [=](int scale) {
                auto answer = std::make_shared<std::string>(make(scale));
                const double units = unit == "MiB" ? static_cast<double>(answer->size()) / mib : 50.0 * scale;
                return Prepared{units, [=] {
                                    Property_List result;
                                    try {
                                        read(*answer, result);
                                    } catch (const Poco::Exception& e) {
                                        return e.name() + std::string(" after ") +
                                               std::to_string(count(result));
                                    }
                                    return std::to_string(count(result)) + " stored";
                                }};
            }};
}

// One line of `text` repeated to `scale` MiB, then `end`.
std::function<std::string(int)> long_line(const std::string& text, const std::string& end = "")
{
    return [=](int scale) { return repeated(text, scale * mib / text.size()) + end + "\n"; };
}

// 50,000 parameters per scale step: "<before>N<between>vN<after>".
std::function<std::string(int)> many(const std::string& before, const std::string& between,
                                     const std::string& after = "\n")
{
    return [=](int scale) {
        std::string answer;
        for (int i = 0; i < 50000 * scale; ++i)
            answer += before + std::to_string(i) + between + "v" + std::to_string(i) + after;
        return answer;
    };
}

std::vector<Case> cases()
{
    const Reader uic = cgi_test::uic_reader();
    const Reader truen = cgi_test::truen_reader();
    const Reader trendnet = cgi_test::trendnet_reader();
    const Reader samsung = cgi_test::samsung_reader();
    const Reader pocketnet = cgi_test::pocketnet_reader();
    const Reader i_pro = cgi_test::i_pro_reader();
    const Reader mobotix = cgi_test::mobotix_reader();
    const Reader lg = cgi_test::lg_reader();
    const Reader hunt = cgi_test::hunt_reader();
    const Reader edimax = cgi_test::edimax_reader();
    // Long lines without the separator or of many separators, then many parameters.
    std::vector<Case> list{answer_case("uic_html_line", uic, "MiB", long_line("<p>no parameter</p>")),
                           answer_case("uic_unclosed_quotes", uic, "MiB", long_line("a=\"", "x")),
                           answer_case("truen_long_line", truen, "MiB", long_line("a")),
                           answer_case("trendnet_long_line", trendnet, "MiB", long_line("'a'")),
                           answer_case("samsung_long_line", samsung, "MiB", long_line("a ")),
                           answer_case("samsung_colons_and_blanks", samsung, "MiB", long_line(": ", "x")),
                           answer_case("pocketnet_long_line", pocketnet, "MiB", long_line("\"a\"")),
                           answer_case("i_pro_long_line", i_pro, "MiB", long_line("a")),
                           answer_case("mobotix_equals_line", mobotix, "MiB", long_line("x=y")),
                           answer_case("mobotix_neither_form", mobotix, "MiB", long_line("x=y", " #")),
                           answer_case("lg_long_line", lg, "MiB", long_line("a")),
                           answer_case("hunt_long_entry", hunt, "MiB", long_line("a")),
                           answer_case("edimax_long_line", edimax, "MiB", long_line("root.a")),
                           answer_case("uic_many", uic, "k lines", many("root.k", "=\"", "\"\n")),
                           answer_case("truen_many", truen, "k lines", many("root.k", "=")),
                           answer_case("trendnet_many", trendnet, "k lines", many("k", "='", "'\n")),
                           answer_case("samsung_many", samsung, "k lines", many("k", ": ")),
                           answer_case("pocketnet_many", pocketnet, "k lines", many("k", "=\"", "\"\n")),
                           answer_case("i_pro_many", i_pro, "k lines", many("k", "=")),
                           answer_case("mobotix_many_noted", mobotix, "k lines", many("k", "=", " # a,b\n")),
                           answer_case("lg_many", lg, "k lines", many("k", ":")),
                           answer_case("hunt_getver_entries", hunt, "k lines", many("k", "=", "<br>")),
                           answer_case("edimax_many", edimax, "k lines", many("root.k", "="))};

    // The property list alone: 50,000 names per step set, set again in other letter case, and read.
    list.push_back({"property_list_set_and_get", "k names", [](int scale) {
                        const int names = 50000 * scale;
                        return Prepared{50.0 * scale, [names] {
                                            Property_List list;
                                            for (int i = 0; i < names; ++i)
                                                list.set("Name" + std::to_string(i), "1");
                                            for (int i = 0; i < names; ++i)
                                                list.set("NAME" + std::to_string(i), "2");
                                            std::size_t found = 0;
                                            for (int i = 0; i < names; ++i)
                                                found += list.get("name" + std::to_string(i)) == "2";
                                            return std::to_string(found) + " found";
                                        }};
                    }});

    // The same with 5,000 names per step built to share one hash under the list's former index (FNV-1a),
    // which kept them all in one bucket; and those names as a MOBOTIX section, one line each.
    list.push_back({"property_list_colliding_names", "k names", [](int scale) {
                        auto names = std::make_shared<std::vector<std::string>>(
                            test_support::names_of_one_former_hash(5000 * scale));
                        auto upper = std::make_shared<std::vector<std::string>>();
                        for (const std::string& name : *names)
                            upper->push_back(Poco::toUpper(name));
                        return Prepared{5.0 * scale, [names, upper] {
                                            Property_List list;
                                            for (const std::string& name : *names)
                                                list.set(name, "1");
                                            for (const std::string& name : *upper)
                                                list.set(name, "2");
                                            std::size_t found = 0;
                                            for (const std::string& name : *names)
                                                found += list.get(name) == "2";
                                            return std::to_string(found) + " found";
                                        }};
                    }});
    list.push_back(answer_case("mobotix_colliding_names", mobotix, "MiB", [](int scale) {
        std::string answer;
        for (const std::string& name : test_support::names_of_one_former_hash(5000 * scale))
            answer += name + "=\n";
        return answer;
    }));

    // A resolution list of 50,000 entries per step, each listed twice, read and made into configurations
    // twice, as a control builds them on every call.
    list.push_back(
        {"resolution_list_configs", "k entries", [](int scale) {
             auto text = std::make_shared<std::string>();
             for (int round = 0; round < 2; ++round)
                 for (int width = 1; width <= 25000 * scale; ++width)
                     *text += std::to_string(width) + "x1,";
             return Prepared{
                 50.0 * scale, [text] {
                     std::vector<Video_Resolution> resolutions;
                     parse_video_resolutions(*text, resolutions, ",");
                     std::size_t configs = 0;
                     for (int call = 0; call < 2; ++call)
                         configs = CGI::video_encoder_configs("Bench", {MJPEG, H264}, resolutions).size();
                     return std::to_string(configs) + " configs";
                 }};
         }});

    // A resolution list of 50,000 tokens per step that do not parse, each named on a log line of its own.
    list.push_back({"bad_resolution_tokens", "k tokens", [](int scale) {
                        auto text = std::make_shared<std::string>();
                        for (int i = 0; i < 50000 * scale; ++i)
                            *text += "x" + std::to_string(i) + ",";
                        return Prepared{50.0 * scale, [text] {
                                            std::vector<Video_Resolution> resolutions;
                                            parse_video_resolutions(*text, resolutions, ",");
                                            return std::to_string(resolutions.size()) + " resolutions";
                                        }};
                    }});

    for (Case& c : hostile_bench::input_cases())
        list.push_back(std::move(c));
    return list;
}

// Resident memory now and at its peak, in MiB.
double status_mib(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t length = std::strlen(field);
    while (std::getline(status, line))
        if (line.compare(0, length, field) == 0)
            return std::strtod(line.c_str() + length, nullptr) / 1024.0;
    return 0;
}

int run_one(const std::string& name, int scale)
{
    for (const Case& c : cases()) {
        if (c.name != name)
            continue;
        std::atomic<std::size_t> log_bytes{0};
        set_log_message_handler([&log_bytes](const Log_Message& message) {
            log_bytes += message.source.size() + message.text.size() + 1;
        });
        const double before = status_mib("VmRSS:");
        const Prepared prepared = c.prepare(scale);
        const auto start = std::chrono::steady_clock::now();
        const std::string outcome = prepared.run();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const double peak = status_mib("VmHWM:") - before;
        set_log_message_handler(Log_Message_Handler());
        std::printf("%-28s %3dx %8.1f %-9s %10.1f %9.2f %9.1f %9.2f %9.1f  %s\n", name.c_str(), scale,
                    prepared.units, c.unit.c_str(), ms, ms / prepared.units, peak, peak / prepared.units,
                    static_cast<double>(log_bytes) / mib, outcome.c_str());
        std::fflush(stdout);
        return 0;
    }
    std::fprintf(stderr, "No case %s\n", name.c_str());
    return 2;
}

int run_all(const std::vector<std::string>& names)
{
    std::printf("%-28s %4s %8s %-9s %10s %9s %9s %9s %9s  %s\n", "case", "size", "input", "unit", "ms",
                "ms/unit", "peak MiB", "peak/unit", "log MiB", "outcome");
    std::fflush(stdout);
    int status = 0;
    for (const Case& c : cases()) {
        if (!names.empty() && std::find(names.begin(), names.end(), c.name) == names.end())
            continue;
        for (int scale : scales) {
            const std::string scale_text = std::to_string(scale);
            const pid_t child = fork();
            if (child == 0) {
                execl("/proc/self/exe", "obk_bench_hostile", "--run", c.name.c_str(), scale_text.c_str(),
                      static_cast<char*>(nullptr));
                _exit(127);
            }
            int child_status = 0;
            if (child < 0 || waitpid(child, &child_status, 0) < 0 || !WIFEXITED(child_status) ||
                WEXITSTATUS(child_status) != 0) {
                std::printf("%-28s %3dx failed\n", c.name.c_str(), scale);
                status = 1;
            }
        }
    }
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "--run")
        return run_one(args[1], std::atoi(args[2].c_str()));
    if (args.size() == 1 && args[0] == "--list") {
        for (const Case& c : cases())
            std::printf("%s\n", c.name.c_str());
        return 0;
    }
    return run_all(args);
}
