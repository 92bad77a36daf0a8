// When the game pauses: the window's events as a player causes them.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/sdl/WindowActivity.h"

namespace {

// The event starts zeroed, so fields the test does not set have a known value.
SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}
SDL_Event App(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// The events are fed in order and the pause state is compared once, after the last of them.
struct Case {
    const char* what;
    std::vector<SDL_Event> events;
    bool paused;
};

// Being minimised, hidden and unfocused are separate reasons to pause. A click or a touch ends the
// lost focus, while a key press does not end being minimised. Restoring ends all three: hidden,
// minimised, lost, restored leaves the game playing. Mouse movement alone is no sign of use, so an
// unfocused window stays paused under it. The going to the background is undone by the return to
// the foreground.
TEST(WindowActivity, PausedWhileMinimisedHiddenUnfocusedOrInTheBackgroundUntilEachHasPassed) {
    const SDL_Event minimised = Window(SDL_WINDOWEVENT_MINIMIZED), restored = Window(SDL_WINDOWEVENT_RESTORED);
    const SDL_Event hidden = Window(SDL_WINDOWEVENT_HIDDEN), shown = Window(SDL_WINDOWEVENT_SHOWN);
    const SDL_Event lost = Window(SDL_WINDOWEVENT_FOCUS_LOST), gained = Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    const Case cases[] = {
        {"a new window plays, even before any focus event", {}, false},
        {"moved and resized", {Window(SDL_WINDOWEVENT_MOVED), Window(SDL_WINDOWEVENT_SIZE_CHANGED)}, false},
        {"minimised", {minimised}, true},
        {"minimised and restored", {minimised, restored}, false},
        {"minimised, then maximised from the task bar", {minimised, Window(SDL_WINDOWEVENT_MAXIMIZED)}, false},
        {"hidden", {hidden}, true},
        {"hidden and shown", {hidden, shown}, false},
        {"another window took the focus", {lost}, true},
        {"focus back", {lost, gained}, false},
        // Restoring brings it back in use, also where no focus event follows (X11 without a
        // window manager sends only this when a hidden window is mapped again).
        {"unmapped and mapped again", {hidden, minimised, lost, restored}, false},
        {"unfocused, then a finger or a click on it", {lost, App(SDL_FINGERDOWN)}, false},
        {"unfocused, a click", {lost, App(SDL_MOUSEBUTTONDOWN)}, false},
        {"unfocused, the mouse only passes over it", {lost, App(SDL_MOUSEMOTION), Window(SDL_WINDOWEVENT_ENTER)}, true},
        {"sent to the background", {App(SDL_APP_WILLENTERBACKGROUND), App(SDL_APP_DIDENTERBACKGROUND)}, true},
        {"back in front", {App(SDL_APP_WILLENTERBACKGROUND), App(SDL_APP_DIDENTERFOREGROUND)}, false},
        {"a minimised window stays paused whatever input comes", {minimised, App(SDL_KEYDOWN)}, true},
    };
    for (const Case& c : cases) {
        // A fresh object for each case, so no reason to pause carries over from the one before.
        engine::sdl::WindowActivity activity;
        for (const SDL_Event& e : c.events) activity.Handle(e);
        EXPECT_EQ(activity.paused(), c.paused) << c.what;
    }
}

}  // namespace
