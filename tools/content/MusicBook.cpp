#include "tools/content/MusicBook.h"

#include <cctype>
#include <string>
#include <vector>

namespace ferngrit::content {
namespace {

// A note of a line: MIDI number (-1 a rest) and length in beats.
struct Step {
    int note;
    double beats;
};

// "e5:1 c#6:.5 r:2": note name, sharp (#) or flat (b), octave (C4 = 60), then beats.
std::vector<Step> Parse(const char* text) {
    static const int kPitch[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    std::vector<Step> steps;
    const char* p = text;
    while (*p) {
        while (*p == ' ' || *p == '|') ++p;
        if (!*p) break;
        int note = -1;
        if (*p == 'r') {
            ++p;
        } else {
            int pitch = kPitch[*p++ - 'a'];
            if (*p == '#') pitch += 1, ++p;
            if (*p == 'b') pitch -= 1, ++p;
            int octave = *p++ - '0';
            note = 12 * (octave + 1) + pitch;
        }
        double beats = 1.0;
        if (*p == ':') {
            ++p;
            beats = std::stod(std::string(p));
            while (*p && *p != ' ') ++p;
        }
        steps.push_back({note, beats});
    }
    return steps;
}

// Triads: the root in octave 3 and the chord's kind.
struct Chord {
    int root;  // MIDI, 45..57
    bool minor;
    int Third() const { return root + (minor ? 3 : 4); }
    int Fifth() const { return root + 7; }
    // The chord's three tones at or above `low`, closest first.
    std::vector<int> Voiced(int low) const {
        std::vector<int> tones;
        for (int t : {root, Third(), Fifth()}) {
            while (t < low) t += 12;
            tones.push_back(t);
        }
        return tones;
    }
};
constexpr Chord C{48, false}, D{50, false}, Dm{50, true}, E{52, false}, Em{52, true}, F{53, false},
    G{55, false}, Am{57, true};

// A loop being written: beats at a tempo, two tracks (the wet one gets an echo), notes that run past the
// end come round to the start.
class Song {
  public:
    Song(double bpm, int beats)
        : beat_(60.0 / bpm), dry_(kMusicRate, 60.0 / bpm * beats), wet_(kMusicRate, 60.0 / bpm * beats) {}

    double Beat() const { return beat_; }
    Sound& Dry() { return dry_; }
    Sound& Wet() { return wet_; }

    // Plays a line of notes with `voice(track, note, seconds at, seconds long)` from `atBeat`.
    template <typename Voice>
    double Line(const char* text, double atBeat, Voice voice) {
        for (const Step& s : Parse(text)) {
            if (s.note >= 0) voice(s.note, atBeat * beat_, s.beats * beat_);
            atBeat += s.beats;
        }
        return atBeat;
    }

    Sound Finish(double echoBeats, float feedback, int repeats, float rms) {
        wet_.Echo(echoBeats * beat_, feedback, repeats, true);
        dry_.Mix(wet_, 0.0, 1.0f, true);
        dry_.RemoveDc(90.0, true);
        dry_.NormalizeRms(rms);
        return std::move(dry_);
    }

  private:
    double beat_;
    Sound dry_;
    Sound wet_;
};

Tone Voice(Wave wave, int note, float amp, Envelope env, double detune = 1.0) {
    Tone t;
    t.wave = wave;
    t.startHz = t.endHz = NoteHz(note) * detune;
    t.amp = amp;
    t.env = env;
    return t;
}
// A held note: attack, held for most of its length, let go.
Envelope Held(float attack, double seconds, float release) {
    float hold = std::max(0.0f, float(seconds) - attack - 0.05f);
    return {attack, hold * 0.4f, hold * 0.6f, 0.7f, release, 1.5f};
}

// --- instruments ---------------------------------------------------------------------------------
// Each carries in the band a phone speaker plays: low notes speak through their upper partials.

// A music box: a sine with two softer partials, ringing on.
void Bell(Sound& s, int note, double at, float amp, float ring = 1.2f) {
    s.Add(Voice(Wave::Sine, note, amp, {0.004f, 0.0f, ring, 0.0f, 0.0f, 3.0f}), at, {}, true);
    s.Add(Voice(Wave::Sine, note + 12, amp * 0.3f, {0.003f, 0.0f, ring * 0.4f, 0.0f, 0.0f, 3.0f}), at, {},
          true);
    s.Add(Voice(Wave::Sine, note + 19, amp * 0.08f, {0.002f, 0.0f, ring * 0.2f, 0.0f, 0.0f, 3.0f}), at, {},
          true);
}
// A soft reed: a stack of partials (odd ones stronger), a little vibrato. Built from sines, its edges
// are round: no buzz, and nothing the ADPCM coding smears.
void Reed(Sound& s, int note, double at, double len, float amp) {
    const float partials[5] = {1.0f, 0.3f, 0.22f, 0.06f, 0.04f};
    for (int k = 0; k < 5; ++k) {
        Tone t = Voice(Wave::Sine, note, amp * partials[k], Held(0.02f + 0.005f * k, len, 0.08f));
        t.startHz = t.endHz = NoteHz(note) * (k + 1);
        t.vibratoHz = 5.0f;
        t.vibratoDepth = 0.004f;
        s.Add(t, at, {}, true);
    }
}
// A flute: triangle and its octave, breathy at the start.
void Flute(Sound& s, int note, double at, double len, float amp, uint32_t seed) {
    Tone t = Voice(Wave::Triangle, note, amp, Held(0.03f, len, 0.1f));
    t.vibratoHz = 5.5f;
    t.vibratoDepth = 0.005f;
    s.Add(t, at, {}, true);
    s.Add(Voice(Wave::Sine, note + 12, amp * 0.18f, Held(0.04f, len, 0.1f)), at, {}, true);
    Tone breath;
    breath.wave = Wave::Noise;
    breath.amp = amp * 0.12f;
    breath.env = {0.01f, 0.0f, 0.06f, 0.0f, 0.0f, 2.0f};
    breath.seed = seed;
    s.Add(breath, at, {Filter::BandPass, NoteHz(note) * 2, NoteHz(note) * 2, 3.0}, true);
}
// A plucked string: partials that die the sooner the higher they are.
void Pluck(Sound& s, int note, double at, float amp, float decay = 0.22f) {
    const float partials[4] = {1.0f, 0.45f, 0.25f, 0.12f};
    for (int k = 0; k < 4; ++k) {
        Tone t = Voice(Wave::Sine, note, amp * partials[k],
                       {0.003f, 0.0f, decay / float(k + 1), 0.0f, 0.0f, 3.0f});
        t.startHz = t.endHz = NoteHz(note) * (k + 1);
        s.Add(t, at, {}, true);
    }
}
// Bass: a saw whose second to sixth partials carry it on a small speaker, over a quiet sine.
void Bass(Sound& s, int note, double at, double len, float amp) {
    s.Add(Voice(Wave::Saw, note, amp, Held(0.006f, len, 0.06f)), at, {Filter::LowPass, 1100, 700, 1.0}, true);
    s.Add(Voice(Wave::Sine, note, amp * 0.4f, Held(0.006f, len, 0.06f)), at, {}, true);
}
// A chord held for `len` seconds: two slightly detuned voices a tone, slow to rise.
void Pad(Sound& s, const Chord& chord, int low, double at, double len, float amp, Wave wave = Wave::Saw) {
    for (int n : chord.Voiced(low)) {
        Envelope env{0.25f, float(len) * 0.5f, float(len) * 0.5f, 0.75f, 0.45f, 1.5f};
        s.Add(Voice(wave, n, amp, env, 1.0025), at, {Filter::LowPass, 2000, 2000, 1.0}, true);
        s.Add(Voice(wave, n, amp, env, 0.9975), at, {Filter::LowPass, 2000, 2000, 1.0}, true);
    }
}

Tone Noise(float amp, Envelope env, uint32_t seed) {
    Tone t;
    t.wave = Wave::Noise;
    t.amp = amp;
    t.env = env;
    t.seed = seed;
    return t;
}
// A kick with a knock (its pitch sweep starts high) and a click that a phone plays.
void Kick(Sound& s, double at, float amp, uint32_t seed) {
    Tone body = Voice(Wave::Sine, 0, amp, {0.002f, 0.0f, 0.16f, 0.0f, 0.0f, 2.0f});
    body.startHz = 190;
    body.endHz = 48;
    s.Add(body, at, {}, true);
    s.Add(Noise(amp * 0.5f, {0.001f, 0.0f, 0.012f, 0.0f, 0.0f, 2.0f}, seed), at,
          {Filter::BandPass, 2500, 1500, 1.0}, true);
}
void Snare(Sound& s, double at, float amp, uint32_t seed) {
    s.Add(Noise(amp, {0.002f, 0.0f, 0.14f, 0.0f, 0.0f, 3.0f}, seed), at, {Filter::BandPass, 2200, 1600, 0.8},
          true);
    Tone tone = Voice(Wave::Triangle, 0, amp * 0.6f, {0.002f, 0.0f, 0.07f, 0.0f, 0.0f, 2.0f});
    tone.startHz = 260;
    tone.endHz = 190;
    s.Add(tone, at, {}, true);
}
void Hat(Sound& s, double at, float amp, uint32_t seed, float decay = 0.035f) {
    s.Add(Noise(amp, {0.001f, 0.0f, decay, 0.0f, 0.0f, 3.0f}, seed), at, {Filter::HighPass, 6500, 6500, 1.0},
          true);
}
void Shaker(Sound& s, double at, float amp, uint32_t seed) {
    s.Add(Noise(amp, {0.012f, 0.0f, 0.07f, 0.0f, 0.0f, 2.0f}, seed), at, {Filter::BandPass, 5500, 5000, 1.5},
          true);
}

// Chords one a bar from `atBar`.
template <typename Each>
void Bars(std::initializer_list<Chord> chords, int atBar, Each each) {
    int b = atBar;
    for (const Chord& c : chords) each(c, b++);
}

}  // namespace

Sound MenuMusic() {
    // C major at 96 beats a minute, 16 bars (40 s): A, A varied, B, B rising; a music box over a soft
    // pad and bass, a plucked arpeggio in the B half, a shaker throughout.
    Song m(96, 64);
    const double bar = 4;
    auto bell = [&](int n, double at, double) { Bell(m.Wet(), n, at, 0.34f); };
    m.Line(
        "e5:1 g5:1 c6:1.5 b5:.5 | d6:1 b5:1 g5:2 | a5:1 c6:1 e6:1.5 d6:.5 | c6:1 a5:1 f5:2"
        "| e5:1 g5:1 c6:1 e6:1 | d6:1.5 c6:.5 b5:2 | a5:1 c6:1 f6:1 e6:.5 d6:.5 | d6:3 r:1"
        "| e6:.5 d6:.5 c6:1 a5:2 | f5:.5 a5:.5 c6:1 a5:2 | g5:.5 e5:.5 g5:1 c6:1.5 d6:.5 | b5:2 r:1 g5:1"
        "| a5:1 b5:1 c6:1 e6:1 | f6:1.5 e6:.5 c6:2 | d6:1 f6:1 a6:1 f6:1 | g6:1 f6:.5 e6:.5 d6:2",
        0, bell);
    Bars({C, G, Am, F, C, G, F, G, Am, F, C, G, Am, F, Dm, G}, 0, [&](const Chord& c, int b) {
        const double at = b * bar * m.Beat();
        Pad(m.Dry(), c, 60, at, bar * m.Beat(), 0.030f);
        Bass(m.Dry(), c.root - 12, at, 1.5 * m.Beat(), 0.10f);
        Bass(m.Dry(), c.Fifth() - 12, at + 2 * m.Beat(), 1.5 * m.Beat(), 0.08f);
        if (b >= 8) {
            const std::vector<int> t = c.Voiced(72);
            const int order[8] = {0, 1, 2, 1, 0, 2, 1, 2};
            for (int e = 0; e < 8; ++e) Pluck(m.Dry(), t[size_t(order[e])], at + 0.5 * e * m.Beat(), 0.05f);
        }
        for (int e = 0; e < 8; ++e)
            Shaker(m.Dry(), at + 0.5 * e * m.Beat(), e % 2 ? 0.05f : 0.08f, uint32_t(1000 + 8 * b + e));
    });
    return m.Finish(0.75, 0.28f, 3, 0.15f);
}

Sound LevelMusic() {
    // A minor at 128, 24 bars (45 s): A, B (the E chord pulls back home), A again with a plucked
    // counter-line and a new turn at its end. A reed lead, driving bass in eighths, a full beat.
    Song m(128, 96);
    const double bar = 4;
    auto reed = [&](int n, double at, double len) { Reed(m.Dry(), n, at, len * 0.9, 0.12f); };
    const char* a =
        "a5:.5 c6:.5 e6:1 d6:.5 c6:.5 b5:1 | c6:.5 a5:.5 f5:1 a5:1 c6:1 | g5:.5 c6:.5 e6:1 g6:1 e6:1"
        "| d6:1.5 b5:.5 g5:2 | a5:.5 c6:.5 e6:1 a6:1 g6:.5 e6:.5 | f6:1 e6:.5 c6:.5 a5:2";
    double at = m.Line(a, 0, reed);
    at = m.Line("g5:.5 a5:.5 c6:1 e6:.5 d6:.5 c6:1 | b5:1 d6:1 g6:2", at, reed);
    at = m.Line(
        "f6:1 e6:.5 d6:.5 a5:2 | c6:1 b5:.5 a5:.5 e5:2 | g#5:.5 b5:.5 e6:1 d6:.5 c6:.5 b5:1"
        "| c6:1 a5:1 e5:2 | d6:.5 e6:.5 f6:1 a6:1 f6:1 | e6:.5 f6:.5 e6:1 c6:1 a5:1"
        "| a5:.5 c6:.5 f6:1 e6:1 d6:1 | e6:1 g#5:1 b5:1 e6:1",
        at, reed);
    at = m.Line(a, at, reed);
    m.Line("e6:.5 d6:.5 c6:1 g5:1 e6:1 | d6:1 b5:1 g5:1 r:1", at, reed);
    Bars({Am, F, C, G, Am, F, C, G, Dm, Am, E, Am, Dm, Am, F, E, Am, F, C, G, Am, F, C, G}, 0,
         [&](const Chord& c, int b) {
             const double t0 = b * bar * m.Beat();
             Pad(m.Dry(), c, 57, t0, bar * m.Beat(), 0.016f);
             for (int e = 0; e < 8; ++e)
                 Bass(m.Dry(), c.root - 12 + (e % 2 ? 12 : 0), t0 + 0.5 * e * m.Beat(), 0.42 * m.Beat(),
                      e % 2 ? 0.07f : 0.09f);
             if (b >= 16) {
                 const std::vector<int> t = c.Voiced(76);
                 for (int e = 0; e < 8; ++e)
                     Pluck(m.Wet(), t[size_t((e * 2) % 3)], t0 + 0.5 * e * m.Beat(), 0.035f, 0.12f);
             }
             for (int q = 0; q < 4; ++q) {
                 const double beat = t0 + q * m.Beat();
                 if (q % 2 == 0) Kick(m.Dry(), beat, 0.32f, uint32_t(2000 + 4 * b + q));
                 if (q % 2 == 1) Snare(m.Dry(), beat, 0.16f, uint32_t(2200 + 4 * b + q));
                 Hat(m.Dry(), beat, 0.03f, uint32_t(2400 + 8 * b + 2 * q));
                 Hat(m.Dry(), beat + 0.5 * m.Beat(), 0.05f, uint32_t(2401 + 8 * b + 2 * q));
             }
             if (b % 4 == 3) Kick(m.Dry(), t0 + 3.5 * m.Beat(), 0.2f, uint32_t(2600 + b));
         });
    return m.Finish(0.75, 0.2f, 2, 0.15f);
}

Sound DayMusic() {
    // G major at 112, 16 bars (34 s): a flute walking over a plucked guitar and a walking bass, a light
    // beat on the off-beats; the B half climbs to E minor and back.
    Song m(112, 64);
    const double bar = 4;
    uint32_t breath = 3000;
    auto flute = [&](int n, double at, double len) { Flute(m.Wet(), n, at, len * 0.92, 0.2f, breath++); };
    m.Line(
        "d5:1 g5:.5 a5:.5 b5:1 g5:1 | c6:1 b5:.5 a5:.5 g5:1 e5:1 | d5:.5 g5:.5 b5:1 d6:1 b5:1"
        "| a5:2 f#5:1 r:1 | d5:1 g5:.5 a5:.5 b5:1 d6:1 | e6:1 d6:.5 c6:.5 b5:1 a5:1"
        "| f#5:1 a5:1 d6:1 c6:1 | b5:2 g5:1 r:1"
        "| b5:1 e6:1 d6:.5 b5:.5 g5:1 | a5:1 c6:1 e6:2 | d6:.5 b5:.5 g5:1 b5:1 d6:1 | a5:2 r:1 a5:1"
        "| b5:.5 c6:.5 b5:1 g5:1 e5:1 | g5:1 c6:1 e6:1 c6:1 | d6:1 e6:.5 d6:.5 c6:1 a5:1"
        "| f#5:1 a5:1 c6:1 a5:1",
        0, flute);
    Bars({G, C, G, D, G, C, D, G, Em, C, G, D, Em, C, D, D}, 0, [&](const Chord& c, int b) {
        const double t0 = b * bar * m.Beat();
        const int walk[4] = {c.root - 12, c.Third() - 12, c.Fifth() - 12, c.Third() - 12};
        for (int q = 0; q < 4; ++q) Bass(m.Dry(), walk[q], t0 + q * m.Beat(), 0.8 * m.Beat(), 0.09f);
        // The guitar: the chord struck on the off-beats, its tones a hair apart.
        const std::vector<int> t = c.Voiced(67);
        for (int q = 0; q < 4; ++q)
            for (size_t k = 0; k < t.size(); ++k)
                Pluck(m.Dry(), t[k], t0 + (q + 0.5) * m.Beat() + 0.012 * double(k), 0.035f, 0.18f);
        for (int q = 0; q < 4; ++q) {
            Hat(m.Dry(), t0 + (q + 0.5) * m.Beat(), 0.07f, uint32_t(3500 + 4 * b + q));
            if (q == 0) Kick(m.Dry(), t0, 0.22f, uint32_t(3700 + b));
            if (q == 2) Snare(m.Dry(), t0 + q * m.Beat(), 0.07f, uint32_t(3800 + b));
        }
    });
    return m.Finish(0.5, 0.22f, 2, 0.15f);
}

Sound NightMusic() {
    // A minor in three at 66, 16 bars (44 s): a music box alone over a slow pad and a soft bass, no
    // beat; in the B half a harp's broken chords answer it. Quiet, wide echo.
    Song m(66, 48);
    const double bar = 3;
    auto bell = [&](int n, double at, double) { Bell(m.Wet(), n, at, 0.3f, 1.8f); };
    m.Line(
        "e6:1.5 c6:.5 a5:1 | b5:2 g5:1 | a5:1 c6:1 f6:1 | e6:3"
        "| e6:1.5 d6:.5 c6:1 | b5:1 g5:1 e5:1 | f5:1 a5:1 d6:1 | b5:2 g#5:1"
        "| a5:1 c6:1 f6:1 | g6:1.5 f6:.5 d6:1 | e6:1 b5:1 g5:1 | a5:3"
        "| c6:1 f6:1 a6:1 | g6:1 d6:1 b5:1 | g#5:1 b5:1 e6:1 | e6:2 r:1",
        0, bell);
    Bars({Am, Em, F, C, Am, Em, Dm, E, F, G, Em, Am, F, G, E, E}, 0, [&](const Chord& c, int b) {
        const double t0 = b * bar * m.Beat();
        Pad(m.Dry(), c, 64, t0, bar * m.Beat(), 0.05f, Wave::Triangle);
        Bass(m.Dry(), c.root - 12, t0, 2.6 * m.Beat(), 0.05f);
        if (b >= 8) {
            const std::vector<int> t = c.Voiced(69);
            for (int e = 0; e < 6; ++e)
                Pluck(m.Wet(), t[size_t(e < 3 ? e : 5 - e)], t0 + 0.5 * e * m.Beat(), 0.03f, 0.35f);
        }
    });
    return m.Finish(1.5, 0.32f, 3, 0.13f);
}

}  // namespace ferngrit::content
