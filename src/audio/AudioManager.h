#pragma once

#include "audio/AudioClipsData.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerGroup.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenManager.h"

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace audio {

// A pooled sound source and whether SetPause or PauseSound holds it (a held source is not
// handed out again).
class AudioSourceState {
public:
    explicit AudioSourceState(engine::AudioSource* source) : _source(source) {}
    bool IsPaused = false;
    engine::AudioSource* Source() const { return _source; }

private:
    engine::AudioSource* _source;
};

// Plays the music and the interface sounds by name for the whole run. Music has one source and
// cross-fades; sounds take a source from a pool that only grows. The music and sound groups
// carry the settings' switches as decibel levels.
//
// Screens play through the one-line helpers at the bottom (docs/audio.md lists them).
class AudioManager : public engine::Component {
public:
    static constexpr float MUSIC_FADE_IN = 2.0f;
    static constexpr float MUSIC_FADE_OUT = 1.0f;
    static constexpr float SOUND_FADE_TIME = 1.0f;
    // The end of a play-through is announced this long before the clip's end.
    static constexpr float MUSIC_END_LEAD = 0.2f;

    // The manager of the loaded scenes (looked up on first use).
    static AudioManager* Instance();

    // With no lists given, Init loads every clip AudioClipNames names from the asset folder.
    AudioManager() = default;
    AudioManager(AudioClipsData musicClips, AudioClipsData soundClips);
    ~AudioManager() override;

    // Keeps the manager across scene changes, opens the audio, creates the music source and the
    // groups, and starts watching for the end of each play-through of the music.
    void Init(float maxMusicVolume);
    bool Initialised() const { return _musicSource != nullptr; }

    // (1 - sqrt(volume)) x -80 dB on the group: 1 is 0 dB, 0.5 about -23.43 dB, 0 is -80 dB.
    void SetMusicVolume(float volume);
    void SetSoundVolume(float volume);
    void SetMusicVolume(bool isOn) { SetMusicVolume(isOn ? _maxMusicVolume : 0.0f); }
    void SetSoundVolume(bool isOn) { SetSoundVolume(isOn ? 1.0f : 0.0f); }

    // Fades the music out (or cuts it), then starts the named clip and fades it in (or sets it
    // to full volume at once). Returns the music source.
    engine::AudioSource* PlayMusic(const std::string& clipName, bool loop, float delay, bool fadeOut, bool fadeIn,
                                   bool ignorePause);
    // Plays a sound on a free pooled source; none when the name is empty or unknown.
    engine::AudioSource* PlaySound(const std::string& clipName, bool loop, float delay, float volume, bool ignorePause);
    engine::AudioSource* PlayBigwinSound(const std::string& clipName, bool loop, float delay, float volume,
                                         bool ignorePause) {
        return PlaySound(clipName, loop, delay, volume, ignorePause);
    }
    void PlayNextMusic();
    void PlayRandomMusic();
    // The music draws from its own source, never from the game's shared one, so what plays never
    // changes a seeded game. Tests seed it.
    void SetRandomSeed(std::uint64_t seed) { _random.Seed(seed); }

    // Pauses (or resumes) every sound that does not ignore the pause.
    void SetPause(bool isPaused);
    void PauseSound(engine::AudioSource* source);
    void ContinuePlayback(engine::AudioSource* source);
    // Stops a pooled source, after fading it out over SOUND_FADE_TIME when asked and it plays.
    void StopSound(engine::AudioSource* source, bool fade);

    // The name of the music clip now playing (empty before the first).
    const std::string& CurrentMusicClip() const { return _currentMusicClip; }

    // Raised MUSIC_END_LEAD seconds before the end of each play-through of the music.
    engine::Event<engine::AudioClipPtr> OnMusicEnd;

    engine::AudioSource* MusicSource() const { return _musicSource; }
    engine::MixerGroup* MusicMixerGroup() const { return _musicMixerGroup; }
    engine::MixerGroup* SoundMixerGroup() const { return _soundMixerGroup; }
    const std::vector<AudioSourceState>& SoundsSources() const { return _soundsSources; }
    float MaxMusicVolume() const { return _maxMusicVolume; }

    // ---- One-line calls for screens; each does nothing when there is no manager. ----
    // An interface sound: once, no delay, full volume, also while the game is paused.
    static void PlayInterfaceSound(const std::string& clipName);
    // A scene's music: looped, fading out what plays, no fade-in, also while paused.
    static void PlaySceneMusic(const std::string& clipName);
    // The settings' switches: set the group, and click when switched on.
    static void SwitchMusic(bool isOn);
    static void SwitchSound(bool isOn);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    const AudioClipData* FindClip(const AudioClipsData& list, const std::string& clipName) const;
    void WatchMusicEnd();

    AudioClipsData _musicClipsData;
    engine::MixerGroup* _musicMixerGroup = nullptr;
    AudioClipsData _soundClipsData;
    engine::MixerGroup* _soundMixerGroup = nullptr;
    int _curMusicIndex = 0;
    std::vector<AudioSourceState> _soundsSources;
    float _maxMusicVolume = 1.0f;
    std::string _currentMusicClip;
    engine::AudioSource* _musicSource = nullptr;
    engine::TweenHandle _musicFadeTween;
    bool _clipsGiven = false;
    engine::Random _random{std::random_device{}()};

    // The music-end watcher's cycle: which start of the music it follows, where the play-through
    // was last frame, and whether its end has been announced.
    int _watchSerial = -1;
    float _watchLastTime = 0.0f;
    bool _watchRaised = false;
    bool _watchAbandoned = false;
};

}  // namespace audio
