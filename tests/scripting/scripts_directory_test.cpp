/*
 * Tests how scripts are listed from a folder that is shared across the process. Only regular,
 * readable files whose names start with a digit are added, sorted bytewise, after the entries the
 * list already held, with one debug line each. A missing folder logs one error and changes
 * nothing. TearDown clears the folder after every test.
 */
#include "orbisk/device_manager.h"
#include "orbisk/scripts_directory.h"

#include "log_capture.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <sys/stat.h>

using test_support::Log_Capture;
using test_support::Temp_Dir;

namespace {

class Scripts_Folder : public testing::Test {
protected:
    void SetUp() override
    {
        // Of these only 10-foo.lua and 2-bar.lua start with a digit; readme.txt and a1.lua are
        // there to be left out.
        for (const char* name : {"10-foo.lua", "2-bar.lua", "readme.txt", "a1.lua"})
            test_support::write_file(folder / name, "return true");
        boost::filesystem::create_directory(folder / "3-dir");
        // The directory and this mode-0 file also start with a digit, so only being a directory or
        // unreadable keeps them out of the list.
        test_support::write_file(folder / "9-locked.lua", "");
        ::chmod((folder / "9-locked.lua").c_str(), 0);
    }
    void TearDown() override { Orbisk::Scripting::set_scripts_directory(""); }

    Temp_Dir folder;
};

TEST_F(Scripts_Folder, lists_digit_named_readable_files_sorted_bytewise_after_existing_entries)
{
    Orbisk::Scripting::set_scripts_directory(folder.path());
    std::vector<std::string> scripts{"Hunt"};
    // The capture is made after the folder is set, so the line that setting logs is not among the
    // captured ones.
    Log_Capture capture;
    Orbisk::Scripting::get_scripts(scripts);

    // Bytewise, "10-foo.lua" sorts before "2-bar.lua" because '1' is below '2'.
    std::vector<std::string> expected{"Hunt", folder / "10-foo.lua", folder / "2-bar.lua"};
    EXPECT_EQ(scripts, expected);
    for (const auto& message : capture.messages()) {
        EXPECT_EQ(message.source, "Scripting");
        EXPECT_EQ(message.level, Orbisk::Log_Level::debug);
        EXPECT_EQ(message.text.rfind("Orbisk::Scripting::get_scripts: " + folder.path(), 0), 0u);
    }
    // There is one line per added script: 3 expected entries less the "Hunt" that was already
    // there gives 2.
    EXPECT_EQ(capture.messages().size(), expected.size() - 1);
}

TEST_F(Scripts_Folder, setting_the_folder_makes_it_absolute_and_logs_it)
{
    Log_Capture capture;
    Orbisk::Scripting::set_scripts_directory("relative/libobk");
    const std::string absolute = (boost::filesystem::current_path() / "relative/libobk").string();
    EXPECT_EQ(Orbisk::Scripting::scripts_directory.toString(), absolute);
    ASSERT_EQ(capture.messages().size(), 1u);
    EXPECT_EQ(capture.messages()[0],
              Orbisk::Log_Message(5, "Scripting",
                                  "Orbisk::Scripting::set_scripts_directory: Path set to \"" + absolute + "\""));
}

TEST_F(Scripts_Folder, missing_folder_logs_one_error_and_adds_nothing)
{
    Orbisk::Scripting::set_scripts_directory(folder / "missing");
    std::vector<std::string> scripts{"Hunt"};
    Log_Capture capture;
    EXPECT_NO_THROW(Orbisk::Scripting::get_scripts(scripts));
    EXPECT_EQ(scripts, std::vector<std::string>{"Hunt"});
    ASSERT_EQ(capture.messages().size(), 1u);
    EXPECT_EQ(capture.messages()[0].level, Orbisk::Log_Level::error);
}

TEST_F(Scripts_Folder, supported_apis_put_scripts_after_hunt)
{
    Orbisk::Scripting::set_scripts_directory(folder.path());
    const auto apis = Orbisk::Device_Manager::supported_apis();
    // 16 is "Hunt", the two scripts and the 13 fixed names checked at the end.
    ASSERT_GE(apis.size(), 16u);
    EXPECT_EQ(apis[0], "Hunt");
    EXPECT_EQ(apis[1], folder / "10-foo.lua");
    EXPECT_EQ(apis[2], folder / "2-bar.lua");
    const std::vector<std::string> tail(apis.end() - 13, apis.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"Edimax", "LG", "MOBOTIX", "Panasonic i-Pro", "PocketNet",
                                              "Samsung", "TRENDnet", "Truen", "UIC", "ONVIF", "ONVIFv1",
                                              "ONVIFv2", "PSIA"}));
}

} // namespace
