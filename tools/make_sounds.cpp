// Writes every sound clip of the game into content/sounds/ as 16-bit mono WAV.
//   make_sounds [output folder]     (default: content/sounds)
// Effects are 44.1 kHz, the music loop 22.05 kHz. The output is the same, byte for byte, on every run.

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/WaveFile.h"
#include "sound/Synth.h"

using namespace Synth;

namespace {

// Synthesizes each clip from tones, filtered noise and voice syllables mixed into a Buffer, then
// levels, encodes and saves it. Recipes ties a file name and peak level to a render function, and
// main runs the entries one after another through Master and WaveFile::Encode. Small helpers such
// as Note, Glide, Hiss and Bell fill in the synth's structs, and the clip functions layer them at
// start times in seconds. Noise and random picks take fixed seeds, so changing a seed or the order
// of draws changes the sound.
constexpr int kEffectRate = 44100;
// Half the effect rate, which halves the size of the longest clip. The rate travels inside the
// Buffer, so main needs no special case for music.
constexpr int kMusicRate = 22050;

struct Recipe {
    std::string file;
    // Negative values lie below full scale. Db turns them into a factor for Master.
    double peakDb;  // level of the loudest sample
    // Rendering waits until main calls this, so building the list costs nothing and one clip's
    // buffer is alive at a time.
    std::function<Buffer()> render;
};

// Decibels of amplitude, hence the 20: 0 gives 1.0, -3 about 0.71, -6 about 0.50 and -8 about
// 0.40.
double Db(double db) {
    return std::pow(10.0, db / 20.0);
}

// Timbres.
const std::vector<Partial> kSine = {};
const std::vector<Partial> kBell = {{1.0, 1.0, 1.0}, {2.0, 0.35, 1.6}, {3.0, 0.12, 2.2}, {4.17, 0.08, 3.0}};
const std::vector<Partial> kGlass = {{1.0, 1.0, 1.0}, {2.76, 0.22, 1.8}, {5.4, 0.08, 3.0}};
const std::vector<Partial> kSoft = {{1.0, 1.0, 1.0}, {2.0, 0.18, 1.3}, {3.0, 0.08, 1.6}, {5.0, 0.03, 2.0}};
const std::vector<Partial> kBrass = {{1.0, 1.0, 1.0},  {2.0, 0.55, 1.0}, {3.0, 0.38, 1.1},
                                     {4.0, 0.22, 1.2}, {5.0, 0.13, 1.3}, {6.0, 0.07, 1.4}};

// Sets only pitch, level, envelope and partials; the glide, vibrato, tremolo and phase fields keep
// the defaults of Tone, and callers change them on the returned copy.
Tone Note(double hz, double amp, Envelope env, std::vector<Partial> partials = kSine) {
    Tone t;
    t.f0 = hz;
    t.amp = amp;
    t.env = env;
    t.partials = std::move(partials);
    return t;
}

Tone Glide(double from, double to, double glideTime, double amp, Envelope env,
           std::vector<Partial> partials = kSine) {
    // A glide is a Note with a target pitch added. glideTime may be shorter than the tone itself:
    // Pop glides for 0.045 s within a tone of 0.14 s.
    Tone t = Note(from, amp, env, std::move(partials));
    t.f1 = to;
    t.glideTime = glideTime;
    return t;
}

// sweepTo is the centre the noise moves to, and callers without a sweep leave it at 0. The seed is
// required so that each burst repeats exactly from run to run.
NoiseBurst Hiss(double centre, double q, double amp, Envelope env, uint32_t seed, double sweepTo = 0.0) {
    NoiseBurst n;
    n.centre0 = centre;
    n.centre1 = sweepTo;
    n.q = q;
    n.amp = amp;
    n.env = env;
    n.seed = seed;
    return n;
}

void Bell(Buffer& b, double at, double midi, double amp, double tau,
          const std::vector<Partial>& timbre = kBell) {
    // The length follows the decay, at five times tau: 0.03 gives a ping of 0.15 s and 0.16 one of
    // 0.8 s. Pitch is a MIDI number, so adding 12 raises it by an octave.
    AddTone(b, at, tau * 5.0, Note(MidiHz(midi), amp, {0.002, tau, 0.04}, timbre));
}

// A short sparkle of tiny high pings.
void Sparkle(Buffer& b, double from, double to, int count, double amp, uint32_t seed) {
    Noise pick(seed);
    for (int i = 0; i < count; ++i) {
        // Pings are spread evenly with the first at from and the last at to: 0.05 to 0.16 with
        // three gives 0.05, 0.105 and 0.16. The max keeps a single ping from dividing by zero.
        // Each lasts 0.12 s, so the buffer should reach at least that far beyond to.
        double at = from + (to - from) * i / std::max(count - 1, 1);
        double hz = pick.Range(2600.0, 5200.0);
        AddTone(b, at, 0.12,
                Note(hz, amp * (1.0 - 0.5 * i / std::max(count, 1)), {0.001, 0.025, 0.02}, kGlass));
    }
}

// --- Interface ---

Buffer ButtonClick() {
    // A falling tone gives the click its body, and 8 ms of noise at the same instant gives it a
    // hard edge.
    Buffer b(kEffectRate, 0.07);
    AddTone(b, 0.0, 0.07, Glide(1500, 1000, 0.03, 0.6, {0.0008, 0.012, 0.015}, {{1, 1, 1}, {2.01, 0.3, 2}}));
    AddNoise(b, 0.0, 0.008, Hiss(3200, 1.0, 0.35, {0.0005, 0.002, 0.003}, 11));
    return b;
}

Buffer Tick() {
    Buffer b(kEffectRate, 0.05);
    AddTone(b, 0.0, 0.05, Glide(2600, 2350, 0.02, 0.6, {0.0005, 0.007, 0.01}, {{1, 1, 1}, {2.7, 0.35, 2.5}}));
    AddNoise(b, 0.0, 0.006, Hiss(5000, 1.2, 0.2, {0.0003, 0.0015, 0.002}, 12));
    return b;
}

Buffer RateOpen() {
    Buffer b(kEffectRate, 0.42);
    AddTone(b, 0.0, 0.2, Glide(420, 900, 0.09, 0.5, {0.003, 0.07, 0.05}, {{1, 1, 1}, {2, 0.18, 1.5}}));
    // The second chirp starts at 0.13 s, before the first ends at 0.2 s, so the two join into one
    // gesture. Each climbs a little over an octave, and the second ends exactly with the buffer at
    // 0.42 s.
    AddTone(b, 0.13, 0.29, Glide(620, 1320, 0.09, 0.45, {0.003, 0.08, 0.08}, {{1, 1, 1}, {2, 0.18, 1.5}}));
    return b;
}

Buffer PanelWhoosh(bool opening) {
    Buffer b(kEffectRate, 0.34);
    // Opening sweeps the noise from lo to hi and the tone from 300 to 620 Hz; closing runs both
    // the other way. The two must turn together, or noise and tone would move against each other.
    double lo = 500, hi = 2600;
    AddNoise(b, 0.0, 0.32,
             Hiss(opening ? lo : hi, 2.2, 0.9, {0.12, 0.0, 0.16}, opening ? 21 : 22, opening ? hi : lo));
    AddTone(b, 0.0, 0.3, Glide(opening ? 300 : 620, opening ? 620 : 300, 0.3, 0.12, {0.1, 0.0, 0.15}));
    return b;
}

Buffer CameraShot() {
    Buffer b(kEffectRate, 0.2);
    // Two clicks 75 ms apart, the second lower, with a quieter noise between them from 12 to 72
    // ms.
    AddNoise(b, 0.0, 0.02, Hiss(2600, 1.5, 0.9, {0.0005, 0.005, 0.006}, 31));
    AddTone(b, 0.0, 0.02, Note(1800, 0.25, {0.0005, 0.004, 0.005}));
    AddNoise(b, 0.012, 0.06, Hiss(900, 4.0, 0.25, {0.01, 0.0, 0.02}, 32));
    AddNoise(b, 0.075, 0.03, Hiss(1800, 1.5, 0.8, {0.0005, 0.007, 0.01}, 33));
    AddTone(b, 0.075, 0.03, Note(1300, 0.2, {0.0005, 0.005, 0.008}));
    return b;
}

// --- Coins and gems ---

Buffer CollectCoin(double transpose) {
    Buffer b(kEffectRate, 0.6);
    // transpose counts semitones: 2 turns notes 83 and 88 into 85 and 90, which keeps the interval
    // between them the same.
    Bell(b, 0.0, 83 + transpose, 0.45, 0.03);    // B5
    Bell(b, 0.065, 88 + transpose, 0.55, 0.11);  // E6
    return b;
}

Buffer CollectDiamond() {
    Buffer b(kEffectRate, 0.95);
    double notes[] = {88, 92, 95, 100};  // E6 G#6 B6 E7
    // Later and higher notes ring shorter, with tau falling from 0.16 to 0.10 in steps of 0.02.
    for (int i = 0; i < 4; ++i) Bell(b, 0.05 * i, notes[i], 0.4, 0.16 - 0.02 * i, kGlass);
    Tone shimmer = Note(3950, 0.06, {0.05, 0.25, 0.2}, kSine);
    shimmer.tremoloDepth = 0.8;
    shimmer.tremoloRate = 18;
    AddTone(b, 0.15, 0.75, shimmer);
    return b;
}

Buffer CoinMove() {
    Buffer b(kEffectRate, 0.24);
    AddNoise(b, 0.0, 0.22, Hiss(800, 2.0, 0.7, {0.06, 0.0, 0.12}, 41, 3200));
    AddTone(b, 0.02, 0.18, Glide(1800, 2700, 0.18, 0.12, {0.03, 0.0, 0.1}));
    return b;
}

Buffer DiamondMove() {
    Buffer b(kEffectRate, 0.3);
    AddNoise(b, 0.0, 0.27, Hiss(1200, 3.0, 0.6, {0.07, 0.0, 0.14}, 42, 5200));
    Sparkle(b, 0.05, 0.16, 3, 0.18, 43);
    return b;
}

Buffer SpendCoin() {
    Buffer b(kEffectRate, 0.55);
    double notes[] = {88, 83, 79};  // E6 B5 G5, falling away
    // Both pitch and level fall: the three notes have levels of 0.5, 0.42 and 0.34.
    for (int i = 0; i < 3; ++i) Bell(b, 0.075 * i, notes[i], 0.5 - 0.08 * i, 0.07);
    return b;
}

// --- Board ---

Buffer FruitDrop(double from, double to, uint32_t seed) {
    Buffer b(kEffectRate, 0.32);
    AddTone(b, 0.0, 0.3, Glide(from, to, 0.16, 0.8, {0.002, 0.08, 0.08}, {{1, 1, 1}, {2, 0.2, 1.5}}));
    AddNoise(b, 0.0, 0.06, Hiss(420, 0.7, 0.35, {0.001, 0.018, 0.02}, seed));
    // The short knock is tied to the starting pitch, so it follows when a variant is tuned: 170 Hz
    // gives 306 Hz.
    AddTone(b, 0.0, 0.05, Note(from * 1.8, 0.12, {0.001, 0.012, 0.02}));
    return b;
}

Buffer Pop(double from, double to, uint32_t seed) {
    Buffer b(kEffectRate, 0.15);
    // Recipes passes a target about twice the start, so each pop jumps up roughly an octave, such
    // as 380 to 760 Hz, and does so within 45 ms.
    AddTone(b, 0.0, 0.14, Glide(from, to, 0.045, 0.7, {0.0015, 0.04, 0.04}, {{1, 1, 1}, {2, 0.15, 1.8}}));
    AddNoise(b, 0.0, 0.01, Hiss(2200, 1.0, 0.12, {0.0005, 0.002, 0.004}, seed));
    return b;
}

Buffer KnifeHitWood() {
    Buffer b(kEffectRate, 0.38);
    AddNoise(b, 0.0, 0.06, Hiss(1200, 1.0, 0.8, {0.0008, 0.014, 0.02}, 51));
    // The higher the tone, the shorter and quieter it is, from 220 Hz for 0.35 s to 1150 Hz for
    // 0.18 s. The faint 3200 Hz ring that comes in 4 ms later is the exception and lasts 0.3 s.
    AddTone(b, 0.0, 0.35, Note(220, 0.6, {0.001, 0.06, 0.05}));
    AddTone(b, 0.0, 0.25, Note(530, 0.35, {0.001, 0.04, 0.05}));
    AddTone(b, 0.0, 0.18, Note(1150, 0.2, {0.001, 0.025, 0.04}));
    AddTone(b, 0.004, 0.3, Note(3200, 0.06, {0.002, 0.07, 0.08}));
    return b;
}

Buffer ForkImpact() {
    Buffer b(kEffectRate, 0.95);
    // The first two partials nearly coincide, at 620 and about 622.5 Hz, so they beat some two and
    // a half times a second. The rest are not whole multiples, which makes the ring metallic.
    std::vector<Partial> clang = {{1.0, 1.0, 1.0},  {1.004, 0.5, 1.0}, {2.32, 0.6, 1.4},
                                  {3.87, 0.4, 1.9}, {5.41, 0.25, 2.5}, {6.93, 0.15, 3.2}};
    AddTone(b, 0.0, 0.92, Note(620, 0.4, {0.001, 0.3, 0.2}, clang));
    AddNoise(b, 0.0, 0.03, Hiss(2500, 0.8, 0.5, {0.0005, 0.006, 0.01}, 52));
    return b;
}

// --- Celebrations ---

Buffer ComboText() {
    Buffer b(kEffectRate, 0.45);
    Bell(b, 0.0, 88, 0.45, 0.05);  // E6
    Bell(b, 0.09, 93, 0.5, 0.07);  // A6
    return b;
}

Buffer BlinkStar() {
    Buffer b(kEffectRate, 0.5);
    Tone ping = Note(MidiHz(100), 0.4, {0.002, 0.09, 0.06}, kGlass);  // E7
    ping.tremoloDepth = 0.5;
    ping.tremoloRate = 22;
    AddTone(b, 0.0, 0.4, ping);
    // Only the pitch changes, so the second ping keeps the envelope, timbre and tremolo of the
    // first.
    ping.f0 = MidiHz(103);  // G7
    AddTone(b, 0.085, 0.4, ping);
    return b;
}

Buffer SuccessReward() {
    Buffer b(kEffectRate, 0.95);
    Bell(b, 0.0, 79, 0.45, 0.09);  // G5
    Bell(b, 0.12, 84, 0.5, 0.16);  // C6
    AddNoise(b, 0.1, 0.6, Hiss(3000, 2.0, 0.08, {0.1, 0.0, 0.3}, 61, 7000));
    Sparkle(b, 0.2, 0.6, 5, 0.12, 62);
    return b;
}

Buffer NewFruit() {
    Buffer b(kEffectRate, 1.2);
    double notes[] = {84, 88, 91, 96};  // C6 E6 G6 C7
    // Here later notes ring longer, the opposite of CollectDiamond, so the chord builds up instead
    // of thinning out.
    for (int i = 0; i < 4; ++i) Bell(b, 0.07 * i, notes[i], 0.38, 0.12 + 0.03 * i, kGlass);
    AddNoise(b, 0.0, 0.5, Hiss(1500, 2.5, 0.1, {0.2, 0.0, 0.2}, 71, 6500));
    Sparkle(b, 0.35, 0.9, 7, 0.12, 72);
    return b;
}

// A rising arpeggio, then a held chord on brass-like voices.
Buffer Fanfare(const std::vector<double>& run, const std::vector<double>& chord, double step, double hold,
               uint32_t seed) {
    // The chord enters one step after the last note of the run starts: three notes at 0.12 s put
    // it at 0.36 s. With a hold of 1.35 s and 0.1 s to spare, the buffer is 1.81 s long. Run notes
    // last 1.6 steps and so overlap the next one.
    double chordAt = step * run.size();
    Buffer b(kEffectRate, chordAt + hold + 0.1);
    for (size_t i = 0; i < run.size(); ++i)
        AddTone(b, step * i, step * 1.6, Note(MidiHz(run[i]), 0.3, {0.01, 0.25, 0.05}, kBrass));
    for (double n : chord) {
        Tone t = Note(MidiHz(n), 0.22, {0.02, 0.9, 0.35}, kBrass);
        t.vibratoDepth = 0.004;
        t.vibratoDelay = 0.2;
        AddTone(b, chordAt, hold, t);
    }
    Sparkle(b, chordAt + 0.1, chordAt + hold * 0.6, 6, 0.1, seed);
    // The filter comes last so that it softens the whole mix, sparkle included; tones added after
    // it would stay bright.
    LowPass(b, 6500);
    return b;
}

Buffer Victory() {
    return Fanfare({72, 76, 79}, {60, 67, 72, 76, 84}, 0.12, 1.35, 81);  // C5 E5 G5 -> C major
}

Buffer NewHighScore() {
    return Fanfare({67, 72, 76, 79}, {60, 64, 67, 72, 79, 84}, 0.1, 1.5, 82);  // G4 C5 E5 G5 -> C major
}

Buffer Win() {
    Buffer b(kEffectRate, 1.3);
    for (double n : {72.0, 76.0, 79.0, 84.0})
        AddTone(b, 0.0, 1.2, Note(MidiHz(n), 0.22, {0.008, 0.45, 0.3}, kBrass));
    AddTone(b, 0.0, 0.9, Note(MidiHz(48), 0.25, {0.005, 0.3, 0.2}, kSoft));
    Sparkle(b, 0.15, 0.8, 7, 0.1, 91);
    LowPass(b, 7000);
    return b;
}

Buffer Lose() {
    Buffer b(kEffectRate, 1.7);
    double notes[] = {67, 64, 60};  // G4 E4 C4
    for (int i = 0; i < 3; ++i)
        AddTone(b, 0.3 * i, 0.38, Note(MidiHz(notes[i]), 0.4, {0.02, 0.4, 0.12}, kSoft));
    // The fourth note takes up the C4 just played and sags two semitones over 0.7 s. It ends at
    // 1.68 s, just inside the buffer.
    Tone last = Glide(MidiHz(60), MidiHz(58), 0.7, 0.4, {0.02, 0.6, 0.3}, kSoft);
    last.vibratoDepth = 0.008;
    last.vibratoRate = 4.5;
    last.vibratoDelay = 0.15;
    AddTone(b, 0.9, 0.78, last);
    LowPass(b, 4000);
    return b;
}

Buffer Firework(bool whistle, uint32_t seed) {
    // With a whistle the burst waits until 0.02 s after the 0.6 s whistle has ended. Everything
    // below is placed from burstAt, so both variants share the same burst code.
    double burstAt = whistle ? 0.62 : 0.0;
    Buffer b(kEffectRate, burstAt + 1.05);
    if (whistle) {
        Tone w = Glide(900, 2300, 0.6, 0.12, {0.05, 0.0, 0.05});
        w.vibratoDepth = 0.01;
        w.vibratoRate = 9;
        w.vibratoDelay = 0.0;
        AddTone(b, 0.0, 0.6, w);
        AddNoise(b, 0.0, 0.6, Hiss(3000, 1.5, 0.12, {0.1, 0.0, 0.05}, seed));
    }
    AddNoise(b, burstAt, 0.7, Hiss(650, 0.5, 0.9, {0.003, 0.18, 0.2}, seed + 1));
    AddTone(b, burstAt, 0.5, Glide(110, 45, 0.3, 0.35, {0.002, 0.12, 0.15}));
    Noise pick(seed + 2);
    for (int i = 0; i < 26; ++i) {
        // The crackles begin 0.1 to 0.95 s after the burst, and fade drops over that span from
        // about 0.90 to 0.10. Time and pitch are drawn in separate statements, which fixes the
        // order of the draws.
        double at = burstAt + 0.1 + pick.Range(0.0, 0.85);
        double fade = 1.0 - (at - burstAt) / 1.05;
        AddNoise(b, at, 0.012,
                 Hiss(pick.Range(2500, 6000), 1.5, 0.35 * fade, {0.0005, 0.003, 0.004}, seed + 10 + i));
    }
    return b;
}

// --- Voices: cheerful chirps that follow the pitch and vowels of the words ---

void Consonant(Buffer& b, double at, char kind, uint32_t seed) {
    // s, f and h are longer hisses of 60 to 80 ms, while t, k and g are bursts of 20 to 25 ms. A
    // letter without a case adds no sound.
    switch (kind) {
        case 's':
            AddNoise(b, at, 0.08, Hiss(6500, 2.0, 0.25, {0.015, 0.0, 0.03}, seed));
            break;
        case 'f':
            AddNoise(b, at, 0.06, Hiss(4200, 0.8, 0.12, {0.015, 0.0, 0.02}, seed));
            break;
        case 'h':
            AddNoise(b, at, 0.06, Hiss(1400, 0.8, 0.15, {0.02, 0.0, 0.03}, seed));
            break;
        case 't':
            AddNoise(b, at, 0.02, Hiss(4500, 1.2, 0.35, {0.001, 0.006, 0.008}, seed));
            break;
        case 'k':
            AddNoise(b, at, 0.025, Hiss(2200, 1.5, 0.35, {0.001, 0.008, 0.01}, seed));
            break;
        case 'g':
            AddNoise(b, at, 0.02, Hiss(1100, 1.5, 0.3, {0.001, 0.007, 0.01}, seed));
            break;
        default:
            break;
    }
}

struct Word {
    char onset;  // consonant before the vowel, or 0
    double start, length;
    Syllable syllable;
};

Buffer Voice(const std::vector<Word>& words, double total) {
    Buffer b(kEffectRate, total);
    uint32_t seed = 100;
    for (const Word& w : words) {
        // The consonant starts 40 ms ahead of its vowel but not before the buffer does: a word at
        // 0.03 s has it at 0. The seed moves on only when a consonant is used and starts at 100 on
        // each call, so editing one phrase leaves the others as they were.
        if (w.onset) Consonant(b, std::max(w.start - 0.04, 0.0), w.onset, seed++);
        AddSyllable(b, w.start, w.length, w.syllable);
    }
    return b;
}

// The pitches are in Hz for the start and end of the syllable. A peak of 0 is the default for
// syllables that name none.
Syllable Say(Vowel v0, Vowel v1, double p0, double p1, double peak = 0.0, double amp = 0.5) {
    Syllable s;
    s.v0 = v0;
    s.v1 = v1;
    s.pitch0 = p0;
    s.pitch1 = p1;
    s.pitchPeak = peak;
    s.amp = amp;
    return s;
}

Buffer Congratulations() {
    Buffer b = Voice({{'k', 0.04, 0.13, Say(kO, kNasal, 330, 350)},
                      {'g', 0.2, 0.14, Say(kEr, kA, 350, 380)},
                      {'t', 0.37, 0.12, Say(kU, kU, 380, 400)},
                      {0, 0.51, 0.17, Say(kNasal, kE, 420, 470, 0.0, 0.6)},
                      {'s', 0.74, 0.3, Say(kO, kNasal, 430, 320)}},
                     1.15);
    // Voice places consonants only before a vowel, so the closing one is added by hand. It starts
    // at 1.03 s, just before the last vowel ends at 1.04 s, and is over by 1.11 s in a buffer of
    // 1.15 s.
    Consonant(b, 1.03, 's', 199);
    Sparkle(b, 0.55, 0.95, 4, 0.06, 198);
    return b;
}

Buffer NiceVoice() {
    Buffer b = Voice({{0, 0.0, 0.06, Say(kNasal, kNasal, 360, 380, 0.0, 0.35)},
                      {0, 0.05, 0.34, Say(kA, kI, 380, 430, 500)}},
                     0.55);
    Consonant(b, 0.38, 's', 201);
    return b;
}

Buffer FantasticVoice() {
    Buffer b = Voice({{'f', 0.05, 0.13, Say(kA, kNasal, 380, 400)},
                      {'t', 0.24, 0.19, Say(kA, kA, 440, 500, 540, 0.6)},
                      {'t', 0.49, 0.12, Say(kI, kI, 420, 380)}},
                     0.75);
    Consonant(b, 0.62, 'k', 202);
    return b;
}

Buffer GoodVoice() {
    Buffer b = Voice({{'g', 0.03, 0.3, Say(kU, kU, 420, 340, 450)}}, 0.45);
    Consonant(b, 0.34, 'g', 203);
    return b;
}

Buffer GreatVoice() {
    Buffer b = Voice(
        {{'g', 0.03, 0.1, Say(kEr, kE, 350, 380, 0.0, 0.45)}, {0, 0.12, 0.26, Say(kE, kI, 390, 490)}}, 0.5);
    Consonant(b, 0.4, 't', 204);
    return b;
}

Buffer YahooVoice() {
    return Voice({{0, 0.0, 0.22, Say(kI, kA, 330, 430)}, {'h', 0.3, 0.45, Say(kU, kU, 450, 600, 700, 0.6)}},
                 0.85);
}

// --- Music: a calm loop in F major, 90 BPM, twelve bars; every note is written round a circular buffer so
// the last bar's tails run into the first and the loop has no seam. ---

Buffer Music() {
    constexpr double kBeat = 60.0 / 90.0;
    constexpr int kBars = 12;
    // A beat is two thirds of a second, so twelve bars of four last 32 s. The true argument makes
    // the buffer circular; without it, notes that run past the last bar would not carry over to
    // the start.
    Buffer mix(kMusicRate, kBars * 4 * kBeat, true);
    Buffer echoSend(kMusicRate, kBars * 4 * kBeat, true);

    struct Chord {
        int root;  // bass note
        // Must hold at least four notes, because the arpeggio pattern below uses indexes 0 to 3.
        std::vector<int> pad;
    };
    const Chord chords[kBars] = {
        {41, {53, 57, 60, 64}}, {38, {50, 53, 57, 60}}, {34, {46, 50, 53, 57}}, {36, {48, 52, 55, 62}},
        {41, {53, 57, 60, 64}}, {33, {52, 57, 60, 64}}, {34, {46, 50, 53, 57}}, {36, {48, 52, 55, 62}},
        {38, {50, 53, 57, 60}}, {34, {46, 50, 53, 57}}, {31, {55, 58, 62, 65}}, {36, {48, 52, 55, 64}},
    };

    for (int bar = 0; bar < kBars; ++bar) {
        double at = bar * 4 * kBeat;
        const Chord& c = chords[bar];
        // Pads: three slightly detuned voices per chord tone, slow in and out, overlapping the next bar.
        for (int note : c.pad)
            for (double detune : {-0.0018, 0.0, 0.0021}) {
                // Each chord tone sounds three times at slightly different pitches: 440 Hz becomes
                // about 439.2, 440 and 440.9. Twelve voices sound together in a bar, hence the low
                // level of 0.028.
                Tone t = Note(MidiHz(note) * (1.0 + detune), 0.028, {0.9, 0.0, 1.4}, kSoft);
                t.tremoloDepth = 0.15;
                t.tremoloRate = 0.35;
                // Gives the voices different starting phases, so they don't all line up at the
                // start of the bar and peak together.
                t.phase = note * 0.7 + detune * 1000.0;
                AddTone(mix, at, 4 * kBeat + 1.0, t);
            }
        // Bass on beats one and three.
        for (int beat : {0, 2})
            AddTone(mix, at + beat * kBeat, 1.7 * kBeat,
                    Note(MidiHz(c.root), 0.16, {0.01, 0.9, 0.3}, {{1, 1, 1}, {2, 0.35, 1.2}, {3, 0.1, 1.5}}));
        // Music-box arpeggio in eighths, an octave up, into the echo.
        const int pattern[8] = {0, 1, 2, 3, 2, 1, 2, 1};
        // Steps are a third of a second apart but ring for 0.9 s, so neighbours overlap. Even
        // steps are louder, which marks the beats. The last step of bar twelve starts near 31.67 s
        // and runs about 0.57 s into the loop's beginning.
        for (int step = 0; step < 8; ++step) {
            int note = c.pad[size_t(pattern[step])] + 12;
            double amp = step % 2 == 0 ? 0.05 : 0.035;
            Tone t = Note(MidiHz(note), amp, {0.004, 0.22, 0.15}, kBell);
            AddTone(mix, at + step * kBeat * 0.5, 0.9, t);
            AddTone(echoSend, at + step * kBeat * 0.5, 0.9, t);
        }
    }

    // Melody: beat, length in beats, MIDI note.
    struct MelodyNote {
        double beat, beats;
        int note;
    };
    // Beats count from the start of the loop and must stay below 48. The last note starts at 46
    // and lasts 2, so it ends exactly where the loop restarts.
    const MelodyNote melody[] = {
        {0, 1, 69},      {1, 1, 72},    {2, 1.5, 77},    {3.5, 0.5, 76}, {4, 2, 74},      {6, 1, 72},
        {7, 1, 69},      {8, 1, 70},    {9, 1, 74},      {10, 1.5, 77},  {11.5, 0.5, 74}, {12, 3, 72},
        {16, 1, 69},     {17, 0.5, 72}, {17.5, 0.5, 74}, {18, 1, 72},    {19, 1, 69},     {20, 2, 76},
        {22, 1, 72},     {23, 1, 69},   {24, 1, 74},     {25, 1, 72},    {26, 1, 70},     {27, 1, 69},
        {28, 3, 67},     {32, 1.5, 77}, {33.5, 0.5, 76}, {34, 2, 74},    {36, 1, 74},     {37, 1, 77},
        {38, 1, 74},     {39, 1, 70},   {40, 1, 70},     {41, 1, 69},    {42, 2, 67},     {44, 1.5, 72},
        {45.5, 0.5, 70}, {46, 2, 67},
    };
    for (const MelodyNote& m : melody) {
        double length = m.beats * kBeat;
        // The last envelope time is at most half the note, so short notes keep some body: half a
        // beat, a third of a second, gets about 0.17 s and a full beat gets 0.25 s.
        Tone t = Note(MidiHz(m.note), 0.11, {0.05, 0.0, std::min(0.25, length * 0.5)},
                      {{1, 1, 1}, {2, 0.2, 1}, {3, 0.06, 1}});
        t.vibratoDepth = 0.004;
        t.vibratoRate = 5.0;
        t.vibratoDelay = 0.25;
        AddTone(mix, m.beat * kBeat, length, t);
        AddTone(echoSend, m.beat * kBeat, length, t);
    }

    // Soft echoes a half beat and more apart, darkened, for space.
    Buffer wet(kMusicRate, kBars * 4 * kBeat, true);
    // Only the arpeggio and melody were sent to echoSend, so pads and bass stay dry and the low
    // end clear. kBeat * 0.75 is half a second.
    AddEchoes(wet, echoSend, kBeat * 0.75, 0.35, 4);
    // Filtering wet before it is added darkens the echoes alone; the later pass at 5000 covers the
    // whole mix. The loop between them relies on mix and wet having the same length and rate.
    LowPass(wet, 2500);
    for (size_t i = 0; i < mix.data.size(); ++i) mix.data[i] += wet.data[i];
    LowPass(mix, 5000);
    return mix;
}

// Sounds with variants pass their numbers through small lambdas, each with its own seed and
// slightly shifted pitch. The order here is the order of writing, so a failure leaves the earlier
// files in place.
std::vector<Recipe> Recipes() {
    return {
        {"button_click.wav", -4, ButtonClick},
        {"collect_coin_1.wav", -4, [] { return CollectCoin(0); }},
        {"collect_coin_2.wav", -4, [] { return CollectCoin(2); }},
        {"collect_diamond.wav", -4, CollectDiamond},
        {"coin_move.wav", -8, CoinMove},
        {"diamond_move.wav", -7, DiamondMove},
        {"tick.wav", -6, Tick},
        {"lose.wav", -4, Lose},
        {"victory.wav", -3, Victory},
        {"success_reward.wav", -4, SuccessReward},
        {"fruit_drop_1.wav", -3, [] { return FruitDrop(170, 55, 1); }},
        {"fruit_drop_2.wav", -3, [] { return FruitDrop(195, 62, 2); }},
        {"pop1_1.wav", -3, [] { return Pop(380, 760, 3); }},
        {"pop1_2.wav", -3, [] { return Pop(405, 820, 4); }},
        {"pop2_1.wav", -3, [] { return Pop(500, 1000, 5); }},
        {"pop2_2.wav", -3, [] { return Pop(530, 1070, 6); }},
        {"pop3_1.wav", -3, [] { return Pop(640, 1280, 7); }},
        {"pop3_2.wav", -3, [] { return Pop(680, 1360, 8); }},
        {"pop4_1.wav", -3, [] { return Pop(820, 1640, 9); }},
        {"new_fruit.wav", -4, NewFruit},
        {"combo_text.wav", -5, ComboText},
        {"new_high_score.wav", -3, NewHighScore},
        {"firework_1.wav", -3, [] { return Firework(true, 300); }},
        {"firework_2.wav", -3, [] { return Firework(false, 400); }},
        {"camera_shot.wav", -4, CameraShot},
        {"congratulations.wav", -3, Congratulations},
        {"nice_voice.wav", -3, NiceVoice},
        {"fantastic_voice.wav", -3, FantasticVoice},
        {"blink_star.wav", -7, BlinkStar},
        {"yahoo_voice.wav", -3, YahooVoice},
        {"rate_open.wav", -4, RateOpen},
        {"good_voice.wav", -3, GoodVoice},
        {"great_voice.wav", -3, GreatVoice},
        {"win.wav", -3, Win},
        {"spend_coin.wav", -5, SpendCoin},
        {"knife_hit_wood.wav", -3, KnifeHitWood},
        {"fork_impact.wav", -4, ForkImpact},
        {"close_custom_need.wav", -6, [] { return PanelWhoosh(false); }},
        {"open_custom_need.wav", -6, [] { return PanelWhoosh(true); }},
        {"bgm.wav", -5, Music},
    };
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path folder = argc > 1 ? argv[1] : "content/sounds";
    std::error_code ec;
    // With an error_code the call reports failure through ec instead of throwing. A folder that
    // already exists is no error.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "make_sounds: cannot create %s: %s\n", folder.string().c_str(),
                     ec.message().c_str());
        return 1;
    }
    for (const Recipe& recipe : Recipes()) {
        Buffer buffer = recipe.render();
        std::vector<int16_t> pcm = Master(buffer, Db(recipe.peakDb));
        // The rate comes from the buffer, so effects and music each get the right header; the 1 is
        // the channel count.
        std::string bytes = Ombrix::Engine::WaveFile::Encode(pcm, buffer.rate, 1);
        std::filesystem::path path = folder / recipe.file;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        // One test after the write covers a failed open as well, because the stream then stays
        // failed. The run stops at the first such file.
        if (!out) {
            std::fprintf(stderr, "make_sounds: cannot write %s\n", path.string().c_str());
            return 1;
        }
        std::printf("%-24s %6.2f s  %5d Hz  %7zu bytes\n", recipe.file.c_str(),
                    double(pcm.size()) / buffer.rate, buffer.rate, bytes.size());
    }
    return 0;
}
