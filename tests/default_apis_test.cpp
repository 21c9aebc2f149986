// Runs GStreamer.
// The default API list against one fake camera of each family: each must come out as its own family's
// device, so a driver earlier in the list that accepts, or ends the search on, another family's camera is
// caught here. Every driver has its family's row.
#include "orbisk/device_manager.h"

#include "edimax_camera.h"
#include "fake_onvif_camera.h"
#include "hunt_camera.h"
#include "i_pro_camera.h"
#include "lg_camera.h"
#include "mobotix_camera.h"
#include "pocketnet_camera.h"
#include "samsung_camera.h"
#include "test_camera.h"
#include "trendnet_camera.h"
#include "truen_camera.h"
#include "uic_camera.h"

#include <gtest/gtest.h>

#include <Poco/Exception.h>

#include <functional>
#include <memory>

namespace {

using namespace Orbisk;

// A fake camera of one family, alive for as long as the test holds it.
struct Family_Camera {
    std::shared_ptr<void> camera;
    Endpoint endpoint;
};

struct Family {
    const char* name;
    std::function<Family_Camera()> make;
    const char* api;
};

template <class Camera> Family_Camera hold(const std::shared_ptr<Camera>& camera, const Endpoint& endpoint)
{
    return Family_Camera{camera, endpoint};
}

class Default_Apis : public testing::TestWithParam<Family> {};

TEST_P(Default_Apis, find_each_familys_own_driver)
{
    const Family_Camera camera = GetParam().make();
    Device_Manager manager;
    const boost::shared_ptr<Device> device =
        manager.create_device(camera.endpoint, Credentials(), Cancel_Event(), boost::posix_time::seconds(10));
    ASSERT_TRUE(device);
    EXPECT_EQ(device->api_name(), GetParam().api);
}

INSTANTIATE_TEST_SUITE_P(Families, Default_Apis,
                         testing::Values(Family{"hunt",
                                                [] {
                                                    auto camera = std::make_shared<hunt_test::Hunt_Camera>();
                                                    return hold(camera, camera->http.endpoint());
                                                },
                                                "Hunt"},
                                         Family{"mobotix",
                                                [] {
                                                    auto camera =
                                                        std::make_shared<mobotix_test::MOBOTIX_Camera>();
                                                    return hold(camera, camera->http.endpoint());
                                                },
                                                "MOBOTIX"},
                                         Family{"i_pro",
                                                [] {
                                                    auto camera = std::make_shared<i_pro_test::I_Pro_Camera>();
                                                    return hold(camera, camera->http.endpoint());
                                                },
                                                "Panasonic i-Pro"},
                                         Family{"lg",
                                                [] {
                                                    auto camera = std::make_shared<lg_test::LG_Camera>();
                                                    return hold(camera, camera->http.endpoint());
                                                },
                                                "LG"},
                                         Family{"samsung",
                                                [] {
                                                    auto camera =
                                                        std::make_shared<samsung_test::Samsung_Camera>();
                                                    return hold(camera, camera->http.endpoint());
                                                },
                                                "Samsung"},
                                         Family{"uic",
                                                [] {
                                                    auto camera = std::make_shared<uic_test::UIC_Camera>();
                                                    return hold(camera, camera->http.endpoint());
                                                },
                                                "UIC"},
                                         Family{"truen",
                                                [] {
                                                    auto camera =
                                                        std::make_shared<truen_test::Truen_Camera>();
                                                    return hold(camera, camera->http.endpoint());
                                                },
                                                "Truen"},
                                         Family{"trendnet",
                                                [] {
                                                    auto camera =
                                                        std::make_shared<trendnet_test::TRENDnet_Camera>();
                                                    return hold(camera, camera->http.endpoint());
                                                },
                                                "TRENDnet"},
                                         Family{"pocketnet",
                                                [] {
                                                    auto camera =
                                                        std::make_shared<pocketnet_test::PocketNet_Camera>();
                                                    return hold(camera, camera->http.endpoint());
                                                },
                                                "PocketNet"},
                                         Family{"edimax",
                                                [] {
                                                    auto camera = std::make_shared<edimax_test::Edimax_Camera>();
                                                    return hold(camera, camera->http.endpoint());
                                                },
                                                "Edimax"},
                                         Family{"onvif",
                                                [] {
                                                    auto camera =
                                                        std::make_shared<test_support::Fake_Onvif_Camera>();
                                                    return hold(camera, camera->endpoint());
                                                },
                                                "ONVIF"},
                                         Family{"bundled_test_camera",
                                                [] {
                                                    auto camera =
                                                        std::make_shared<test_support::Test_Camera>();
                                                    return hold(camera, camera->onvif().endpoint());
                                                },
                                                "ONVIF"}),
                         [](const testing::TestParamInfo<Family>& info) {
                             return std::string(info.param.name);
                         });

// Hunt is tried first, and the device manager goes on only after a refusal that says "not this family"
// (404, or an answer without a version). A camera of another family that calls Hunt's version request
// malformed (400) or prohibited (409) ends the whole search, and its own driver is never tried.
TEST(Default_Apis_Hunt_First,
     a_camera_refusing_the_version_request_as_malformed_or_prohibited_ends_the_search)
{
    uic_test::UIC_Camera camera;
    Device_Manager manager;
    const auto create = [&] {
        manager.create_device(camera.http.endpoint(), Credentials(), Cancel_Event(),
                              boost::posix_time::seconds(10));
    };
    camera.http.route("/GetVer.cgi", test_support::Answer::with_status(400));
    EXPECT_THROW(create(), Poco::InvalidArgumentException);
    camera.http.route("/GetVer.cgi", test_support::Answer::with_status(409));
    EXPECT_THROW(create(), Poco::IllegalStateException);
    for (const auto& request : camera.http.requests())
        EXPECT_EQ(request.target, "/GetVer.cgi");
}

} // namespace
