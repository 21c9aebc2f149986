// Threaded: also run under ThreadSanitizer.
// Root hands its managers to any thread; the first requests race to create
// them.
#include "orbisk/root.h"

#include "log_capture.h"

#include <Poco/Exception.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <thread>

using namespace Orbisk;
using test_support::Log_Capture;

namespace {

boost::function<unsigned()> processors(unsigned count)
{
    return [count] { return count; };
}

std::string address_of(const void* object)
{
    std::ostringstream out;
    out << object;
    return out.str();
}

std::size_t count_texts(const Log_Capture& capture, const std::string& text)
{
    const std::vector<std::string> texts = capture.texts();
    return static_cast<std::size_t>(std::count_if(texts.begin(), texts.end(), [&](const std::string& t) {
        return t.size() >= text.size() && t.compare(t.size() - text.size(), text.size(), text) == 0;
    }));
}

// --- the RTSP pool ---------------------------------------------------------

struct Pool_Case {
    unsigned processors;
    std::size_t managers;
};

class Root_Pool : public testing::TestWithParam<Pool_Case> {};

TEST_P(Root_Pool, holds_the_clamped_processor_count_and_hands_the_managers_out_in_turn)
{
    const Pool_Case c = GetParam();
    Log_Capture capture;
    Root root(processors(c.processors));
    std::vector<RTSP_Stream_Manager*> handed;
    for (std::size_t i = 0; i < 2 * c.managers + 1; ++i)
        handed.push_back(&root.rtsp_stream_manager());

    EXPECT_EQ(std::set<RTSP_Stream_Manager*>(handed.begin(), handed.end()).size(), c.managers);
    for (std::size_t i = c.managers; i < handed.size(); ++i)
        EXPECT_EQ(handed[i], handed[i % c.managers]) << "request " << i;
    EXPECT_EQ(count_texts(capture, ": " + std::to_string(c.managers) + " RTSP stream managers"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Processor_Counts, Root_Pool,
                         testing::Values(Pool_Case{0, 1}, Pool_Case{1, 1}, Pool_Case{4, 4}, Pool_Case{16, 16},
                                         Pool_Case{32, 16}),
                         [](const testing::TestParamInfo<Pool_Case>& info) {
                             return std::to_string(info.param.processors) + "_processors";
                         });

TEST(Root, five_requests_over_a_pool_of_three_get_managers_0_1_2_0_1)
{
    Root root(processors(3));
    RTSP_Stream_Manager* m[5];
    for (auto& manager : m)
        manager = &root.rtsp_stream_manager();
    EXPECT_NE(m[0], m[1]);
    EXPECT_NE(m[1], m[2]);
    EXPECT_NE(m[0], m[2]);
    EXPECT_EQ(m[3], m[0]);
    EXPECT_EQ(m[4], m[1]);
}

// --- lazy creation -----------------------------------------------------------

TEST(Root, creates_each_manager_on_its_first_request_only)
{
    Log_Capture capture;
    Root root(processors(2));
    EXPECT_EQ(count_texts(capture, "Creating device manager"), 0u);
    EXPECT_EQ(count_texts(capture, "Creating HTTP stream manager"), 0u);
    EXPECT_EQ(count_texts(capture, " RTSP stream managers"), 0u);

    Device_Manager& devices = root.device_manager();
    EXPECT_EQ(&root.device_manager(), &devices);
    HTTP_Stream_Manager& http = root.http_stream_manager();
    EXPECT_EQ(&root.http_stream_manager(), &http);
    EXPECT_EQ(count_texts(capture, "Root::device_manager: Creating device manager"), 1u);
    EXPECT_EQ(count_texts(capture, "Root::http_stream_manager: Creating HTTP stream manager"), 1u);
    EXPECT_EQ(count_texts(capture, " RTSP stream managers"), 0u) << "the pool waits for its own request";
}

TEST(Root, requests_from_many_threads_create_each_manager_once_and_share_the_pool_evenly)
{
    Log_Capture capture;
    Root root(processors(4));
    const int threads = 8;
    const int requests = 5;
    std::vector<std::vector<const void*>> seen(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&root, &seen, t] {
            seen[t].push_back(&root.device_manager());
            seen[t].push_back(&root.http_stream_manager());
            for (int i = 0; i < requests; ++i)
                seen[t].push_back(&root.rtsp_stream_manager());
        });
    for (std::thread& worker : workers)
        worker.join();

    std::map<const void*, int> rtsp_requests;
    for (const auto& mine : seen) {
        EXPECT_EQ(mine[0], seen[0][0]);
        EXPECT_EQ(mine[1], seen[0][1]);
        for (std::size_t i = 2; i < mine.size(); ++i)
            ++rtsp_requests[mine[i]];
    }
    EXPECT_EQ(rtsp_requests.size(), 4u);
    for (const auto& manager : rtsp_requests)
        EXPECT_EQ(manager.second, threads * requests / 4);
    EXPECT_EQ(count_texts(capture, "Creating device manager"), 1u);
    EXPECT_EQ(count_texts(capture, "Creating HTTP stream manager"), 1u);
    EXPECT_EQ(count_texts(capture, " RTSP stream managers"), 1u);
}

// --- destruction ---------------------------------------------------------------

TEST(Root, destroys_the_rtsp_managers_first_to_last_then_http_then_the_device_manager)
{
    Log_Capture capture;
    std::vector<std::string> expected;
    {
        Root root(processors(3));
        // Requested out of order, so that neither member order nor request
        // order could pass for the pool's order.
        const void* http = &root.http_stream_manager();
        const void* devices = &root.device_manager();
        std::vector<const void*> pool;
        for (int i = 0; i < 3; ++i)
            pool.push_back(&root.rtsp_stream_manager());

        expected.push_back("Root[" + address_of(&root) + "] Orbisk::Root::~Root: Finalizing");
        for (const void* manager : pool)
            expected.push_back("RTSP_Stream_Manager[" + address_of(manager) +
                               "] Orbisk::RTSP_Stream_Manager::~RTSP_Stream_Manager: Finalizing");
        expected.push_back("HTTP_Stream_Manager[" + address_of(http) +
                           "] Orbisk::HTTP_Stream_Manager::~HTTP_Stream_Manager: Finalizing");
        expected.push_back("Device_Manager[" + address_of(devices) +
                           "] Orbisk::Device_Manager::~Device_Manager: Finalizing");
    }
    std::vector<std::string> finalizing;
    for (const std::string& text : capture.texts())
        if (text.size() > 12 && text.compare(text.size() - 12, 12, ": Finalizing") == 0)
            finalizing.push_back(text);
    EXPECT_EQ(finalizing, expected);
}

// --- the singleton -------------------------------------------------------------

TEST(Root, is_a_singleton_whose_second_instance_fails_the_bug_check)
{
    EXPECT_THROW(Root::instance(), Poco::NullPointerException);
    {
        Root first(processors(1));
        EXPECT_EQ(&Root::instance(), &first);
        EXPECT_THROW(Root second(processors(1)), Poco::AssertionViolationException);
        EXPECT_EQ(&Root::instance(), &first) << "the failed one must not unregister the first";
    }
    EXPECT_THROW(Root::instance(), Poco::NullPointerException);
    Root again(processors(1));
    EXPECT_EQ(&Root::instance(), &again);
}

} // namespace
