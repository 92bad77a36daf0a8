// The kinds of device the game runs on. Store links and a few layout choices depend on it; a
// desktop run can pretend to be another kind (--platform) so those paths can be tried.
#pragma once

#include <optional>
#include <string_view>

#if defined(__APPLE__)
#include <TargetConditionals.h>  // TARGET_OS_IPHONE
#endif

namespace engine {

enum class PlatformKind { Desktop = 0, IOS = 1, Android = 2, Web = 3 };

/// "desktop", "ios", "android" or "web".
constexpr const char* ToString(PlatformKind kind) {
    switch (kind) {
        case PlatformKind::Desktop:
            return "desktop";
        case PlatformKind::IOS:
            return "ios";
        case PlatformKind::Android:
            return "android";
        case PlatformKind::Web:
            return "web";
    }
    return "desktop";
}

/// Reads a kind written as ToString gives it (any letter case); nothing for other text.
std::optional<PlatformKind> ParsePlatformKind(std::string_view text);

/// The kind this build was compiled for.
constexpr PlatformKind BuildPlatformKind() {
#if defined(__ANDROID__)
    return PlatformKind::Android;
#elif defined(__EMSCRIPTEN__)
    return PlatformKind::Web;
#elif defined(__APPLE__) && TARGET_OS_IPHONE
    return PlatformKind::IOS;
#else
    return PlatformKind::Desktop;
#endif
}

}  // namespace engine
