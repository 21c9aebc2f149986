#ifndef OBK_TESTS_RTSP_SERVER_SUITE_H
#define OBK_TESTS_RTSP_SERVER_SUITE_H

#include "rtsp_test_server.h"

#include <gtest/gtest.h>

namespace test_support {

// A suite whose cases share one RTSP test server with the standard mounts:
// the server starts with the suite, as starting it costs more than most
// cases take, and each case begins with its request record cleared.
class RTSP_Server_Suite : public testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    static RTSP_Test_Server* server_;
};

} // namespace test_support

#endif
