// The four states of the game.
#pragma once

namespace game {

enum class GameState { Intro = 0, GameTitle = 1, Playing = 2, Paused = 3 };

/// "Intro", "GameTitle", "Playing", "Paused".
constexpr const char* ToString(GameState state) {
    switch (state) {
        case GameState::Intro:
            return "Intro";
        case GameState::GameTitle:
            return "GameTitle";
        case GameState::Playing:
            return "Playing";
        case GameState::Paused:
            return "Paused";
    }
    return "Unknown";
}

}  // namespace game
