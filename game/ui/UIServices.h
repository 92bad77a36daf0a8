// What the popups ask of the rest of the game, each in one call that copes with an absent kit:
// the current language, an analytics event, the build's addresses, and opening an address.
#pragma once

#include <string_view>

#include "engine/platform/Analytics.h"
#include "engine/platform/PlatformKind.h"
#include "game/kit/SupportedLanguage.h"

namespace engine {
struct AppConfig;
class Component;
}  // namespace engine

namespace game {

class UIServices {
public:
    /// The language kit's language; English without one.
    static QuobbleKit::SupportedLanguage Language();
    static void Post(std::string_view eventName, engine::AnalyticsParams eventData = {});
    /// The platform kind the game behaves as (desktop without platform services).
    static engine::PlatformKind Platform(const engine::Component& asker);
    /// The build's addresses; null without platform services.
    static const engine::AppConfig* Config(const engine::Component& asker);
    /// Hands the address to the platform's opener: true when it was taken. An empty address is
    /// refused with a log line naming `what`.
    static bool Open(const engine::Component& asker, std::string_view address, std::string_view what);
};

}  // namespace game
