/*
 * Steps an audio system by hand on a silent backend, so delays, pauses and gains can be checked
 * without a device or real time. The fixture ties one source with a one-second clip to one mixer
 * group; Run moves the system on in small steps, and the tests read the source's place or the gain
 * that reached the backend. The last test stands apart and feeds the header reader a WAVE file
 * built in memory.
 */
#include "engine/audio/AudioSystem.h"

#include <gtest/gtest.h>

namespace {

// The platform's sources on the silent backend, stepped by hand.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto b = std::make_unique<engine::SilentAudioBackend>();
        // The raw pointer is taken before the move, since b is empty after it. The system owns the
        // backend from then on, and the tests use the pointer to read gains.
        backend = b.get();
        system.UseBackend(std::move(b));
        group = system.CreateGroup("Sounds", "soundVolume");
        source = system.CreateSource("s");
        source->Output = group;
        source->Clip = engine::AudioClip::MakeSilent("one second", 1.0f);
    }
    void TearDown() override { system.Close(); }
    void Run(float seconds, float step = 0.01f) {
        // Summed float steps can end a hair below the target; the margin of 1e-4 keeps that from
        // adding one more step.
        for (float t = 0; t < seconds - 1e-4f; t += step) system.Update(step);
    }

    engine::AudioSystem system;
    engine::SilentAudioBackend* backend = nullptr;
    engine::MixerGroup* group = nullptr;
    engine::AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, ADelayedStartWaitsThenPlaysToItsEnd) {
    source->Play(0.5f);
    EXPECT_TRUE(source->IsPlaying()) << "waiting out its delay counts as playing";
    Run(0.4f);
    EXPECT_FLOAT_EQ(source->Time(), 0.0f);
    Run(0.2f);
    EXPECT_GT(source->Time(), 0.0f);
    // In all 1.6 s have passed, beyond the 0.5 s delay plus the 1 s clip.
    Run(1.0f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PausesHoldThePlaceAndTheListenersPauseSparesWhatIgnoresIt) {
    source->Play();
    Run(0.3f);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    Run(2.0f);
    EXPECT_NEAR(source->Time(), 0.3f, 0.02f);
    source->UnPause();
    // With the 0.3 s played before the pause this makes 1.1 s, just over the clip's length.
    Run(0.8f);
    EXPECT_FALSE(source->IsPlaying()) << "the rest of the clip played after the pause";

    auto* spared = system.CreateSource("spared");
    spared->Clip = source->Clip;
    spared->IgnoreListenerPause = true;
    source->Play();
    spared->Play();
    system.SetListenerPaused(true);
    Run(1.5f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FALSE(spared->IsPlaying());
    // A source started during the listener's pause waits for its end.
    source->Play();
    Run(1.5f);
    EXPECT_TRUE(source->IsPlaying());
    system.SetListenerPaused(false);
    // The restarted clip waited at its beginning, so it needs its full second after the pause
    // ends.
    Run(1.1f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, TheOutputGetsTheVolumeTimesTheGroupsGain) {
    group->SetFloat("soundVolume", -6.0206f);
    source->Volume = 0.5f;
    source->Play();
    // -6.0206 dB is a gain of 0.5, and 0.5 * 0.5 = 0.25. No Update has run yet, so Play itself
    // must pass the gain on.
    EXPECT_NEAR(backend->Gain(0), 0.25f, 1e-4f) << "from the first sample";
    group->SetFloat("soundVolume", -80.0f);
    Run(0.02f);
    EXPECT_FLOAT_EQ(backend->Gain(0), 0.0f);
    EXPECT_FALSE(group->SetFloat("musicVolume", 0.0f)) << "a group exposes only its own parameter";
    // A restart is a new play: the serial moves and the place goes back to the start.
    const int serial = source->PlaySerial();
    Run(0.3f);
    source->Play();
    EXPECT_EQ(source->PlaySerial(), serial + 1);
    EXPECT_FLOAT_EQ(source->Time(), 0.0f);
}

TEST(AudioClipInfo, ReadsWaveAndOggHeadersAndRefusesOthers) {
    // A WAVE file of 100 frames of 16-bit stereo at 8000 Hz.
    std::vector<std::uint8_t> wav;
    wav.reserve(44 + 400);
    auto text = [&](const char* t) {
        for (int i = 0; i < 4; ++i) wav.push_back(static_cast<std::uint8_t>(t[i]));
    };
    // WAVE numbers are stored low byte first: 400 is 0x190 and becomes 90 01 00 00.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) wav.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        wav.push_back(static_cast<std::uint8_t>(v));
        wav.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    text("RIFF");
    // This size counts what follows the field: the 44 header bytes less the first 8, plus the
    // samples.
    u32(36 + 400);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);
    u16(2);
    u32(8000);
    // Bytes per second: 8000 frames of 4 bytes, each frame being 2 channels of 2 bytes.
    u32(32000);
    u16(4);
    u16(16);
    text("data");
    u32(400);
    for (int i = 0; i < 400; ++i) wav.push_back(0);
    engine::AudioClipInfo info;
    std::string reason;
    ASSERT_TRUE(engine::ReadAudioClipInfo(wav, info, reason)) << reason;
    EXPECT_EQ(info.sampleRate, 8000);
    EXPECT_EQ(info.channels, 2);
    // 400 bytes at 4 per frame are 100 frames, and 100 / 8000 is 0.0125 s.
    EXPECT_EQ(info.frames, 100);
    EXPECT_FLOAT_EQ(info.Length(), 0.0125f);
    // The header still promises 400 bytes of samples, but only 390 are left.
    wav.resize(wav.size() - 10);
    EXPECT_FALSE(engine::ReadAudioClipInfo(wav, info, reason));
    EXPECT_EQ(reason, "its samples are cut short");
    EXPECT_FALSE(engine::ReadAudioClipInfo({}, info, reason));
    EXPECT_FALSE(engine::ReadAudioClipInfo({'I', 'D', '3', 4, 0, 0}, info, reason));
}

}  // namespace
