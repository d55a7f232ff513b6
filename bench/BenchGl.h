// What the drawing benchmarks share: a hidden window with a GL context on Mesa offscreen, the
// bare textured sphere every globe figure is compared with, and the interface's frame loop.
#pragma once

#include "engine/render/Gl.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Window.h"
#include "engine/tween/TweenManager.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace bench {

// Opens the window on construction; `ok` says whether there is a GL context.
struct OffscreenWindow {
    engine::Window window;
    bool ok = false;
    OffscreenWindow() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
        engine::WindowOptions o;
        o.hidden = true;
        ok = window.Open(o);
    }
};

// CPU time of the calling thread in milliseconds (the renderer's own threads not counted).
inline double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Main-thread milliseconds per frame of the bare textured sphere, as last measured in this run:
// the cases after it report their own as a ratio of it.
inline double& BareSphereMainMs() {
    static double ms = 0;
    return ms;
}

// One context for the whole run (the globe benchmarks keep theirs open between cases).
inline OffscreenWindow& SharedWindow() {
    static OffscreenWindow gl;
    return gl;
}

// Runs the benchmark's frames: tweens and nodes stepped by 1/60 s, then `draw(time)` into the
// target and glFinish, so the renderer's work is in the figure. `relayout` marks the canvas dirty
// every frame.
template <typename Canvas, typename Draw>
void InterfaceFrames(benchmark::State& state, Canvas& canvas, engine::RenderTarget& target, bool relayout,
                     Draw&& draw) {
    float time = 0;
    for (auto _ : state) {
        time += 1.0f / 60;
        engine::TweenManager::Main().Update(1.0f / 60, 1.0f / 60);
        if (relayout) canvas.MarkDirty();
        canvas.UpdateNodes(1.0f / 60);
        target.Bind();
        draw(time);
        glFinish();
    }
}

}  // namespace bench
