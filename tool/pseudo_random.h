#ifndef OBK_TEST_PSEUDO_RANDOM_H
#define OBK_TEST_PSEUDO_RANDOM_H

#include <cstdint>

// 15-bit pseudo-random numbers from a fixed start, so two runs against the
// same camera shuffle and configure alike on every platform: the classic
// linear congruential generator of the C runtime the tool grew up with.
class Pseudo_Random {
public:
    static constexpr int max = 32767;

    // 0 to max.
    int next()
    {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int>((state_ >> 16) & 0x7fffu);
    }

private:
    std::uint32_t state_ = 1;
};

#endif
