// Frame cost of the science perk tree drawn over the frame (as over the globe) at 1920x1080 on
// Mesa offscreen with every slot and line
// shown (glFinish each frame), and its draw calls as a counter. Compare with the bare textured
// sphere of mg_globe_bench run next to it.
#include "../BenchGl.h"
#include "core/LevelController.h"
#include "engine/core/Paths.h"
#include "engine/l10n/Localization.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenStack.h"
#include "engine/ui/UiHost.h"
#include "state/GameState.h"
#include "ui/ScreenContext.h"
#include "ui/ScreenSession.h"

#include <cstdlib>

namespace {
void PerkTreeFrame(benchmark::State& state, bool relayout) {
    {
        bench::OffscreenWindow gl;
        if (!gl.ok) {
            state.SkipWithError("no GL context");
            return;
        }
        engine::Paths::SetAssetDir(MG_ASSET_DIR);
        engine::FontLibrary::Main().LoadStandardFonts();
        engine::Localization::Main().LoadFiles(engine::Paths::Asset("l10n/terms.tsv"),
                                               engine::Paths::Asset("l10n/languages.json"), nullptr);
        std::string why;
        auto session = gameui::ScreenSession::NewGame("", &why);
        if (!session) {
            state.SkipWithError(why.c_str());
            return;
        }
        engine::ui::UiHost host;
        host.Init();
        engine::RenderTarget target;
        target.Create(1920, 1080);
        engine::ui::Canvas canvas;
        canvas.SetScreen({1920, 1080});
        auto* screens = canvas.Add<engine::ui::ScreenStack>("Screens");
        auto* overlays = canvas.Add<engine::ui::ScreenStack>("Overlays");
        auto ctx = session->Context(*screens, *overlays);
        // Every slot shown: half bought, half open.
        for (auto& p : ctx.level.Level().Player->Perks)
            p.State = p.PerkId % 2 ? core::PerkStateType::Purchased : core::PerkStateType::Accessible;
        gameui::GameScreens().Find("perks-science")->open(ctx);
        for (int i = 0; i < 120; ++i) {
            engine::TweenManager::Main().Update(1.0f / 60, 1.0f / 60);
            canvas.UpdateNodes(1.0f / 60);
        }
        if (std::getenv("MG_BENCH_NO_BACKGROUND")) canvas.FindPath("PerksScreen/Background")->Hide();
        bench::InterfaceFrames(state, canvas, target, relayout, [&](float time) {
            host.RenderOver(canvas, {1920, 1080}, time);
        });
        state.counters["draw_calls"] = host.LastDrawCalls();
        state.counters["quads"] = host.Batch().FrameStats().quads;
    }
    SDL_Quit();
}
}  // namespace

BENCHMARK_CAPTURE(PerkTreeFrame, redraw, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(PerkTreeFrame, relayout_and_redraw, true)->Unit(benchmark::kMillisecond)->UseRealTime();
