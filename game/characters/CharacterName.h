// Which of the five children a character is.
#pragma once

namespace game {

enum class CharacterName { COCO = 0, NEIL = 1, MIA = 2, GUS = 3, MATT = 4 };

inline constexpr int kCharacterCount = 5;

/// "COCO" and so on, for the state dump and logs.
inline const char* CharacterNameText(CharacterName name) {
    switch (name) {
        case CharacterName::COCO: return "COCO";
        case CharacterName::NEIL: return "NEIL";
        case CharacterName::MIA: return "MIA";
        case CharacterName::GUS: return "GUS";
        case CharacterName::MATT: return "MATT";
    }
    return "UNKNOWN";
}

}  // namespace game
