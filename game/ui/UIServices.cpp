/*
 * Looks up the game's kits and the platform services at each call and keeps no state of its own.
 * Language and analytics go through GameManager, the rest through the asking component's context,
 * so the asker must belong to a live context.
 */
#include "game/ui/UIServices.h"

#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/platform/AppConfig.h"
#include "engine/platform/Application.h"
#include "game/app/GameManager.h"

namespace game {

QuobbleKit::SupportedLanguage UIServices::Language() {
    const GameManager* manager = GameManager::instance();
    const QuobbleKit::LanguageKit* kit = manager ? manager->languageKit.get() : nullptr;
    return kit ? kit->GetLanguage() : QuobbleKit::SupportedLanguage::English;
}

// Without a manager or an analytics kit the event is dropped silently.
void UIServices::Post(std::string_view eventName, engine::AnalyticsParams eventData) {
    const GameManager* manager = GameManager::instance();
    if (QuobbleKit::AnalyticsKit* kit = manager ? manager->analyticsKit.get() : nullptr)
        kit->Post(eventName, std::move(eventData));
}

engine::PlatformKind UIServices::Platform(const engine::Component& asker) {
    const auto* app = asker.context().Get<engine::Application>();
    return app ? app->platform() : engine::PlatformKind::Desktop;
}

const engine::AppConfig* UIServices::Config(const engine::Component& asker) {
    return asker.context().Get<engine::AppConfig>();
}

// False covers three cases: no platform services, an empty address, or an opener that declined.
// Only the empty address is logged here, so callers wanting a trace of the others must write it
// themselves.
bool UIServices::Open(const engine::Component& asker, std::string_view address, std::string_view what) {
    auto* app = asker.context().Get<engine::Application>();
    if (!app) return false;
    if (address.empty()) {
        engine::Log::Warning("no address for " + std::string(what) + " in the build's settings");
        return false;
    }
    return app->OpenURL(address);
}

}  // namespace game
