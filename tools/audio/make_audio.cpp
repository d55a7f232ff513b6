// Composes and renders the game's music and interface sounds and writes them as Ogg Vorbis
// files named after their clip keys:
//
//   mg_make_audio --out <folder> [--only <clip key>] [--wav]
//
// Every piece is written out here as a set of rules (key, scale, tempo, chords, voices, drum
// style, a seed for the melody); the same source renders the same samples. Each piece loops: its
// ends are quiet and the reverb and release tails that pass the end are folded onto its start,
// so the loop point joins without a click.

#include "Synth.h"
#include "audio/AudioClipNames.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace synth;

namespace {

// ---- Pieces ---------------------------------------------------------------------------------

struct Piece {
    // The key serves three purposes: the file name, the TITLE tag and the text that --only is
    // matched against.
    const char* clip;
    // One generator is seeded from this and shared by the melody and the note rendering, so
    // adding, removing or reordering a random draw changes what comes after it in the piece.
    std::uint64_t seed;
    int root;                // MIDI note of the key's tonic (octave 3)
    // Degree() divides by 7 and indexes with the remainder, so this must hold seven entries,
    // starting with 0 for the tonic.
    std::vector<int> scale;  // semitones of the scale's seven degrees
    float bpm;
    int bars;
    // Read modulo its length, so it must not be empty. The two tune phrases take their chords from
    // positions 0 to 3 and 4 to 7.
    std::vector<int> progression;  // chord roots as scale degrees, one per bar, repeating
    Voice pad, arp, lead, bass;
    int arpPerBeat;  // 0: no arpeggio
    // Also picks the bass pattern in RenderPiece, so kick and bass patterns are changed together.
    int drums;       // 0 none, 1 light, 2 pulse, 3 driving, 4 anthem
    float reverb;    // send into the room
    float rmsDb;     // mastering level
};

const std::vector<int> MAJOR{0, 2, 4, 5, 7, 9, 11};
const std::vector<int> MINOR{0, 2, 3, 5, 7, 8, 10};
const std::vector<int> DORIAN{0, 2, 3, 5, 7, 9, 10};
const std::vector<int> MIXOLYDIAN{0, 2, 4, 5, 7, 9, 10};

std::vector<Piece> Pieces() {
    using N = audio::AudioClipNames;
    return {
        // Calm and open: D major, slow, pad and bells.
        {N::MUSIC_MENU_THEME,
         11,
         50,
         MAJOR,
         80.0f,
         24,
         {0, 4, 5, 3, 0, 4, 3, 4},
         Voice::Pad,
         Voice::Bell,
         Voice::Bell,
         Voice::Bass,
         2,
         0,
         0.55f,
         -20.0f},
        // Hopeful first steps: F major, plucked strings over a light shaker.
        {N::MUSIC_BEGINNING,
         23,
         53,
         MAJOR,
         96.0f,
         28,
         {0, 5, 3, 4, 0, 5, 1, 4},
         Voice::Pad,
         Voice::Pluck,
         Voice::Marimba,
         Voice::Bass,
         2,
         1,
         0.4f,
         -20.0f},
        // Growing trade: A dorian, marimba sixteenths, a steady pulse and a singing lead.
        {N::MUSIC_EMERGENCE,
         37,
         45,
         DORIAN,
         108.0f,
         32,
         {0, 3, 6, 3, 0, 3, 4, 6},
         Voice::Pad,
         Voice::Marimba,
         Voice::Lead,
         Voice::Bass,
         4,
         2,
         0.35f,
         -20.0f},
        // Rivals close in: E minor, driving bass, staccato strings, snare on two and four.
        {N::MUSIC_CONCURRENCE,
         41,
         40,
         MINOR,
         124.0f,
         34,
         {0, 5, 2, 6, 0, 5, 3, 4},
         Voice::Pad,
         Voice::Strings,
         Voice::Lead,
         Voice::Bass,
         4,
         3,
         0.25f,
         -20.0f},
        // Victory in sight: C mixolydian brass over a full beat.
        {N::MUSIC_VICTORY_IS_SOON,
         53,
         48,
         MIXOLYDIAN,
         112.0f,
         32,
         {0, 6, 3, 0, 5, 6, 3, 4},
         Voice::Pad,
         Voice::Pluck,
         Voice::Brass,
         Voice::Bass,
         2,
         4,
         0.35f,
         -20.0f},
    };
}

// Turns a scale degree of any size into a MIDI note: whole sevens become octaves and the remainder
// picks the semitone. With root 50 and MAJOR, degree 9 is octave 1, step 2, so 50 + 4 + 12 = 66.
int Degree(const Piece& p, int degree) {
    // Negative degrees must round down, while integer division rounds toward zero. Degree -1 gives
    // octave -1 and step 6, the seventh just below the tonic; a plain -1 / 7 would give octave 0
    // and an index of -1.
    int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    int d = degree - octave * 7;
    return p.root + p.scale[d] + 12 * octave;
}

// How loud bar `bar` is: quiet at both ends of the loop, full in the middle.
float Dynamics(const Piece& p, int bar, double within) {
    // Position in bars from the start of the piece. `within` may run past 1: the tune passes its
    // offset from the start of a four-bar phrase.
    const double x = bar + within;
    // Rises in a straight line from 0.35 at bar 0 to 1 at bar 4. The next line mirrors it at the
    // end, and the smaller of the two wins. Callers that pass 0 for `within` hold one level
    // through the bar, so the last bar sits at 0.35 + 0.65 / 4, about 0.51.
    const double in = std::min(1.0, 0.35 + 0.65 * x / 4.0);
    const double out = std::min(1.0, 0.35 + 0.65 * (p.bars - x) / 4.0);
    return static_cast<float>(std::min(in, out));
}

// A four-bar melody on the piece's chords, starting from bar `firstBar` of the progression.
std::vector<Note> Phrase(const Piece& p, Rng& rng, int firstBar, double beat, bool answer) {
    // Start times in the result are seconds from the start of the phrase, not of the piece;
    // RenderPiece shifts them for each repeat.
    std::vector<Note> notes;
    // Starts on degree 7 or 9, the tonic or the third above it.
    int current = 7 + 2 * rng.Below(2);  // degrees above the tonic, an octave up
    // Lengths in beats. Each row must add up to 4, because the next bar starts at a fixed b * 4
    // whatever was played before. Rows 2 and 5 are also picked by index for the closing bar, so
    // keep their places.
    static const std::vector<std::vector<float>> rhythms{{1.0f, 1.0f, 1.0f, 1.0f}, {1.5f, 0.5f, 1.0f, 1.0f},
                                                         {2.0f, 1.0f, 1.0f},       {1.0f, 0.5f, 0.5f, 2.0f},
                                                         {0.5f, 0.5f, 1.0f, 2.0f}, {3.0f, 1.0f}};
    for (int b = 0; b < 4; ++b) {
        const int chord = p.progression[(firstBar + b) % p.progression.size()];
        // The closing bar has a set rhythm and draws no random number: 3 + 1 beats for the opening
        // phrase, 2 + 1 + 1 for the answer.
        const auto& rhythm = b == 3 ? rhythms[answer ? 2 : 5] : rhythms[rng.Below(static_cast<int>(rhythms.size()))];
        double at = 0.0;
        for (size_t k = 0; k < rhythm.size(); ++k) {
            if (k == 0) {
                // Land on the chord tone nearest to where the line is.
                int best = current, bestDist = 99;
                // Tries root, third and fifth in two octaves. From current = 7 on chord 4 the
                // candidates are 11, 13, 15, 18, 20 and 22, so the line moves to 11. On a tie the
                // first one found, the lower, is kept.
                for (int octave = 7; octave <= 14; octave += 7) {
                    for (int tone : {0, 2, 4}) {
                        int cand = chord + tone + octave - (chord >= 7 ? 7 : 0);
                        int dist = std::abs(cand - current);
                        if (dist < bestDist) bestDist = dist, best = cand;
                    }
                }
                current = best;
            } else {
                // A step of one degree up or down fills four of the eight slots, so the line moves
                // mostly by neighbours with an occasional skip or repeat. The count must match the
                // 8 passed to Below().
                static const int steps[] = {-2, -1, -1, 1, 1, 2, 0, 3};
                current += steps[rng.Below(8)];
                // Keeps the wandering line within about an octave and a half, from two degrees
                // below the upper tonic to an octave above it.
                current = std::clamp(current, 5, 15);
            }
            // The last phrase note rests on the chord's root.
            if (b == 3 && k + 1 == rhythm.size()) current = chord + 7;
            Note n;
            n.start = (b * 4 + at) * beat;
            // Leaves a small gap before the next note, so repeated pitches are heard as separate
            // notes.
            n.length = rhythm[k] * beat * 0.92;
            n.pitch = static_cast<float>(Degree(p, current));
            // The first note of a bar is accented; the others vary between 0.72 and 0.82, and only
            // they use up a random draw.
            n.velocity = k == 0 ? 0.9f : 0.72f + 0.1f * rng.Uniform();
            n.pan = 0.1f;
            notes.push_back(n);
            at += rhythm[k];
        }
    }
    return notes;
}

// Adds one bar of the piece's drum style to both buffers. `bar` sets only the level and the fills;
// the timing comes from `barStart`, and positions inside the bar are given in beats.
void Drums(const Piece& p, int bar, double barStart, double beat, Buffer& dry, Buffer& wet, Rng& rng) {
    const float dyn = Dynamics(p, bar, 0.0);
    auto hit = [&](Drum d, double beats, float vel, float pan = 0.0f, float send = 0.1f) {
        RenderDrum(d, barStart + beats * beat, vel * dyn, pan, dry, &wet, send, rng);
    };
    // True in the last bar of each group of eight: bars 7, 15, 23 and so on, counting from 0. Only
    // styles 3 and 4 use it.
    const bool fill = bar % 8 == 7;
    switch (p.drums) {
        case 1:
            // Even eighths fall on the beat and are the louder ones here; style 2 turns this round
            // and accents the hats between the beats.
            for (int e = 0; e < 8; ++e) hit(Drum::Shaker, e * 0.5, e % 2 ? 0.5f : 0.8f, 0.3f);
            hit(Drum::Kick, 0, 0.55f);
            hit(Drum::Kick, 2.5, 0.35f);
            hit(Drum::Clap, 3, 0.3f, -0.2f, 0.3f);
            break;
        case 2:
            for (int e = 0; e < 8; ++e) hit(Drum::Hat, e * 0.5, e % 2 ? 0.8f : 0.5f, 0.25f);
            hit(Drum::Kick, 0, 0.8f);
            hit(Drum::Kick, 2, 0.7f);
            hit(Drum::Clap, 1, 0.45f, -0.1f, 0.25f);
            hit(Drum::Clap, 3, 0.45f, -0.1f, 0.25f);
            break;
        case 3:
            // Sixteenths, with the accent on the third of each four, halfway between two beats.
            for (int s = 0; s < 16; ++s) hit(Drum::Hat, s * 0.25, s % 4 == 2 ? 0.9f : 0.45f, 0.3f);
            hit(Drum::Kick, 0, 0.9f);
            hit(Drum::Kick, 1.5, 0.6f);
            hit(Drum::Kick, 2, 0.85f);
            hit(Drum::Snare, 1, 0.7f, -0.05f, 0.2f);
            hit(Drum::Snare, 3, 0.7f, -0.05f, 0.2f);
            if (fill) {
                // Three toms fill the sixteenths after the snare on beat 3, moving from left to
                // right.
                hit(Drum::Tom, 3.25, 0.6f, -0.4f);
                hit(Drum::Tom, 3.5, 0.6f, 0.0f);
                hit(Drum::Tom, 3.75, 0.7f, 0.4f);
            }
            break;
        case 4:
            for (int q = 0; q < 4; ++q) {
                hit(Drum::Kick, q, 0.85f);
                hit(Drum::Hat, q + 0.5, 0.8f, 0.3f);
            }
            hit(Drum::Snare, 1, 0.65f, 0.0f, 0.3f);
            hit(Drum::Snare, 3, 0.65f, 0.0f, 0.3f);
            hit(Drum::Clap, 3, 0.35f, 0.2f, 0.3f);
            if (fill) {
                hit(Drum::Snare, 3.5, 0.5f);
                hit(Drum::Snare, 3.75, 0.6f);
            }
            break;
        default:
            break;
    }
}

// Renders notes into a dry buffer and a reverb send, runs the send through the room once for the
// whole piece, folds the tail back and masters the result. The generator passes through the
// phrases, then the bars, then the tune, so this order is part of what makes the output
// repeatable.
Buffer RenderPiece(const Piece& p) {
    Rng rng(p.seed);
    // At 80 bpm a beat is 0.75 s and a bar 3 s, so 24 bars make 72 s or 3,175,200 frames.
    const double beat = 60.0 / p.bpm;
    const double barLen = beat * 4;
    const double length = barLen * p.bars;
    const long long frames = static_cast<long long>(std::llround(length * SAMPLE_RATE));
    // Six seconds of extra room behind the loop for releases and reverb. They are folded onto the
    // start at the end of this function.
    const long long tail = 6 * SAMPLE_RATE;
    Buffer dry(frames + tail), wet(frames + tail);

    // Two phrases, an opening and an answer, make the tune of the middle section.
    const auto phraseA = Phrase(p, rng, 0, beat, false);
    const auto phraseB = Phrase(p, rng, 4, beat, true);

    for (int bar = 0; bar < p.bars; ++bar) {
        const double t0 = bar * barLen;
        const int chord = p.progression[bar % p.progression.size()];
        const float dyn = Dynamics(p, bar, 0.0);
        // The last two bars drop the arpeggio and drums, leaving pad and bass. The first two drop
        // bass and drums and play the arpeggio at 0.7 of its level, so the two ends meet at a
        // similar, thin texture.
        const bool outro = bar >= p.bars - 2;
        const bool intro = bar < 2;

        // Pad: the chord held through the bar.
        for (int tone : {0, 2, 4, 7}) {
            Note n;
            n.start = t0;
            n.length = barLen * 0.98;
            // Root, third, fifth and octave, raised an octave above the piece's root. For root 50
            // in major on chord 0 that is 62, 66, 69 and 74.
            n.pitch = static_cast<float>(Degree(p, chord + tone) + 12);
            // Low, because four of these notes sound at once.
            n.velocity = 0.16f * dyn;
            // Third to the left, fifth to the right, both roots in the centre.
            n.pan = tone == 2 ? -0.45f : (tone == 4 ? 0.45f : 0.0f);
            RenderNote(p.pad, n, dry, &wet, p.reverb + 0.2f, rng);
        }

        // Bass.
        auto bassNote = [&](double beats, double len, int degree, float vel) {
            Note n;
            n.start = t0 + beats * beat;
            n.length = len * beat;
            // One octave below the piece's root, two below the pad's lowest note.
            n.pitch = static_cast<float>(Degree(p, degree) - 12);
            n.velocity = vel * dyn;
            // The bass gets no reverb send, which keeps the low end from blurring in the room.
            RenderNote(p.bass, n, dry, nullptr, 0.0f, rng);
        };
        if (!intro) {
            // The patterns follow the kicks in Drums(): style 1 plays on the same beats 0 and 2.5,
            // and style 4, the default here, plays on all four beats.
            switch (p.drums) {
                case 0:
                    bassNote(0, 3.8, chord, 0.45f);
                    break;
                case 1:
                    bassNote(0, 1.4, chord, 0.5f);
                    bassNote(2.5, 1.4, chord, 0.4f);
                    break;
                case 2:
                    bassNote(0, 0.9, chord, 0.55f);
                    bassNote(1.5, 0.4, chord + 4, 0.4f);
                    bassNote(2, 0.9, chord, 0.5f);
                    bassNote(3.5, 0.4, chord + 7, 0.4f);
                    break;
                case 3:
                    for (int e = 0; e < 8; ++e)
                        bassNote(e * 0.5, 0.35, e == 6 ? chord + 7 : chord, e % 2 ? 0.38f : 0.55f);
                    break;
                default:
                    for (int q = 0; q < 4; ++q) bassNote(q, 0.8, q == 3 ? chord + 4 : chord, 0.5f);
                    break;
            }
        }

        // Arpeggio over two octaves of the chord.
        if (p.arpPerBeat > 0 && !outro) {
            // Scale degrees above the chord root, up to the third in the next octave and back. The
            // index restarts with the bar: at 2 notes per beat the shape runs once per bar, at 4
            // it runs twice.
            static const int shape[] = {0, 2, 4, 7, 9, 7, 4, 2};
            const int count = p.arpPerBeat * 4;
            for (int k = 0; k < count; ++k) {
                Note n;
                n.start = t0 + k * beat / p.arpPerBeat;
                // Strings are held for less than half of their slot to sound staccato; other
                // voices nearly fill it.
                n.length = beat / p.arpPerBeat * (p.arp == Voice::Strings ? 0.45 : 0.9);
                n.pitch = static_cast<float>(Degree(p, chord + shape[k % 8]) + 12);
                // Notes that fall on a beat are accented.
                n.velocity = (k % p.arpPerBeat == 0 ? 0.32f : 0.22f) * dyn * (intro ? 0.7f : 1.0f);
                n.pan = (k % 2 ? 0.35f : -0.35f);
                RenderNote(p.arp, n, dry, &wet, p.reverb, rng);
            }
        }

        if (!intro && !outro && p.drums > 0) Drums(p, bar, t0, beat, dry, wet, rng);
    }

    // The tune: A, A again, then B, from bar 4 to four bars before the end, repeating.
    const int tuneFrom = 4, tuneTo = p.bars - 4;
    for (int bar = tuneFrom; bar + 4 <= tuneTo; bar += 4) {
        const int section = (bar - tuneFrom) / 4;
        const auto& phrase = section % 3 == 2 ? phraseB : phraseA;
        // Copies the note on purpose: the phrase is used again, and its start times must stay
        // relative.
        for (Note n : phrase) {
            n.start += bar * barLen;
            // Relies on the line above having made the start absolute. Dividing by the bar length
            // and taking off `bar` gives the offset in bars from the phrase start, so each note
            // gets its own level rather than one per bar.
            n.velocity *= 0.42f * Dynamics(p, bar, n.start / barLen - bar);
            RenderNote(p.lead, n, dry, &wet, p.reverb + 0.1f, rng);
        }
    }

    Buffer room(frames + tail);
    // The room is fed only by the sends, and Mix then adds it to the untouched dry signal.
    Reverb(wet, room, 0.75f, 0.35f, 1.0f);
    Mix(dry, room);

    // Fold what rings past the end onto the start, so the loop joins seamlessly.
    Buffer out(frames);
    for (long long i = 0; i < frames; ++i) {
        out.l[i] = dry.l[i];
        out.r[i] = dry.r[i];
    }
    for (long long i = 0; i < tail && i < frames; ++i) {
        out.l[i] += dry.l[frames + i];
        out.r[i] += dry.r[frames + i];
    }
    // Has to come after the fold, which adds to the level at the start.
    Master(out, p.rmsDb);
    return out;
}

// ---- Interface sounds -----------------------------------------------------------------------

Buffer Click() {
    // A fixed local seed, so the click is the same on each run and does not depend on other
    // sounds.
    Rng rng(101);
    Buffer b(static_cast<size_t>(0.09 * SAMPLE_RATE));
    float lp = 0.0f;
    double phase = 0.0;
    for (size_t i = 0; i < b.Frames(); ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        lp += 0.28f * (rng.Noise() - lp);  // muffled: the noise's low end only
        // Adds up cycles sample by sample because the pitch changes: it drops from 410 Hz towards
        // 150 Hz. Computing sine from frequency times time would bend the pitch wrongly.
        phase += (150.0 + 260.0 * std::exp(-t * 90.0)) / SAMPLE_RATE;
        const float thump = std::sin(2.0f * PI * static_cast<float>(phase)) * std::exp(-t * 70.0f);
        // Decays about three times as fast as the thump, so the noise colours only the attack.
        const float tap = lp * std::exp(-t * 220.0f) * 1.8f;
        // Falls to zero over the last 10 ms, so the cut at the end makes no extra click.
        const float fade = std::min(1.0f, (0.09f - t) / 0.01f);
        // The t * 8000 ramp opens within an eighth of a millisecond, starting the first sample
        // from zero.
        const float v = (0.6f * thump + tap) * std::min(1.0f, t * 8000.0f) * fade;
        b.l[i] = v;
        b.r[i] = v;
    }
    return b;
}

// Plays a list of (start in seconds, MIDI pitch) pairs with one voice. The result is exactly
// `seconds` long, so leave time after the last note for it to ring.
Buffer Tones(const std::vector<std::pair<double, float>>& notes, Voice voice, double seconds, float send,
             float noteLength) {
    Rng rng(202);
    const size_t frames = static_cast<size_t>(seconds * SAMPLE_RATE);
    Buffer dry(frames), wet(frames);
    for (auto [at, pitch] : notes) {
        Note n;
        n.start = at;
        n.length = noteLength;
        n.pitch = pitch;
        n.velocity = 0.8f;
        // Spreads notes by pitch around 80: 84 sits at 0.12 and 96 at 0.48 to the right, 47 at
        // -0.99 to the left. Pitches from 47 to 113 stay within the -1 to 1 range.
        n.pan = (pitch - 80.0f) * 0.03f;
        RenderNote(voice, n, dry, send > 0 ? &wet : nullptr, send, rng);
    }
    // With no send the room is skipped and the sound stays dry.
    if (send > 0) {
        Buffer room(frames);
        Reverb(wet, room, 0.6f, 0.3f, 1.0f);
        Mix(dry, room);
    }
    // A short fade so the file ends on silence.
    const size_t fade = SAMPLE_RATE / 20;
    // Walks back from the last frame, which gets a factor of 0, over 50 ms. The second condition
    // covers buffers shorter than the fade.
    for (size_t i = 0; i < fade && i < frames; ++i) {
        const float k = static_cast<float>(i) / fade;
        dry.l[frames - 1 - i] *= k;
        dry.r[frames - 1 - i] *= k;
    }
    return dry;
}

// Scales a short sound to the given RMS level, or less when its peak would pass maxPeakDb: the
// interface sounds then sound about as loud as each other.
void LevelTo(Buffer& b, float rmsDb, float maxPeakDb) {
    const Loudness m = Measure(b);
    // The smaller gain wins. At -30 dB RMS with a peak at -8 dB, targets of -21 and -3 ask for +9
    // and +5, so the sound is raised by 5 dB, a factor of about 1.78.
    const float db = std::min(rmsDb - m.rmsDb, maxPeakDb - m.peakDb);
    const float g = std::pow(10.0f, db / 20.0f);
    for (size_t i = 0; i < b.Frames(); ++i) b.l[i] *= g, b.r[i] *= g;
}

// Holds the rendering as a function rather than a finished buffer, so main can filter by name
// first and then run the chosen ones on threads.
struct Job {
    std::string clip;
    std::function<Buffer()> render;
    // Chooses the Ogg quality in main; it has no effect on WAV output.
    bool music;
};

std::vector<Job> Jobs() {
    using N = audio::AudioClipNames;
    std::vector<Job> jobs;
    // The piece is captured by value, since the list from Pieces() is gone by the time the job
    // runs.
    for (const Piece& p : Pieces()) jobs.push_back({p.clip, [p] { return RenderPiece(p); }, true});
    jobs.push_back({N::SOUND_COUNTRY_SELECT,
                    [] {
                        Buffer b = Click();
                        LevelTo(b, -21.0f, -3.0f);
                        return b;
                    },
                    false});
    // Bright and wet: a rising major arpeggio of bells in a room.
    jobs.push_back({N::SOUND_TRADING_SUCCESS,
                    [] {
                        Buffer b = Tones({{0.0, 84}, {0.07, 88}, {0.14, 91}, {0.21, 96}}, Voice::Bell, 1.5, 0.7f, 0.3f);
                        LevelTo(b, -21.0f, -3.0f);
                        return b;
                    },
                    false});
    // Deep and wet: a falling low call.
    jobs.push_back({N::SOUND_TRADING_FAILURE,
                    [] {
                        Buffer b = Tones({{0.0, 52}, {0.2, 47}}, Voice::Brass, 1.6, 0.6f, 0.35f);
                        LevelTo(b, -21.0f, -3.0f);
                        return b;
                    },
                    false});
    // Bright and dry: a two-note chime with no room.
    jobs.push_back({N::SOUND_NEWS,
                    [] {
                        Buffer b = Tones({{0.0, 81}, {0.13, 88}}, Voice::Bell, 0.9, 0.0f, 0.25f);
                        LevelTo(b, -21.0f, -3.0f);
                        return b;
                    },
                    false});
    return jobs;
}

// ---- Output ---------------------------------------------------------------------------------

std::uint32_t Serial(const std::string& name) {
    // Hashes the name into 32 bits, with unsigned overflow wrapping as intended. The stream serial
    // then depends only on the title, where a random one would make the file differ between runs.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

// Encodes in one pass: three header packets first, then audio in small blocks, until the page
// marked as end of stream is written. `quality` is the Vorbis VBR scale from -0.1 to 1.
bool WriteOgg(const std::string& path, const std::string& title, const Buffer& b, float quality) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 2, SAMPLE_RATE, quality) != 0) {
        std::fclose(f);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "TITLE", title.c_str());
    vorbis_comment_add_tag(&vc, "ARTIST", "Market Globe (tools/audio)");
    vorbis_dsp_state vd;
    vorbis_block vb;
    // The block is set up from the analysis state and that from `vi`, so this order matters, and
    // the clearing at the end runs the other way.
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, static_cast<int>(Serial(title)));
    ogg_packet header, comments, code;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &code);
    // A Vorbis stream must begin with these three packets in this order: identification, comments,
    // codebooks.
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &code);
    ogg_page page;
    // Flushing forces out pages that are not full yet, because the audio data has to start on a
    // new page after the headers.
    while (ogg_stream_flush(&os, &page)) {
        std::fwrite(page.header, 1, page.header_len, f);
        std::fwrite(page.body, 1, page.body_len, f);
    }
    const size_t block = 1024;
    bool eos = false;
    size_t at = 0;
    while (!eos) {
        const size_t n = std::min(block, b.Frames() - at);
        if (n == 0) {
            // Writing zero samples tells the encoder the input is over. It then releases what it
            // still holds and marks the last packet, which ends the outer loop.
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            // The encoder wants one array per channel, which is how Buffer stores its samples, so
            // no interleaving is needed.
            std::memcpy(buffer[0], b.l.data() + at, n * sizeof(float));
            std::memcpy(buffer[1], b.r.data() + at, n * sizeof(float));
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            at += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            // No packet is taken here: the block goes to the bitrate engine, and finished packets
            // are collected from it below.
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                // Gives a page only once enough data has gathered or the stream ends, so many
                // packets produce no output at first.
                while (!eos && ogg_stream_pageout(&os, &page)) {
                    std::fwrite(page.header, 1, page.header_len, f);
                    std::fwrite(page.body, 1, page.body_len, f);
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    // Closing writes what stdio still buffers, so an error can first show here.
    return std::fclose(f) == 0;
}

bool WriteWav(const std::string& path, const Buffer& b) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    auto u32 = [f](std::uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [f](std::uint16_t v) { std::fwrite(&v, 2, 1, f); };
    // Four bytes per frame: two channels of 16 bits.
    const std::uint32_t data = static_cast<std::uint32_t>(b.Frames() * 4);
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size leaves out its own first 8 bytes: 44 bytes of header less 8 is 36, plus the
    // samples.
    u32(36 + data);
    std::fwrite("WAVEfmt ", 1, 8, f);
    // The format chunk: 16 bytes long, 1 for PCM, 2 channels, the sample rate, bytes per second,
    // bytes per frame, bits per sample.
    u32(16);
    u16(1);
    u16(2);
    u32(SAMPLE_RATE);
    u32(SAMPLE_RATE * 4);
    u16(4);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(data);
    for (size_t i = 0; i < b.Frames(); ++i) {
        for (float x : {b.l[i], b.r[i]}) {
            // Clamped before scaling, since a sample beyond full scale would not fit in 16 bits.
            // Full scale maps to 32767 on both sides.
            const auto s = static_cast<std::int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f));
            std::fwrite(&s, 2, 1, f);
        }
    }
    return std::fclose(f) == 0;
}

}  // namespace

