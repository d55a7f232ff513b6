/*
 * Drives the scene loader frame by frame with a fixed step and watches what it tells a recording
 * view: loading screen, progress, fader. The fixture registers three small scenes and starts in
 * the one that holds the loader. The tests then check how long a load takes in real time, that
 * game speed does not change this, and that a failed load clears the fader.
 */
#include "app/SceneLoader.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainLoop.h"
#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class SceneLoaderTest : public ::testing::Test {
protected:
    static constexpr float DT = 1.0f / 60.0f;
    void SetUp() override {
        ResetEngineForTests();
        Clock::Main().SetFixedStep(DT);
        auto& scenes = SceneManager::Main();
        // The loader exists only once this step has run, so the tests rely on LoadScene in SetUp
        // having built the scene before it returns.
        scenes.Register("Launcher", [this](SceneBuild& b) {
            b.Step([this](Scene& s) { loader = s.CreateObject("SceneLoader")->AddComponent<app::SceneLoader>(view); });
        });
        scenes.Register("Menu", [](SceneBuild& b) { b.Step([](Scene& s) { s.CreateObject("menu"); }); });
        scenes.Register("Level", [](SceneBuild& b) {
            // Three separate steps make this load last several frames; the timing test counts on
            // them.
            for (int i = 0; i < 3; ++i) b.Step([](Scene& s) { s.CreateObject("part"); });
        });
        scenes.LoadScene("Launcher");
    }
    void TearDown() override {
        ResetEngineForTests();
        Clock::Main().ClearFixedStep();
    }

    // Runs frames until the load completes; returns the real seconds it took.
    float RunUntilComplete(bool& done, int limit = 2000) {
        float start = Clock::Main().UnscaledTime();
        // The limit ends a load that never completes, after 2000 / 60, about 33 seconds of engine
        // time. Callers therefore check done afterwards.
        for (int i = 0; i < limit && !done; ++i) RunFrame(DT);
        return Clock::Main().UnscaledTime() - start;
    }

    std::shared_ptr<app::RecordingSceneLoaderView> view = std::make_shared<app::RecordingSceneLoaderView>();
    app::SceneLoader* loader = nullptr;
};

TEST_F(SceneLoaderTest, AQuickLoadWithProgressFillsTheBarOverTwoSecondsThenFadesIn) {
    bool done = false;
    std::vector<float> progress;
    loader->LoadSceneAsync(
        "Menu", false, true, LoadSceneMode::Additive, [&] { done = true; }, true);
    EXPECT_TRUE(view->LoadingScreenVisible);
    EXPECT_FALSE(view->FaderActive) << "no fade at the start was asked for";
    float start = Clock::Main().UnscaledTime();
    bool sawFadeIn = false;
    for (int i = 0; i < 1000 && !done; ++i) {
        RunFrame(DT);
        progress.push_back(view->Progress);
        // Only values strictly between 0 and 1 count, so a fader that jumps from black to clear
        // would not pass as a fade.
        sawFadeIn |= view->FaderActive && view->FaderAlpha > 0.0f && view->FaderAlpha < 1.0f;
    }
    float took = Clock::Main().UnscaledTime() - start;
    ASSERT_TRUE(done);
    // Progress is recorded during the fade as well, so the bar must not fall back after it has
    // filled.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    // Two seconds of bar, then the one-second fade in from black.
    EXPECT_NEAR(took, 3.0f, 5 * DT);
    EXPECT_TRUE(sawFadeIn) << "a load without a fade at the start still ends with a fade in";
    EXPECT_FALSE(view->FaderActive);
    EXPECT_FLOAT_EQ(view->FaderAlpha, 0.0f);
    EXPECT_FALSE(view->LoadingScreenVisible);
    EXPECT_NE(SceneManager::Main().GetScene("Menu"), nullptr);
    EXPECT_NE(SceneManager::Main().GetScene("Launcher"), nullptr) << "additive keeps the launcher";
}

TEST_F(SceneLoaderTest, TheSameRealTimeWhetherTheGameIsPausedOrFast) {
    std::vector<float> times;
    // Scale 0 is the paused game: a loader that counted scaled time would never finish its fades
    // there. Normal speed comes first because the other two passes are compared with times[0].
    for (float scale : {1.0f, 0.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        Clock::Main().SetTimeScale(scale);
        bool done = false;
        loader->LoadSceneAsync(
            "Level", true, false, LoadSceneMode::Single, [&] { done = true; }, false);
        EXPECT_TRUE(view->FaderActive);
        times.push_back(RunUntilComplete(done));
        ASSERT_TRUE(done);
        ASSERT_NE(SceneManager::Main().GetScene("Level"), nullptr);
        EXPECT_EQ(SceneManager::Main().LoadedScenes().size(), 1u) << "a single load replaces the other scenes";
        // The first pass already unloads the launcher scene, and the next ones call the same
        // loader pointer, so the component has to outlive the scene it was created in.
        EXPECT_NE(SceneManager::Main().FindObjectOfType<app::SceneLoader>(), nullptr) << "the loader survives";
    }
    EXPECT_NEAR(times[1], times[0], 2 * DT);
    EXPECT_NEAR(times[2], times[0], 2 * DT);
    // Fade out 1 s, three build steps, fade in 1 s.
    EXPECT_NEAR(times[0], 2.0f + 3 * DT, 3 * DT);
}

TEST_F(SceneLoaderTest, AnUnknownSceneDoesNotLeaveTheScreenBlack) {
    bool done = false;
    loader->LoadSceneAsync(
        "Nowhere", true, true, LoadSceneMode::Single, [&] { done = true; }, true);
    // 200 frames are about 3.3 seconds, longer than a one-second fade out and a one-second fade in
    // together.
    for (int i = 0; i < 200; ++i) RunFrame(DT);
    // The completion callback stays silent for a scene that was never registered, so a caller
    // cannot take it as a sign that loading has ended.
    EXPECT_FALSE(done);
    EXPECT_FALSE(view->FaderActive);
    EXPECT_FLOAT_EQ(view->FaderAlpha, 0.0f);
    EXPECT_FALSE(loader->IsLoading());
}

}  // namespace
