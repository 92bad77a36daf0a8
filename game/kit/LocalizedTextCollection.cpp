/*
 * Finds a text by scanning the records in order and expands its line-break markers on the way out,
 * leaving the stored text unchanged. The current language comes from the game manager's language
 * kit, with English used when either is absent.
 */
#include "game/kit/LocalizedTextCollection.h"

#include "engine/core/Log.h"
#include "game/app/GameManager.h"
#include "game/kit/LanguageKit.h"

namespace QuobbleKit {

namespace {

std::string ReplaceMarkers(const std::string& text) {
    const std::string_view marker = LocalizedTextCollection::kLineBreakMarker;
    std::string out;
    out.reserve(text.size());
    size_t from = 0;
    // For "One<n>Two" the marker is at 3: "One" and a newline are written, the search resumes at
    // 6, and the append after the loop adds "Two".
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, from)) {
        out.append(text, from, at - from);
        out += '\n';
        from = at + marker.size();
    }
    out.append(text, from, std::string::npos);
    return out;
}

}  // namespace

std::string LocalizedTextCollection::localizedText() const {
    SupportedLanguage language = SupportedLanguage::English;
    if (game::GameManager* manager = game::GameManager::instance())
        if (LanguageKit* kit = manager->languageKit.get()) language = kit->GetLanguage();
    return LocalizedText(language);
}

std::string LocalizedTextCollection::LocalizedText(SupportedLanguage language) const {
    for (const auto& record : localizations)
        if (record.language == language) return ReplaceMarkers(record.text);
    engine::Log::Warning("<color=yellow>Localized Text Not Found</color>");
    return localizations.empty() ? std::string() : localizations.front().text;
}

}  // namespace QuobbleKit
