#ifndef ORBISK_DROP_REPEATS_H
#define ORBISK_DROP_REPEATS_H

#include <boost/functional/hash.hpp>
#include <boost/unordered_set.hpp>

#include <cstddef>
#include <vector>

namespace Orbisk {

// Leaves the first of equal entries in a camera's list, in their order; found through a set, so that a list
// that repeats one entry a million times costs no more than a million lookups.
template <class T> void drop_repeats(std::vector<T>& list)
{
    boost::unordered_set<T, boost::hash<T>> seen;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (seen.insert(list[i]).second)
            list[kept++] = list[i];
    list.resize(kept);
}

} // namespace Orbisk

#endif
