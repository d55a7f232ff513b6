/*
 * Checks what the audio manager's mixer groups and sound sources show after the music and sound
 * switches are used. One path goes from a stored GameState through SaveDocument into
 * StartLauncherAudio, the other through the manager's static calls, which act on the instance that
 * the fixture's scene created. Group volumes are read in decibels, with -80 as the muted level,
 * while clicks and button sounds are read from the manager's list of sources.
 */
#include "AudioTestScene.h"

#include "audio/LauncherAudio.h"
#include "audio/PlayAudioClip.h"
#include "audio/UIPlaySound.h"
#include "state/GameState.h"
#include "state/SaveDocument.h"

using audio::AudioClipNames;

namespace {

// The sound clips under their real keys, so the switches' clicks are found.
class AudioSwitchesTest : public audio_test::AudioSceneTest {};

// The start value of 1 matches none of the levels expected below (-80, -23.43 and 0), so a
// parameter that GetFloat leaves unwritten shows up as a failure.
float Db(engine::MixerGroup* g) {
    float db = 1.0f;
    g->GetFloat(g->VolumeParameter(), db);
    return db;
}

TEST_F(AudioSwitchesTest, TheStoredSwitchesMuteAndRestoreEachGroupAcrossARestart) {
    struct Case {
        bool music, sound;
    };
    for (Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        // Case{true, false} gives the trace "10": music on, sound off.
        SCOPED_TRACE(std::to_string(c.music) + std::to_string(c.sound));
        core::GameState saved;
        saved.MusicIsOn = c.music;
        saved.SoundIsOn = c.sound;
        // A restart: the settings are read back from the stored document, the manager is new.
        std::string error;
        auto restored = core::SaveDocument::Read(core::SaveDocument::Write(saved), &error);
        ASSERT_TRUE(restored) << error;
        // SetUp builds a new scene and points manager at the new object, so a pointer taken from
        // the old manager must not be used past this point.
        TearDown();
        SetUp();
        audio::StartLauncherAudio(*manager, *restored);
        EXPECT_FLOAT_EQ(manager->MaxMusicVolume(), 0.5f);
        EXPECT_NEAR(Db(manager->MusicMixerGroup()), c.music ? -23.43f : -80.0f, 0.01f);
        EXPECT_FLOAT_EQ(Db(manager->SoundMixerGroup()), c.sound ? 0.0f : -80.0f);
    }
}

class AudioHooksTest : public audio_test::AudioSceneTest {};

TEST_F(AudioHooksTest, TheSettingsSwitchesThroughTheOneLineCalls) {
    ASSERT_EQ(audio::AudioManager::Instance(), manager);
    audio::AudioManager::SwitchMusic(false);
    audio::AudioManager::SwitchSound(false);
    EXPECT_FLOAT_EQ(Db(manager->MusicMixerGroup()), -80.0f);
    EXPECT_FLOAT_EQ(Db(manager->SoundMixerGroup()), -80.0f);
    EXPECT_TRUE(manager->SoundsSources().empty()) << "switching off plays no click";
    // The sound group is still muted here, yet the click gets a playing source: the switch acts on
    // the group's volume and does not keep sounds from starting.
    audio::AudioManager::SwitchMusic(true);
    EXPECT_NEAR(Db(manager->MusicMixerGroup()), -23.43f, 0.01f);
    ASSERT_EQ(manager->SoundsSources().size(), 1u);
    auto* click = manager->SoundsSources()[0].Source();
    EXPECT_TRUE(click->IsPlaying());
    EXPECT_EQ(click->Clip->Name(), AudioClipNames::SOUND_MUSIC_ON);
    EXPECT_TRUE(click->IgnoreListenerPause);
    EXPECT_FALSE(click->Loop);
    // No frame has run since the first click, so its source is still busy and the second click
    // needs another one.
    audio::AudioManager::SwitchSound(true);
    EXPECT_FLOAT_EQ(Db(manager->SoundMixerGroup()), 0.0f);
    EXPECT_EQ(manager->SoundsSources().size(), 2u) << "the two clicks at once take two sources";
    // The interface sounds and the scene music go through the same helpers.
    audio::AudioManager::PlayInterfaceSound(AudioClipNames::SOUND_COUNTRY_SELECT);
    audio::AudioManager::PlaySceneMusic(AudioClipNames::MUSIC_MENU_THEME);
    RunSeconds(1.1f);
    EXPECT_EQ(manager->CurrentMusicClip(), AudioClipNames::MUSIC_MENU_THEME);
}

TEST_F(AudioHooksTest, ButtonComponentsPlayTheirSoundOnceAlsoWhilePaused) {
    engine::GameObject button("Button");
    auto* click = button.AddComponent<audio::UIPlaySound>(AudioClipNames::SOUND_COUNTRY_SELECT);
    auto* named = button.AddComponent<audio::PlayAudioClip>("chime");
    manager->SetPause(true);
    click->OnClick();
    named->Play();
    named->Play("click");
    ASSERT_EQ(manager->SoundsSources().size(), 3u);
    const char* expected[] = {AudioClipNames::SOUND_COUNTRY_SELECT, "chime", "click"};
    for (size_t i = 0; i < 3; ++i) {
        auto* s = manager->SoundsSources()[i].Source();
        SCOPED_TRACE(expected[i]);
        EXPECT_EQ(s->Clip->Name(), expected[i]);
        EXPECT_TRUE(s->IsPlaying());
        EXPECT_FALSE(s->Loop);
        EXPECT_FLOAT_EQ(s->Volume, 1.0f);
        EXPECT_TRUE(s->IgnoreListenerPause);
    }
    // 1.1 s is 55 frames and outlasts the 1 s chime, the longest of the three, so the sounds run
    // out although the manager is still paused.
    RunSeconds(1.1f);
    for (auto& state : manager->SoundsSources()) EXPECT_FALSE(state.Source()->IsPlaying());
}

}  // namespace
