#ifndef OBK_BENCH_HOSTILE_CASE_H
#define OBK_BENCH_HOSTILE_CASE_H

// One case of obk_bench_hostile: an input made at a scale (1, 4 or 16), then timed as it is run.

#include <functional>
#include <string>
#include <vector>

namespace hostile_bench {

// What one measurement runs: the input is made first, then `run` is timed; it gives a figure of what it
// produced.
struct Prepared {
    double units;
    std::function<std::string()> run;
};

struct Case {
    std::string name;
    std::string unit;
    std::function<Prepared(int scale)> prepare;
};

// The JSON reader, PSIA option lists, the Hunt frame parser, an HTTP multipart burst and SDP pruning.
std::vector<Case> input_cases();

} // namespace hostile_bench

#endif
