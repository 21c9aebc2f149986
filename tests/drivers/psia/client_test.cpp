#include "drivers/psia/client.h"

#include "fake_psia_camera.h"
#include "psia_services.h"

#include "psia/service.h"

#include <Poco/Exception.h>

#include <gtest/gtest.h>

namespace {

using test_support::Answer;
using test_support::Fake_Psia_Camera;

struct Client_Test : testing::Test {
    Fake_Psia_Camera camera;
    std::shared_ptr<Orbisk::PSIA::Client> client =
        test_support::make_psia_client(camera.endpoint(), Orbisk::Credentials());
};

TEST_F(Client_Test, AnUnknownMethodIsRefusedBeforeAnythingIsSent)
{
    for (const int method : {-1, 4}) {
        const ::PSIA::HTTP_Request request(method, "/PSIA/System/deviceInfo", "", "");
        ::PSIA::HTTP_Response response(200, "", "");
        try {
            client->perform_request(request, response);
            ADD_FAILURE() << method;
        } catch (const Poco::InvalidArgumentException& e) {
            EXPECT_EQ(e.message(), "Invalid method");
        }
    }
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

} // namespace
