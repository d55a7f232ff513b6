// Frame cost of the interface gallery at 1920x1080 on Mesa offscreen (glFinish each frame, so
// the GPU work is in the figure), and draw calls per frame as a counter.
#include "../BenchGl.h"
#include "cli/gallery/GalleryScreen.h"
#include "engine/core/Paths.h"
#include "engine/ui/UiHost.h"

namespace {
void GalleryFrame(benchmark::State& state, bool relayout) {
    {
        bench::OffscreenWindow gl;
        if (!gl.ok) {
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
        bench::InterfaceFrames(state, g.GetCanvas(), target, relayout, [&](float time) {
            host.Render(g.GetCanvas(), {1920, 1080}, time, true);
        });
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
    {
        bench::OffscreenWindow gl;
        if (!gl.ok) {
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
