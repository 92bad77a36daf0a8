/*
 * Matches the whole text, ignoring ASCII case, against each kind's ToString name; this relies on
 * those names being lowercase, and surrounding spaces prevent a match.
 */
#include "engine/platform/PlatformKind.h"

#include <cctype>
#include <string>

namespace engine {

std::optional<PlatformKind> ParsePlatformKind(std::string_view text) {
    std::string lower;
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (PlatformKind k :
         {PlatformKind::Desktop, PlatformKind::IOS, PlatformKind::Android, PlatformKind::Web}) {
        if (lower == ToString(k)) return k;
    }
    return std::nullopt;
}

}  // namespace engine
