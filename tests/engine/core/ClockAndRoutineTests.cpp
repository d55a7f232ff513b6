/*
 * Steps the engine with RunFrame and checks how scaled and real time advance and when coroutine
 * routines resume or end. The clock, the routine scheduler and the scene manager are shared by the
 * whole process, so the fixture resets them around each of its tests. A started routine runs at
 * once to its first co_await; after that, frames decide when it goes on. The later tests look at
 * lifetime: what happens to a suspended routine, and to what it holds, when its owner or its scene
 * goes away.
 */
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <vector>

using namespace engine;

namespace {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes first, so that the fixed step is set on a fresh engine. TearDown clears
        // the step again, or it would leak into tests outside this fixture.
        ResetEngineForTests();
        Clock::Main().SetFixedStep(0.1f);
    }
    void TearDown() override {
        ResetEngineForTests();
        Clock::Main().ClearFixedStep();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) RunFrame(0.1f);
    }
};

TEST_F(EngineTest, TimeScaleStopsAndDoublesScaledTimeOnly) {
    auto& clock = Clock::Main();
    struct Case {
        float scale;
        float scaledAfterTenFrames;
    };
    for (Case c : {Case{1.0f, 1.0f}, Case{0.0f, 0.0f}, Case{2.0f, 2.0f}}) {
        SCOPED_TRACE(c.scale);
        // The reset makes the ten frames below the whole time counted. At scale 2 they give 10 *
        // 0.1 * 2 = 2 scaled seconds and still 1 real second.
        clock.Reset();
        clock.SetTimeScale(c.scale);
        Frames(10);
        EXPECT_NEAR(clock.Time(), c.scaledAfterTenFrames, 1e-5);
        EXPECT_NEAR(clock.UnscaledTime(), 1.0f, 1e-5);
        EXPECT_NEAR(clock.DeltaTime(), 0.1f * c.scale, 1e-6);
        EXPECT_NEAR(clock.UnscaledDeltaTime(), 0.1f, 1e-6);
    }
}

TEST_F(EngineTest, FixedStepIgnoresTheRealFrameTime) {
    auto& clock = Clock::Main();
    clock.SetFixedStep(0.5f);
    // Frames of 3 s and 0.001 s both count as 0.5 s, which gives 1.0 in all. Once the fixed step
    // is cleared, the value passed to RunFrame counts again.
    RunFrame(3.0f);
    RunFrame(0.001f);
    EXPECT_FLOAT_EQ(clock.UnscaledTime(), 1.0f);
    clock.ClearFixedStep();
    RunFrame(0.05f);
    EXPECT_FLOAT_EQ(clock.UnscaledDeltaTime(), 0.05f);
}

// The log is held by reference across the wait, so the caller's vector must outlive the routine.
Routine Waiter(std::vector<std::string>& log, bool realtime, float seconds) {
    log.push_back("start");
    if (realtime)
        co_await WaitForSecondsRealtime(seconds);
    else
        co_await WaitForSeconds(seconds);
    log.push_back("done");
}

TEST_F(EngineTest, ScaledWaitsStandStillWhilePausedAndRealWaitsGoOn) {
    std::vector<std::string> scaled, real;
    RoutineScheduler::Main().Start(Waiter(scaled, false, 0.5f));
    RoutineScheduler::Main().Start(Waiter(real, true, 0.5f));
    // Routines run at once up to their first wait.
    EXPECT_EQ(scaled, std::vector<std::string>{"start"});

    Clock::Main().SetTimeScale(0.0f);
    // Twenty frames are 2 s of real time, well past the 0.5 s wait, while game time gains nothing.
    Frames(20);
    EXPECT_EQ(scaled.size(), 1u) << "scaled wait ended while paused";
    EXPECT_EQ(real.size(), 2u) << "real-time wait did not end while paused";

    Clock::Main().SetTimeScale(2.0f);
    Frames(2);
    EXPECT_EQ(scaled.size(), 1u);  // 0.4 s of game time so far
    Frames(1);
    EXPECT_EQ(scaled.size(), 2u);  // 0.6 s
}

TEST_F(EngineTest, WaitUntilAndNextFrameResumeBetweenFrames) {
    bool flag = false;
    int stage = 0;
    // The coroutine reaches its captures through the lambda object, so the lambda is named and
    // lives until the routine has ended. A temporary would be gone at the first resume.
    auto routine = [&]() -> Routine {
        stage = 1;
        co_await NextFrame();
        stage = 2;
        co_await WaitUntil([&] { return flag; });
        stage = 3;
    };
    RoutineScheduler::Main().Start(routine());
    EXPECT_EQ(stage, 1);
    Frames(1);
    EXPECT_EQ(stage, 2);
    Frames(5);
    EXPECT_EQ(stage, 2);
    flag = true;
    // The condition is looked at once per frame, so setting the flag has no effect until a frame
    // runs.
    Frames(1);
    EXPECT_EQ(stage, 3);
    EXPECT_EQ(RoutineScheduler::Main().Count(), 0u);
}

