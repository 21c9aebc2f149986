// obk_bench_device_creation: how long Device_Manager::create_device takes,
// with the default list of APIs, to find a camera's driver on loopback.
//
//   obk_bench_device_creation [Google Benchmark options]
//
// Two cameras: the fake ONVIF camera, which every probe that comes before
// ONVIF in the list reaches first, and an HTTP server that answers 404 to
// everything, so that every API of the list is tried and none recognises
// it.
#include "fake_http_camera.h"
#include "fake_onvif_camera.h"

#include "orbisk/root.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

const Orbisk::Credentials credentials("admin", "secret");

boost::posix_time::time_duration network_timeout()
{
    return boost::posix_time::seconds(10);
}

void create_device(benchmark::State& state, const Orbisk::Endpoint& endpoint, bool recognised)
{
    Orbisk::Root root;
    Orbisk::Device_Manager& manager = root.device_manager();
    for (auto _ : state) {
        boost::shared_ptr<Orbisk::Device> device =
            manager.create_device(endpoint, credentials, Orbisk::Cancel_Event(), network_timeout());
        if (static_cast<bool>(device) != recognised) {
            state.SkipWithError(recognised ? "no device for the ONVIF camera" : "a device for no camera");
            break;
        }
        benchmark::DoNotOptimize(device);
    }
}

void onvif_camera(benchmark::State& state)
{
    test_support::Fake_Onvif_Camera camera;
    camera.set_credentials(credentials.username, credentials.password);
    create_device(state, camera.endpoint(), true);
}

void unknown_camera(benchmark::State& state)
{
    test_support::Fake_Http_Camera camera;
    create_device(state, camera.endpoint(), false);
}

} // namespace

BENCHMARK(onvif_camera)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(unknown_camera)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

BENCHMARK_MAIN();
