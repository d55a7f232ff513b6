#include "content/ContentLoader.h"
#include "core/HeadlessGame.h"
#include "core/SaveDocument.h"

#include <benchmark/benchmark.h>

using namespace core;

namespace {
std::shared_ptr<ContentSet> Content() {
    static auto c = ContentLoader::LoadDirectory(std::string(MG_SOURCE_DIR) + "/data/content").Content;
    return c;
}

std::unique_ptr<HeadlessGame> Game(int rivals, int days) {
    auto g = std::make_unique<HeadlessGame>(Content());
    g->NewGame(FractionId::US, IndustryId::Cars, rivals);
    g->RunDays(days);
    return g;
}
}  // namespace

// One game day with 8 rivals: the day event, the twelve steps of the cycle and every frame of
// the day (display update, calendar) at 60 frames a second.
static void BM_GameDay8Rivals(benchmark::State& state) {
    auto g = Game(8, 30);
    for (auto _ : state) g->RunDays(1);
}
BENCHMARK(BM_GameDay8Rivals)->Unit(benchmark::kMicrosecond);

// The market division over all 45 markets with 8 rivals.
static void BM_CalcMarketShare(benchmark::State& state) {
    auto g = Game(8, 30);
    for (auto _ : state) g->Controller().CalcMarketShare();
}
BENCHMARK(BM_CalcMarketShare)->Unit(benchmark::kMicrosecond);

// One frame of the shown-share easing (paused, so nothing else runs).
static void BM_DisplayUpdateFrame(benchmark::State& state) {
    auto g = Game(8, 30);
    g->Controller().SetGameSpeed(GameSpeedState::Paused);
    for (auto _ : state) g->RunFrame();
}
BENCHMARK(BM_DisplayUpdateFrame)->Unit(benchmark::kMicrosecond);

static void BM_SaveDocument2YearGame(benchmark::State& state) {
    auto g = Game(8, 730);
    size_t bytes = 0;
    for (auto _ : state) {
        std::string doc = SaveDocument::Write(g->Manager().GameState());
        bytes = doc.size();
        benchmark::DoNotOptimize(doc);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveDocument2YearGame)->Unit(benchmark::kMillisecond);

static void BM_LoadDocument2YearGame(benchmark::State& state) {
    auto g = Game(8, 730);
    std::string doc = SaveDocument::Write(g->Manager().GameState());
    for (auto _ : state) benchmark::DoNotOptimize(SaveDocument::Read(doc));
}
BENCHMARK(BM_LoadDocument2YearGame)->Unit(benchmark::kMillisecond);

// A whole ten-year game (3650 days) at the default 1/60 s frame step, from a new game.
static void BM_Headless10YearGame(benchmark::State& state) {
    for (auto _ : state) {
        HeadlessGame g(Content());
        g.NewGame(FractionId::US, IndustryId::Cars, 8);
        benchmark::DoNotOptimize(g.RunDays(3650));
    }
}
BENCHMARK(BM_Headless10YearGame)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
