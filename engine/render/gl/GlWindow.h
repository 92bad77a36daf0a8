// The desktop window: an SDL2 window with an OpenGL ES 3.0 context (resizable, high-DPI aware,
// vsync). Attached to an engine, its renderer draws here through the GL backend, its screen
// follows the drawable's size, and PumpEvents feeds mouse, touch and the back key to its event
// system.
//
// Where no display is available, SDL's offscreen driver (EGL without a display) is used, so
// frames and screenshots are still made; `hidden` windows are for tests and automation.
//
// Lifetime: either may go first. When the engine shuts down its backend detaches from the
// window; when the window closes first, the engine keeps running without drawing.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/platform/sdl/WindowActivity.h"
#include "engine/render/gl/SdlEventPump.h"

struct SDL_Window;

namespace engine {

class Context;
class EventSystem;
class GlBackend;
struct Screen;

struct GlWindowOptions {
    int width = 1280;  // screen points; the drawable may have more pixels
    int height = 720;
    std::string title = "Snugrow";
    bool resizable = true;
    bool vsync = true;
    bool hidden = false;
    /// Try SDL's offscreen video driver when the default one cannot open a window.
    bool offscreenFallback = true;
};

class GlWindow {
public:
    /// Opens the window and makes its context current; null with the reason in `error` when
    /// this machine cannot.
    static std::unique_ptr<GlWindow> Create(const GlWindowOptions& options, std::string* error = nullptr);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    /// Makes the engine behind `context` draw here: its renderer gets the OpenGL ES backend,
    /// its screen the drawable's size, and PumpEvents feeds its event system. False with the
    /// reason in `error` when the backend cannot be made (the engine then stays headless).
    bool Attach(Context& context, std::string* error = nullptr);
    bool attached() const { return engine_ != nullptr; }

    /// Handles the window's waiting events: pointer, touch and back-key input goes to the
    /// attached engine's event system, size changes to its screen. True when the user asked
    /// to quit (window closed).
    bool PumpEvents();
    /// Shows the frame drawn since the last call; waits for the display when vsync is on.
    void Present();
    /// Fills the window with `colour` and shows it: a first picture before anything is drawn.
    void ShowColour(const Color& colour);
    /// True while the window is minimised, hidden or without the focus (as the events pumped
    /// so far tell): a player is not looking, so the game should not run.
    bool paused() const { return activity_.paused(); }
    /// Sleeps until an event arrives or `milliseconds` pass, leaving the event for PumpEvents.
    void WaitForEvents(int milliseconds);
    /// The display's refresh rate in Hz, 60 when it does not say.
    int refreshRate() const;
    /// Writes the last drawn frame as a PNG file; false with the reason in `error`.
    bool Screenshot(const std::string& path, std::string* error = nullptr);

    void MakeCurrent();

    /// Size of the window in screen points, and of its drawable in pixels (larger on
    /// high-DPI displays).
    int width() const;
    int height() const;
    int drawableWidth() const;
    int drawableHeight() const;
    /// Copies the drawable size (and the display's density) into `screen`.
    void SyncScreen(Screen& screen) const;

    SDL_Window* sdlWindow() const { return window_; }
    /// The SDL video driver in use ("x11", "wayland", "offscreen", ...).
    const std::string& videoDriver() const { return driver_; }
    /// GL_RENDERER and GL_VERSION of the context, for the log.
    const std::string& description() const { return description_; }
    /// The backend drawing here, while attached.
    GlBackend* backend() const { return backend_; }

private:
    friend class GlBackend;
    GlWindow() = default;
    void Detach();
    SdlEventPump::Size size() const;

    SDL_Window* window_ = nullptr;
    void* glContext_ = nullptr;  // SDL_GLContext
    std::string driver_;
    std::string description_;
    GlBackend* backend_ = nullptr;  // owned by the attached engine's renderer
    Context* engine_ = nullptr;
    EventSystem* events_ = nullptr;
    SdlEventPump pump_;
    sdl::WindowActivity activity_;
    double frameStart_ = -1.0;  // seconds, when PumpEvents began the frame being drawn
};

}  // namespace engine
