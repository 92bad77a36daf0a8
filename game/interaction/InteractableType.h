// The kind of a movable thing; receivers accept or refuse objects by it.
#pragma once

#include <string>
#include <vector>

namespace game {

enum class InteractableType {
    GENERIC = 0,
    CHARACTER = 1,
    WATERING_CAN = 2,
    BUCKET = 3,
    BEDPILLOW = 4,
    BOWL = 5,
    BOWL_REFILLER = 6,
    COOKINGPAN = 7,
    COOKING_INGREDIENT = 8,
    TEAPOT = 9,
    TEACUP = 10,
    JUG = 11,
    GLASS = 12,
    GLASSFILLER = 13,
    FORK = 14,
    SPOON = 15,
    HAT_SLEEP = 16,
    FRUIT = 17,
    BLENDER = 18,
    PLUSH = 19,
    BATH_TOY = 20,
    BALLOON = 21,
};

/// The names of the values, in value order, as scene files write them.
inline const std::vector<std::string>& InteractableTypeNames() {
    static const std::vector<std::string> names = {"GENERIC",       "CHARACTER",   "WATERING_CAN",
                                                   "BUCKET",        "BEDPILLOW",   "BOWL",
                                                   "BOWL_REFILLER", "COOKINGPAN",  "COOKING_INGREDIENT",
                                                   "TEAPOT",        "TEACUP",      "JUG",
                                                   "GLASS",         "GLASSFILLER", "FORK",
                                                   "SPOON",         "HAT_SLEEP",   "FRUIT",
                                                   "BLENDER",       "PLUSH",       "BATH_TOY",
                                                   "BALLOON"};
    return names;
}

}  // namespace game
