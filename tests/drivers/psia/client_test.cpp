/*
 * Tests the PSIA client's perform_request against a fake camera. It checks that an invalid method
 * is refused before any connection is made, and that status, content type and body reach the
 * response and the last status. It also checks that a body over the service's document bound is
 * refused and that a trickling answer is cut at the overall deadline.
 */
#include "drivers/psia/client.h"

#include "fake_psia_camera.h"
#include "psia_services.h"

#include "psia/service.h"

#include <Poco/Exception.h>

#include <gtest/gtest.h>

#include <chrono>

namespace {

using test_support::Answer;
using test_support::Fake_Psia_Camera;

struct Client_Test : testing::Test {
    Fake_Psia_Camera camera;
    // The fixture client talks to the fake camera's endpoint with default credentials.
    std::shared_ptr<Orbisk::PSIA::Client> client =
        test_support::make_psia_client(camera.endpoint(), Orbisk::Credentials());
};

TEST_F(Client_Test, AnUnknownMethodIsRefusedBeforeAnythingIsSent)
{
    // Both -1 and 4 are refused with the same message.
    for (const int method : {-1, 4}) {
        const ::PSIA::HTTP_Request request(method, "/PSIA/System/deviceInfo", "", "");
        ::PSIA::HTTP_Response response(200, "", "");
        try {
            client->perform_request(request, response);
            // Reached only when no exception is thrown; the loop still tries the next method.
            ADD_FAILURE() << method;
        } catch (const Poco::InvalidArgumentException& e) {
            EXPECT_EQ(e.message(), "Invalid method");
        }
    }
    // No connection was opened, so the method check comes before any network step.
    EXPECT_EQ(camera.http().connection_count(), 0u);
}

TEST_F(Client_Test, TheStatusTypeAndBodyOfAnyAnswerAreHandedOver)
{
    camera.set_answer("/PSIA/System/deviceInfo",
                      Answer::with_status(405, "not here").header("Content-Type", "text/x"));
    const ::PSIA::HTTP_Request request("/PSIA/System/deviceInfo");
    ::PSIA::HTTP_Response response(200, "", "");
    client->perform_request(request, response);
    EXPECT_EQ(response.status, 405);
    EXPECT_EQ(response.content_type, "text/x");
    EXPECT_EQ(response.body.str(), "not here");
    // The client also keeps the status for last_status().
    EXPECT_EQ(client->last_status(), 405);
}

TEST_F(Client_Test, ABodyBeyondTheDocumentBoundIsRefused)
{
    camera.set_answer(
        "/PSIA/System/deviceInfo",
        Answer::text(std::string(::PSIA::Service::max_document_size + 1, 'x'), "application/xml"));
    const ::PSIA::HTTP_Request request("/PSIA/System/deviceInfo");
    ::PSIA::HTTP_Response response(200, "", "");
    EXPECT_THROW(client->perform_request(request, response), Poco::ProtocolException);
}

// A camera that trickles its answer, a byte now and then well within the timeout, is cut at the exchange's
// deadline (twice the timeout), as any camera of the library's HTTP client.
TEST(Psia_Client, ATricklingAnswerEndsAtTheDeadline)
{
    Fake_Psia_Camera camera;
    const std::string body(100000, 'x');
    // With 10 ms between pieces, the 400 ms timeout never expires, yet 100000 bytes would take far
    // longer than the exchange's 800 ms deadline.
    camera.set_answer("/PSIA/System/deviceInfo",
                      Answer::trickle("HTTP/1.0 200 OK\r\nContent-Length: 100000\r\n\r\n", body,
                                      std::chrono::milliseconds(10)));
    Orbisk::PSIA::Client client(boost::posix_time::milliseconds(400), Orbisk::Cancel_Event());
    client.set_host(camera.endpoint().host);
    client.set_port(camera.endpoint().port);
    const ::PSIA::HTTP_Request request("/PSIA/System/deviceInfo");
    ::PSIA::HTTP_Response response(200, "", "");
    const auto start = std::chrono::steady_clock::now();
    try {
        client.perform_request(request, response);
        ADD_FAILURE() << "no exception";
    } catch (const Poco::TimeoutException& e) {
        EXPECT_EQ(e.message(), "Request deadline passed");
    }
    // The 3-second bound leaves room above the 800 ms deadline while ruling out reading the whole
    // body.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

} // namespace
