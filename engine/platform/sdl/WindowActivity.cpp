#include "engine/platform/sdl/WindowActivity.h"

#include <SDL.h>

namespace engine::sdl {

void WindowActivity::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            background_ = true;
            return;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            background_ = false;
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_FINGERDOWN:
        case SDL_KEYDOWN:
            // Whoever presses on the window is playing, whatever the focus says (a display
            // without a window manager never gives the focus back).
            unfocused_ = false;
            return;
        case SDL_WINDOWEVENT:
            break;
        default:
            return;
    }
    switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            // Brought back by the player: in view and in use again (X11 tells only this much
            // when a hidden window is mapped again).
            minimised_ = false;
            hidden_ = false;
            unfocused_ = false;
            break;
        case SDL_WINDOWEVENT_HIDDEN:
            hidden_ = true;
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
            hidden_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            unfocused_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_TAKE_FOCUS:
            unfocused_ = false;
            break;
        default:
            break;
    }
}

}  // namespace engine::sdl
