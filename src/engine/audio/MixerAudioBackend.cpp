/*
 * Plays clips through SDL2_mixer. OpenMixerBackend brings up SDL audio and the mixer, undoing its
 * steps on failure; Prepare then turns file bytes into a chunk or a music stream, and Start plays
 * that on a channel or on the mixer's single music stream. Voice numbers double as channel
 * numbers, and _musicVoice records which voice holds the music stream, so the other calls know
 * which of the two to address.
 */
#include "engine/audio/AudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdio>

#if defined(__linux__) && !defined(__ANDROID__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace engine {

namespace {
// A clip in the mixer's form: a decoded chunk, or a stream that reads from the kept bytes.
struct MixerClip {
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;
    // A music stream reads from these bytes while it plays, so they must live as long as it does.
    // The destructor's body frees the stream before the members go, which keeps that order.
    std::vector<std::uint8_t> bytes;
    ~MixerClip() {
        if (chunk) Mix_FreeChunk(chunk);
        if (music) Mix_FreeMusic(music);
    }
};

int MixerVolume(float gain) {
    // Written as a negated comparison so that a NaN gain also becomes 0. Otherwise the gain is
    // capped at 1 and scaled to the mixer's range: with a maximum of 128, 0.5 gives 64.
    if (!(gain > 0.0f)) return 0;
    return static_cast<int>(std::lround(std::min(gain, 1.0f) * MIX_MAX_VOLUME));
}

class MixerAudioBackend : public AudioBackend {
public:
    bool Audible() const override { return true; }

    bool Prepare(AudioClip& clip, std::vector<std::uint8_t> bytes, std::string& reason) override {
        auto native = std::make_shared<MixerClip>();
        native->bytes = std::move(bytes);
        // The SDL reader does not copy the bytes, so they are moved into the clip's native form
        // first and read from there. The 1 passed to the loaders hands them the reader to close.
        SDL_RWops* rw = SDL_RWFromConstMem(native->bytes.data(), static_cast<int>(native->bytes.size()));
        if (clip.Streamed()) {
            native->music = Mix_LoadMUS_RW(rw, 1);
        } else {
            native->chunk = Mix_LoadWAV_RW(rw, 1);
            // A chunk is fully decoded by now, so the file's bytes can go.
            native->bytes.clear();
            native->bytes.shrink_to_fit();
        }
        if (!native->music && !native->chunk) {
            reason = Mix_GetError();
            return false;
        }
        clip.Native = native;
        return true;
    }

    int CreateVoice() override {
        ++_voices;
        // The mixer takes the total number of channels, not how many to add; the newest one has
        // the highest index, which becomes the voice.
        Mix_AllocateChannels(_voices);
        return _voices - 1;
    }

    void Start(int voice, const AudioClip& clip, bool loop, float gain) override {
        auto* native = static_cast<MixerClip*>(clip.Native.get());
        // A clip with no native form, such as one from MakeSilent, starts nothing.
        if (!native) return;
        if (native->music) {
            // There is one music stream, so a second streamed clip takes it over. The voice that
            // had it is then treated as a plain channel, and Finished reports it ended if that
            // channel is idle.
            _musicVoice = voice;
            _music = native->music;
            Mix_VolumeMusic(MixerVolume(gain));
            // The two calls count differently: music takes the number of plays, so 1 is once,
            // while a channel takes the extra repeats, so 0 is once. In both, -1 repeats without
            // end.
            Mix_PlayMusic(native->music, loop ? -1 : 1);
        } else {
            Mix_Volume(voice, MixerVolume(gain));
            Mix_PlayChannel(voice, native->chunk, loop ? -1 : 0);
        }
    }

    void Stop(int voice) override {
        if (voice == _musicVoice) {
            Mix_HaltMusic();
            _musicVoice = -1;
            _music = nullptr;
        }
        Mix_HaltChannel(voice);
    }

    void SetPaused(int voice, bool paused) override {
        if (voice == _musicVoice) {
            paused ? Mix_PauseMusic() : Mix_ResumeMusic();
        } else {
            paused ? Mix_Pause(voice) : Mix_Resume(voice);
        }
    }

    void SetGain(int voice, float gain) override {
        if (voice == _musicVoice) {
            Mix_VolumeMusic(MixerVolume(gain));
        } else {
            Mix_Volume(voice, MixerVolume(gain));
        }
    }

    // The stream's own position, so a long frame does not put the music's timing behind.
    double Position(int voice) const override {
        // A negative answer, from here or from a decoder that cannot tell its position, makes the
        // source count frame time instead.
        if (voice != _musicVoice || !_music) return -1.0;
        return Mix_GetMusicPosition(_music);
    }

    bool Finished(int voice) const override {
        if (voice == _musicVoice) return !Mix_PlayingMusic();
        return !Mix_Playing(voice);
    }

    void Close() override {
        // Playback halts before the device closes, and the mixer is shut down before the SDL audio
        // it runs on.
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

private:
    int _voices = 0;
    int _musicVoice = -1;
    Mix_Music* _music = nullptr;
};
}  // namespace

namespace {
// On a desktop Linux with no sound card, ALSA's library prints a screenful of its own errors
// while SDL looks for a device; SDL's error says the same in one line, so hide them meanwhile.
class QuietStderr {
public:
#if defined(__linux__) && !defined(__ANDROID__)
    QuietStderr() {
        // Text already buffered is flushed to the real stream before the descriptor is swapped.
        // The swap covers the whole process, so other threads' error output is hidden as well
        // until the destructor runs.
        std::fflush(stderr);
        _saved = dup(STDERR_FILENO);
        int null = open("/dev/null", O_WRONLY);
        if (_saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        // When the descriptor could not be duplicated, stderr was not redirected and there is
        // nothing to restore.
        if (_saved < 0) return;
        std::fflush(stderr);
        dup2(_saved, STDERR_FILENO);
        close(_saved);
    }

private:
    int _saved = -1;
#endif
};
}  // namespace

std::unique_ptr<AudioBackend> OpenMixerBackend(std::string& reason) {
    // Lives until the function returns, so the caller's log lines come after stderr is back.
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    // Stereo, 16-bit, 44100 Hz; a buffer of 1024 frames is about 23 ms of sound.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        reason = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Drops the channels the mixer opens with by default, so that CreateVoice counts up from zero.
    Mix_AllocateChannels(0);
    return std::make_unique<MixerAudioBackend>();
}

}  // namespace engine