// Runs an endless routine that counts its resumes. Both pointers must be set before Begin: the
// routine copies cleanedUp into its guard at once and uses resumed without a null check.
class RoutineOwner : public Component {
public:
    int* resumed = nullptr;
    bool* cleanedUp = nullptr;
    void Begin() { StartRoutine(Run()); }

private:
    // Lives in the coroutine's frame. As the loop never ends, its destructor can run only when the
    // suspended frame is destroyed, which is how the test sees the cleanup.
    struct Guard {
        bool* flag;
        ~Guard() {
            if (flag) *flag = true;
        }
    };
    Routine Run() {
        Guard guard{cleanedUp};
        while (true) {
            co_await WaitForSecondsRealtime(0.1f);
            ++*resumed;
        }
    }
};

TEST_F(EngineTest, RoutinesEndWithoutResumingWhenTheirSceneUnloads) {
    int resumed = 0;
    bool cleanedUp = false;
    SceneManager::Main().Register("Level", [&](SceneBuild& b) {
        b.Step([&](Scene& s) {
            auto* owner = s.CreateObject("owner")->AddComponent<RoutineOwner>();
            owner->resumed = &resumed;
            owner->cleanedUp = &cleanedUp;
        });
    });
    SceneManager::Main().Register("Menu", [](SceneBuild& b) { b.Step([](Scene& s) { s.CreateObject("menu"); }); });
    SceneManager::Main().LoadScene("Level");
    SceneManager::Main().FindObjectOfType<RoutineOwner>()->Begin();
    Frames(3);
    const int before = resumed;
    EXPECT_GT(before, 0);

    SceneManager::Main().LoadScene("Menu");
    // Checked before any further frame: unloading the scene must destroy the routine itself and
    // not leave that to the scheduler's next pass.
    EXPECT_TRUE(cleanedUp) << "the routine's frame was not destroyed";
    Frames(5);
    EXPECT_EQ(resumed, before);
    EXPECT_EQ(RoutineScheduler::Main().Count(), 0u);
}

TEST_F(EngineTest, ARoutineThatDestroysItsOwnerStopsCleanly) {
    int after = 0;
    SceneManager::Main().Register("Level", [](SceneBuild& b) { b.Step([](Scene& s) { s.CreateObject("o"); }); });
    Scene* scene = SceneManager::Main().LoadScene("Level");
    struct Self : Component {
        int* after;
        void Begin() { StartRoutine(Run()); }
        Routine Run() {
            co_await NextFrame();
            // Both calls come from inside the routine they end, and the second still uses the
            // component, so the component and the running frame must outlast them. The next
            // co_await is where the routine stops for good.
            DestroyOwner();
            StopAllRoutines();
            co_await NextFrame();
            ++*after;
        }
    };
    auto* self = scene->Objects()[0]->AddComponent<Self>();
    self->after = &after;
    self->Begin();
    Frames(4);
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(scene->Objects().empty());
}

}  // namespace

namespace {
// Waiting on something that owns a shared resource must leave its count as it was: the compiler
// we build with destroys lambdas written inside a co_await expression twice, so owning lambdas
// are named first and helpers build their wait outside the co_await.
WaitCondition WaitForToken(std::shared_ptr<int> token) {
    // The token is moved into the predicate, so the returned condition holds one reference and the
    // parameter none.
    return WaitCondition{[token = std::move(token)] { return *token > 0; }};
}

TEST_F(EngineTest, WaitsOnOwningPredicatesKeepReferenceCountsRight) {
    auto token = std::make_shared<int>(0);
    // The lambda captures nothing and takes the token as a parameter, which is copied into the
    // coroutine's frame. The inline lambda in the last wait is allowed because it owns nothing.
    auto routine = [](std::shared_ptr<int> t) -> Routine {
        auto ready = [t] { return *t > 0; };
        co_await WaitUntil(ready);
        co_await WaitForToken(t);
        co_await WaitWhile([] { return false; });
    };
    RoutineScheduler::Main().Start(routine(token));
    Frames(2);
    *token = 1;
    // Three frames leave one for each of the three waits.
    Frames(3);
    EXPECT_EQ(RoutineScheduler::Main().Count(), 0u);
    // Just the test's own pointer may remain: the parameter, the named lambda and the conditions
    // must each have given back their reference once.
    EXPECT_EQ(token.use_count(), 1) << "a capture was released too often or never";
}
}  // namespace
