/*
 * Steps an audio manager through the clock frame by frame and looks at its music source, its pool
 * of sound sources and its two mixer groups after each stretch of time. A request goes to the
 * manager, which sets up a source; the source's volume and its group's gain together make the
 * level that is checked. Fades and end-of-piece announcements need frames to move on, so those
 * tests run for a set number of seconds before each check.
 */
#include "AudioTestScene.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <cmath>
#include <set>

using audio::AudioClipNames;
using audio_test::AudioSceneTest;

namespace {

// The start value of 1 dB is none of the levels the tests expect, so a failed read cannot pass for
// a right one.
float Db(engine::MixerGroup* group) {
    float db = 1.0f;
    EXPECT_TRUE(group->GetFloat(group->VolumeParameter(), db));
    return db;
}

TEST_F(AudioSceneTest, TheDecibelCurveAndTheSwitches) {
    struct Case {
        float volume;
        float db;
    };
    // The four pairs fit 80 * sqrt(volume) - 80. For 0.25 the root is 0.5, giving 40 - 80 = -40
    // dB; for 0.5 it is 0.7071, giving 56.5685 - 80 = -23.4315 dB.
    for (Case c : {Case{1.0f, 0.0f}, Case{0.5f, -23.4315f}, Case{0.0f, -80.0f}, Case{0.25f, -40.0f}}) {
        SCOPED_TRACE(c.volume);
        manager->SetMusicVolume(c.volume);
        manager->SetSoundVolume(c.volume);
        EXPECT_NEAR(Db(manager->MusicMixerGroup()), c.db, 1e-3f);
        EXPECT_NEAR(Db(manager->SoundMixerGroup()), c.db, 1e-3f);
    }
    // The launcher's maximum of 0.5 is the music's level when on; sounds go to full level.
    manager->SetMusicVolume(true);
    manager->SetSoundVolume(true);
    // Here true works as a switch, not as the number 1: taken as volume 1.0 it would put the music
    // at 0 dB, as in the table above.
    EXPECT_NEAR(Db(manager->MusicMixerGroup()), -23.43f, 0.01f);
    EXPECT_FLOAT_EQ(Db(manager->SoundMixerGroup()), 0.0f);
    // Decibels become a linear factor by 10^(dB / 20), so -23.4315 dB is a gain of about 0.067.
    EXPECT_NEAR(manager->MusicMixerGroup()->Gain(), std::pow(10.0f, -23.4315f / 20.0f), 1e-4f);
    manager->SetMusicVolume(false);
    manager->SetSoundVolume(false);
    EXPECT_FLOAT_EQ(Db(manager->MusicMixerGroup()), -80.0f);
    // By the plain formula -80 dB would still be a gain of 0.0001, which this comparison rejects:
    // the bottom of the scale has to be an exact zero.
    EXPECT_FLOAT_EQ(manager->SoundMixerGroup()->Gain(), 0.0f) << "-80 dB is silence";
}

TEST_F(AudioSceneTest, ACrossFadeEndsWithTheNewPieceAtFullVolume) {
    auto* source = manager->PlayMusic(AudioClipNames::MUSIC_MENU_THEME, true, 0, false, false, true);
    ASSERT_EQ(source, manager->MusicSource());
    EXPECT_EQ(manager->CurrentMusicClip(), AudioClipNames::MUSIC_MENU_THEME);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Volume, 1.0f);

    // Of the last three flags the first asks for a fade-out of the old piece, the second for a
    // fade-in of the new one, and the third makes the source ignore the listener's pause. Only the
    // fade-in is off here.
    manager->PlayMusic(AudioClipNames::MUSIC_BEGINNING, true, 0, true, false, true);
    RunSeconds(0.5f);
    EXPECT_EQ(source->Clip->Name(), AudioClipNames::MUSIC_MENU_THEME) << "the old piece fades out first";
    EXPECT_NEAR(source->Volume, 0.5f, 0.05f);
    // The fade-out lasts one second: the volume is at half after 0.5 s, and at 1.1 s the new clip
    // has taken over the same source.
    RunSeconds(0.6f);
    EXPECT_EQ(source->Clip->Name(), AudioClipNames::MUSIC_BEGINNING);
    EXPECT_EQ(manager->CurrentMusicClip(), AudioClipNames::MUSIC_BEGINNING);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(source->Loop);
    EXPECT_TRUE(source->IgnoreListenerPause);
    EXPECT_FLOAT_EQ(source->Volume, 1.0f) << "no fade-in: full volume at once";
    Frame();
    // What reaches the output is the source's volume through the music group.
    manager->SetMusicVolume(true);
    Frame();
    EXPECT_NEAR(source->AppliedGain(), manager->MusicMixerGroup()->Gain(), 1e-5f);

