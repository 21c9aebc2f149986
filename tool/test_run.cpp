#include "test_run.h"

#include "program_path.h"
#include "run_log.h"

#include <stdexcept>

void run_tests()
{
    Run_Log run_log(program_file_name("log"));
    throw std::runtime_error("Couldn't create device");
}
