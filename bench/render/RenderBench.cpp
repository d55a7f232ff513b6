// Frame cost of the interface gallery at 1920x1080 on Mesa offscreen (glFinish each frame, so
// the GPU work is in the figure), and draw calls per frame as a counter.
#include "cli/gallery/GalleryScreen.h"
#include "engine/core/Paths.h"
#include "engine/render/Gl.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Window.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiHost.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {
void GalleryFrame(benchmark::State& state, bool relayout) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_Init(SDL_INIT_VIDEO);
    {
        engine::Window window;
        engine::WindowOptions o;
        o.hidden = true;
        if (!window.Open(o)) {
            state.SkipWithError("no GL context");
            return;
        }
        engine::Paths::SetAssetDir(MG_ASSET_DIR);
        engine::ui::UiHost host;
        host.Init();
        engine::RenderTarget target;
        target.Create(1920, 1080);
        app::GalleryScreen g;
        g.GetCanvas().SetScreen({1920, 1080});
        float time = 0;
        for (auto _ : state) {
            time += 1.0f / 60;
            engine::TweenManager::Main().Update(1.0f / 60, 1.0f / 60);
            if (relayout) g.GetCanvas().MarkDirty();
            g.GetCanvas().UpdateNodes(1.0f / 60);
            target.Bind();
            host.Render(g.GetCanvas(), {1920, 1080}, time, true);
            glFinish();
        }
        state.counters["draw_calls"] = host.LastDrawCalls();
        state.counters["quads"] = host.Batch().FrameStats().quads;
    }
    SDL_Quit();
}
}  // namespace

BENCHMARK_CAPTURE(GalleryFrame, redraw, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(GalleryFrame, relayout_and_redraw, true)->Unit(benchmark::kMillisecond)->UseRealTime();

namespace {
int CountNodes(const engine::ui::Node* n) {
    int c = 1;
    for (auto& ch : n->Children()) c += CountNodes(ch.get());
    return c;
}

// What an idle loop pays each frame to learn that nothing changed: the hash of every shown
// node's public fields, compared with the one drawn last.
void IdleCheck(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_Init(SDL_INIT_VIDEO);
    {
        engine::Window window;
        engine::WindowOptions o;
        o.hidden = true;
        if (!window.Open(o)) {
            state.SkipWithError("no GL context");
            return;
        }
        engine::Paths::SetAssetDir(MG_ASSET_DIR);
        engine::ui::UiHost host;
        host.Init();
        app::GalleryScreen g;
        auto& canvas = g.GetCanvas();
        canvas.SetScreen({1920, 1080});
        for (int i = 0; i < 60; ++i) {
            engine::TweenManager::Main().Update(1.0f / 60, 1.0f / 60);
            canvas.UpdateNodes(1.0f / 60);
        }
        canvas.ClearDirty();
        bool dirty = false;
        for (auto _ : state) {
            dirty |= canvas.IsDirty();
            benchmark::DoNotOptimize(dirty);
        }
        state.counters["nodes"] = CountNodes(&canvas);
    }
    SDL_Quit();
}
}  // namespace

BENCHMARK(IdleCheck)->Unit(benchmark::kMicrosecond);