    // With a fade-in the new piece rises from silence to full volume over two seconds.
    manager->PlayMusic(AudioClipNames::MUSIC_EMERGENCE, true, 0, true, true, true);
    // One second goes to the fade-out, so the new piece is only 0.05 s into its two-second rise.
    // The next second brings it to 1.05 / 2 = 0.525, within the tolerance around 0.5, and the last
    // 1.1 s carry it past the end of the rise.
    RunSeconds(1.05f);
    EXPECT_EQ(source->Clip->Name(), AudioClipNames::MUSIC_EMERGENCE);
    EXPECT_LT(source->Volume, 0.1f);
    RunSeconds(1.0f);
    EXPECT_NEAR(source->Volume, 0.5f, 0.05f);
    RunSeconds(1.1f);
    EXPECT_FLOAT_EQ(source->Volume, 1.0f);

    // A second request during a fade-out replaces the first: the first piece never starts.
    manager->PlayMusic(AudioClipNames::MUSIC_CONCURRENCE, true, 0, true, false, true);
    RunSeconds(0.5f);
    manager->PlayMusic(AudioClipNames::MUSIC_VICTORY_IS_SOON, true, 0, true, false, true);
    // Long enough for a whole one-second fade-out counted from the second request, so the result
    // does not depend on whether the running fade goes on or starts over.
    RunSeconds(1.2f);
    EXPECT_EQ(manager->CurrentMusicClip(), AudioClipNames::MUSIC_VICTORY_IS_SOON);
    EXPECT_FLOAT_EQ(source->Volume, 1.0f);
}

TEST_F(AudioSceneTest, TheMusicFadesAlsoWhileTheGameIsPaused) {
    // At scale 0 the scaled time stands still, so a fade counted in it would never finish and the
    // piece would never start.
    engine::Clock::Main().SetTimeScale(0.0f);
    manager->PlayMusic(AudioClipNames::MUSIC_MENU_THEME, true, 0, true, false, true);
    RunSeconds(1.1f);
    EXPECT_EQ(manager->CurrentMusicClip(), AudioClipNames::MUSIC_MENU_THEME);
    EXPECT_TRUE(manager->MusicSource()->IsPlaying());
}

TEST_F(AudioSceneTest, UnknownNamesWarnOnceAndChangeNothing) {
    manager->PlayMusic(AudioClipNames::MUSIC_MENU_THEME, true, 0, false, false, true);
    engine::LogCapture log;
    for (int i = 0; i < 3; ++i) {
        manager->PlayMusic("No such piece", true, 0, true, false, true);
        EXPECT_EQ(manager->PlaySound("No such sound", false, 0, 1, true), nullptr);
        EXPECT_EQ(manager->PlaySound("broken", false, 0, 1, true), nullptr) << "an entry whose clip is missing";
    }
    // Longer than a fade-out. Had the unknown name started one, the menu theme would have been
    // faded by now and the volume check below would fail.
    RunSeconds(1.5f);
    EXPECT_EQ(log.Count("Music No such piece not found."), 1u);
    EXPECT_EQ(log.Count("Sound No such sound not found."), 1u);
    EXPECT_EQ(log.Count("Sound broken not found."), 1u);
    EXPECT_EQ(manager->CurrentMusicClip(), AudioClipNames::MUSIC_MENU_THEME);
    EXPECT_FLOAT_EQ(manager->MusicSource()->Volume, 1.0f);
    EXPECT_TRUE(manager->SoundsSources().empty());
    // An empty name is no request at all.
    EXPECT_EQ(manager->PlaySound("", false, 0, 1, true), nullptr);
    EXPECT_EQ(log.Lines().size(), 3u);
}

TEST_F(AudioSceneTest, ThePoolGrowsForSoundsAtOnceAndReusesFinishedSources) {
    auto* first = manager->PlaySound("click", false, 0, 1, true);
    auto* second = manager->PlaySound("click", false, 0, 1, true);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second) << "two sounds in the same frame";
    EXPECT_EQ(first->Name, "SoundSource");
    RunSeconds(0.2f);
    EXPECT_FALSE(first->IsPlaying());
    EXPECT_FALSE(second->IsPlaying());
    // Both sources are free again, and the one that comes first in the pool is handed out.
    EXPECT_EQ(manager->PlaySound("chime", false, 0, 1, true), first);
    EXPECT_EQ(manager->SoundsSources().size(), 2u);
    // A looping sound keeps its source; a source held by PauseSound is not handed out either.
    auto* loop = manager->PlaySound("click", true, 0, 0.5f, true);
    EXPECT_EQ(loop, second);
    RunSeconds(1.0f);
    // The click ended within 0.2 s when played once above, so still playing after a second shows
    // that it loops.
    EXPECT_TRUE(loop->IsPlaying());
    manager->PauseSound(first);
    // The second source is looping and the first is held, so no entry is free and the pool has to
    // add a third.
    auto* third = manager->PlaySound("click", false, 0, 1, true);
    ASSERT_EQ(manager->SoundsSources().size(), 3u);
    EXPECT_EQ(third, manager->SoundsSources()[2].Source());
    manager->ContinuePlayback(first);
    EXPECT_FALSE(manager->SoundsSources()[0].IsPaused);
}

