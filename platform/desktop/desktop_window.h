// The desktop front end: an SDL window with an OpenGL 3.3 context that shows the world (the active
// camera's view of the scene, then the UI canvas) and feeds the mouse and keyboard into its input.
// The world and its loop stay the caller's: per frame, PumpEvents, world.Step, Render, Present.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/desktop/canvas/draw_list.h"
#include "platform/desktop/scene_view.h"

struct SDL_Window;

namespace mma {
class World;
class EventSystem;
}

namespace mma::desktop {

class GlRenderer;
class DesktopInput;

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool hidden = false;  // screenshots and tests draw without showing the window
    std::string title = "MMA";
};

class DesktopWindow {
public:
    explicit DesktopWindow(World& world);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;

    // Whether a display server is there to open a window on (DISPLAY or WAYLAND_DISPLAY).
    static bool DisplayAvailable();

    // False with the reason when no window or GL 3.3 context can be had.
    bool Open(const WindowOptions& options, std::string& error);
    bool isOpen() const { return window_ != nullptr; }

    // The window's pending events into the world's input, then the frame's input settled; false
    // once the player closed the window. The world's screen takes the window's size here.
    bool PumpEvents(float dt);
    // Draws the world as it is now into the frame.
    void Render();
    // Shows the frame drawn last.
    void Present();
    // Waits for the GPU to finish the frame.
    void Finish();
    // The frame drawn last as a PNG file.
    bool SaveScreenshot(const std::string& path, std::string& error);
    void ReadPixels(std::vector<std::uint8_t>& rgba) const;

    int width() const;
    int height() const;
    SDL_Window* sdlWindow() const { return window_; }
    SceneView& sceneView() { return view_; }
    const SceneFrame& lastFrame() const { return frame_; }

private:
    struct Canvas;
    World& world_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool sdlStarted_ = false;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<DesktopInput> input_;
    std::unique_ptr<Canvas> canvas_;
    SceneView view_;
    SceneFrame frame_;
    DrawList ui_;
    bool closed_ = false;
    bool posesOn_ = false;
    Ref<EventSystem> events_;
    std::shared_ptr<std::uint64_t> loads_;  // bumped by the world at every scene load
    std::uint64_t seenLoads_ = 0;
};

}  // namespace mma::desktop
