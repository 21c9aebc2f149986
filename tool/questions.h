#ifndef OBK_TEST_QUESTIONS_H
#define OBK_TEST_QUESTIONS_H

// Asks for the settings on the console, then runs the tests.
void ask_questions();

#endif
