#include "questions.h"

#include "test_run.h"

void ask_questions()
{
    run_tests();
}
