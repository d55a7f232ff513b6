/*
 * Plays music through one dedicated source and sounds through a pool of sources, finding clips by
 * key in two separate lists. Init has to run first: until it creates the music source, play calls
 * start nothing and Update returns at once. Each frame Update advances the audio system, then
 * follows the music's position to raise OnMusicEnd. Fades are tweens targeted at the manager, so
 * teardown can kill them together before the sources they drive are dropped. The static helpers
 * reach the manager through Instance.
 */
#include "audio/AudioManager.h"

#include "audio/AudioClipNames.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <cmath>

namespace audio {

namespace {
// Filled by Instance on demand and cleared when that manager goes away, so a later call can find
// its successor.
AudioManager* g_instance = nullptr;

float VolumeToDecibels(float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    return (1.0f - std::sqrt(volume)) * engine::MixerGroup::SILENCE_DB;
}

// A missing clip is worth one line, not one per click.
void WarnNotFound(const char* kind, const std::string& name) {
    if (engine::Log::FirstTime(std::string("audio not found: ") + kind + name))
        engine::Log::Warning("{} {} not found.", kind, name);
}
}  // namespace

AudioManager* AudioManager::Instance() {
    // A failed search is not remembered: the pointer stays null and the next call searches again.
    if (!g_instance) g_instance = engine::SceneManager::Main().FindObjectOfType<AudioManager>(true);
    return g_instance;
}

// The flag makes Init keep these lists, even empty ones, instead of loading from the asset folder.
AudioManager::AudioManager(AudioClipsData musicClips, AudioClipsData soundClips)
    : _musicClipsData(std::move(musicClips)), _soundClipsData(std::move(soundClips)), _clipsGiven(true) {}

AudioManager::~AudioManager() {
    if (g_instance == this) g_instance = nullptr;
    // Tween callbacks hold this manager and raw source pointers, so none may outlive it, even when
    // OnDestroy did not run.
    engine::TweenManager::Main().KillTarget(this);
}

void AudioManager::Init(float maxMusicVolume) {
    // Stored before the early return, so a repeated Init still changes the limit; it reaches the
    // mixer at the next SetMusicVolume(bool).
    _maxMusicVolume = maxMusicVolume;
    if (Initialised()) return;
    if (Owner()) Owner()->DontDestroyOnLoad();
    auto& system = engine::AudioSystem::Main();
    system.Open();
    if (!_clipsGiven) {
        const std::string folder = engine::Paths::Asset("audio");
        _musicClipsData = AudioClipsData::Load(folder, AudioClipNames::MUSIC_CLIPS, true);
        _soundClipsData = AudioClipsData::Load(folder, AudioClipNames::SOUND_CLIPS, false);
    }
    _musicMixerGroup = system.CreateGroup("Music", "musicVolume");
    _soundMixerGroup = system.CreateGroup("Sounds", "soundVolume");
    // This assignment turns Initialised true, so it comes after the clip lists and groups are
    // ready.
    _musicSource = system.CreateSource("MusicSource");
    _musicSource->Output = _musicMixerGroup;
    _watchSerial = -1;
}

void AudioManager::SetMusicVolume(float volume) {
    // Before Init there is no group, and the level is dropped rather than kept for later.
    if (_musicMixerGroup) _musicMixerGroup->SetFloat("musicVolume", VolumeToDecibels(volume));
}

void AudioManager::SetSoundVolume(float volume) {
    if (_soundMixerGroup) _soundMixerGroup->SetFloat("soundVolume", VolumeToDecibels(volume));
}

// The first entry with the name wins. The result points into the list, so it is valid only while
// that list is unchanged.
const AudioClipData* AudioManager::FindClip(const AudioClipsData& list, const std::string& clipName) const {
    for (auto& entry : list.Clips()) {
        if (entry.clipName == clipName) return &entry;
    }
    return nullptr;
}

engine::AudioSource* AudioManager::PlayMusic(const std::string& clipName, bool loop, float delay, bool fadeOut,
                                             bool fadeIn, bool ignorePause) {
    // The music source is returned even when no clip starts, so a non-null result does not prove
    // that the named piece plays.
    if (clipName.empty() || !_musicSource) return _musicSource;
    const AudioClipData* entry = FindClip(_musicClipsData, clipName);
    if (!entry || !entry->clip) {
        WarnNotFound("Music", clipName);
        return _musicSource;
    }
    engine::AudioClipPtr clip = entry->clip;
    engine::AudioSource* source = _musicSource;
    // An earlier fade must stop here, or two tweens would drive the same volume.
    _musicFadeTween.Kill();
    // Captured by value, because after a fade-out this runs once PlayMusic has already returned.
    auto start = [this, source, clip, loop, delay, fadeIn, ignorePause] {
        // The name changes only here, so during a fade-out CurrentMusicClip still gives the
        // outgoing piece.
        _currentMusicClip = clip->Name();
        engine::Log::Info("Music: {}", clip->Name());
        source->Loop = loop;
        source->Clip = clip;
        source->IgnoreListenerPause = ignorePause;
        source->Play(delay);
        // The volume is 0 by now, through the finished fade-out or the cut below, so a fade-in
        // rises from silence.
        if (fadeIn) {
            _musicFadeTween = engine::TweenManager::Main()
                                  .To<float>([source] { return source->Volume; },
                                             [source](float v) { source->Volume = v; }, 1.0f, MUSIC_FADE_IN)
                                  .SetEase(engine::Ease::Linear)
                                  .SetUnscaled()
                                  .SetTarget(this);
        } else {
            source->Volume = 1.0f;
        }
    };
    if (fadeOut) {
        // Unscaled time keeps the fade moving while game time stands still. The new clip waits for
        // the whole MUSIC_FADE_OUT second, and its own delay counts from there.
        _musicFadeTween = engine::TweenManager::Main()
                              .To<float>([source] { return source->Volume; }, [source](float v) { source->Volume = v; },
                                         0.0f, MUSIC_FADE_OUT)
                              .SetEase(engine::Ease::Linear)
                              .SetUnscaled()
                              .SetTarget(this)
                              .OnComplete(start);
    } else {
        source->Volume = 0.0f;
        start();
    }
    return source;
}

engine::AudioSource* AudioManager::PlaySound(const std::string& clipName, bool loop, float delay, float volume,
                                             bool ignorePause) {
    if (clipName.empty() || !_musicSource) return nullptr;
    const AudioClipData* entry = FindClip(_soundClipsData, clipName);
    if (!entry || !entry->clip) {
        WarnNotFound("Sound", clipName);
        return nullptr;
    }
    // The clip's name picks the group: one containing lower-case "music" follows the music volume,
    // the rest the sound volume.
    engine::MixerGroup* group =
        entry->clip->Name().find("music") != std::string::npos ? _musicMixerGroup : _soundMixerGroup;
    engine::AudioSource* source = nullptr;
    for (auto& state : _soundsSources) {
        auto* s = state.Source();
        // A source is free when it has no clip, or has finished and is not held. Without the
        // IsPaused test a held sound could lose its source to a new one.
        if (!s->Clip || (!s->IsPlaying() && !state.IsPaused)) {
            source = s;
            break;
        }
    }
    // The pool grows only when every source is busy, and entries stay until OnDestroy, so
    // StopSound can rely on their indices.
    if (!source) {
        source = engine::AudioSystem::Main().CreateSource("SoundSource");
        _soundsSources.emplace_back(source);
    }
    // A reused source still carries its last sound's settings, such as volume 0 after a fade, so
    // they are written again before Play.
    source->Output = group;
    source->Volume = volume;
    source->Loop = loop;
    source->Clip = entry->clip;
    source->IgnoreListenerPause = ignorePause;
    source->PanStereo = 0.0f;
    source->Play(delay);
    return source;
}

void AudioManager::PlayNextMusic() {
    const auto& clips = _musicClipsData.Clips();
    if (clips.empty()) return;
    // Wraps after the last clip: with five clips, index 4 goes to (4 + 1) % 5 = 0. The index
    // starts at 0, so a first call plays the second clip. PlayMusic itself does not move it.
    _curMusicIndex = (_curMusicIndex + 1) % static_cast<int>(clips.size());
    PlayMusic(clips[_curMusicIndex].clipName, true, 0.0f, false, false, true);
}

void AudioManager::PlayRandomMusic() {
    const auto& clips = _musicClipsData.Clips();
    const int count = static_cast<int>(clips.size());
    if (count == 0) return;
    int index = 0;
    if (count >= 2) {
        // Stays -1 when the current piece is not in the list; the draw then covers all clips.
        int current = -1;
        for (int i = 0; i < count; ++i) {
            if (clips[i].clip && clips[i].clip->Name() == _currentMusicClip) current = i;
        }
        if (current < 0) {
            index = _random.Range(0, count);
        } else {
            // One of the others, each as likely.
            index = _random.Range(0, count - 1);
            // Steps over the current piece. With five clips and current 2, the draw gives 0 to 3;
            // 0 and 1 stay, while 2 and 3 become 3 and 4.
            if (index >= current) ++index;
        }
    }
    _curMusicIndex = index;
    PlayMusic(clips[index].clipName, true, 0.0f, false, false, true);
}

void AudioManager::SetPause(bool isPaused) {
    for (auto& state : _soundsSources) {
        auto* s = state.Source();
        if (isPaused) {
            // Read before the listener is paused below, while IsPlaying still tells which sounds
            // were running. Sounds already held keep their mark.
            if (!state.IsPaused) state.IsPaused = s->Clip && s->IsPlaying() && !s->IgnoreListenerPause;
        } else {
            state.IsPaused = false;
        }
    }
    engine::AudioSystem::Main().SetListenerPaused(isPaused);
}

void AudioManager::PauseSound(engine::AudioSource* source) {
    for (auto& state : _soundsSources) {
        // A source outside the pool, such as the music source, matches nothing and is left alone.
        if (state.Source() != source) continue;
        source->Pause();
        state.IsPaused = true;
    }
}

void AudioManager::ContinuePlayback(engine::AudioSource* source) {
    for (auto& state : _soundsSources) {
        if (state.Source() != source) continue;
        source->UnPause();
        state.IsPaused = false;
    }
}

void AudioManager::StopSound(engine::AudioSource* source, bool fade) {
    size_t index = _soundsSources.size();
    for (size_t i = 0; i < _soundsSources.size(); ++i) {
        if (_soundsSources[i].Source() == source) index = i;
    }
    // A source that is not pooled ends here, before it is used.
    if (index == _soundsSources.size()) return;
    // Captures the index, not a reference, because PlaySound may grow the vector during the fade
    // and move its elements.
    auto stop = [this, index] {
        auto& state = _soundsSources[index];
        state.Source()->Stop();
        // Having no clip marks the source as free for PlaySound.
        state.Source()->Clip = nullptr;
        state.IsPaused = false;
    };
    if (fade && source->IsPlaying()) {
        engine::TweenManager::Main()
            .To<float>([source] { return source->Volume; }, [source](float v) { source->Volume = v; }, 0.0f,
                       SOUND_FADE_TIME)
            .SetEase(engine::Ease::Linear)
            .SetUnscaled()
            .SetTarget(this)
            .OnComplete(stop);
    } else {
        stop();
    }
}

void AudioManager::Update() {
    if (!Initialised()) return;
    // Advanced before the watcher reads the music's position.
    engine::AudioSystem::Main().Update(engine::Clock::Main().UnscaledDeltaTime());
    WatchMusicEnd();
}

// Follows the music source's place in its clip: each play-through is announced once, when it
// comes within MUSIC_END_LEAD of the clip's end (or, after a frame long enough to skip that
// moment, when the clip wraps round). A new start (another piece, or the same one again) begins
// a new cycle at once, and the cycles keep to the clip's own loop points.
void AudioManager::WatchMusicEnd() {
    engine::AudioSource* source = _musicSource;
    if (!source->Clip) {
        _watchSerial = -1;
        return;
    }
    if (source->PlaySerial() != _watchSerial) {
        _watchSerial = source->PlaySerial();
        _watchLastTime = 0.0f;
        _watchRaised = false;
        _watchAbandoned = false;
    }
    if (_currentMusicClip != source->Clip->Name()) _watchAbandoned = true;
    const float time = source->Time();
    const float length = source->Clip->Length();
    bool raise = false;
    // With a 60-second loop the end is normally announced at 59.8, and the jump back to 0 only
    // clears the flag. If one frame goes from 59.7 to 0.1, the flag is still unset and the end is
    // announced here.
    if (time < _watchLastTime) {
        // A new play-through of a looping clip (or the end of one that does not loop).
        raise = !_watchRaised;
        _watchRaised = false;
        _watchAbandoned = false;
    }
    _watchLastTime = time;
    if (!_watchRaised && source->IsPlaying() && time >= length - MUSIC_END_LEAD) {
        raise = true;
        _watchRaised = true;
    }
    // Raised last, with the cycle's state settled, because a handler may call PlayMusic, as
    // LevelMusicBehaviour does.
    if (raise && !_watchAbandoned) OnMusicEnd.Raise(source->Clip);
}

void AudioManager::OnDestroy() {
    // Tweens go first, since their callbacks use the sources and pool indices cleared below.
    engine::TweenManager::Main().KillTarget(this);
    _musicFadeTween = {};
    if (g_instance == this) g_instance = nullptr;
    if (Initialised()) {
        _soundsSources.clear();
        // Makes Initialised false, so later play calls and Update return early.
        _musicSource = nullptr;
        _musicMixerGroup = _soundMixerGroup = nullptr;
        _musicClipsData = {};
        _soundClipsData = {};
        engine::AudioSystem::Main().Close();
    }
}

void AudioManager::PlayInterfaceSound(const std::string& clipName) {
    if (auto* m = Instance()) m->PlaySound(clipName, false, 0.0f, 1.0f, true);
}

void AudioManager::PlaySceneMusic(const std::string& clipName) {
    if (auto* m = Instance()) m->PlayMusic(clipName, true, 0.0f, true, false, true);
}

void AudioManager::SwitchMusic(bool isOn) {
    auto* m = Instance();
    if (!m) return;
    // Picks the bool overload, so "on" means _maxMusicVolume: a limit of 0.5 gives about -23.43
    // dB, not 0 dB.
    m->SetMusicVolume(isOn);
    // This key does not contain "music", so the click goes through the sound group and follows the
    // sound switch.
    if (isOn) m->PlaySound(AudioClipNames::SOUND_MUSIC_ON, false, 0.0f, 1.0f, true);
}

void AudioManager::SwitchSound(bool isOn) {
    auto* m = Instance();
    if (!m) return;
    // Set before the click below, which plays through this same group and would otherwise start
    // while it is still silenced.
    m->SetSoundVolume(isOn ? 1.0f : 0.0f);
    if (isOn) m->PlaySound(AudioClipNames::SOUND_SOUND_ON, false, 0.0f, 1.0f, true);
}

}  // namespace audio