TEST_F(AudioSceneTest, AMusicSoundFollowsTheMusicSwitch) {
    manager->SetMusicVolume(false);
    manager->SetSoundVolume(true);
    auto* sting = manager->PlaySound("fanfare", false, 0, 1, true);
    auto* chime = manager->PlaySound("chime", false, 0, 1, true);
    EXPECT_EQ(sting->Output, manager->MusicMixerGroup());
    EXPECT_EQ(chime->Output, manager->SoundMixerGroup());
    Frame();
    EXPECT_FLOAT_EQ(sting->AppliedGain(), 0.0f);
    EXPECT_FLOAT_EQ(chime->AppliedGain(), 1.0f);
    // The switches act on the groups, not on single sounds, so sounds already playing change their
    // level without being started again.
    manager->SetMusicVolume(true);
    manager->SetSoundVolume(false);
    Frame();
    EXPECT_NEAR(sting->AppliedGain(), manager->MusicMixerGroup()->Gain(), 1e-6f);
    EXPECT_FLOAT_EQ(chime->AppliedGain(), 0.0f);
}

TEST_F(AudioSceneTest, APauseHoldsOnlySoundsThatDoNotIgnoreIt) {
    auto* ignoring = manager->PlaySound("chime", false, 0, 1, true);
    // The last argument decides whether the sound ignores the pause. The two sounds take pool
    // entries 0 and 1 in the order of these calls, which the index checks below rely on.
    auto* pausing = manager->PlaySound("chime", false, 0, 1, false);
    RunSeconds(0.3f);
    manager->SetPause(true);
    EXPECT_FALSE(manager->SoundsSources()[0].IsPaused);
    EXPECT_TRUE(manager->SoundsSources()[1].IsPaused);
    RunSeconds(1.0f);
    EXPECT_FALSE(ignoring->IsPlaying()) << "an interface sound plays to its end in a paused game";
    EXPECT_TRUE(pausing->IsPlaying());
    // The place is still where the pause caught it, although a full second has passed since.
    EXPECT_NEAR(pausing->Time(), 0.3f, 0.03f);
    // A sound started while paused that ignores the pause plays at once, on the free source.
    auto* click = manager->PlaySound("click", false, 0, 1, true);
    EXPECT_EQ(click, ignoring);
    RunSeconds(0.2f);
    EXPECT_FALSE(click->IsPlaying());
    manager->SetPause(false);
    EXPECT_FALSE(manager->SoundsSources()[1].IsPaused);
    // The place moves on from 0.3 s to the clip's end; the 1 s spent in the pause does not count
    // towards it.
    RunSeconds(0.8f);
    EXPECT_FALSE(pausing->IsPlaying()) << "the held sound finishes once resumed";
}

TEST_F(AudioSceneTest, StopSoundFadesOutThenFreesTheSource) {
    auto* loop = manager->PlaySound("chime", true, 0, 1, true);
    manager->StopSound(loop, true);
    RunSeconds(0.5f);
    EXPECT_TRUE(loop->IsPlaying());
    // Half the volume after half a second: the fade lasts one second, and the source counts as
    // playing until it is over.
    EXPECT_NEAR(loop->Volume, 0.5f, 0.05f);
    RunSeconds(0.6f);
    EXPECT_FALSE(loop->IsPlaying());
    // The clip is dropped as well, so the stopped source no longer refers to the sound it played.
    EXPECT_EQ(loop->Clip, nullptr);
    // Without a fade it stops at once; a source that is not pooled is left alone.
    auto* again = manager->PlaySound("chime", true, 0, 1, true);
    manager->StopSound(again, false);
    EXPECT_FALSE(again->IsPlaying());
    manager->StopSound(manager->MusicSource(), false);
}

