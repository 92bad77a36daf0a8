/*
 * Keeps the current language as an index into supportedLanguages, with actualLanguage holding the
 * value at that index. Awake fills both from the stored preference, or from the device language
 * when nothing is stored. A toggle moves the index on, stores the new choice and only then tells
 * the subscribers. The preference is saved as the language's text rather than its index, so
 * reordering the list does not change a saved choice.
 */
#include "game/kit/LanguageKit.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/StateWriter.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"

namespace QuobbleKit {

SupportedLanguage LanguageKit::GetLanguage() const {
    // The index is a public field, so a value outside the list gives English instead of a read
    // past the end.
    if (languageNum < 0 || languageNum >= static_cast<int>(supportedLanguages.size()))
        return SupportedLanguage::English;
    return supportedLanguages[static_cast<size_t>(languageNum)];
}

SupportedLanguage LanguageKit::LanguageForDevice(std::string_view deviceLanguage) {
    // Takes only the leading letters, in lower case: "pt-BR" stops at the hyphen and gives "pt",
    // and an empty string gives an empty code, which ends in English.
    std::string code;
    for (char c : deviceLanguage) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (code == "es" || code == "eu" || code == "ca") return SupportedLanguage::Spanish;
    if (code == "pt") return SupportedLanguage::Portuguese;
    return SupportedLanguage::English;
}

void LanguageKit::Awake() {
    engine::Preferences* prefs = context().Get<engine::Preferences>();
    const std::string stored = prefs ? prefs->GetString(kLanguagePreference) : std::string();
    for (size_t i = 0; i < supportedLanguages.size(); ++i)
        if (stored == ToString(supportedLanguages[i])) {
            languageNum = static_cast<int>(i);
            actualLanguage = supportedLanguages[i];
            break;
        }
    if (!stored.empty()) return;  // a stored name we do not offer leaves English, and stays stored

    const engine::Application* app = context().Get<engine::Application>();
    const std::string device = app ? app->systemLanguage() : std::string("en");
    Select(LanguageForDevice(device));
    if (actualLanguage == SupportedLanguage::English && device != "en")
        engine::Log::Warning("language \"" + device +
                             "\" is not offered (English, Spanish, Portuguese); playing in English");
    // Once the detected language is stored, later launches return before detection, so a change of
    // the device language no longer has an effect.
    Store();
}

void LanguageKit::ToggleLanguage() {
    // Wraps at the end of the list: with three languages the index goes 0, 1, 2 and back to 0.
    languageNum = (languageNum + 1) % static_cast<int>(supportedLanguages.size());
    actualLanguage = GetLanguage();
    // Stored before the check for subscribers, so the choice is kept even when nobody listens.
    Store();
    if (onLanguagePreferenceChanged.empty()) return;
    onLanguagePreferenceChanged.Invoke(actualLanguage);
    if (!debugLanguageKit) return;
    std::string line = std::string("<color=green>Language Preference Event: Now is ") +
                       ToString(actualLanguage) + "</color>\nList of Delegates Listening:\n";
    for (const std::string& target : onLanguagePreferenceChanged.TargetTexts())
        line += " ---> " + target + "\n";
    line += "End of Delegates List";
    engine::Log::Info(line);
}

void LanguageKit::Select(SupportedLanguage language) {
    const auto it = std::find(supportedLanguages.begin(), supportedLanguages.end(), language);
    // A language missing from the list selects index 0.
    languageNum = it == supportedLanguages.end() ? 0 : static_cast<int>(it - supportedLanguages.begin());
    actualLanguage = GetLanguage();
}

void LanguageKit::Store() const {
    if (engine::Preferences* prefs = context().Get<engine::Preferences>())
        prefs->SetString(kLanguagePreference, ToString(actualLanguage));
}

void LanguageKit::ExportState(engine::StateWriter& out) const {
    out.Field("actualLanguage", ToString(actualLanguage));
    out.Field("languageNum", languageNum);
}

}  // namespace QuobbleKit
