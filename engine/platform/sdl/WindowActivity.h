// Whether a player can see and use the window, from SDL's window and application events: the
// game pauses while the window is minimised, hidden, without the input focus or sent to the
// background, and carries on when all of these have passed.
#pragma once

union SDL_Event;

namespace engine::sdl {

class WindowActivity {
public:
    /// Notes what `event` says about the window; other events change nothing.
    void Handle(const SDL_Event& event);

    /// True while the game should not run: nobody is looking at it or playing with it.
    bool paused() const { return minimised_ || hidden_ || unfocused_ || background_; }
    bool minimised() const { return minimised_; }
    bool hidden() const { return hidden_; }
    bool unfocused() const { return unfocused_; }

private:
    // A window starts shown and focused until told otherwise: a display without a window
    // manager never sends a first focus event.
    bool minimised_ = false;
    bool hidden_ = false;
    bool unfocused_ = false;
    bool background_ = false;
};

}  // namespace engine::sdl
