#include "content/ContentLoader.h"
#include "core/HeadlessGame.h"
#include "engine/core/Random.h"
#include "state/SaveDocument.h"

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace core;

namespace {
std::shared_ptr<ContentSet> Content() {
    static auto c = ContentLoader::LoadDirectory(std::string(MG_SOURCE_DIR) + "/data/content").Content;
    return c;
}

std::unique_ptr<HeadlessGame> NewGame(int rivals) {
    auto g = std::make_unique<HeadlessGame>(Content());
    g->NewGame(FractionId::US, IndustryId::Electrocars, rivals);
    return g;
}

// Plays `days` game days; when a game is decided before that, the next one starts, so the
// figures always measure days of a running economy and not a finished game standing still.
long long PlayDays(std::unique_ptr<HeadlessGame>& g, int rivals, int days) {
    long long frames = 0;
    int played = 0;
    while (played < days) {
        const int before = g->Controller().IsStopped() ? 0 : g->Calendar().DaysFromStart();
        if (g->Controller().IsStopped()) g = NewGame(rivals);
        frames += g->RunDays(days - played);
        played += std::max(1, g->Calendar().DaysFromStart() - before);
    }
    return frames;
}

// A game still running after `days` days (the first seed that gives one), so the documents and
// the day figures come from a live economy of that age.
std::unique_ptr<HeadlessGame> Game(int rivals, int days) {
    std::unique_ptr<HeadlessGame> longest;
    int longestDays = -1;
    for (std::uint64_t seed = 1; seed <= 64; ++seed) {
        engine::Random::SetGlobalSeed(seed);
        auto g = NewGame(rivals);
        g->RunDays(days);
        if (!g->Controller().IsStopped()) return g;
        if (g->Calendar().DaysFromStart() > longestDays) {
            longestDays = g->Calendar().DaysFromStart();
            longest = std::move(g);
        }
    }
    return longest;
}
}  // namespace

// One game day with 8 rivals: the day event, the twelve steps of the cycle and every frame of
// the day (display update, calendar) at 60 frames a second.
static void BM_GameDay8Rivals(benchmark::State& state) {
    auto g = Game(8, 30);
    for (auto _ : state) PlayDays(g, 8, 1);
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
        auto g = NewGame(8);
        benchmark::DoNotOptimize(PlayDays(g, 8, 3650));
    }
}
BENCHMARK(BM_Headless10YearGame)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
