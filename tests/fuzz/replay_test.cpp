// The replay program runs every kept input, in subfolders too, and fails on one it cannot read or one that
// runs past its time limit.
#include "process.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

using test_support::Process_Result;
using test_support::run_process;
using test_support::Temp_Dir;
using test_support::write_file;

namespace {

class Replay : public testing::Test {
protected:
    Replay()
    {
        write_file(kept / "a", "first");
        ::mkdir((kept / "found-later").c_str(), 0755);
        write_file(kept / "found-later/b", "second");
    }

    Process_Result replay(std::vector<std::string> arguments)
    {
        arguments.push_back(kept.path());
        return run_process(OBK_REPLAY_PROBE, arguments);
    }

    Temp_Dir kept;
};

TEST_F(Replay, runs_the_inputs_of_every_subfolder)
{
    const Process_Result result = replay({});
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out, "Replayed 2 inputs, 0 unreadable\n");
}

// A link that leads nowhere, and one to a folder, whose files a walk of the kept folder would pass by.
TEST_F(Replay, fails_on_an_input_it_cannot_read)
{
    Temp_Dir elsewhere;
    write_file(elsewhere / "c", "third");
    const std::vector<std::pair<std::string, std::string>> links{{"dangling", kept / "gone"},
                                                                 {"folder-link", elsewhere.path()}};
    for (const auto& [name, target] : links) {
        const std::string link = kept / ("found-later/" + name);
        ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
        const Process_Result result = replay({});
        EXPECT_EQ(result.exit_code, 1) << name;
        EXPECT_EQ(result.out, "Replayed 2 inputs, 1 unreadable\n") << name;
        EXPECT_NE(result.err.find(name), std::string::npos) << result.err;
        ASSERT_EQ(::unlink(link.c_str()), 0);
    }
}

TEST_F(Replay, fails_on_an_input_past_its_time_limit)
{
    write_file(kept / "found-later/slow", "sleep 30000");
    const Process_Result result = replay({"--time-limit", "0.5"});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_NE(result.err.find("slow ran past its time limit of 0.5 s"), std::string::npos) << result.err;
}

TEST_F(Replay, gives_each_input_a_limit_of_its_own)
{
    for (const char* name : {"s1", "s2", "s3"})
        write_file(kept / name, "sleep 300");
    const Process_Result result = replay({"--time-limit", "0.6"});
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out, "Replayed 5 inputs, 0 unreadable\n");
}

TEST(Replay_Arguments, refuses_a_run_with_nothing_to_replay)
{
    Temp_Dir empty;
    EXPECT_EQ(run_process(OBK_REPLAY_PROBE, {empty.path()}).exit_code, 1);
    EXPECT_EQ(run_process(OBK_REPLAY_PROBE, {"--time-limit", "0", empty.path()}).exit_code, 2);
}

} // namespace
