#include "engine/render/gl/GlWindow.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace engine {

namespace {

bool InitVideo(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    why = SDL_GetError();
    return false;
}

void SetContextAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

}  // namespace

std::unique_ptr<GlWindow> GlWindow::Create(const GlWindowOptions& options, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<GlWindow> {
        if (error) *error = why;
        return nullptr;
    };
    // ES through GLX is several times faster than through EGL under X servers without a GPU;
    // the environment may still choose otherwise.
    SDL_SetHintWithPriority(SDL_HINT_OPENGL_ES_DRIVER, "0", SDL_HINT_DEFAULT);

    std::string why;
    bool videoUp = InitVideo(why);
    if (!videoUp && options.offscreenFallback) {
        const std::string first = why;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        videoUp = InitVideo(why);
        if (videoUp)
            Log::Warning("no display (" + first + "); drawing offscreen");
        else
            why = first + "; offscreen: " + why;
    }
    if (!videoUp) return fail("cannot start SDL video: " + why);

    std::unique_ptr<GlWindow> w(new GlWindow());
    w->driver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    SetContextAttributes();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    const int width = std::max(1, options.width), height = std::max(1, options.height);
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  flags);
    if (!w->window_) {
        const std::string reason = std::string("cannot open a window: ") + SDL_GetError();
        return fail(reason);  // the destructor releases the video subsystem
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) return fail(std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError());
    if (SDL_GL_MakeCurrent(w->window_, static_cast<SDL_GLContext>(w->context_)) != 0)
        return fail(std::string("cannot use the OpenGL ES context: ") + SDL_GetError());
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync)
        Log::Info(std::string("vsync is not available: ") + SDL_GetError());

    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    w->description_ = std::string(renderer ? renderer : "?") + ", " + (version ? version : "?");
    if (!version || std::string(version).find("OpenGL ES 3") == std::string::npos)
        return fail("the context is not OpenGL ES 3: " + w->description_);
    return w;
}

GlWindow::~GlWindow() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlWindow::Swap() { SDL_GL_SwapWindow(window_); }

void GlWindow::MakeCurrent() { SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)); }

int GlWindow::width() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return w;
}

int GlWindow::height() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return h;
}

int GlWindow::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int GlWindow::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void GlWindow::SyncScreen(Screen& screen) const {
    screen.width = std::max(1, drawableWidth());
    screen.height = std::max(1, drawableHeight());
    float ddpi = 0.f;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.f) screen.dpi = ddpi;
}

}  // namespace engine
