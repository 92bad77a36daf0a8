// The four places of a child where things are held or worn.
#pragma once

namespace game {

enum class CharacterBodyPart { NONE = 0, LEFTARM = 1, RIGHTARM = 2, HEAD = 3, BODY = 4 };

/// "LEFTARM" and so on, for the state dump and logs.
inline const char* BodyPartName(CharacterBodyPart part) {
    switch (part) {
        case CharacterBodyPart::LEFTARM: return "LEFTARM";
        case CharacterBodyPart::RIGHTARM: return "RIGHTARM";
        case CharacterBodyPart::HEAD: return "HEAD";
        case CharacterBodyPart::BODY: return "BODY";
        case CharacterBodyPart::NONE: break;
    }
    return "NONE";
}

}  // namespace game
