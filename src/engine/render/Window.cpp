/*
 * Opens an SDL window with a GL context, trying OpenGL ES 3.0 first and desktop 3.3 core second,
 * then loads the GL functions through it. Open() closes any earlier window, and a failure at a
 * later step closes what was already made, so there is never a window left without a usable
 * context. Size queries and setters also work while closed, giving zero sizes or just storing the
 * setting.
 */
#include "engine/render/Window.h"

#include "engine/core/Log.h"
#include "engine/render/Gl.h"

#include <SDL.h>

namespace engine {

Window::~Window() { Close(); }

namespace {
SDL_GLContext TryContext(SDL_Window* window, bool es) {
    // SDL reads these attributes when the context is created, so each attempt sets all three
    // again; otherwise the second try would inherit the ES profile.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    return SDL_GL_CreateContext(window);
}
}  // namespace

bool Window::Open(const WindowOptions& o) {
    Close();
    // SDL picks the window's pixel format when it creates the window, so the buffer sizes must be
    // set before that.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    _window =
        SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!_window) {
        Log::Error("Cannot open a window: {}", SDL_GetError());
        return false;
    }
    _es = true;
    _context = TryContext(_window, true);
    if (!_context) {
        Log::Info("No OpenGL ES 3.0 context ({}); trying desktop GL 3.3 core", SDL_GetError());
        _es = false;
        _context = TryContext(_window, false);
    }
    if (!_context) {
        Log::Error("Cannot make a GL context: {}", SDL_GetError());
        Close();
        return false;
    }
    // The context must be current before the GL functions are loaded and the renderer name is
    // queried.
    SDL_GL_MakeCurrent(_window, _context);
    gl::SetIsEs(_es);
    const char* missing = nullptr;
    if (!gl::Load(&missing)) {
        Log::Error("The GL driver lacks {}", missing ? missing : "an entry point");
        Close();
        return false;
    }
    const GLubyte* renderer = glGetString(GL_RENDERER);
    _renderer = renderer ? reinterpret_cast<const char*>(renderer) : "unknown";
    Log::Info("GL context: {} on {}", _es ? "OpenGL ES 3.0" : "OpenGL 3.3 core", _renderer);
    _fullscreen = o.fullscreen;
    // The swap interval belongs to the current context, so it is set only once one exists.
    SetVsync(o.vsync);
    return true;
}

void Window::Close() {
    // GL is unloaded first, then the context goes, then the window it draws to. The pointers are
    // cleared, so a second call does nothing.
    if (_context) gl::Unload();
    if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    _context = nullptr;
    if (_window) SDL_DestroyWindow(_window);
    _window = nullptr;
}

void Window::Swap() {
    if (_window) SDL_GL_SwapWindow(_window);
}

void Window::SetVsync(bool on) {
    _vsync = on;
    if (!_window) return;
    // Adaptive vsync first where the driver has it, plain vsync otherwise.
    if (on) {
        // A non-zero result means the driver refused adaptive vsync (-1).
        if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    } else {
        SDL_GL_SetSwapInterval(0);
    }
}

void Window::SetFullscreen(bool on) {
    _fullscreen = on;
    if (_window) SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

glm::ivec2 Window::DrawableSize() const {
    int w = 0, h = 0;
    if (_window) SDL_GL_GetDrawableSize(_window, &w, &h);
    return {w, h};
}

glm::ivec2 Window::WindowSize() const {
    int w = 0, h = 0;
    if (_window) SDL_GetWindowSize(_window, &w, &h);
    return {w, h};
}

float Window::PixelRatio() const {
    auto d = DrawableSize();
    auto w = WindowSize();
    // A drawable 2560 wide in a window 1280 wide gives 2; a closed window has width 0 and gives 1
    // instead of dividing by it.
    return w.x > 0 ? static_cast<float>(d.x) / static_cast<float>(w.x) : 1.0f;
}

}  // namespace engine
