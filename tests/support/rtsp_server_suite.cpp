/*
 * The server lives behind a static pointer: it is made and started once per suite and deleted at
 * the end, and its request record is cleared before each case.
 */
#include "rtsp_server_suite.h"

namespace test_support {

RTSP_Test_Server* RTSP_Server_Suite::server_ = nullptr;

void RTSP_Server_Suite::SetUpTestSuite()
{
    server_ = new RTSP_Test_Server();
    server_->start();
}

void RTSP_Server_Suite::TearDownTestSuite()
{
    delete server_;
    server_ = nullptr;
}

void RTSP_Server_Suite::SetUp()
{
    server_->clear_requests();
}

} // namespace test_support
