#pragma once

#include "app/dev/ImGuiRenderer.h"

#include <memory>

struct SDL_Window;
union SDL_Event;

namespace app {

// The developer overlay behind F1: frame time, draw calls, the game's date and every
// competitor's figures, and pause, play and fast. Dear ImGui, drawn over the game.
class DevOverlay {
public:
    DevOverlay();
    ~DevOverlay();

    bool Init(SDL_Window* window, void* glContext);
    bool IsVisible() const { return _visible; }
    void SetVisible(bool on) { _visible = on; }
    void Toggle() { _visible = !_visible; }

    // True when the overlay took the event (the game then ignores it).
    bool ProcessEvent(const SDL_Event& e);
    // Builds and draws one frame of the overlay; `gameDrawCalls` are the game's own this frame.
    void Draw(float frameSeconds, int gameDrawCalls);
    int LastDrawCalls() const { return _renderer.LastDrawCalls(); }

private:
    void BuildWindow(float frameSeconds, int gameDrawCalls);
    bool _ready = false;
    bool _visible = false;
    // The renderer (its program and font texture) is made the first time the overlay shows:
    // most runs never show it.
    bool _drawable = false;
    float _smoothedFrame = 0.0f;
    ImGuiRenderer _renderer;
};

}  // namespace app
