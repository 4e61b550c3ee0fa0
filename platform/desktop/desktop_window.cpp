/*
 * Owns the SDL window, its OpenGL context and the objects that draw a world and feed it input.
 * Open builds them in dependency order and the destructor takes them down in reverse. In a frame,
 * PumpEvents sets the world's screen size and delivers input, Render draws the scene and then the
 * UI over it, and Present shows the result. Drawing works in drawable pixels while mouse events
 * come in window units, so both sizes are in play.
 */
#include "platform/desktop/desktop_window.h"

#include <SDL2/SDL.h>

#include <cstdlib>

#include "platform/core/world.h"
#include "platform/desktop/desktop_input.h"
#include "platform/desktop/gl_renderer.h"
#include "platform/desktop/png_file.h"
#include "platform/ui/event_system.h"
#include "platform/anim/animator.h"
#include "platform/desktop/canvas/canvas_painter.h"

namespace mma::desktop {

// Wraps the painter in a nested type that is completed here, ahead of the code that creates and
// destroys it.
struct DesktopWindow::Canvas {
    CanvasPainter painter;
};

DesktopWindow::DesktopWindow(World& world)
    : world_(world), view_(world), loads_(std::make_shared<std::uint64_t>(0)) {}

// Each step is guarded because Open can fail partway and leaves its cleanup to this destructor.
DesktopWindow::~DesktopWindow() {
    if (posesOn_) Animator::SetPoseSampling(false);
    renderer_.reset();  // its GL objects go while the context is still there
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// A variable that is set but empty counts as no display. Open asks this before it touches SDL.
bool DesktopWindow::DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

// Returns false with a reason at the first step that fails. Pose sampling, a global switch, is
// turned on last, so a failed Open never changes it.
bool DesktopWindow::Open(const WindowOptions& options, std::string& error) {
    if (!DisplayAvailable()) {
        error = "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL: ") + SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    // The GL attributes have to be set before the window is created, since SDL chooses the
    // window's pixel format from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    if (!window_) {
        error = std::string("SDL window: ") + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("OpenGL 3.3 context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_SetSwapInterval(0);  // the caller paces the frames
    renderer_ = std::make_unique<GlRenderer>();
    if (!renderer_->Init(error)) return false;
    renderer_->SetOffscreen(options.hidden);
    input_ = std::make_unique<DesktopInput>(world_);
    int w = 0, h = 0;
    // Window units, not drawable pixels, because that is what the mouse events use.
    SDL_GetWindowSize(window_, &w, &h);
    input_->SetWindowSize(w, h);
    canvas_ = std::make_unique<Canvas>();
    // Clicks reach the screens' buttons through an event system; the screens build none of their own.
    if (!world_.FindObjectOfType<EventSystem>(true)) {
        GameObject* events = world_.CreateGameObject("DesktopEventSystem");
        world_.DontDestroyOnLoad(events);
        // Stays empty when the world already had an event system, active or not; the check after
        // scene loads then does nothing.
        events_ = Ref<EventSystem>(events->AddComponent<EventSystem>());
    }
    world_.AddPhaseHook(Phase::SceneLoaded, [loads = loads_] { ++*loads; });
    // The bodies are drawn from their bones, so the clips' poses are worth sampling now.
    Animator::SetPoseSampling(true);
    posesOn_ = true;
    return true;
}

int DesktopWindow::width() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int DesktopWindow::height() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

// The screen size is updated before the events are read, because the input maps positions onto it.
// A zero size keeps the previous one. Once a close has been requested, this returns false on each
// later call.
bool DesktopWindow::PumpEvents(float dt) {
    if (!window_) return false;
    // The game's screen is the window: the UI is laid out for it and touches land in its pixels.
    if (const int w = width(), h = height(); w > 0 && h > 0) {
        world_.screen().width = w;
        world_.screen().height = h;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) closed_ = true;
        if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) input_->SetWindowSize(e.window.data1, e.window.data2);
            // Key and button releases may go to another window from now on, so everything held is
            // let go here.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input_->ReleaseAll();
        }
        input_->Handle(e);
    }
    // Runs after the queue is drained, so that the frame's motion events become a single move.
    input_->BeforeStep(dt);
    // The hook only counts loads; the reaction waits until here and happens once, however many
    // scenes were loaded since the last call.
    if (*loads_ != seenLoads_) {
        seenLoads_ = *loads_;
        if (EventSystem* own = events_.get()) own->StandAsideForAnother();
    }
    return !closed_;
}

void DesktopWindow::Render() {
    if (!renderer_) return;
    const int w = width(), h = height();
    view_.Build(w, h, frame_);
    renderer_->Begin(w, h, frame_);
    renderer_->DrawScene(frame_);
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const Vector2 m = input_->mouseWindow();
    // The mouse in drawable pixels, which differ from window units on a high-density screen.
    const float sx = ww > 0 ? static_cast<float>(w) / static_cast<float>(ww) : 1.0f;
    // With 1600 drawable pixels across an 800 unit window the factor is 2, so a mouse at x = 100
    // is painted as 200.
    const float sy = wh > 0 ? static_cast<float>(h) / static_cast<float>(wh) : 1.0f;
    ui_.Clear();
    // Has to come before Textures() is read: painting can add textures, and the draw commands
    // refer to them by index.
    canvas_->painter.Paint(world_, w, h, m.x * sx, m.y * sy, ui_);
    renderer_->DrawUi(ui_, canvas_->painter.Textures());
}

void DesktopWindow::Present() {
    if (!renderer_) return;
    renderer_->Present(width(), height());
    SDL_GL_SwapWindow(window_);
}

void DesktopWindow::Finish() {
    if (renderer_) renderer_->Finish();
}

void DesktopWindow::ReadPixels(std::vector<std::uint8_t>& rgba) const {
    if (renderer_) renderer_->ReadPixels(rgba);
}

// The image size is taken from the renderer, which also supplies the pixels, and not from the
// window.
bool DesktopWindow::SaveScreenshot(const std::string& path, std::string& error) {
    if (!renderer_) {
        error = "no window";
        return false;
    }
    std::vector<std::uint8_t> rgba;
    renderer_->ReadPixels(rgba);
    return WritePng(path, renderer_->width(), renderer_->height(), rgba, error);
}

}  // namespace mma::desktop
