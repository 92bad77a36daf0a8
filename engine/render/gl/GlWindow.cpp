#include "engine/render/gl/GlWindow.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <cstdlib>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlBackend.h"

namespace engine {

namespace {

double NowSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

bool InitVideo(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    why = SDL_GetError();
    return false;
}

// SDL unloads the GL driver with its last window and the display with the video subsystem.
// Both stay for the life of the process once a window has worked: reloading Mesa for every
// window is slow, and it leaves allocations that no longer belong to any loaded library.
void KeepVideoAndDriverLoaded() {
    static bool kept = false;
    if (kept) return;
    kept = true;
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_GL_LoadLibrary(nullptr);
}

void SetContextAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // The frame is drawn offscreen with its own depth buffer, but Mesa's GLX path ignores an
    // offscreen depth buffer when the window has none.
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
#if defined(__linux__) && !defined(__ANDROID__)
    // Without a desktop session, probing X11 and Wayland only fails noisily.
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (options.offscreenFallback && (!x11 || !*x11) && (!wayland || !*wayland) &&
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_DEFAULT))
        Log::Info("no display: drawing offscreen");
#endif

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
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  width, height, flags);
    if (!w->window_) {
        const std::string reason = std::string("cannot open a window: ") + SDL_GetError();
        return fail(reason);  // the destructor releases the video subsystem
    }
    w->glContext_ = SDL_GL_CreateContext(w->window_);
    if (!w->glContext_) return fail(std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError());
    if (SDL_GL_MakeCurrent(w->window_, static_cast<SDL_GLContext>(w->glContext_)) != 0)
        return fail(std::string("cannot use the OpenGL ES context: ") + SDL_GetError());
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync)
        Log::Info(std::string("vsync is not available: ") + SDL_GetError());

    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    w->description_ = std::string(renderer ? renderer : "?") + ", " + (version ? version : "?");
    if (!version || std::string(version).find("OpenGL ES 3") == std::string::npos)
        return fail("the context is not OpenGL ES 3: " + w->description_);
    KeepVideoAndDriverLoaded();
    Log::Info("window: " + w->driver_ + ", " + w->description_);
    return w;
}

GlWindow::~GlWindow() {
    if (backend_) {
        MakeCurrent();
        backend_->ContextLost();
        backend_->window_ = nullptr;
        Detach();
    }
    if (glContext_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(glContext_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool GlWindow::Attach(Context& context, std::string* error) {
    Renderer* renderer = context.Get<Renderer>();
    if (!renderer) {
        if (error) *error = "the engine has no renderer";
        return false;
    }
    MakeCurrent();
    if (backend_) {
        // Only one engine draws here: the previous one keeps running without a picture.
        backend_->ContextLost();
        backend_->window_ = nullptr;
        Detach();
    }
    std::unique_ptr<GlBackend> backend = GlBackend::Create(this, error);
    if (!backend) return false;
    engine_ = &context;
    events_ = context.Get<EventSystem>();
    SyncScreen(context.screen());
    renderer->SetBackend(std::move(backend));
    return true;
}

void GlWindow::Detach() {
    if (events_) pump_.CancelAll(events_);
    backend_ = nullptr;
    engine_ = nullptr;
    events_ = nullptr;
}

SdlEventPump::Size GlWindow::size() const {
    SdlEventPump::Size s;
    SDL_GetWindowSize(window_, &s.windowWidth, &s.windowHeight);
    SDL_GL_GetDrawableSize(window_, &s.drawableWidth, &s.drawableHeight);
    return s;
}

bool GlWindow::PumpEvents() {
    frameStart_ = NowSeconds();
    SdlEventPump::Size s = size();
    bool quit = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        activity_.Handle(e);
        if (pump_.Handle(e, events_, s)) quit = true;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) s = size();
    }
    if (engine_) SyncScreen(engine_->screen());
    return quit;
}

void GlWindow::Present() {
    SDL_GL_SwapWindow(window_);
    // The frame's busy time chooses the resolution of the next ones. Waits for the display are
    // counted too where vsync works; then frames never look quick, and the scale only falls
    // when frames are missed.
    if (frameStart_ >= 0.0 && engine_)
        if (Renderer* renderer = engine_->Get<Renderer>())
            renderer->renderScale().NoteFrame(NowSeconds() - frameStart_);
    frameStart_ = -1.0;
}

void GlWindow::ShowColour(const Color& colour) {
    MakeCurrent();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(colour.r, colour.g, colour.b, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window_);
}

void GlWindow::WaitForEvents(int milliseconds) {
    SDL_WaitEventTimeout(nullptr, milliseconds);
}

int GlWindow::refreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

bool GlWindow::Screenshot(const std::string& path, std::string* error) {
    Renderer* renderer = engine_ ? engine_->Get<Renderer>() : nullptr;
    if (!renderer) {
        if (error) *error = "the window shows no engine";
        return false;
    }
    return renderer->Screenshot(path, error);
}

void GlWindow::MakeCurrent() {
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(glContext_));
}

int GlWindow::width() const {
    return size().windowWidth;
}
int GlWindow::height() const {
    return size().windowHeight;
}
int GlWindow::drawableWidth() const {
    return size().drawableWidth;
}
int GlWindow::drawableHeight() const {
    return size().drawableHeight;
}

void GlWindow::SyncScreen(Screen& screen) const {
    const SdlEventPump::Size s = size();
    screen.width = std::max(1, s.drawableWidth);
    screen.height = std::max(1, s.drawableHeight);
    float ddpi = 0.f;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.f) {
        // The display's dots per inch are in points; the drawable may pack more pixels in.
        screen.dpi = ddpi * static_cast<float>(screen.width) / static_cast<float>(std::max(1, s.windowWidth));
    }
}

}  // namespace engine
