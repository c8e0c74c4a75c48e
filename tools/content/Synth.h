#pragma once
// A small synthesiser for the game's sounds: oscillators, noise, envelopes, pitch sweeps and filters
// written into float buffers, then made 16-bit. Only +, -, *, / and sqrt on floats, and a random
// generator of our own, so that the same code gives the same bytes on every machine (built with
// -ffp-contract=off).
#include <cstdint>
#include <vector>

#include "engine/audio/Wav.h"

namespace ferngrit::content {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// Repeatable white noise.
class NoiseSource {
  public:
    explicit NoiseSource(uint32_t seed) : state_(seed * 2654435761u + 0x9e3779b9u) {
        if (state_ == 0) state_ = 1;
    }
    float Next();  // -1 .. 1
    float Uniform() { return (Next() + 1.0f) * 0.5f; }

  private:
    uint32_t state_;
};

// sin(2 pi cycles): a polynomial, the same everywhere.
double SineCycles(double cycles);
// One period of a wave at phase 0..1 (Noise is not periodic: use NoiseSource). `dt` is the phase step
// of a sample (frequency / rate): square and saw are band-limited by it; 0 gives the naive wave. The
// square has no mean at any duty.
float WaveAt(Wave wave, double phase, float duty = 0.5f, double dt = 0.0);
// The frequency of a MIDI note number (69 = A4 = 440 Hz).
double NoteHz(int note);

// Attack to 1, hold, then decay to `sustain` and release to 0, in seconds; `curve` > 1 bends the decay
// and release downwards (quick fall, long tail).
struct Envelope {
    float attack = 0.005f;
    float hold = 0.0f;
    float decay = 0.1f;
    float sustain = 0.0f;
    float release = 0.0f;
    float curve = 2.0f;
    float Length() const { return attack + hold + decay + release; }
    float At(float t) const;
};

struct Tone {
    Wave wave = Wave::Sine;
    double startHz = 440;
    double endHz = 440;  // linear sweep over the envelope's length
    float amp = 0.5f;
    float duty = 0.5f;
    float vibratoHz = 0.0f;
    float vibratoDepth = 0.0f;  // share of the frequency
    Envelope env;
    uint32_t seed = 1;  // noise only
};

// One-pole low-pass / high-pass and a state-variable band-pass; cutoffs may sweep from start to end.
struct Filter {
    enum Kind { None, LowPass, HighPass, BandPass } kind = None;
    double startHz = 1000;
    double endHz = 1000;
    double q = 1.0;  // band-pass only
};

class Sound {
  public:
    Sound(int sampleRate, double seconds);
    int Rate() const { return rate_; }
    size_t Size() const { return samples_.size(); }
    std::vector<float>& Samples() { return samples_; }

    // Adds a tone at `at` seconds, filtered; past the end it wraps round when `wrap` (seamless loops).
    void Add(const Tone& tone, double at, const Filter& filter = {}, bool wrap = false);
    // Adds another sound scaled by `gain` at `at` seconds.
    void Mix(const Sound& other, double at, float gain = 1.0f, bool wrap = false);
    // Filters the whole buffer.
    void Apply(const Filter& filter);
    // A short echo: `delay` seconds, each repeat `feedback` times the last.
    void Echo(double delay, float feedback, int repeats, bool wrap = false);
    // The output stage: a high-pass at `hz` (12 dB an octave) that leaves no DC offset; `loop` keeps
    // a seamless loop seamless.
    void RemoveDc(double hz, bool loop);
    float Peak() const;
    // Scales so that the loudest sample is `peak` (0..1).
    void Normalize(float peak);
    float Rms() const;
    // Scales so that the root mean square is `rms` (0..1).
    void NormalizeRms(float rms);
    // 16-bit mono, rounded.
    fg::SoundData ToPcm() const;

  private:
    int rate_;
    std::vector<float> samples_;
};

}  // namespace ferngrit::content
