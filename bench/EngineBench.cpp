/*
 * Times two engine paths: a whole frame over a scene of 200 components that do nothing but count,
 * and one event raise to 8 listeners. Setup stays outside the timed loops, so the figures cover
 * RunFrame and Raise alone.
 */
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainLoop.h"
#include "engine/core/SceneManager.h"

#include <benchmark/benchmark.h>

namespace {
class Spinner : public engine::Component {
public:
    int ticks = 0;

protected:
    void Update() override { ++ticks; }
};
}  // namespace

// A frame of 200 updating components: the fixed cost the engine adds to every frame.
static void BM_EngineFrame200Components(benchmark::State& state) {
    engine::ResetEngineForTests();
    auto& scenes = engine::SceneManager::Main();
    scenes.Register("Bench", [](engine::SceneBuild& b) {
        b.Step([](engine::Scene& s) {
            for (int i = 0; i < 200; ++i) s.CreateObject("o")->AddComponent<Spinner>();
        });
    });
    // The builder registered above runs for this load, so it must be registered under the same
    // name first.
    scenes.LoadScene("Bench");
    for (auto _ : state) engine::RunFrame(1.0f / 60.0f);
    engine::ResetEngineForTests();
}
BENCHMARK(BM_EngineFrame200Components);

static void BM_EventRaise8Listeners(benchmark::State& state) {
    engine::Event<int> event;
    int sum = 0;
    for (int i = 0; i < 8; ++i) event.Add([&sum](int v) { sum += v; });
    for (auto _ : state) {
        event.Raise(1);
        // Keeps the compiler from dropping the sum.
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_EventRaise8Listeners);
