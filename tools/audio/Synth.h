#pragma once

// A small synthesiser for the game's own music and interface sounds: wavetable, FM and plucked
// string voices, synthesised drums, a stereo reverb, all from fixed seeds, so the same source
// always renders the same samples.

#include <cmath>
#include <cstdint>
#include <vector>

namespace synth {

constexpr int SAMPLE_RATE = 44100;
constexpr float PI = 3.14159265358979f;

// xorshift64*: the only source of randomness, seeded per piece.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : _s(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    std::uint64_t Next() {
        _s ^= _s >> 12;
        _s ^= _s << 25;
        _s ^= _s >> 27;
        return _s * 2685821657736338717ull;
    }
    // [0, 1)
    float Uniform() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }
    // [-1, 1)
    float Noise() { return Uniform() * 2.0f - 1.0f; }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

private:
    std::uint64_t _s;
};

inline float MidiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

// A stereo sample buffer.
struct Buffer {
    std::vector<float> l, r;
    explicit Buffer(size_t frames = 0) : l(frames, 0.0f), r(frames, 0.0f) {}
    size_t Frames() const { return l.size(); }
    void Add(long long i, float left, float right) {
        if (i < 0 || static_cast<size_t>(i) >= l.size()) return;
        l[i] += left;
        r[i] += right;
    }
};

// One cycle of a waveform made of harmonics, read with linear interpolation.
class WaveTable {
public:
    static constexpr int SIZE = 2048;
    // amplitudes[k] is the level of harmonic k + 1.
    explicit WaveTable(const std::vector<float>& amplitudes);
    float At(float phase) const {
        float x = phase * SIZE;
        int i = static_cast<int>(x);
        float f = x - i;
        i &= SIZE - 1;
        return _t[i] + (_t[(i + 1) & (SIZE - 1)] - _t[i]) * f;
    }

private:
    std::vector<float> _t;
};

const WaveTable& SineTable();

enum class Voice { Pad, Bell, Pluck, Bass, Lead, Brass, Strings, Marimba };

struct Note {
    double start = 0;   // seconds
    double length = 0;  // seconds the key is held
    float pitch = 60;   // MIDI note
    float velocity = 1;
    float pan = 0;  // -1 left .. 1 right
};

// Renders one note of a voice into the buffer (dry), with a send level into `wet`.
void RenderNote(Voice voice, const Note& note, Buffer& dry, Buffer* wet, float send, Rng& rng);

enum class Drum { Kick, Snare, Hat, Shaker, Tom, Clap };
void RenderDrum(Drum drum, double start, float velocity, float pan, Buffer& dry, Buffer* wet, float send, Rng& rng);

// A stereo room: parallel combs into allpasses per side, the sides slightly apart.
void Reverb(const Buffer& in, Buffer& out, float roomSize, float damping, float level);

// Sums `add` into `into` from frame 0 (sizes may differ).
void Mix(Buffer& into, const Buffer& add, float gain = 1.0f);

// Loudness figures of a buffer, in dB relative to full scale.
struct Loudness {
    float rmsDb = -120.0f;
    float peakDb = -120.0f;
};
Loudness Measure(const Buffer& b);
// Scales to the given RMS level and bends peaks above -3 dBFS softly under -1 dBFS.
void Master(Buffer& b, float targetRmsDb);

}  // namespace synth
