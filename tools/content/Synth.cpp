/*
 * Builds sounds by adding enveloped, filtered tones and noise into a mono float buffer, then
 * shaping that buffer as a whole. Tones, mixes and echoes add to what is there and may pass full
 * scale; nothing is clipped until the conversion to PCM, so levels should be set after the last
 * step that adds or filters. Sines, note frequencies and filter coefficients come from plain
 * arithmetic instead of the library's sin, exp and pow. Wrapping carries a tail past the end round
 * to the start, for loops.
 */
#include "tools/content/Synth.h"

#include <algorithm>
#include <cmath>

namespace ferngrit::content {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Frequencies of notes 0..127, from A4 by steps of a semitone (multiplications only).
const std::vector<double>& NoteTable() {
    // Built on the first call and shared afterwards. Twelve steps up double the frequency, so
    // t[81] is about 880.
    static const std::vector<double> table = [] {
        std::vector<double> t(128);
        const double semitone = 1.0594630943592953;
        t[69] = 440.0;
        for (int n = 70; n < 128; ++n) t[size_t(n)] = t[size_t(n - 1)] * semitone;
        for (int n = 68; n >= 0; --n) t[size_t(n)] = t[size_t(n + 1)] / semitone;
        return t;
    }();
    return table;
}

Filter High(double hz) {
    return {Filter::HighPass, hz, hz, 1.0};
}

// Filter state for one pass over samples.
struct FilterState {
    Filter f;
    int rate;
    double low = 0, band = 0, prevIn = 0, prevOut = 0;

    double fixed = -1.0;  // the coefficient of a cutoff that does not sweep, once worked out

    // The cutoff sweeps linearly in Hz: from 200 to 1000 it is 600 halfway.
    double Hz(double progress) const { return f.startHz + (f.endHz - f.startHz) * progress; }
    double OnePole(double progress) {
        if (f.startHz != f.endHz) return Coefficient(Hz(progress));
        // -1 marks a coefficient not yet worked out; Coefficient clamps to 0..1, so a real one
        // can't be mistaken for it.
        if (fixed < 0.0) fixed = Coefficient(f.startHz);
        return fixed;
    }
    double Process(double x, double progress) {
        switch (f.kind) {
            case Filter::None:
                return x;
            case Filter::LowPass: {
                double a = OnePole(progress);
                low += a * (x - low);
                return low;
            }
            case Filter::HighPass: {
                double a = OnePole(progress);
                low += a * (x - low);
                // The high-pass is what the low-pass leaves over, so both share the same smoothing
                // state.
                return x - low;
            }
            case Filter::BandPass: {
                // Chamberlin state-variable filter; f = 2 sin(pi fc / rate).
                double fc = std::min(Hz(progress), rate / 6.0);
                // SineCycles takes turns, not radians, so pi fc / rate becomes fc / (2 rate). The
                // cap at a sixth of the rate keeps k at 1 or below.
                double k = 2.0 * SineCycles(fc / (2.0 * rate));
                double damp = 1.0 / std::max(0.5, f.q);
                double high = x - low - damp * band;
                band += k * high;
                // Uses the band value just updated, while high above used the old one; the order
                // is part of the filter.
                low += k * band;
                return band;
            }
        }
        return x;
    }
    // One-pole smoothing for a cutoff: 1 - e^(-2 pi fc / rate), by its series (fc well below the rate).
    double Coefficient(double hz) const {
        double w = 2.0 * kPi * std::max(1.0, hz) / rate;
        // The short series is poor for large w, so the coefficient becomes 1 and low follows the
        // input exactly. At 22050 Hz that happens above about 7019 Hz; a 400 Hz cutoff gives about
        // 0.108.
        if (w > 2.0) return 1.0;
        double e = 1.0 - w + w * w / 2.0 - w * w * w / 6.0 + w * w * w * w / 24.0;
        return std::clamp(1.0 - e, 0.0, 1.0);
    }
};

}  // namespace

float NoiseSource::Next() {
    // xorshift32
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Maps 1..4294967295 onto about -1..1. A state of zero would stay zero through the shifts, so
    // the seed must not be zero.
    return float(double(state_) / 2147483647.5 - 1.0);
}