// Returns 0 when all chosen clips were written, 1 when one or more failed and 2 for wrong
// arguments or an unknown clip key.
int main(int argc, char** argv) {
    std::string out, only;
    bool wav = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option that lacks its value fails this test and ends up in the usage message.
        if (a == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (a == "--only" && i + 1 < argc) {
            only = argv[++i];
        } else if (a == "--wav") {
            wav = true;
        } else {
            std::fprintf(stderr, "usage: mg_make_audio --out <folder> [--only <clip key>] [--wav]\n");
            return 2;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "mg_make_audio: --out <folder> is required\n");
        return 2;
    }
    std::error_code made;
    // The error code form does not throw. If the folder cannot be made, opening the files fails
    // and the clips are reported as FAILED.
    std::filesystem::create_directories(out, made);
    std::vector<Job> jobs;
    for (auto& j : Jobs())
        if (only.empty() || j.clip == only) jobs.push_back(j);
    // Only an --only key that matches nothing leads here.
    if (jobs.empty()) {
        std::fprintf(stderr, "mg_make_audio: no clip named \"%s\"\n", only.c_str());
        return 2;
    }
    struct Result {
        bool ok = false;
        double seconds = 0;
        Loudness loud;
        long size = 0;
    };
    // Sized before the threads start. Each thread writes only its own element, so no lock is
    // needed as long as the vector is not resized while they run.
    std::vector<Result> results(jobs.size());
    std::vector<std::thread> threads;
    for (size_t i = 0; i < jobs.size(); ++i) {
        // `i` is captured by value because the loop goes on changing it; the rest is by reference
        // and outlives the threads, which are joined below.
        threads.emplace_back([&, i] {
            Buffer b = jobs[i].render();
            const std::string path = out + "/" + jobs[i].clip + (wav ? ".wav" : ".ogg");
            // Music at a lower rate of bits than the short sounds, which are tiny anyway.
            results[i].ok = wav ? WriteWav(path, b) : WriteOgg(path, jobs[i].clip, b, jobs[i].music ? -0.1f : 0.4f);
            results[i].seconds = static_cast<double>(b.Frames()) / SAMPLE_RATE;
            results[i].loud = Measure(b);
            // Reads the size back from disk after the writer has closed the file; it stays 0 if
            // the file cannot be opened.
            if (FILE* f = std::fopen(path.c_str(), "rb")) {
                std::fseek(f, 0, SEEK_END);
                results[i].size = std::ftell(f);
                std::fclose(f);
            }
        });
    }
    for (auto& t : threads) t.join();
    bool ok = true;
    long total = 0;
    for (size_t i = 0; i < jobs.size(); ++i) {
        // Collects failures without stopping, so the table still lists all the clips.
        ok &= results[i].ok;
        total += results[i].size;
        std::printf("%-42s %6.2f s %8ld bytes  RMS %6.1f dBFS  peak %5.1f dBFS%s\n", jobs[i].clip.c_str(),
                    results[i].seconds, results[i].size, results[i].loud.rmsDb, results[i].loud.peakDb,
                    results[i].ok ? "" : "  FAILED");
    }
    std::printf("%zu clips, %ld bytes\n", jobs.size(), total);
    return ok ? 0 : 1;
}
