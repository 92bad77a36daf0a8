// A stable sort for the short lists a frame orders (cameras, lights). Unlike std::stable_sort
// it never allocates, so steady frames stay free of allocations.
#pragma once

#include <utility>
#include <vector>

namespace engine {

/// Insertion sort: stable, in place, quadratic; meant for a few dozen items at most.
template <class T, class Less>
void SmallStableSort(std::vector<T>& items, Less less) {
    for (size_t i = 1; i < items.size(); ++i) {
        T item = std::move(items[i]);
        size_t j = i;
        for (; j > 0 && less(item, items[j - 1]); --j) items[j] = std::move(items[j - 1]);
        items[j] = std::move(item);
    }
}

}  // namespace engine
