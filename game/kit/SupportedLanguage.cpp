/*
 * Converts between the kit's languages and their stored names through one table, read by index one
 * way and searched the other.
 */
#include "game/kit/SupportedLanguage.h"

namespace QuobbleKit {

namespace {
// The order must follow the enum's values, since the index is the value: Korean is 8 and kNames[8]
// is "Korean".
constexpr const char* kNames[] = {"English", "Spanish", "Portuguese", "Russian",  "French", "Italian",
                                  "German",  "Swedish", "Korean",     "Japanese", "Chinese"};
constexpr int kCount = static_cast<int>(sizeof kNames / sizeof kNames[0]);
}  // namespace

const char* ToString(SupportedLanguage language) {
    const int i = static_cast<int>(language);
    return i >= 0 && i < kCount ? kNames[i] : "Unknown";
}

std::optional<SupportedLanguage> ParseSupportedLanguage(std::string_view name) {
    for (int i = 0; i < kCount; ++i)
        if (name == kNames[i]) return static_cast<SupportedLanguage>(i);
    return std::nullopt;
}

}  // namespace QuobbleKit
