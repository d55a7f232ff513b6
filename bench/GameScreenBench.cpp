// Main-thread time per frame at 1920x1080 offscreen (with glFinish) of a bare textured sphere,
// of the level's globe, and of the level's globe under the game screen (a running level, the
// interface updated and drawn every frame, as the window does over the moving globe; paused
// too). The CPU column and `main_ms` count the calling thread only (the software renderer's
// rasterising threads are not in it); `vs_bare` is `main_ms` over the bare sphere's in the same
// run, `draw_calls` the frame's (globe and interface), `ui_draw_calls` the interface's.
#include "GlobeBenchSupport.h"
#include "content/ContentLoader.h"
#include "core/HeadlessGame.h"
#include "engine/core/Json.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/l10n/Localization.h"
#include "engine/text/FontLibrary.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenStack.h"
#include "engine/ui/UiHost.h"
#include "globe/Airplanes.h"
#include "globe/GlobeScene.h"
#include "globe/GlobeTextureFiller.h"
#include "globe/LevelGlobe.h"
#include "globe/Planet.h"
#include "ui/game/UIGameScreen.h"

namespace {

using bench::BareTexturedSphere;
BENCHMARK(BareTexturedSphere)->Name("BM_BareTexturedSphere")->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The globe of a running level, with the game screen over it when withScreen.
void LevelFrame(benchmark::State& state, bool withScreen, bool paused) {
    if (!bench::SharedWindow().ok) return state.SkipWithError("no GL context");
    engine::Paths::SetAssetDir(MG_ASSET_DIR);
    if (engine::FontLibrary::Main().Find("regular") < 0 && !engine::FontLibrary::Main().LoadStandardFonts())
        return state.SkipWithError("no fonts");
    if (auto terms = engine::ReadTextFile(engine::Paths::Asset("l10n/terms.tsv")))
        engine::Localization::Main().LoadTable(*terms);
    auto content = core::ContentLoader::LoadDirectory(std::string(MG_SOURCE_DIR) + "/data/content").Content;
    engine::Random::SetGlobalSeed(3);
    core::HeadlessGame game(content);
    if (!game.NewGame(core::FractionId::CH, core::IndustryId::Electrocars, 6))
        return state.SkipWithError("no new game");
    engine::RenderTarget target;
    target.Create(1920, 1080);
    engine::Scene scene("Level");
    const globe::GlobeOptions o = bench::LevelGlobeOptions();
    globe::LevelGlobe* views = globe::AttachLevelGlobe(scene, o);
    if (!views) return state.SkipWithError("globe maps missing");
    game.StartLevel(views);
    game.RunDays(3);
    globe::GlobeWorld* world = views->World();
    engine::ui::Canvas canvas;
    canvas.SetScreen({1920, 1080});
    engine::ui::UiHost host;
    if (withScreen && !host.Init()) return state.SkipWithError("no interface renderer");
    auto* stack = canvas.Add<engine::ui::ScreenStack>();
    stack->Stretch();
    if (withScreen)
        stack->Push(std::make_unique<gameui::game::UIGameScreen>(game.Controller(), game.Manager(),
                                                                 gameui::game::GameScreenServices{}),
                    false);
    if (paused) game.Controller().SetGameSpeed(core::GameSpeedState::Paused);
    float time = 0;
    int drawn = 0, frames = 0;
    // One frame as the window loop runs it: over the moving globe the interface is drawn every
    // frame, built anew only when it changed (the share of such frames is a counter).
    auto frame = [&] {
        game.RunFrame();
        world->planet->Tick(1.0f / 60);
        world->filler->PaintStep();
        world->airplanes->StepPhysics(1.0f / 60);
        world->sun->Tick(1.0f / 60);
        target.Bind();
        world->Render();
        if (withScreen) {
            engine::TweenManager::Main().Update(1.0f / 60, 1.0f / 60);
            canvas.UpdateNodes(1.0f / 60);
            if (canvas.NeedsFrame()) ++drawn;
            host.RenderOver(canvas, {1920, 1080}, time);
            canvas.ClearDirty();
        }
        time += 1.0f / 60;
        ++frames;
        glFinish();
    };
    // Past the screen's first motion (the diagram fills over 1.5 s).
    for (int i = 0; i < 120; ++i) frame();
    drawn = frames = 0;
    const long redrawn = host.RedrawnFrames();
    const double cpu0 = bench::ThreadCpuMs();
    for (auto _ : state) {
        frame();
    }
    const double mainMs = frames ? (bench::ThreadCpuMs() - cpu0) / frames : 0.0;
    state.counters["main_ms"] = mainMs;
    if (bench::BareSphereMainMs() > 0) state.counters["vs_bare"] = mainMs / bench::BareSphereMainMs();
    state.counters["draw_calls"] = world->view.LastDrawCalls() + (withScreen ? host.LastDrawCalls() : 0);
    if (withScreen) {
        state.counters["ui_draw_calls"] = host.LastDrawCalls();
        state.counters["ui_changed_frames_pct"] = frames ? 100.0 * drawn / frames : 0.0;
        // Frames whose interface was drawn again from the frame before, nothing in it changed.
        state.counters["ui_redrawn_pct"] = frames ? 100.0 * (host.RedrawnFrames() - redrawn) / frames : 0.0;
    }
    stack->Clear();
    engine::Random::ClearGlobalSeed();
}

void BM_LevelGlobe(benchmark::State& state) { LevelFrame(state, false, false); }
void BM_LevelGlobeWithGameScreen(benchmark::State& state) { LevelFrame(state, true, false); }
void BM_LevelGlobeWithGameScreenPaused(benchmark::State& state) { LevelFrame(state, true, true); }
BENCHMARK(BM_LevelGlobe)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LevelGlobeWithGameScreen)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LevelGlobeWithGameScreenPaused)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
