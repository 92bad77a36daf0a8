// The current language of the game's few words: read from the stored preference, detected
// from the device on the first launch (and stored), and stepped through by the parent.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "game/kit/Multicast.h"
#include "game/kit/SupportedLanguage.h"

namespace QuobbleKit {

class LanguageKit : public engine::Component {
public:
    static constexpr const char* kLanguagePreference = "LanguagePreference";

    Multicast<SupportedLanguage> onLanguagePreferenceChanged;
    // Set in the scene.
    bool debugLanguageKit = false;

    const std::vector<SupportedLanguage> supportedLanguages{
        SupportedLanguage::English, SupportedLanguage::Spanish, SupportedLanguage::Portuguese};
    int languageNum = 0;
    SupportedLanguage actualLanguage = SupportedLanguage::English;

    SupportedLanguage GetLanguage() const;
    /// The next offered language, stored, and told to the subscribers.
    void ToggleLanguage();

    /// The offered language for a device language code ("es", "ca", "pt-BR", ...): Spanish for
    /// Spanish, Basque and Catalan, Portuguese for Portuguese, English for any other.
    static SupportedLanguage LanguageForDevice(std::string_view deviceLanguage);

    void Awake() override;
    void ExportState(engine::StateWriter& out) const override;

private:
    void Select(SupportedLanguage language);
    void Store() const;
};

}  // namespace QuobbleKit
