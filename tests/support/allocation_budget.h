#ifndef OBK_TESTS_ALLOCATION_BUDGET_H
#define OBK_TESTS_ALLOCATION_BUDGET_H

#include <cstddef>

namespace test_support {

// While it lives, operator new on the thread that made it throws
// std::bad_alloc whenever the process's heap would hold more than it did at
// the start plus the given extra: what a host sees once someone else (a
// script) has taken the memory there was, without filling the machine.
// Memory that is freed again makes room again.
//
// It works through replacements of the global operator new and delete,
// defined in allocation_budget.cpp: link that file only into the test that
// uses the budget.
class Allocation_Budget {
public:
    explicit Allocation_Budget(std::size_t extra);
    ~Allocation_Budget();
    Allocation_Budget(const Allocation_Budget&) = delete;
    Allocation_Budget& operator=(const Allocation_Budget&) = delete;
};

} // namespace test_support

#endif
