// The desktop window: an SDL2 window with an OpenGL ES 3.0 context (resizable, high-DPI aware,
// vsync). The app owns the SDL event loop and calls Swap after each drawn frame.
//
// Where no display is available, Create falls back to SDL's offscreen driver (EGL without a
// display), so screenshots can still be made; `hidden` windows are for tests and automation.
#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct Screen;

struct GlWindowOptions {
    int width = 1280;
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

    /// Shows the frame drawn since the last swap.
    void Swap();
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

private:
    GlWindow() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    std::string driver_;
    std::string description_;
};

}  // namespace engine
