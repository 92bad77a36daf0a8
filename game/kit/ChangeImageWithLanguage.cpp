/*
 * Shows the picture for the current language and listens for changes. Start finds the renderer or
 * image, applies the language once and then subscribes; OnDestroy ends the subscription.
 */
#include "game/kit/ChangeImageWithLanguage.h"

#include "game/app/GameManager.h"
#include "game/kit/LanguageKit.h"

namespace QuobbleKit {

void ChangeImageWithLanguage::Start() {
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
    image = GetComponent<engine::Image>();
    game::GameManager* manager = game::GameManager::instance();
    LanguageKit* kit = manager ? manager->languageKit.get() : nullptr;
    // Applied directly because the subscription reports only later changes. Without a language kit
    // the English picture is used.
    OnLanguagePreferenceChanged(kit ? kit->GetLanguage() : SupportedLanguage::English);
    if (kit)
        kit->onLanguagePreferenceChanged.Add(this, &ChangeImageWithLanguage::OnLanguagePreferenceChanged);
    // Remembered so that OnDestroy unsubscribes from the same kit, without going through the
    // manager again.
    subscribedTo_ = kit;
}

void ChangeImageWithLanguage::OnDestroy() {
    // A callback bound to a destroyed component is never called, but the entry is dropped too.
    if (LanguageKit* kit = subscribedTo_.get())
        kit->onLanguagePreferenceChanged.Remove(this, &ChangeImageWithLanguage::OnLanguagePreferenceChanged);
}

void ChangeImageWithLanguage::OnLanguagePreferenceChanged(SupportedLanguage chosenLanguage) {
    std::shared_ptr<engine::Sprite> picture;
    switch (chosenLanguage) {
        case SupportedLanguage::Portuguese:
            picture = portugueseSprite;
            break;
        case SupportedLanguage::Spanish:
            picture = spanishSprite;
            break;
        case SupportedLanguage::English:
            picture = englishSprite;
            break;
        default:
            // A language without a picture of its own leaves the present one in place.
            return;
    }
    if (engine::SpriteRenderer* renderer = spriteRenderer.get())
        renderer->sprite = picture;
    else if (engine::Image* img = image.get())
        img->sprite = picture;
    // Pictures may differ in size between languages, so the image is fitted to its sprite again.
    if (engine::Image* img = image.get()) img->SetNativeSize();
}

}  // namespace QuobbleKit
