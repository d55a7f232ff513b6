/*
 * Synthesises notes and drum hits sample by sample and adds them to stereo buffers, then offers
 * reverb, mixing and levelling for the result. RenderNote picks a method by voice: looked-up
 * wavetables, FM or a plucked-string delay line; RenderDrum shapes sines and noise directly. Both
 * write to a dry buffer and, if wet is not null, a copy scaled by send to a second one, which can
 * feed Reverb. Reverb therefore has to run after the notes are rendered, and Master last, as it
 * measures the buffer it is given. The wavetables are built once on first use and shared, while
 * the caller's Rng advances with pluck and drum calls, so their order changes the noise they get.
 */
#include "Synth.h"

#include <algorithm>

namespace synth {

// Sums sine partials over one cycle, where amplitudes[k] belongs to harmonic k + 1, so index 0 is
// the fundamental. The cycle is then scaled to a peak of 1, which lets voices with different
// spectra share the same level range. An empty or all-zero list leaves the table silent, and the
// peak test avoids dividing by zero.
WaveTable::WaveTable(const std::vector<float>& amplitudes) : _t(SIZE, 0.0f) {
    float peak = 0.0f;
    for (int i = 0; i < SIZE; ++i) {
        double v = 0.0;
        for (size_t k = 0; k < amplitudes.size(); ++k) {
            if (amplitudes[k] != 0.0f) v += amplitudes[k] * std::sin(2.0 * 3.141592653589793 * (k + 1) * i / SIZE);
        }
        _t[i] = static_cast<float>(v);
        peak = std::max(peak, std::fabs(_t[i]));
    }
    if (peak > 0.0f)
        for (auto& x : _t) x /= peak;
}

const WaveTable& SineTable() {
    static const WaveTable t({1.0f});
    return t;
}

namespace {

// The level callback receives the harmonic number from 1, not the array index, so formulas such as
// 1 / k are valid for the first entry.
std::vector<float> Harmonics(int count, float (*level)(int)) {
    std::vector<float> a(count);
    for (int k = 1; k <= count; ++k) a[k - 1] = level(k);
    return a;
}

const WaveTable& SawSoft() {
    static const WaveTable t(Harmonics(18, [](int k) { return std::exp(-0.12f * k) / k; }));
    return t;
}
const WaveTable& SawBright() {
    static const WaveTable t(Harmonics(24, [](int k) { return 1.0f / k; }));
    return t;
}
// Even harmonics are zero, which gives the hollow square-wave colour; of the 15 entries, 8 are
// non-zero.
const WaveTable& SquareSoft() {
    static const WaveTable t(Harmonics(15, [](int k) { return (k % 2) ? std::exp(-0.15f * k) / k : 0.0f; }));
    return t;
}
const WaveTable& BassTable() {
    static const WaveTable t({1.0f, 0.45f, 0.18f, 0.08f, 0.03f});
    return t;
}

// Attack-decay-sustain-release level at time t of a note held for `held` seconds.
float Adsr(double t, double held, float a, float d, float s, float r) {
    // This first computes the level as if the key were still down; the release branch below
    // replaces it once t passes held. With a = 0.9, held = 0.45 and r = 1.4, the note is let go at
    // 0.5, halfway up its attack, and 0.7 seconds later stands at 0.25.
    float level;
    if (t < a) {
        level = static_cast<float>(t / a);
    } else if (t < a + d) {
        level = 1.0f - (1.0f - s) * static_cast<float>((t - a) / d);
    } else {
        level = s;
    }
    if (t > held) {
        // Release from the level the note had when the key went up.
        float atRelease = held < a ? static_cast<float>(held / a)
                                   : (held < a + d ? 1.0f - (1.0f - s) * static_cast<float>((held - a) / d) : s);
        float k = 1.0f - static_cast<float>((t - held) / r);
        level = atRelease * std::max(0.0f, k);
    }
    return level;
}

// Equal-power panning: the squares of the two gains sum to 1, so loudness stays steady across the
// field. Pan -1 gives (1, 0), 0 gives about 0.707 on both sides and 1 gives (0, 1). Outside that
// range one gain turns negative and inverts its channel.
void PanGains(float pan, float& gl, float& gr) {
    float a = (pan + 1.0f) * 0.25f * PI;
    gl = std::cos(a);
    gr = std::sin(a);
}

// A table voice: two slightly detuned oscillators, optionally blending a dull and a bright table.
void RenderTable(const WaveTable& dull, const WaveTable* bright, const Note& n, float a, float d, float s, float r,
                 float detuneCents, float vibratoDepth, float brightDecay, Buffer& dry, Buffer* wet, float send) {
    const float f = MidiToHz(n.pitch);
    // There are 1200 cents to an octave, so 7 cents multiplies the frequency by about 1.004, and
    // the two oscillators beat slowly against each other.
    const float f2 = f * std::pow(2.0f, detuneCents / 1200.0f);
    const long long start = static_cast<long long>(n.start * SAMPLE_RATE);
    const long long frames = static_cast<long long>((n.length + r) * SAMPLE_RATE);
    float gl, gr;
    PanGains(n.pan, gl, gr);
    // Phases count cycles from 0 to 1. The offset keeps the oscillators from starting aligned;
    // with zero detune, as for Bass, it stays fixed for the whole note and so affects the tone.
    double p1 = 0.0, p2 = 0.37;
    for (long long i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        const float env = Adsr(t, n.length, a, d, s, r) * n.velocity;
        // The envelope is also zero on the first sample of the attack, so the time test is needed
        // to keep the note from ending before it starts.
        if (env <= 0.0f && t > n.length) break;
        // Vibrato waits a quarter second, so short notes stay steady. A depth of 0.006 swings the
        // pitch by 0.6 percent, roughly 10 cents, each way.
        const float vib = vibratoDepth > 0.0f && t > 0.25
                              ? 1.0f + vibratoDepth * std::sin(2.0f * PI * 5.2f * static_cast<float>(t))
                              : 1.0f;
        p1 += f * vib / SAMPLE_RATE;
        p2 += f2 * vib / SAMPLE_RATE;
        p1 -= std::floor(p1);
        p2 -= std::floor(p2);
        float v = 0.5f * (dull.At(static_cast<float>(p1)) + dull.At(static_cast<float>(p2)));
        if (bright) {
            // The bright table's weight starts at 1 and fades towards the dull one. With a rate of
            // 9 it is down to about 0.41 after 0.1 seconds, with a rate of 3 to about 0.74.
            const float b = std::exp(-static_cast<float>(t) * brightDecay);
            v = v * (1.0f - b) + b * 0.5f * (bright->At(static_cast<float>(p1)) + bright->At(static_cast<float>(p2)));
        }
        v *= env;
        dry.Add(start + i, v * gl, v * gr);
        if (wet) wet->Add(start + i, v * gl * send, v * gr * send);
    }
}

// Two-operator FM: a bell or a struck bar, the brightness falling with the level.
void RenderFm(const Note& n, float ratio, float index, float decay, float release, Buffer& dry, Buffer* wet,
              float send) {
    const float f = MidiToHz(n.pitch);
    const long long start = static_cast<long long>(n.start * SAMPLE_RATE);
    const long long frames = static_cast<long long>((n.length + release + 2.0 / decay) * SAMPLE_RATE);
    float gl, gr;
    PanGains(n.pan, gl, gr);
    const WaveTable& sine = SineTable();
    double pc = 0.0, pm = 0.0;
    for (long long i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        // The second factor ramps up over 2.5 ms so that the strike does not begin with a click.
        float env = std::exp(-static_cast<float>(t) * decay) * std::min(1.0f, static_cast<float>(t) * 400.0f);
        if (t > n.length) env *= std::max(0.0f, 1.0f - static_cast<float>((t - n.length) / release));
        // The ramp starts from zero, so the level test must not count during the first 50 ms.
        // After that it ends the note long before the frame limit if the decay is fast: at a rate
        // of 7, after about 1.3 seconds.
        if (env < 1e-4f && t > 0.05) break;
        pm += f * ratio / SAMPLE_RATE;
        pm -= std::floor(pm);
        // Modulation depth follows the envelope from the full index down to 30 percent of it, so
        // the tone grows purer as it fades.
        const float mod = sine.At(static_cast<float>(pm)) * index * (0.3f + 0.7f * env);
        pc += f / SAMPLE_RATE;
        pc -= std::floor(pc);
        // The index is in radians while phases are in cycles, hence the division; 2.2 radians
        // shift the carrier by up to 0.35 cycles.
        double ph = pc + mod / (2.0f * PI);
        ph -= std::floor(ph);
        const float v = sine.At(static_cast<float>(ph)) * env * n.velocity;
        dry.Add(start + i, v * gl, v * gr);
        if (wet) wet->Add(start + i, v * gl * send, v * gr * send);
    }
}

// Karplus-Strong plucked string.
void RenderPluck(const Note& n, Buffer& dry, Buffer* wet, float send, Rng& rng) {
    const float f = MidiToHz(n.pitch);
    // The string length is a whole number of samples, so tuning gets coarser as pitch rises. The
    // minimum of 2 keeps the two averaged samples distinct.
    const int period = std::max(2, static_cast<int>(std::lround(SAMPLE_RATE / f)));
    std::vector<float> line(period);
    float prev = 0.0f;
    for (auto& x : line) {
        // Slightly filtered noise: a softer pick.
        prev = prev * 0.5f + rng.Noise() * 0.5f;
        x = prev;
    }
    const long long start = static_cast<long long>(n.start * SAMPLE_RATE);
    const long long frames = static_cast<long long>((n.length + 0.6) * SAMPLE_RATE);
    float gl, gr;
    PanGains(n.pan, gl, gr);
    int at = 0;
    const float damp = 0.996f;
    for (long long i = 0; i < frames; ++i) {
        const int next = (at + 1) % period;
        const float v = line[at];
        // Averaging neighbours is a low-pass filter applied on every trip round the line, so high
        // harmonics die first, and damp below 1 makes the rest fade too. The old value is read
        // into v before it is overwritten.
        line[at] = damp * 0.5f * (line[at] + line[next]);
        at = next;
        float env = 1.0f;
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        // The 0.6 second fade matches the extra time in frames; change both together, or the tail
        // is cut off or padded with silence.
        if (t > n.length) env = std::max(0.0f, 1.0f - static_cast<float>((t - n.length) / 0.6));
        const float out = v * env * n.velocity * 1.4f;
        dry.Add(start + i, out * gl, out * gr);
        if (wet) wet->Add(start + i, out * gl * send, out * gr * send);
    }
}

}  // namespace

void RenderNote(Voice voice, const Note& n, Buffer& dry, Buffer* wet, float send, Rng& rng) {
    switch (voice) {
        case Voice::Pad:
            // After the note come attack, decay, sustain level, release, detune in cents, vibrato
            // depth and bright decay. The last has no effect when the bright table is null.
            RenderTable(SawSoft(), nullptr, n, 0.9f, 0.5f, 0.85f, 1.4f, 7.0f, 0.0f, 0.0f, dry, wet, send);
            break;
        case Voice::Strings:
            RenderTable(SawSoft(), &SawBright(), n, 0.02f, 0.12f, 0.55f, 0.18f, 5.0f, 0.0f, 9.0f, dry, wet, send);
            break;
        case Voice::Brass:
            RenderTable(SawSoft(), &SawBright(), n, 0.06f, 0.25f, 0.75f, 0.25f, 4.0f, 0.004f, 3.0f, dry, wet, send);
            break;
        case Voice::Lead:
            RenderTable(SquareSoft(), nullptr, n, 0.03f, 0.2f, 0.7f, 0.3f, 3.0f, 0.006f, 0.0f, dry, wet, send);
            break;
        case Voice::Bass:
            RenderTable(BassTable(), nullptr, n, 0.008f, 0.3f, 0.6f, 0.12f, 0.0f, 0.0f, 0.0f, dry, wet, send);
            break;
        case Voice::Bell:
            RenderFm(n, 3.5f, 2.2f, 2.6f, 0.4f, dry, wet, send);
            break;
        case Voice::Marimba:
            RenderFm(n, 4.0f, 1.2f, 7.0f, 0.08f, dry, wet, send);
            break;
        case Voice::Pluck:
            RenderPluck(n, dry, wet, send, rng);
            break;
    }
}

void RenderDrum(Drum drum, double start, float velocity, float pan, Buffer& dry, Buffer* wet, float send, Rng& rng) {
    const long long s0 = static_cast<long long>(start * SAMPLE_RATE);
    float gl, gr;
    PanGains(pan, gl, gr);
    float seconds = 0.3f;
    switch (drum) {
        case Drum::Kick:
            seconds = 0.45f;
            break;
        case Drum::Snare:
            seconds = 0.3f;
            break;
        case Drum::Hat:
            seconds = 0.08f;
            break;
        case Drum::Shaker:
            seconds = 0.12f;
            break;
        case Drum::Tom:
            seconds = 0.5f;
            break;
        case Drum::Clap:
            seconds = 0.25f;
            break;
    }
    const long long frames = static_cast<long long>(seconds * SAMPLE_RATE);
    double phase = 0.0;
    float hp = 0.0f, lp = 0.0f, prevNoise = 0.0f;
    for (long long i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        // Noise is drawn on every frame even for Kick and Tom, which ignore it. Changing a drum's
        // duration therefore shifts the random sequence for whatever is rendered next with the
        // same rng.
        const float noise = rng.Noise();
        float v = 0.0f;
        switch (drum) {
            case Drum::Kick: {
                // The pitch drops from 155 Hz towards 45 Hz and is about 85 Hz after 36 ms. Phase
                // is accumulated because the frequency changes; multiplying it by t would give the
                // wrong pitch.
                const float f = 45.0f + 110.0f * std::exp(-t * 28.0f);
                phase += f / SAMPLE_RATE;
                v = std::sin(2.0f * PI * static_cast<float>(phase)) * std::exp(-t * 7.5f) * 1.1f;
                break;
            }
            case Drum::Tom: {
                const float f = 90.0f + 60.0f * std::exp(-t * 12.0f);
                phase += f / SAMPLE_RATE;
                v = std::sin(2.0f * PI * static_cast<float>(phase)) * std::exp(-t * 8.0f) * 0.8f;
                break;
            }
            case Drum::Snare: {
                phase += 190.0 / SAMPLE_RATE;
                // A one-pole low-pass takes the edge off the noise. The 190 Hz tone fades nearly
                // twice as fast, leaving the noise as the tail.
                lp += 0.35f * (noise - lp);
                v = 0.45f * std::sin(2.0f * PI * static_cast<float>(phase)) * std::exp(-t * 30.0f) +
                    0.6f * lp * std::exp(-t * 16.0f);
                break;
            }
            case Drum::Clap: {
                lp += 0.3f * (noise - lp);
                // The first 30 ms are gated in 10 ms cycles, 4 ms at full level and 6 ms at 0.3,
                // to suggest several hands before the steady tail.
                const float bursts = (t < 0.03f) ? (std::fmod(t, 0.01f) < 0.004f ? 1.0f : 0.3f) : 1.0f;
                v = 0.7f * lp * bursts * std::exp(-t * 18.0f);
                break;
            }
            case Drum::Hat:
            case Drum::Shaker: {
                // A first difference of the noise: the high end only.
                hp = noise - prevNoise;
                prevNoise = noise;
                const float decay = drum == Drum::Hat ? 55.0f : 25.0f;
                const float attack = drum == Drum::Shaker ? std::min(1.0f, t * 60.0f) : 1.0f;
                v = 0.22f * hp * attack * std::exp(-t * decay);
                break;
            }
        }
        v *= velocity;
        dry.Add(s0 + i, v * gl, v * gr);
        if (wet) wet->Add(s0 + i, v * gl * send, v * gr * send);
    }
}

namespace {
// A delay line whose feedback passes through a low-pass held in store, so echoes get duller with
// each repeat. Damp 0 disables the filter. The buffer must not be empty because of the modulo, and
// it must stay the first member, since Reverb initialises it by position.
struct Comb {
    std::vector<float> buf;
    size_t at = 0;
    float store = 0.0f;
    float Process(float in, float feedback, float damp) {
        float out = buf[at];
        store = out * (1.0f - damp) + store * damp;
        buf[at] = in + store * feedback;
        at = (at + 1) % buf.size();
        return out;
    }
};
struct Allpass {
    std::vector<float> buf;
    size_t at = 0;
    float Process(float in) {
        float b = buf[at];
        float out = -in + b;
        buf[at] = in + b * 0.5f;
        at = (at + 1) % buf.size();
        return out;
    }
};
}  // namespace

// Each side runs six parallel combs, then three allpasses in series, and the result is added to
// what out already holds. The right side's lines are 23 samples longer, so the two tails differ
// and sound wide.
void Reverb(const Buffer& in, Buffer& out, float roomSize, float damping, float level) {
    static const int combLengths[] = {1116, 1188, 1277, 1356, 1422, 1491};
    static const int allpassLengths[] = {556, 441, 341};
    for (int side = 0; side < 2; ++side) {
        const int spread = side * 23;
        std::vector<Comb> combs;
        for (int n : combLengths) combs.push_back(Comb{std::vector<float>(n + spread, 0.0f)});
        std::vector<Allpass> allpasses;
        for (int n : allpassLengths) allpasses.push_back(Allpass{std::vector<float>(n + spread, 0.0f)});
        const auto& src = side == 0 ? in.l : in.r;
        auto& dst = side == 0 ? out.l : out.r;
        // Room size 0 to 1 maps to feedback 0.7 to 0.98. Feedback must stay below 1, reached at a
        // room size of about 1.07, or the tail would grow instead of fading.
        const float feedback = 0.7f + 0.28f * roomSize;
        for (size_t i = 0; i < dst.size(); ++i) {
            // The small input gain offsets the build-up in the combs, up to 50 times at feedback
            // 0.98. Past the end of the input zeros are fed in, so the tail rings on for as long
            // as out is long.
            const float x = i < src.size() ? src[i] * 0.015f : 0.0f;
            float acc = 0.0f;
            for (auto& c : combs) acc += c.Process(x, feedback, damping);
            for (auto& a : allpasses) acc = a.Process(acc);
            dst[i] += acc * level;
        }
    }
}

// Extra frames in add are dropped, since into is never lengthened.
void Mix(Buffer& into, const Buffer& add, float gain) {
    const size_t n = std::min(into.Frames(), add.Frames());
    for (size_t i = 0; i < n; ++i) {
        into.l[i] += add.l[i] * gain;
        into.r[i] += add.r[i] * gain;
    }
}

// RMS is taken over both channels together, hence twice the frame count, with 1.0 as 0 dB. A
// constant 0.5 on both sides reads about -6 dB. Empty or silent input keeps the defaults of
// Loudness, which avoids the logarithm of zero.
Loudness Measure(const Buffer& b) {
    double sum = 0.0;
    float peak = 0.0f;
    for (size_t i = 0; i < b.Frames(); ++i) {
        sum += double(b.l[i]) * b.l[i] + double(b.r[i]) * b.r[i];
        peak = std::max(peak, std::max(std::fabs(b.l[i]), std::fabs(b.r[i])));
    }
    Loudness out;
    if (b.Frames() == 0) return out;
    const double rms = std::sqrt(sum / (2.0 * b.Frames()));
    if (rms > 0) out.rmsDb = static_cast<float>(20.0 * std::log10(rms));
    if (peak > 0) out.peakDb = 20.0f * std::log10(peak);
    return out;
}

void Master(Buffer& b, float targetRmsDb) {
    const Loudness now = Measure(b);
    // A buffer at -20 dB with a target of -14 gets a gain of about 2. The gain is set before the
    // peaks are bent, so loud material can end slightly under the target.
    const float gain = std::pow(10.0f, (targetRmsDb - now.rmsDb) / 20.0f);
    // Peaks above the knee (-3 dBFS) are bent smoothly towards the ceiling (-1 dBFS), which
    // leaves the encoder's overshoot room below full scale.
    const float knee = 0.708f, ceiling = 0.891f;
    auto shape = [knee, ceiling](float x) {
        const float a = std::fabs(x);
        if (a <= knee) return x;
        const float room = ceiling - knee;
        // The curve meets the straight part at the knee with the same slope, so there is no
        // audible corner. An input of 1.0 comes out at about 0.877.
        const float soft = knee + room * std::tanh((a - knee) / room);
        return x < 0 ? -soft : soft;
    };
    for (size_t i = 0; i < b.Frames(); ++i) {
        b.l[i] = shape(b.l[i] * gain);
        b.r[i] = shape(b.r[i] * gain);
    }
}

}  // namespace synth
