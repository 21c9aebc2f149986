// obk_bench_device_creation: how long Device_Manager::create_device takes,
// with the default list of APIs, to find a camera's driver on loopback.
//
//   obk_bench_device_creation [Google Benchmark options]
//
// Three cameras: the fake ONVIF camera, which every probe that comes before
// ONVIF in the list reaches first; the same camera whose audio options
// multiply into 90,000 encoder configurations (300 bit rates by 300 sample
// rates), of which the media control lists the first few thousand; and an
// HTTP server that answers 404 to everything, so that every API of the list
// is tried and none recognises it.
#include "fake_http_camera.h"
#include "fake_onvif_camera.h"

#include "orbisk/root.h"

#include <benchmark/benchmark.h>

#include <numeric>
#include <stdexcept>
#include <vector>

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

void onvif_camera_with_many_audio_options(benchmark::State& state)
{
    std::vector<int> rates(300);
    std::iota(rates.begin(), rates.end(), 1);
    test_support::Fake_Onvif_Camera camera;
    camera.set_credentials(credentials.username, credentials.password);
    camera.edit([&](test_support::Onvif_State& s) {
        s.audio_encoder_configurations[0].options = {{"AAC", rates, rates}};
    });
    create_device(state, camera.endpoint(), true);
}

void unknown_camera(benchmark::State& state)
{
    test_support::Fake_Http_Camera camera;
    create_device(state, camera.endpoint(), false);
}

} // namespace

BENCHMARK(onvif_camera)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(onvif_camera_with_many_audio_options)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(unknown_camera)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

BENCHMARK_MAIN();
