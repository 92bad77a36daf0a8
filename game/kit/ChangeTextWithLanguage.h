// Keeps a label in the current language: refreshed when enabled, when it first runs and on
// every language change while enabled.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/kit/LocalizedTextCollection.h"
#include "game/kit/SupportedLanguage.h"

namespace QuobbleKit {

class LanguageKit;

class ChangeTextWithLanguage : public engine::Component {
public:
    // Set in the scene; a label without a collection keeps its text.
    std::shared_ptr<const LocalizedTextCollection> localizedTextCollection;
    engine::Ref<engine::Text> uiText;
    bool isQuitting = false;

    void OnLanguagePreferenceChanged(SupportedLanguage languagePref);

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    static LanguageKit* Kit();

    engine::Ref<LanguageKit> subscribedTo_;
};

}  // namespace QuobbleKit