TEST_F(AudioSceneTest, TheEndOfEveryPlayThroughIsAnnouncedOnItsLoopPoints) {
    // Declared before the subscription, so the list outlives the callback that writes to it by
    // reference.
    std::vector<float> ends;
    engine::Subscription s(manager->OnMusicEnd, [&](engine::AudioClipPtr clip) {
        EXPECT_EQ(clip->Name(), AudioClipNames::MUSIC_MENU_THEME);
        ends.push_back(engine::Clock::Main().UnscaledTime());
    });
    const float start = engine::Clock::Main().UnscaledTime();
    manager->PlayMusic(AudioClipNames::MUSIC_MENU_THEME, true, 0, false, false, true);  // 10 s long
    RunSeconds(50.0f);
    // The end is announced 0.2 s before the loop point, so in 50 s of a 10 s piece it comes at
    // about 9.8, 19.8, 29.8, 39.8 and 49.8 s.
    ASSERT_EQ(ends.size(), 5u);
    for (size_t i = 0; i < ends.size(); ++i) {
        SCOPED_TRACE(i);
        // The watcher sees the start on the frame after it.
        EXPECT_NEAR(ends[i] - start, 10.0f * (i + 1) - 0.2f, 2.5f * DT);
        if (i > 0) {
            // Both ends carry the same delay from the start, so the gap between them is held to a
            // tighter limit than the absolute times.
            EXPECT_NEAR(ends[i] - ends[i - 1], 10.0f, 1.5f * DT) << "one per loop, with no drift";
        }
    }
}

TEST_F(AudioSceneTest, AFrameThatSkipsTheEndStillAnnouncesItOnce) {
    int ends = 0;
    engine::Subscription s(manager->OnMusicEnd, [&](engine::AudioClipPtr) { ++ends; });
    manager->PlayMusic(AudioClipNames::MUSIC_MENU_THEME, true, 0, false, false, true);  // 10 s
    // Stops just short of the announcement due at 9.8 s.
    RunSeconds(9.7f);
    EXPECT_EQ(ends, 0);
    // One long frame (a load, a stall) jumps over the last 0.2 s and round the loop point.
    engine::Clock::Main().SetFixedStep(0.5f);
    // This single frame goes from 9.7 to 10.2 s, past both the mark at 9.8 s and the loop point at
    // 10 s. A check that only looked for a place within the last 0.2 s would miss the end.
    Frame();
    engine::Clock::Main().SetFixedStep(DT);
    EXPECT_EQ(ends, 1);
    // Reaches 19.2 s, still before the second mark at 19.8 s; the last second then goes past it to
    // 20.2 s.
    RunSeconds(9.0f);
    EXPECT_EQ(ends, 1);
    RunSeconds(1.0f);
    EXPECT_EQ(ends, 2);
}

TEST_F(AudioSceneTest, ANewPieceStartsANewCycleAtOnce) {
    std::vector<std::string> ends;
    engine::Subscription s(manager->OnMusicEnd, [&](engine::AudioClipPtr clip) { ends.push_back(clip->Name()); });
    manager->PlayMusic(AudioClipNames::MUSIC_MENU_THEME, true, 0, false, false, true);  // 10 s
    RunSeconds(6.0f);
    manager->PlayMusic(AudioClipNames::MUSIC_BEGINNING, true, 0, false, false, true);  // 20 s
    // This runs to 25 s, well past the old piece's mark at 9.8 s. The new piece began at 6 s and
    // lasts 20 s, so its own mark falls at 25.8 s, inside the final second.
    RunSeconds(19.0f);
    EXPECT_TRUE(ends.empty()) << "the menu theme's cycle would have ended at 9.8 s";
    RunSeconds(1.0f);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0], AudioClipNames::MUSIC_BEGINNING);
}

TEST_F(AudioSceneTest, NextAndRandomMusic) {
    std::vector<std::string> order;
    for (int i = 0; i < 6; ++i) {
        // No frame runs between the calls, so the name of the current piece has to change within
        // the call itself.
        manager->PlayNextMusic();
        order.push_back(manager->CurrentMusicClip());
    }
    EXPECT_EQ(order[0], AudioClipNames::MUSIC_BEGINNING);
    // Three steps on from MUSIC_BEGINNING is the last piece, and the next call goes round to the
    // front of the list.
    EXPECT_EQ(order[3], AudioClipNames::MUSIC_VICTORY_IS_SOON);
    EXPECT_EQ(order[4], AudioClipNames::MUSIC_MENU_THEME) << "after the last, the first";
    EXPECT_FLOAT_EQ(manager->MusicSource()->Volume, 1.0f) << "no fades";

    // A fixed seed makes the 60 draws the same on each run, so the check that all pieces turn up
    // cannot fail by chance.
    manager->SetRandomSeed(5);
    std::set<std::string> seen;
    for (int i = 0; i < 60; ++i) {
        const std::string before = manager->CurrentMusicClip();
        manager->PlayRandomMusic();
        // A random pick must differ from the piece that is playing, so no piece follows itself.
        EXPECT_NE(manager->CurrentMusicClip(), before);
        seen.insert(manager->CurrentMusicClip());
    }
    EXPECT_EQ(seen.size(), AudioClipNames::MUSIC_CLIPS.size());
}

}  // namespace
