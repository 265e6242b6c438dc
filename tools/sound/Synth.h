#pragma once

// A tiny additive synthesiser for the game's sound effects and music. Everything is computed in doubles from
// fixed inputs, so the same build writes the same bytes on every run.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Synth {

constexpr double kPi = 3.14159265358979323846;

inline double MidiHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// A mono buffer. A circular one wraps every write around its length (seamless music loops); a plain one
// grows to fit what is written.
struct Buffer {
    int rate = 44100;
    std::vector<double> data;
    bool circular = false;

    Buffer(int sampleRate, double seconds, bool wrap = false)
        : rate(sampleRate), data(size_t(std::lround(seconds * sampleRate)), 0.0), circular(wrap) {}

    void Add(int64_t index, double value) {
        if (circular) {
            int64_t n = int64_t(data.size());
            data[size_t(((index % n) + n) % n)] += value;
            return;
        }
        if (index < 0) return;
        if (size_t(index) >= data.size()) data.resize(size_t(index) + 1, 0.0);
        data[size_t(index)] += value;
    }
    double At(int64_t index) const {
        int64_t n = int64_t(data.size());
        if (circular) return data[size_t(((index % n) + n) % n)];
        return index >= 0 && index < n ? data[size_t(index)] : 0.0;
    }
    int64_t Index(double seconds) const { return int64_t(std::lround(seconds * rate)); }
};

// Deterministic white noise in [-1, 1] (xorshift32).
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return double(state_) / 2147483647.5 - 1.0;
    }
    // Uniform in [lo, hi].
    double Range(double lo, double hi) { return lo + (hi - lo) * (Next() * 0.5 + 0.5); }

private:
    uint32_t state_;
};

// Amplitude over a note's life: a raised-cosine attack, an exponential decay (tau seconds; 0 holds), and a
// raised-cosine release that reaches zero exactly at the note's end, so no note ever clicks.
struct Envelope {
    double attack = 0.005;
    double tau = 0.0;
    double release = 0.02;

    double At(double t, double duration) const {
        if (t < 0.0 || t >= duration) return 0.0;
        double a = attack > 0.0 && t < attack ? 0.5 - 0.5 * std::cos(kPi * t / attack) : 1.0;
        double d = tau > 0.0 ? std::exp(-t / tau) : 1.0;
        double left = duration - t;
        double r = release > 0.0 && left < release ? 0.5 - 0.5 * std::cos(kPi * left / release) : 1.0;
        return a * d * r;
    }
};

// One partial of a tone: frequency ratio to the fundamental, relative amplitude, and how much faster than
// the fundamental it decays (1 = same).
struct Partial {
    double ratio = 1.0;
    double amp = 1.0;
    double decayFaster = 1.0;
};

struct Tone {
    double f0 = 440.0;
    double f1 = 0.0;         // glide target (exponential); 0 = no glide
    double glideTime = 0.0;  // seconds to reach f1; 0 = the whole note
    double amp = 0.5;
    Envelope env;
    std::vector<Partial> partials;  // none: a pure sine
    double vibratoDepth = 0.0;      // fraction of the frequency
    double vibratoRate = 5.0;
    double vibratoDelay = 0.1;
    double tremoloDepth = 0.0;
    double tremoloRate = 6.0;
    double phase = 0.0;  // start phase of the fundamental, radians
};

