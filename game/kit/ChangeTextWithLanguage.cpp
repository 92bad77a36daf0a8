/*
 * Refreshes a label from its localized text collection when it is enabled, when it starts and when
 * the language changes. The subscription lasts from OnEnable to OnDisable, so a disabled label
 * misses changes and catches up on the next enable.
 */
#include "game/kit/ChangeTextWithLanguage.h"

#include "engine/core/Context.h"
#include "engine/platform/Application.h"
#include "game/app/GameManager.h"
#include "game/kit/LanguageKit.h"

namespace QuobbleKit {

LanguageKit* ChangeTextWithLanguage::Kit() {
    game::GameManager* manager = game::GameManager::instance();
    return manager ? manager->languageKit.get() : nullptr;
}

void ChangeTextWithLanguage::OnEnable() {
    // A label that is already set is kept; the search covers only the empty case.
    if (!uiText) uiText = GetComponent<engine::Text>();
    LanguageKit* kit = Kit();
    if (kit) kit->onLanguagePreferenceChanged.Add(this, &ChangeTextWithLanguage::OnLanguagePreferenceChanged);
    subscribedTo_ = kit;
    OnLanguagePreferenceChanged(kit ? kit->GetLanguage() : SupportedLanguage::English);
}

void ChangeTextWithLanguage::Start() {
    LanguageKit* kit = Kit();
    OnLanguagePreferenceChanged(kit ? kit->GetLanguage() : SupportedLanguage::English);
}

void ChangeTextWithLanguage::OnDisable() {
    if (const auto* app = context().Get<engine::Application>(); app && app->quitRequested())
        isQuitting = true;
    // During quitting the entry is left in place, and the kit is not touched.
    if (isQuitting) return;
    if (LanguageKit* kit = subscribedTo_.get())
        kit->onLanguagePreferenceChanged.Remove(this, &ChangeTextWithLanguage::OnLanguagePreferenceChanged);
}

// The language argument is unused, because the collection itself supplies the text to show.
void ChangeTextWithLanguage::OnLanguagePreferenceChanged(SupportedLanguage) {
    if (!localizedTextCollection) return;
    if (engine::Text* label = uiText.get()) label->text = localizedTextCollection->localizedText();
}

}  // namespace QuobbleKit
