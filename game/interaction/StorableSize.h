// Size class of a storable object and of the places of a storage.
#pragma once

#include <string>
#include <vector>

namespace game {

enum class StorableSize {
    SMALL = 0,
    MEDIUM = 1,
    BIG = 2,
    NULL_SIZE = 3,  // no size: a storage that holds nothing (NULL is taken by the language)
    EXTRA_LARGE = 4,
};

/// The enumerator's name, for the state dump.
inline const char* StorableSizeName(StorableSize size) {
    switch (size) {
        case StorableSize::SMALL:
            return "SMALL";
        case StorableSize::MEDIUM:
            return "MEDIUM";
        case StorableSize::BIG:
            return "BIG";
        case StorableSize::NULL_SIZE:
            return "NULL";
        case StorableSize::EXTRA_LARGE:
            return "EXTRA_LARGE";
    }
    return "?";
}

/// The names of the sizes in value order, as the dump and scene files write them.
inline const std::vector<std::string>& StorableSizeNames() {
    static const std::vector<std::string> names = {"SMALL", "MEDIUM", "BIG", "NULL", "EXTRA_LARGE"};
    return names;
}

}  // namespace game
