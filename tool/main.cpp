/*
 * With no arguments, the program asks its questions interactively; otherwise it parses the command
 * line. Any exception is printed to stderr and gives exit status 1. An interactive run waits for
 * Enter before returning, even after an error.
 */
#include "command_line.h"
#include "program_path.h"
#include "questions.h"

#include "orbisk/scripts_directory.h"

#include <csignal>
#include <exception>
#include <iostream>

int main(int argc, char* argv[])
{
    // A camera that closes its socket must not end the process.
    std::signal(SIGPIPE, SIG_IGN);

    const bool interactive = argc == 1;
    int exit_code = 0;
    try {
        program_path = current_program_path();
        Orbisk::Scripting::set_scripts_directory(scripts_folder_for(program_path));
        if (interactive)
            ask_questions();
        else
            parse_command_line_and_run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        exit_code = 1;
    }
    if (interactive) {
        std::cout << "Press 'Enter'\n" << std::flush;
        std::cin.get();
    }
    return exit_code;
}
