// One text in several languages, as a data asset. The first record is the fallback; "<n>" in a
// text stands for a line break.
#pragma once

#include <string>
#include <vector>

#include "game/kit/SupportedLanguage.h"

namespace QuobbleKit {

struct LocalizationText {
    SupportedLanguage language = SupportedLanguage::English;
    std::string text;
};

class LocalizedTextCollection {
public:
    static constexpr const char* kLineBreakMarker = "<n>";

    std::vector<LocalizationText> localizations;

    /// The text in the language kit's current language.
    std::string localizedText() const;
    /// The text in `language`, line-break markers replaced. When there is none, a warning line
    /// and the first record's text as stored (empty when there are no records).
    std::string LocalizedText(SupportedLanguage language) const;
};

}  // namespace QuobbleKit
