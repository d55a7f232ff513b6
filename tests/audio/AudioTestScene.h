/*
 * Gives audio tests a running engine with one AudioManager in it. SetUp resets the engine, loads a
 * scene whose build step creates the manager and then calls AddToScene, and runs one frame before
 * initialising the manager. Tests then move time on with RunSeconds, which repeats Frame. The
 * clock, tweens, audio system and scenes are shared by the whole process, so TearDown has to put
 * them back for the next test.
 */
#pragma once

#include "audio/AudioClipNames.h"
#include "audio/AudioManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <memory>

namespace audio_test {

// A scene holding one audio manager on the silent backend, with clips of known lengths, run
// frame by frame on a fixed step as the game runs it.
class AudioSceneTest : public ::testing::Test {
protected:
    static constexpr float DT = 1.0f / 50.0f;

    // Music clips of 10, 20, 30, 40 and 50 s.
    static audio::AudioClipsData MusicClips() {
        std::vector<audio::AudioClipData> clips;
        float length = 10.0f;
        for (const char* name : audio::AudioClipNames::MUSIC_CLIPS) {
            clips.push_back({name, engine::AudioClip::MakeSilent(name, length, true)});
            // A clip's length follows from its place in MUSIC_CLIPS, so reordering that list
            // shifts the timings that the level music tests count on.
            length += 10.0f;
        }
        return audio::AudioClipsData(clips);
    }
    static audio::AudioClipsData SoundClips() {
        return audio::AudioClipsData({
            {"click", engine::AudioClip::MakeSilent("click", 0.1f)},
            {"chime", engine::AudioClip::MakeSilent("chime", 1.0f)},
            {"fanfare", engine::AudioClip::MakeSilent("fanfare music sting", 1.0f)},
            {"broken", nullptr},
            {audio::AudioClipNames::SOUND_COUNTRY_SELECT,
             engine::AudioClip::MakeSilent(audio::AudioClipNames::SOUND_COUNTRY_SELECT, 0.1f)},
        });
    }

    void SetUp() override {
        engine::ResetEngineForTests();
        engine::TweenManager::Main().KillAll();
        engine::Clock::Main().SetFixedStep(DT);
        // The backend has to be in place before the scene loads, because the load creates the
        // manager.
        engine::AudioSystem::Main().UseBackend(std::make_unique<engine::SilentAudioBackend>());
        engine::SceneManager::Main().Register("Launcher", [this](engine::SceneBuild& b) {
            b.Step([this](engine::Scene& s) {
                manager = s.CreateObject("AudioManager")->AddComponent<audio::AudioManager>(MusicClips(), SoundClips());
                AddToScene(s);
            });
        });
        engine::SceneManager::Main().LoadScene("Launcher");
        Frame();
        ASSERT_NE(manager, nullptr);
        manager->Init(0.5f);
    }
    void TearDown() override {
        engine::ResetEngineForTests();
        engine::TweenManager::Main().KillAll();
        engine::AudioSystem::Main().Close();
        engine::Clock::Main().ClearFixedStep();
    }
    // Runs in the build step during SetUp, not in the constructor, so an override is reached, its
    // class's members are ready and manager is already set.
    virtual void AddToScene(engine::Scene&) {}

    // One frame of the game: scenes, then tweens, as the game's loop runs them.
    void Frame() {
        engine::RunFrame(DT);
        engine::TweenManager::Main().Update(engine::Clock::Main());
    }
    void RunSeconds(float seconds) {
        // Adding 0.5 rounds to the nearest frame: a quotient that lands just below 55 for 1.1 s
        // would otherwise be cut to 54.
        const int frames = static_cast<int>(seconds / DT + 0.5f);
        for (int i = 0; i < frames; ++i) Frame();
    }

    audio::AudioManager* manager = nullptr;
};

}  // namespace audio_test
