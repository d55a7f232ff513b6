/*
 * Checks the generated music and sound clips on three levels: the headers and sizes of the files,
 * the loader's answer to missing or damaged ones, and real playback through the manager into a raw
 * file. The tests share one temporary folder per process, which the tests that write to it delete
 * at their end. The playback test also changes SDL's environment variables and puts the dummy
 * driver in place afterwards.
 */
#include "audio/AudioClipNames.h"
#include "audio/AudioClipsData.h"
#include "audio/AudioManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Paths.h"
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

using audio::AudioClipNames;

namespace {

const std::string CLIP_DIR = std::string(MG_ASSET_DIR) + "/audio";

// A file that cannot be opened gives an empty vector and no error, so callers check the size or
// let the header reader refuse it.
std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// One folder per run, so builds tested side by side do not share files.
std::filesystem::path TempDir() {
    return std::filesystem::temp_directory_path() / ("mg-audio-tests-" + std::to_string(getpid()));
}
// The folder is created on each call because an earlier test may have removed it whole.
std::string Temp(const std::string& name) {
    std::filesystem::create_directories(TempDir());
    return (TempDir() / name).string();
}

TEST(AudioClipFiles, TheBuildMakesEveryClipTheGameNames) {
    std::uintmax_t total = 0;
    // An ASSERT inside the lambda leaves only the lambda: a bad clip is reported under its name
    // and the loops go on to the next one.
    auto check = [&](const char* name, float minSeconds, float maxSeconds) {
        SCOPED_TRACE(name);
        const std::string path = CLIP_DIR + "/" + name + ".ogg";
        ASSERT_TRUE(std::filesystem::exists(path));
        total += std::filesystem::file_size(path);
        engine::AudioClipInfo info;
        std::string reason;
        ASSERT_TRUE(engine::ReadAudioClipInfo(ReadBytes(path), info, reason)) << reason;
        EXPECT_EQ(info.sampleRate, 44100);
        EXPECT_EQ(info.channels, 2);
        EXPECT_GE(info.Length(), minSeconds);
        EXPECT_LE(info.Length(), maxSeconds);
    };
    for (const char* name : AudioClipNames::MUSIC_CLIPS) check(name, 60.0f, 150.0f);
    for (const char* name : AudioClipNames::SOUND_CLIPS) check(name, 0.05f, 3.0f);
    EXPECT_LT(total, 4u * 1024 * 1024) << "all audio together stays within 4 MB";
}

TEST(AudioClipFiles, AMissingOrDamagedClipIsNamedOnceAndStaysSilent) {
    engine::ResetEngineForTests();
    engine::AudioSystem::Main().UseBackend(std::make_unique<engine::SilentAudioBackend>());
    const std::string good = CLIP_DIR + "/" + AudioClipNames::SOUND_NEWS + ".ogg";
    auto bytes = ReadBytes(good);
    ASSERT_GT(bytes.size(), 100u);
    // Cut short: the last page is gone. Garbage: not a sound file at all.
    const std::string cut = Temp("cut.ogg"), garbage = Temp("garbage.ogg");
    // Both streams are temporaries, closed at the end of their statement, so the files are
    // complete on disk before LoadClip reads them.
    std::ofstream(cut, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size() / 2);
    std::ofstream(garbage) << "this is not a sound";

    engine::LogCapture log;
    EXPECT_NE(engine::AudioSystem::Main().LoadClip(good, "news", false), nullptr);
    EXPECT_EQ(engine::AudioSystem::Main().LoadClip(Temp("nothing-here.ogg"), "a", false), nullptr);
    EXPECT_EQ(engine::AudioSystem::Main().LoadClip(cut, "b", false), nullptr);
    EXPECT_EQ(engine::AudioSystem::Main().LoadClip(garbage, "c", false), nullptr);
    std::filesystem::remove_all(TempDir());
    // Three lines for four loads: the good clip logs nothing and each bad one logs once.
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_TRUE(log.Contains("nothing-here.ogg is missing"));
    EXPECT_TRUE(log.Contains("cut.ogg is damaged"));
    EXPECT_TRUE(log.Contains("garbage.ogg is damaged"));
    engine::AudioSystem::Main().Close();
}

// The real path: the manager loads the generated clips and SDL2_mixer plays them on SDL's disk
// driver, which writes what the device would hear into a file.
TEST(AudioClipFiles, TheGamesSoundsReallyPlayOnADevice) {
    const std::string out = Temp("disk-audio.raw");
    std::filesystem::remove(out);
    // SDL reads the driver and the output file from the environment when audio opens, so both are
    // set before the manager is initialised.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    engine::ResetEngineForTests();
    engine::Paths::SetAssetDir(MG_ASSET_DIR);
    float rmsDb = -200.0f;
    {
        engine::GameObject object("AudioManager");
        auto* manager = object.AddComponent<audio::AudioManager>();
        manager->Init(0.5f);
        EXPECT_TRUE(engine::AudioSystem::Main().IsAudible());
        manager->SetMusicVolume(true);
        manager->SetSoundVolume(true);
        ASSERT_NE(manager->PlaySound(AudioClipNames::SOUND_TRADING_SUCCESS, false, 0, 1, true), nullptr);
        manager->PlayMusic(AudioClipNames::MUSIC_CONCURRENCE, true, 0, false, false, true);
        EXPECT_TRUE(manager->MusicSource()->IsPlaying());
        // About 0.7 s of real time passes while Update is told 0, so a place beyond 0.3 s can only
        // come from the stream. The upper limit of 2 s leaves room for a slow machine.
        for (int i = 0; i < 35; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            engine::AudioSystem::Main().Update(0.0f);
        }
        // The music's place comes from the stream itself (no frame time was counted here).
        EXPECT_GT(manager->MusicSource()->Time(), 0.3f);
        EXPECT_LT(manager->MusicSource()->Time(), 2.0f);
        // Closed before the output is read back, so that no more samples are being added to it.
        engine::AudioSystem::Main().Close();
    }
    unsetenv("SDL_DISKAUDIOFILE");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto raw = ReadBytes(out);
    std::filesystem::remove_all(TempDir());
    // With 2 channels of 2 bytes a frame takes 4 bytes, so 44100 bytes are 11025 frames, a quarter
    // of a second at 44100 Hz.
    ASSERT_GT(raw.size(), 44100u) << "the device wrote a quarter of a second or more";
    double sum = 0;
    const size_t n = raw.size() / 2;
    for (size_t i = 0; i < n; ++i) {
        // Two bytes, low one first, make a signed sample: 0x00 and 0x80 give 0x8000, which is
        // -32768.
        const auto s = static_cast<std::int16_t>(raw[2 * i] | (raw[2 * i + 1] << 8));
        sum += double(s) * s;
    }
    // The level is relative to full scale at 32768. The added 1e-12 keeps the logarithm finite, so
    // pure silence reads -240 dB. The limit of -45 dB is about 0.0056 of full scale, or 184 in
    // sample units.
    rmsDb = static_cast<float>(20.0 * std::log10(std::sqrt(sum / n) / 32768.0 + 1e-12));
    EXPECT_GT(rmsDb, -45.0f) << "the chime at full volume is well above silence";
}

}  // namespace
