// The kit's languages. This game offers the first three.
#pragma once

#include <optional>
#include <string_view>

namespace QuobbleKit {

enum class SupportedLanguage {
    English = 0,
    Spanish = 1,
    Portuguese = 2,
    Russian = 3,
    French = 4,
    Italian = 5,
    German = 6,
    Swedish = 7,
    Korean = 8,
    Japanese = 9,
    Chinese = 10,
};

/// The enumeration name, as stored under "LanguagePreference": "English", "Spanish", ...
const char* ToString(SupportedLanguage language);
/// The language of an enumeration name (exact spelling); nothing for other text.
std::optional<SupportedLanguage> ParseSupportedLanguage(std::string_view name);

}  // namespace QuobbleKit