inline void AddTone(Buffer& buf, double start, double duration, const Tone& tone) {
    int64_t first = buf.Index(start);
    int64_t count = int64_t(std::lround(duration * buf.rate));
    double nyquist = buf.rate * 0.45;
    double glide = tone.glideTime > 0.0 ? tone.glideTime : duration;
    double phase = tone.phase;
    for (int64_t i = 0; i < count; ++i) {
        double t = double(i) / buf.rate;
        double f = tone.f0;
        if (tone.f1 > 0.0) f = tone.f0 * std::pow(tone.f1 / tone.f0, std::min(t / glide, 1.0));
        if (tone.vibratoDepth > 0.0 && t > tone.vibratoDelay) {
            double ramp = std::min((t - tone.vibratoDelay) / 0.15, 1.0);
            f *= 1.0 + tone.vibratoDepth * ramp * std::sin(2.0 * kPi * tone.vibratoRate * t);
        }
        double base = tone.env.At(t, duration);
        if (base == 0.0) {
            phase += 2.0 * kPi * f / buf.rate;
            continue;
        }
        double sum = tone.partials.empty() ? std::sin(phase) : 0.0;
        for (const Partial& p : tone.partials) {
            if (f * p.ratio >= nyquist) continue;
            double decay = 1.0;
            if (p.decayFaster != 1.0 && tone.env.tau > 0.0)
                decay = std::exp(-t * (p.decayFaster - 1.0) / tone.env.tau);
            sum += p.amp * decay * std::sin(phase * p.ratio);
        }
        double trem = 1.0 - tone.tremoloDepth * (0.5 + 0.5 * std::sin(2.0 * kPi * tone.tremoloRate * t));
        buf.Add(first + i, tone.amp * base * trem * sum);
        phase += 2.0 * kPi * f / buf.rate;
    }
}

