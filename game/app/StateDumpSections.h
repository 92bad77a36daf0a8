// Adds the game's sections to the state dump while the main scene lives: gameState, popup,
// curtain, audio, language, prefs and opened.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class StateSections;
}

namespace game {

class StateDumpSections : public engine::Component {
public:
    static constexpr const char* kNames[] = {"gameState", "popup", "curtain", "audio",
                                             "language",  "prefs", "opened"};

    void Awake() override;
    void OnDestroy() override;

private:
    engine::StateSections* sections_ = nullptr;
};

}  // namespace game
