// Time per frame of the level's globe at 1920x1080 offscreen (with glFinish), next to a bare
// textured sphere of the same size drawn in the same run. Compare the two medians as a ratio.
// Wall time: Mesa's renderer draws on threads of its own, which a CPU column of the calling
// thread does not see; run it pinned to one core (taskset -c N) so wall time is all the work.
#include "GlobeBenchSupport.h"
#include "engine/core/Scene.h"
#include "globe/GlobeScene.h"

namespace {

using bench::BareTexturedSphere;
BENCHMARK(BareTexturedSphere)
    ->Name("BM_BareTexturedSphere")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

void BM_LevelGlobe(benchmark::State& state) {
    if (!bench::SharedWindow().ok) return state.SkipWithError("no GL context");
    engine::RenderTarget target;
    target.Create(1920, 1080);
    engine::Scene scene("Level");
    const globe::GlobeOptions o = bench::LevelGlobeOptions();
    auto* world = globe::AddGlobe(scene, o);
    if (!world) return state.SkipWithError("globe maps missing");
    // A level with every market led by someone, a selection and a few highlights, airplanes.
    struct Link : globe::LevelLink {
        int n = 0;
        int CountriesCount() const override { return n; }
        engine::Color PlayerColor() const override { return {1, 0, 1, 1}; }
        int DaysFromStart() const override { return 10; }
    } link;
    core::LevelState level;
    level.Player = std::make_shared<core::PlayerState>();
    level.Player->CountryId = core::CountryId::US;
    level.Player->CountryColor = {0.9f, 0.6f, 0.0f, 1};
    for (auto& c : world->countries->Countries) {
        core::CountryState s;
        s.CountryId = c.countryId;
        s.MarketShare.emplace_back(core::CountryId::US, 0.5f);
        level.Countries.push_back(s);
    }
    link.n = static_cast<int>(level.Countries.size());
    world->InitForLevel(link, level);
    world->selector->Select(world->countries->Find(core::CountryId::BR)->Color);
    for (auto id : {core::CountryId::US, core::CountryId::CA, core::CountryId::ME})
        world->highlights.Set(id, true, {0.3f, 0.8f, 1.0f, 1.0f});
    for (int i = 0; i < 10; ++i) world->airplanes->SpawnOnce();
    world->planet->LookAtNow(world->countries->Find(core::CountryId::US)->FocusPoint);
    for (auto _ : state) {
        world->planet->Tick(1.0f / 60);
        world->filler->PaintStep();
        world->airplanes->StepPhysics(1.0f / 60);
        world->sun->Tick(1.0f / 60);
        target.Bind();
        world->Render();
        glFinish();
    }
}
BENCHMARK(BM_LevelGlobe)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace
