#pragma once

#include <glm/vec2.hpp>

#include <string>

struct SDL_Window;

namespace engine {

// How the window starts. Sizes are in screen points; the drawable may be larger on high-DPI
// screens (see Window::DrawableSize).
struct WindowOptions {
    std::string title = "Window";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool resizable = true;
    bool hidden = false;  // tests and screenshots draw into a window nobody sees
    bool highDpi = true;
};

// The SDL window and its GL context: OpenGL ES 3.0 where the driver offers it, desktop GL 3.3
// core otherwise (the shaders are written once and get a version header for either). SDL video
// must be initialised before Open().
class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Returns false (with a log line) when no window or context could be made.
    bool Open(const WindowOptions& options);
    void Close();
    bool IsOpen() const { return _window != nullptr; }

    void Swap();
    void SetVsync(bool on);
    bool Vsync() const { return _vsync; }
    void SetFullscreen(bool on);
    bool Fullscreen() const { return _fullscreen; }
    void ToggleFullscreen() { SetFullscreen(!_fullscreen); }

    // Pixels of the GL drawable (what the renderer sizes to).
    glm::ivec2 DrawableSize() const;
    // Points of the window (what mouse events report).
    glm::ivec2 WindowSize() const;
    // Drawable pixels per window point (2 on a retina display).
    float PixelRatio() const;

    bool IsEs() const { return _es; }
    const std::string& Renderer() const { return _renderer; }
    SDL_Window* Handle() const { return _window; }

private:
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _es = true;
    bool _vsync = true;
    bool _fullscreen = false;
    std::string _renderer;
};

}  // namespace engine
