/*
 * Turns PCM into level figures and finds the separate sounds in a recording. Both analyses first
 * mix the channels down to doubles in -1..1, then work on energy, the sum of squares, and take
 * roots at the end. Filters keep their history between samples, so each one serves a single pass
 * in sample order. Levels stay linear until the text is formatted, where they become decibels.
 */
#include "tools/content/SoundReport.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ferngrit::content {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A second-order section (RBJ's cookbook), direct form I.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    // Dividing by a0 here saves Run a division per sample. For a high-pass b0 + b1 + b2 comes to
    // 0, which blocks a constant offset; for a low-pass the gain at 0 Hz is 1.
    static Biquad Make(bool high, double hz, double q, double rate) {
        const double w = 2 * kPi * hz / rate;
        const double alpha = std::sin(w) / (2 * q);
        const double c = std::cos(w);
        const double a0 = 1 + alpha;
        Biquad f;
        f.b0 = (high ? (1 + c) : (1 - c)) / 2 / a0;
        f.b1 = (high ? -(1 + c) : (1 - c)) / a0;
        f.b2 = f.b0;
        f.a1 = -2 * c / a0;
        f.a2 = (1 - alpha) / a0;
        return f;
    }
    double Run(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older value moves first; the other order would lose it.
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

std::vector<double> Mono(const fg::SoundData& sound) {
    const size_t frames = sound.Frames();
    // A channel count of 0 is treated as 1, which keeps the division below defined.
    const size_t ch = size_t(std::max(1, sound.channels));
    std::vector<double> x(frames);
    for (size_t i = 0; i < frames; ++i) {
        double sum = 0;
        for (size_t c = 0; c < ch; ++c) sum += sound.samples[i * ch + c];
        x[i] = sum / double(ch) / 32768.0;
    }
    return x;
}

double Energy(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) sum += x * x;
    return sum;
}

}  // namespace

SoundFigures Measure(const fg::SoundData& sound) {
    SoundFigures f;
    const size_t frames = sound.Frames();
    // An empty sound gives all-zero figures and avoids dividing by zero frames.
    if (frames == 0 || sound.sampleRate <= 0) return f;
    const std::vector<double> x = Mono(sound);
    const double rate = sound.sampleRate;
    f.seconds = double(frames) / rate;
    double sum = 0;
    for (double v : x) {
        f.peak = std::max(f.peak, std::fabs(v));
        sum += v;
    }
    f.dc = sum / double(frames);
    const double energy = Energy(x);
    f.rms = std::sqrt(energy / double(frames));

    // 100 ms is 2205 samples at 22050 Hz; a shorter sound is one window.
    const size_t window = std::min(frames, size_t(rate / 10));
    double run = 0, best = 0;
    for (size_t i = 0; i < frames; ++i) {
        run += x[i] * x[i];
        // Sliding the sum costs one addition and one subtraction per sample. Rounding can leave it
        // slightly under zero, hence the max before the root.
        if (i >= window) run -= x[i - window] * x[i - window];
        // Partly filled windows are passed over: with 2205 samples the first candidate is at i =
        // 2204.
        if (i + 1 >= window) best = std::max(best, run);
    }
    f.loudest = std::sqrt(std::max(0.0, best) / double(window));

    // Fourth-order Butterworth low-pass at 400 Hz for the bass share.
    Biquad low1 = Biquad::Make(false, 400, 0.54119610, rate),
           low2 = Biquad::Make(false, 400, 1.3065630, rate);
    Biquad high = Biquad::Make(true, 500, 0.70710678, rate);
    std::vector<double> low(frames), phone(frames);
    for (size_t i = 0; i < frames; ++i) {
        low[i] = low2.Run(low1.Run(x[i]));
        phone[i] = high.Run(x[i]);
    }
    // Silence has no energy to divide by and reports 0.
    f.below400 = energy > 0 ? std::min(1.0, Energy(low) / energy) : 0.0;
    f.phoneRms = std::sqrt(Energy(phone) / double(frames));
    return f;
}

std::vector<SoundEvent> FindEvents(const fg::SoundData& sound) {
    std::vector<SoundEvent> events;
    if (sound.sampleRate <= 0) return events;
    const std::vector<double> x = Mono(sound);
    // Windows of 100 ms start about 10 ms apart, so neighbours overlap: 2205 and 220 samples at
    // 22050 Hz.
    const size_t window = size_t(sound.sampleRate / 10), hop = size_t(sound.sampleRate / 100);
    if (x.size() < window) return events;
    // As shares of full scale these are about 0.0056 and 0.0032. The gap keeps a level wavering
    // around one threshold from splitting a sound into several events.
    const double start = std::pow(10.0, -45.0 / 20), end = std::pow(10.0, -50.0 / 20);
    SoundEvent now;
    bool inside = false;
    for (size_t at = 0; at + window <= x.size(); at += hop) {
        double e = 0;
        for (size_t i = at; i < at + window; ++i) e += x[i] * x[i];
        const double rms = std::sqrt(e / double(window));
        if (!inside && rms > start) {
            inside = true;
            // The time is the start of the first window loud enough, so the sound itself can begin
            // up to almost 100 ms later.
            now = {double(at) / sound.sampleRate, rms};
        } else if (inside && rms < end) {
            inside = false;
            events.push_back(now);
        } else if (inside) {
            now.loudest = std::max(now.loudest, rms);
        }
    }
    // A sound still ringing when the recording stops has no closing window, so it is added here.
    if (inside) events.push_back(now);
    return events;
}

// Zero has no logarithm, so silence reads as -120. Full scale gives 0 and half of it about -6.
double Db(double level) {
    return level > 0 ? 20.0 * std::log10(level) : -120.0;
}

std::string ReportHeader() {
    // The widths must match those in ReportLine, where the bass share takes five places plus its
    // per cent sign.
    return fmt::format("{:<22} {:>6} {:>7} {:>7} {:>7} {:>8} {:>6} {:>9} {:>6}", "sound", "s", "peak", "RMS",
                       "loud", "DC", "<400Hz", "HP500 RMS", "loss");
}

std::string ReportLine(const std::string& name, const SoundFigures& f) {
    return fmt::format("{:<22} {:>6.2f} {:>7.1f} {:>7.1f} {:>7.1f} {:>8.4f} {:>5.0f}% {:>9.1f} {:>6.1f}",
                       name, f.seconds, Db(f.peak), Db(f.rms), Db(f.loudest), f.dc, 100 * f.below400,
                       Db(f.phoneRms), Db(f.rms) - Db(f.phoneRms));
}

}  // namespace ferngrit::content
