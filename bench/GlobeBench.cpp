// Time per frame of the level's globe at 1920x1080 offscreen (with glFinish), next to a bare
// textured sphere of the same size drawn in the same run. Compare the two medians as a ratio.
// Wall time: Mesa's renderer draws on threads of its own, which a CPU column of the calling
// thread does not see; run it pinned to one core (taskset -c N) so wall time is all the work.
#include "GlobeBenchSupport.h"
#include "engine/core/Scene.h"
#include "globe/GlobeScene.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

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

// Resident memory now and at its peak since the last ResetPeak, in MB (Linux).
double ResidentMb(const char* key) {
    std::ifstream f("/proc/self/status");
    for (std::string line; std::getline(f, line);)
        if (line.rfind(key, 0) == 0) return std::atof(line.c_str() + std::strlen(key)) / 1024.0;
    return 0.0;
}
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

double Ms(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// Reading the globe's maps (the load's work on its own thread): the time, and how far the
// resident memory rises at its peak while they are read (peak_MB). Memory freed by one case is
// used again by the next: run one case a process (--benchmark_filter=GlobeMapsRead/1).
void BM_GlobeMapsRead(benchmark::State& state) {
    const std::string folder = bench::LevelGlobeOptions().globeFolder;
    double rise = 0.0;
    for (auto _ : state) {
        const double before = ResidentMb("VmRSS:");
        ResetPeak();
        auto maps = globe::ReadGlobeMaps(folder, state.range(0) != 0);
        rise = std::max(rise, ResidentMb("VmHWM:") - before);
        if (!maps->error.empty()) return state.SkipWithError(maps->error.c_str());
    }
    state.counters["peak_MB"] = rise;
}
// 0: both maps decoded (pictures, tools); 1: as the game reads them (the base map's file only).
BENCHMARK(BM_GlobeMapsRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

// The globe's part of the level's load on the main thread, as the game spreads it over frames:
// the globe made from the key map read before, then the base map read by rows and its smaller
// levels made, a band of as many rows a frame as the level's load gives them. The counters are
// the longest of those frames' work (create_ms: the making of the globe; longest_band_ms: one
// band) and, for comparison, the same levels made by the device at once (at_once_ms). Wall time
// with glFinish; pinned to one core it is all the work.
void BM_GlobeLoadFrames(benchmark::State& state) {
    if (!bench::SharedWindow().ok) return state.SkipWithError("no GL context");
    const int rows = static_cast<int>(state.range(0));
    double longest = 0.0, create = 0.0, atOnce = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        globe::GlobeOptions o = bench::LevelGlobeOptions();
        o.maps = globe::ReadGlobeMaps(o.globeFolder, true);
        o.laterMipmaps = true;
        engine::Scene scene("Level");
        state.ResumeTiming();
        auto t = std::chrono::steady_clock::now();
        auto* world = globe::AddGlobe(scene, o);
        glFinish();
        create = std::max(create, Ms(t));
        if (!world) return state.SkipWithError("globe maps missing");
        for (bool done = false; !done;) {
            t = std::chrono::steady_clock::now();
            done = world->view.FinishBaseMap(rows);
            glFinish();
            longest = std::max(longest, Ms(t));
        }
        // The same levels again, made by the device at once.
        t = std::chrono::steady_clock::now();
        world->view.FinishBaseMap(0);
        glFinish();
        atOnce = std::max(atOnce, Ms(t));
    }
    state.counters["create_ms"] = create;
    state.counters["longest_band_ms"] = longest;
    state.counters["at_once_ms"] = atOnce;
}
BENCHMARK(BM_GlobeLoadFrames)->Arg(256)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