double SineCycles(double cycles) {
    double t = cycles - std::floor(cycles);  // 0..1
    // Fold into -0.25..0.25 where the series is accurate.
    double sign = 1.0;
    // The second half turn mirrors the first with its sign changed: 0.6 becomes 0.1 with sign -1.
    // The next fold takes 0.4 to 0.1 as well.
    if (t >= 0.5) {
        t -= 0.5;
        sign = -1.0;
    }
    if (t > 0.25) t = 0.5 - t;
    double x = 2.0 * kPi * t;
    double x2 = x * x;
    // Taylor terms up to x^11, nested; at the quarter turn, the worst case, the error is about
    // 6e-8.
    double s =
        x * (1.0 - x2 / 6.0 * (1.0 - x2 / 20.0 * (1.0 - x2 / 42.0 * (1.0 - x2 / 72.0 * (1.0 - x2 / 110.0)))));
    return sign * s;
}

namespace {

// PolyBLEP: the step of a naive edge smoothed over the sample on each side of it, so that a square or
// saw carries no partials past the rate's half to fold back as harsh tones.
double Blep(double t, double dt) {
    // t is the phase since the edge and dt the phase step per sample. The result runs from -1 to 0
    // just after the edge and from 0 to 1 just before it, which brings a rising step from -1 to 1
    // to 0 at the edge. A step of 0 has nothing to smooth and would divide by zero.
    if (dt <= 0.0) return 0.0;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

float WaveAt(Wave wave, double phase, float duty, double dt) {
    double p = phase - std::floor(phase);
    // Above 0.5 the zones before and after an edge would overlap.
    dt = std::min(dt, 0.5);
    switch (wave) {
        case Wave::Sine:
            return float(SineCycles(p));
        case Wave::Triangle:
            return float(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
        case Wave::Square: {
            const double d = std::clamp(double(duty), 0.05, 0.95);
            double v = p < d ? 1.0 : -1.0;
            // q is the phase counted from the falling edge: at p = d it wraps to 0. That edge goes
            // down, so its correction is subtracted.
            double q = p + 1.0 - d;
            v += Blep(p, dt) - Blep(q - std::floor(q), dt);
            // With d = 0.25 the mean is -0.5, so the levels become 1.2 and -0.4 after scaling.
            return float((v - (2.0 * d - 1.0)) * 0.8);  // less its mean: a narrow pulse has no offset
        }
        case Wave::Saw:
            return float((2.0 * p - 1.0 - Blep(p, dt)) * 0.8);
        // Noise has no phase; Add draws it from a NoiseSource instead.
        case Wave::Noise:
            return 0.0f;
    }
    return 0.0f;
}

double NoteHz(int note) {
    return NoteTable()[size_t(std::clamp(note, 0, 127))];
}

float Envelope::At(float t) const {
    if (t < 0.0f) return 0.0f;
    auto bend = [&](float x) {  // x: 1 -> 0 over the segment
        float y = x;
        // Raises x to the curve by whole multiplications, so a fraction rounds up: 2.5 and 3 both
        // give the cube.
        for (float c = curve; c > 1.0f; c -= 1.0f) y *= x;
        return y;
    };
    // Each segment is tested before its division, so a segment of length 0 is skipped without
    // dividing by zero.
    if (t < attack) return t / attack;
    t -= attack;
    if (t < hold) return 1.0f;
    t -= hold;
    if (t < decay) return sustain + (1.0f - sustain) * bend(1.0f - t / decay);
    t -= decay;
    // Release follows decay directly, with no wait at the sustain level, so the four lengths fix
    // how long a tone lasts.
    if (t < release) return sustain * bend(1.0f - t / release);
    return 0.0f;
}

Sound::Sound(int sampleRate, double seconds)
    : rate_(sampleRate), samples_(size_t(seconds * sampleRate + 0.5), 0.0f) {}

// The envelope sets the tone's length. Filter and noise start afresh on each call, so the same
// tone gives the same samples each time.
void Sound::Add(const Tone& tone, double at, const Filter& filter, bool wrap) {
    const double length = tone.env.Length();
    const size_t n = size_t(length * rate_);
    const size_t start = size_t(at * rate_ + 0.5);
    FilterState fs{filter, rate_};
    NoiseSource noise(tone.seed);
    double phase = 0.0;
    for (size_t i = 0; i < n; ++i) {
        size_t at_i = start + i;
        if (at_i >= samples_.size()) {
            if (!wrap || samples_.empty()) break;
            // In a buffer of 1000 samples, index 1010 lands on 10. Without wrap the tone is cut at
            // the end.
            at_i %= samples_.size();
        }
        double t = double(i) / rate_;
        double progress = length > 0 ? t / length : 0.0;
        double hz = tone.startHz + (tone.endHz - tone.startHz) * progress;
        if (tone.vibratoDepth > 0.0f) hz *= 1.0 + tone.vibratoDepth * SineCycles(tone.vibratoHz * t);
        float v = tone.wave == Wave::Noise ? noise.Next() : WaveAt(tone.wave, phase, tone.duty, hz / rate_);
        // Phase is summed step by step because the frequency may glide or waver; working it out
        // from t and the current hz would bend the pitch.
        phase += hz / rate_;
        if (phase >= 1.0) phase -= std::floor(phase);
        // The envelope comes after the filter, so the fade also shapes any ringing of the filter.
        double out = fs.Process(double(v), progress) * tone.amp * tone.env.At(float(t));
        samples_[at_i] += float(out);
    }
}

void Sound::Mix(const Sound& other, double at, float gain, bool wrap) {
    // The start is counted at this sound's rate and other is not resampled, so both need the same
    // rate.
    const size_t start = size_t(at * rate_ + 0.5);
    for (size_t i = 0; i < other.samples_.size(); ++i) {
        size_t j = start + i;
        if (j >= samples_.size()) {
            if (!wrap || samples_.empty()) break;
            j %= samples_.size();
        }
        samples_[j] += other.samples_[i] * gain;
    }
}

void Sound::Apply(const Filter& filter) {
    FilterState fs{filter, rate_};
    const double n = double(samples_.size());
    for (size_t i = 0; i < samples_.size(); ++i) samples_[i] = float(fs.Process(samples_[i], double(i) / n));
}

void Sound::Echo(double delay, float feedback, int repeats, bool wrap) {
    // Repeats read this copy, or each would also pick up the echoes already added. A feedback of
    // 0.5 gives gains of 0.5, 0.25 and 0.125.
    const std::vector<float> dry = samples_;
    float gain = 1.0f;
    for (int r = 1; r <= repeats; ++r) {
        gain *= feedback;
        const size_t offset = size_t(delay * r * rate_ + 0.5);
        for (size_t i = 0; i < dry.size(); ++i) {
            size_t j = i + offset;
            if (j >= samples_.size()) {
                if (!wrap) break;
                j %= samples_.size();
            }
            samples_[j] += dry[i] * gain;
        }
    }
}

void Sound::RemoveDc(double hz, bool loop) {
    // Two one-pole high-passes; a loop runs through twice so that the filter enters its start as it
    // left its end and the seam stays smooth.
    for (int stage = 0; stage < 2; ++stage) {
        FilterState fs{High(hz), rate_};
        // The first run discards its output and serves to settle the filter state.
        if (loop)
            for (float s : samples_) fs.Process(s, 0.0);
        for (float& s : samples_) s = float(fs.Process(s, 0.0));
    }
}

float Sound::Peak() const {
    float peak = 0.0f;
    for (float s : samples_) peak = std::max(peak, std::fabs(s));
    return peak;
}

void Sound::Normalize(float peak) {
    float now = Peak();
    // Silence has no level to scale and stays as it is.
    if (now <= 0.0f) return;
    float k = peak / now;
    for (float& s : samples_) s *= k;
}

float Sound::Rms() const {
    double sum = 0.0;
    for (float s : samples_) sum += double(s) * s;
    return samples_.empty() ? 0.0f : float(std::sqrt(sum / double(samples_.size())));
}

// Matching the RMS doesn't limit the peaks, so a spiky sound may pass 1.0 and be clipped in ToPcm.
void Sound::NormalizeRms(float rms) {
    float now = Rms();
    if (now <= 0.0f) return;
    float k = rms / now;
    for (float& s : samples_) s *= k;
}

fg::SoundData Sound::ToPcm() const {
    fg::SoundData pcm;
    pcm.sampleRate = rate_;
    pcm.channels = 1;
    pcm.samples.resize(samples_.size());
    for (size_t i = 0; i < samples_.size(); ++i) {
        // Clamping first keeps the value within int16_t. Scaling by 32767 is symmetric: -1.0
        // becomes -32767, and 0.5 rounds to 16384.
        double v = std::clamp(double(samples_[i]), -1.0, 1.0) * 32767.0;
        pcm.samples[i] = int16_t(std::lround(v));
    }
    return pcm;
}

}  // namespace ferngrit::content
