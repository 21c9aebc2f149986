// An entry function for testing the replay program itself: an input "sleep <milliseconds>" takes that long,
// any other input returns at once.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string sleep = "sleep ";
    if (input.compare(0, sleep.size(), sleep) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(std::stol(input.substr(sleep.size()))));
    return 0;
}
