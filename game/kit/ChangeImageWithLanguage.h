// Keeps a picture in the current language: a sprite renderer's sprite, or else an image's,
// swapped on every language change while the object lives.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/kit/SupportedLanguage.h"

namespace QuobbleKit {

class LanguageKit;

class ChangeImageWithLanguage : public engine::Component {
public:
    // Set in the scene.
    std::shared_ptr<engine::Sprite> englishSprite;
    std::shared_ptr<engine::Sprite> spanishSprite;
    std::shared_ptr<engine::Sprite> portugueseSprite;

    // Taken from the object at start; either may be absent.
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::Image> image;

    void OnLanguagePreferenceChanged(SupportedLanguage chosenLanguage);

    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<LanguageKit> subscribedTo_;
};

}  // namespace QuobbleKit
