#ifndef OBK_TEST_TEST_RUN_H
#define OBK_TEST_TEST_RUN_H

// One test run: log file, library, device, report.
void run_tests();

#endif