// A band-pass biquad (constant peak gain) whose centre can move during the sound.
class BandPass {
public:
    void Set(double centre, double q, int rate) {
        double w = 2.0 * kPi * std::clamp(centre, 20.0, rate * 0.45) / rate;
        double alpha = std::sin(w) / (2.0 * q);
        double a0 = 1.0 + alpha;
        b0_ = alpha / a0;
        b2_ = -alpha / a0;
        a1_ = -2.0 * std::cos(w) / a0;
        a2_ = (1.0 - alpha) / a0;
    }
    double Step(double x) {
        double y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    double b0_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

struct NoiseBurst {
    double centre0 = 1000.0;
    double centre1 = 0.0;  // sweep target (exponential); 0 = fixed
    double q = 1.0;
    double amp = 0.5;
    Envelope env;
    uint32_t seed = 1;
};

inline void AddNoise(Buffer& buf, double start, double duration, const NoiseBurst& burst) {
    Noise noise(burst.seed);
    BandPass filter;
    int64_t first = buf.Index(start);
    int64_t count = int64_t(std::lround(duration * buf.rate));
    for (int64_t i = 0; i < count; ++i) {
        double t = double(i) / buf.rate;
        if (i % 16 == 0) {
            double c = burst.centre0;
            if (burst.centre1 > 0.0)
                c = burst.centre0 * std::pow(burst.centre1 / burst.centre0, t / duration);
            filter.Set(c, burst.q, buf.rate);
        }
        double y = filter.Step(noise.Next());
        buf.Add(first + i, burst.amp * burst.env.At(t, duration) * y);
    }
}

// Vowel formants (Hz) of a small bright cartoon voice.
struct Vowel {
    double f1, f2, f3;
};
inline constexpr Vowel kA{900, 1500, 2900};
inline constexpr Vowel kE{600, 2100, 2900};
inline constexpr Vowel kI{350, 2600, 3300};
inline constexpr Vowel kO{560, 950, 2700};
inline constexpr Vowel kU{380, 850, 2500};
inline constexpr Vowel kEr{520, 1400, 1900};
inline constexpr Vowel kNasal{280, 1200, 2600};

// A voiced syllable: harmonics of a gliding pitch, each weighted by how close it lies to the formants
// of a vowel that itself glides from v0 to v1. No filters, so nothing can ring or blow up.
struct Syllable {
    Vowel v0;
    Vowel v1;
    double pitch0 = 300.0;
    double pitch1 = 300.0;
    double pitchPeak = 0.0;  // a pitch reached midway (0 = straight glide)
    double amp = 0.5;
    Envelope env{0.02, 0.0, 0.06};
};

inline double FormantGain(double f, const Vowel& v) {
    auto peak = [f](double centre, double width, double gain) {
        double x = (f - centre) / (width * 0.5);
        return gain / (1.0 + x * x);
    };
    return peak(v.f1, 130.0, 1.0) + peak(v.f2, 180.0, 0.6) + peak(v.f3, 260.0, 0.3);
}

inline void AddSyllable(Buffer& buf, double start, double duration, const Syllable& s) {
    int64_t first = buf.Index(start);
    int64_t count = int64_t(std::lround(duration * buf.rate));
    double phase = 0.0;
    for (int64_t i = 0; i < count; ++i) {
        double t = double(i) / buf.rate;
        double u = t / duration;
        double pitch;
        if (s.pitchPeak > 0.0)
            pitch = u < 0.5 ? s.pitch0 + (s.pitchPeak - s.pitch0) * std::sin(u * kPi)
                            : s.pitch1 + (s.pitchPeak - s.pitch1) * std::sin(u * kPi);
        else
            pitch = s.pitch0 + (s.pitch1 - s.pitch0) * u;
        pitch *= 1.0 + 0.012 * std::sin(2.0 * kPi * 5.5 * t) * std::min(t / 0.1, 1.0);
        double w = u * u * (3.0 - 2.0 * u);  // smooth vowel glide
        Vowel v{s.v0.f1 + (s.v1.f1 - s.v0.f1) * w, s.v0.f2 + (s.v1.f2 - s.v0.f2) * w,
                s.v0.f3 + (s.v1.f3 - s.v0.f3) * w};
        double e = s.env.At(t, duration);
        if (e > 0.0) {
            double sum = 0.0;
            for (int k = 1; k * pitch < 5000.0; ++k)
                sum += FormantGain(k * pitch, v) / std::pow(double(k), 0.6) * std::sin(phase * k);
            buf.Add(first + i, s.amp * e * sum * 0.35);
        }
        phase += 2.0 * kPi * pitch / buf.rate;
    }
}

// Echo taps (no feedback): each tap adds the dry signal again later, quieter. On a circular buffer the tail
// wraps round to the start of the loop.
inline void AddEchoes(Buffer& buf, const Buffer& dry, double delay, double gain, int taps) {
    int64_t n = int64_t(dry.data.size());
    for (int tap = 1; tap <= taps; ++tap) {
        int64_t offset = dry.Index(delay * tap);
        double g = std::pow(gain, tap);
        for (int64_t i = 0; i < n; ++i) buf.Add(i + offset, g * dry.data[size_t(i)]);
    }
}

// Gentle one-pole low-pass. Round a circular buffer a first silent pass settles the filter on the loop's
// end, so the loop point stays continuous.
inline void LowPass(Buffer& buf, double cutoff) {
    double a = 1.0 - std::exp(-2.0 * kPi * cutoff / buf.rate);
    double y = 0.0;
    if (buf.circular)
        for (double x : buf.data) y += a * (x - y);
    for (double& x : buf.data) {
        y += a * (x - y);
        x = y;
    }
}

// Removes DC and rumble below `cutoff`; settles first round a circular buffer, like LowPass.
inline void HighPass(Buffer& buf, double cutoff = 20.0) {
    double r = std::exp(-2.0 * kPi * cutoff / buf.rate);
    double x1 = 0.0, y = 0.0;
    if (buf.circular)
        for (double x : buf.data) {
            y = r * (y + x - x1);
            x1 = x;
        }
    for (double& x : buf.data) {
        double in = x;
        y = r * (y + in - x1);
        x1 = in;
        x = y;
    }
}

// Scales to `peak` (linear full scale), fades the ends of a one-shot clip, and rounds to 16 bits.
inline std::vector<int16_t> Master(Buffer buf, double peak, double fadeIn = 0.002, double fadeOut = 0.01) {
    HighPass(buf);
    double top = 0.0;
    for (double x : buf.data) top = std::max(top, std::fabs(x));
    double gain = top > 0.0 ? peak / top : 0.0;
    int64_t n = int64_t(buf.data.size());
    int64_t in = buf.circular ? 0 : buf.Index(fadeIn);
    int64_t out = buf.circular ? 0 : buf.Index(fadeOut);
    std::vector<int16_t> pcm(static_cast<size_t>(n));
    for (int64_t i = 0; i < n; ++i) {
        double g = gain;
        if (i < in) g *= 0.5 - 0.5 * std::cos(kPi * double(i) / double(in));
        if (n - 1 - i < out) g *= 0.5 - 0.5 * std::cos(kPi * double(n - 1 - i) / double(out));
        double v = std::clamp(buf.data[size_t(i)] * g, -1.0, 1.0);
        pcm[size_t(i)] = int16_t(std::lround(v * 32767.0));
    }
    return pcm;
}

}  // namespace Synth
