/*
 * Synthesises the game's sound effects from layered tones and filtered noise, gathers them with
 * the four loops of MusicBook.h, and encodes and writes the result as WAV files. The helpers at
 * the top build envelopes, tones and filters; an effect maker allocates a buffer of fixed length
 * and adds its layers at offsets in seconds. MakeAllSounds runs the makers through one table,
 * levels the effects and converts every buffer to PCM. WriteSounds then passes each sound through
 * EncodeSound and saves it under its table name. The makers share no state, and their noise seeds
 * are constants written in the code.
 */
#include "tools/content/SoundBook.h"

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/platform/Log.h"
#include "tools/content/MusicBook.h"
#include "tools/content/Synth.h"

namespace ferngrit::content {
namespace {

using F = Filter;

// An envelope with no hold: it starts to fall as soon as the attack is over, so the layer lasts
// attack + decay. Perc(0.003f, 0.05f) is over after 0.053 s.
Envelope Perc(float attack, float decay, float curve = 2.0f) {
    return {attack, 0.0f, decay, 0.0f, 0.0f, curve};
}
// Perc with a hold between attack and decay, for layers that must stay up for a while. Both leave
// at zero the two slots that Held in MusicBook.cpp fills with 0.7 and its release.
Envelope Shaped(float attack, float hold, float decay, float curve = 2.0f) {
    return {attack, hold, decay, 0.0f, 0.0f, curve};
}
// The pitch runs from startHz to endHz over the tone; equal values hold it steady. Fields not set
// here (duty, vibrato, seed) keep the defaults of Tone until a maker changes them.
Tone T(Wave wave, double startHz, double endHz, float amp, Envelope env) {
    Tone t;
    t.wave = wave;
    t.startHz = startHz;
    t.endHz = endHz;
    t.amp = amp;
    t.env = env;
    return t;
}
// Noise gets its colour from the filter passed to Add, so both pitches stay 0. Layers that sound
// together in one effect take different seeds, so that they do not repeat the same noise on top of
// each other.
Tone N(float amp, Envelope env, uint32_t seed) {
    Tone t = T(Wave::Noise, 0, 0, amp, env);
    t.seed = seed;
    return t;
}
// Without b the cutoff stays put: Low(2000) gives 2000 for both frequencies, while Low(4000, 150)
// closes from 4000 down to 150 Hz.
F Low(double a, double b = 0) {
    return {F::LowPass, a, b > 0 ? b : a, 1.0};
}
F High(double a) {
    return {F::HighPass, a, a, 1.0};
}
F Band(double a, double b, double q) {
    return {F::BandPass, a, b, q};
}

// The length is fixed here, before any layer is added. When a layer is moved or lengthened, its
// offset + attack + hold + decay has to stay within these seconds.
Sound Effect(double seconds) {
    return Sound(kSoundRate, seconds);
}

// --- footsteps, jump, land -------------------------------------------------------------------------

// Steps crunch, tap and knock between 700 Hz and 3 kHz, where a phone plays them; a light thud under.
Sound StepSoil() {
    Sound s = Effect(0.11);
    s.Add(N(0.9f, Perc(0.003f, 0.05f, 3), 11), 0, Band(1300, 800, 1.2));
    // A second, brighter grain 18 ms after the first, while that one is still fading, makes the
    // step crunch rather than tap.
    s.Add(N(0.5f, Perc(0.002f, 0.03f, 3), 15), 0.018, Band(2200, 1800, 1.5));
    s.Add(T(Wave::Sine, 190, 130, 0.25f, Perc(0.003f, 0.05f)), 0);
    return s;
}
Sound StepStone() {
    Sound s = Effect(0.09);
    s.Add(N(1.0f, Perc(0.002f, 0.04f, 3), 12), 0, Band(2600, 2200, 2));
    s.Add(T(Wave::Triangle, 950, 820, 0.3f, Perc(0.002f, 0.03f, 3)), 0);
    s.Add(N(0.3f, Perc(0.002f, 0.02f), 13), 0, High(4000));
    return s;
}
Sound StepWood() {
    Sound s = Effect(0.12);
    s.Add(T(Wave::Sine, 560, 470, 0.6f, Perc(0.002f, 0.07f, 3)), 0);
    // An octave above the layer before it at both ends (1120 = 2 x 560, 940 = 2 x 470), so the two
    // glide together as one knock; the shorter decay dulls the tone as it fades.
    s.Add(T(Wave::Sine, 1120, 940, 0.2f, Perc(0.002f, 0.04f, 3)), 0);
    s.Add(N(0.5f, Perc(0.002f, 0.03f), 14), 0, Band(1500, 1300, 3));
    return s;
}
// The most frequent sound: short, round and rising, no edge to it.
Sound Jump() {
    Sound s = Effect(0.16);
    s.Add(T(Wave::Sine, 440, 820, 0.6f, Shaped(0.012f, 0.02f, 0.11f)), 0);
    // Keeps exactly twice the main tone's pitch through the whole rise, 880 to 1640 over 440 to
    // 820, so it colours the jump without being heard as a second note.
    s.Add(T(Wave::Sine, 880, 1640, 0.12f, Shaped(0.012f, 0.01f, 0.08f)), 0);
    s.Add(N(0.18f, Shaped(0.02f, 0.0f, 0.1f), 20), 0, Band(1600, 3200, 1.2));
    return s;
}
Sound Land() {
    Sound s = Effect(0.15);
    s.Add(N(0.9f, Perc(0.003f, 0.08f, 3), 21), 0, Band(900, 500, 1.0));
    s.Add(N(0.35f, Perc(0.002f, 0.015f), 22), 0, Band(2000, 2000, 1.5));
    s.Add(T(Wave::Sine, 170, 95, 0.22f, Perc(0.003f, 0.09f)), 0);
    return s;
}

// --- fighting ----------------------------------------------------------------------------------------

Sound Strike() {
    Sound s = Effect(0.2);
    // The band climbs from 500 to 2600 Hz for an upward swish. Miss does the reverse, falling from
    // 1800 to 500 Hz with a slower attack.
    s.Add(N(1.0f, Shaped(0.04f, 0.02f, 0.13f), 31), 0, Band(500, 2600, 1.5));
    return s;
}
Sound Hit() {
    Sound s = Effect(0.15);
    s.Add(N(0.9f, Perc(0.002f, 0.09f, 3), 32), 0, Band(1500, 700, 0.9));
    s.Add(N(0.5f, Perc(0.002f, 0.025f, 3), 34), 0, Band(2400, 2000, 1.2));
    s.Add(T(Wave::Sine, 230, 110, 0.3f, Perc(0.002f, 0.1f)), 0);
    s.Add(T(Wave::Triangle, 520, 330, 0.35f, Perc(0.002f, 0.06f)), 0);
    return s;
}
Sound Miss() {
    Sound s = Effect(0.22);
    s.Add(N(0.7f, Shaped(0.05f, 0.0f, 0.16f), 33), 0, Band(1800, 500, 1.2));
    return s;
}

// --- blocks -------------------------------------------------------------------------------------------

Sound BreakSoil() {
    Sound s = Effect(0.32);
    const double at[] = {0, 0.03, 0.07, 0.11, 0.16, 0.22};
    // Six crumbs, each weaker and darker than the one before: the first has amplitude 1.0 and a
    // band starting at 1200 Hz, the last 1.0 - 0.65 = 0.35 and 800 Hz. The offsets in `at` widen
    // from 0.03 to 0.06 s, so the debris seems to settle. The loop bound must match the length of
    // `at`.
    for (int i = 0; i < 6; ++i)
        s.Add(N(1.0f - 0.13f * i, Perc(0.002f, 0.06f, 3), 40 + i), at[i], Band(1200 - 80 * i, 800, 1.1));
    s.Add(T(Wave::Sine, 170, 100, 0.3f, Perc(0.002f, 0.12f)), 0);
    return s;
}
Sound BreakStone() {
    Sound s = Effect(0.36);
    s.Add(N(1.0f, Perc(0.001f, 0.05f, 3), 50), 0, High(1500));
    s.Add(N(0.6f, Perc(0.002f, 0.15f), 51), 0, Band(2200, 1600, 3));
    const double at[] = {0.05, 0.09, 0.14, 0.2};
    // Chips falling after the crack, down from 0.5 to 0.26 in amplitude. Their seeds run from 52
    // to 55, clear of the 50 and 51 used above.
    for (int i = 0; i < 4; ++i)
        s.Add(N(0.5f - 0.08f * i, Perc(0.001f, 0.04f), 52 + i), at[i], Band(3000, 2600, 2));
    s.Add(T(Wave::Sine, 220, 140, 0.25f, Perc(0.002f, 0.15f)), 0);
    return s;
}
Sound BreakWood() {
    Sound s = Effect(0.3);
    s.Add(N(0.8f, Perc(0.002f, 0.12f), 60), 0, Band(900, 700, 2));
    s.Add(T(Wave::Sine, 600, 480, 0.55f, Perc(0.002f, 0.15f, 3)), 0);
    // Starts 0.04 s after the first tone, like a second splinter. Both tones drop to 0.8 of their
    // pitch, so the 3:2 interval between them holds.
    s.Add(T(Wave::Sine, 400, 320, 0.4f, Perc(0.002f, 0.15f, 3)), 0.04);
    const double at[] = {0.02, 0.05, 0.09};
    for (int i = 0; i < 3; ++i) s.Add(N(0.3f, Perc(0.001f, 0.02f), 61 + i), at[i], High(3000));
    return s;
}
Sound BreakPlant() {
    Sound s = Effect(0.28);
    s.Add(N(0.7f, Shaped(0.01f, 0.05f, 0.18f), 70), 0, High(2500));
    const double at[] = {0.03, 0.08, 0.13, 0.18};
    for (int i = 0; i < 4; ++i) s.Add(N(0.4f, Perc(0.002f, 0.04f), 71 + i), at[i], Band(5000, 4000, 2));
    return s;
}
Sound BreakGlass() {
    Sound s = Effect(0.42);
    s.Add(N(0.6f, Perc(0.002f, 0.06f, 3), 80), 0, Band(4000, 3000, 1.0));
    const int notes[] = {88, 91, 93, 96};  // E6 G6 A6 C7
    // The notes start 0.05 s apart but ring for about 0.15 s, so up to four sound at once and blur
    // into a shimmer.
    for (int i = 0; i < 4; ++i)
        s.Add(T(Wave::Sine, NoteHz(notes[i]), NoteHz(notes[i]), 0.3f, Perc(0.001f, 0.15f, 3)),
              0.02 + 0.05 * i);
    return s;
}
Sound Place() {
    Sound s = Effect(0.09);
    s.Add(N(0.8f, Perc(0.002f, 0.05f, 3), 90), 0, Band(1400, 1000, 1.0));
    s.Add(T(Wave::Sine, 520, 400, 0.4f, Perc(0.002f, 0.06f)), 0);
    s.Add(T(Wave::Sine, 260, 200, 0.15f, Perc(0.002f, 0.05f)), 0);
    s.Add(N(0.3f, Perc(0.001f, 0.01f), 91), 0, High(3000));
    return s;
}

// --- items --------------------------------------------------------------------------------------------

// A struck bell: a sine with two quicker partials, a soft onset.
void Chime(Sound& s, int note, double at, float amp, float decay) {
    const double hz = NoteHz(note);
    s.Add(T(Wave::Sine, hz, hz, amp, Perc(0.004f, decay, 3)), at);
    s.Add(T(Wave::Sine, 2 * hz, 2 * hz, amp * 0.25f, Perc(0.003f, decay * 0.5f, 3)), at);
    s.Add(T(Wave::Sine, 3 * hz, 3 * hz, amp * 0.07f, Perc(0.002f, decay * 0.3f, 3)), at);
}
Sound Pickup() {
    Sound s = Effect(0.2);
    Chime(s, 81, 0, 0.5f, 0.08f);      // A5
    Chime(s, 88, 0.05, 0.45f, 0.14f);  // E6
    return s;
}
Sound Coin() {
    Sound s = Effect(0.4);
    Chime(s, 83, 0, 0.45f, 0.09f);   // B5
    Chime(s, 88, 0.07, 0.5f, 0.3f);  // E6
    return s;
}
Sound Eat() {
    Sound s = Effect(0.36);
    // Three bites 0.12 s apart, each a bright and a dull noise with its own seeds (100 to 102 and
    // 110 to 112), so no bite is an exact copy of another.
    for (int i = 0; i < 3; ++i) {
        s.Add(N(0.8f, Perc(0.005f, 0.07f), 100 + i), 0.12 * i, Band(1400, 1100, 1.5));
        s.Add(N(0.5f, Perc(0.005f, 0.05f), 110 + i), 0.12 * i, Band(700, 600, 1.2));
    }
    return s;
}
Sound Craft() {
    Sound s = Effect(0.4);
    for (int i = 0; i < 2; ++i) {
        double at = 0.14 * i;
        // 1250, 1960 and 2750 Hz are not whole multiples of one another's pitch, about 1 : 1.57 :
        // 2.2, which makes the strike ring like metal instead of a musical note.
        s.Add(T(Wave::Sine, 1250, 1250, 0.5f, Perc(0.001f, 0.18f, 3)), at);
        s.Add(T(Wave::Sine, 1960, 1960, 0.3f, Perc(0.001f, 0.14f, 3)), at);
        s.Add(T(Wave::Sine, 2750, 2750, 0.2f, Perc(0.001f, 0.1f, 3)), at);
        s.Add(N(0.4f, Perc(0.001f, 0.01f), 120 + i), at, High(3000));
    }
    return s;
}

// --- TNT ----------------------------------------------------------------------------------------------

Sound TntFuse() {
    Sound s = Effect(1.2);
    s.Add(N(0.35f, Shaped(0.05f, 1.0f, 0.1f), 130), 0, High(3000));
    // Draws only the gaps between crackles. With its seed fixed, the fuse crackles in the same
    // pattern on each run.
    NoiseSource when(131);
    double at = 0.02;
    uint32_t seed = 132;
    // Each pass adds one crackle over the steady hiss and then a gap of 0.02 s plus a random part;
    // a draw of 0.5 gives 0.045 s. The last crackle starts before 1.1 s and takes 0.011 s, so it
    // ends inside the 1.2 s buffer.
    while (at < 1.1) {
        s.Add(N(0.6f, Perc(0.001f, 0.01f), seed++), at, Band(2000, 2000, 2));
        at += 0.02 + 0.05 * when.Uniform();
    }
    return s;
}
Sound Explosion() {
    Sound s = Effect(1.3);
    // The cutoff falls from 4000 to 150 Hz while the noise fades, turning the blast into a rumble.
    // The layers below add a low thump, a mid band that carries the body, and four late pieces of
    // debris.
    s.Add(N(1.0f, Shaped(0.003f, 0.0f, 1.1f, 3), 140), 0, Low(4000, 150));
    s.Add(T(Wave::Sine, 90, 40, 0.6f, Perc(0.003f, 0.6f)), 0);
    s.Add(N(0.5f, Shaped(0.003f, 0.0f, 0.5f, 3), 145), 0, Band(900, 400, 0.8));
    const double at[] = {0.15, 0.24, 0.37, 0.5};
    for (int i = 0; i < 4; ++i) s.Add(N(0.25f, Perc(0.002f, 0.05f), 141 + i), at[i], Band(1500, 1200, 2));
    return s;
}

// --- creatures ------------------------------------------------------------------------------------------

Sound Hurt() {
    Sound s = Effect(0.2);
    s.Add(T(Wave::Saw, 420, 200, 0.6f, Shaped(0.005f, 0.02f, 0.16f)), 0, Low(2000));
    s.Add(N(0.3f, Perc(0.002f, 0.04f), 150), 0, Low(1500));
    return s;
}
Sound Death() {
    Sound s = Effect(1.1);
    Tone fall = T(Wave::Square, 520, 90, 0.5f, Shaped(0.005f, 0.1f, 0.8f, 1.5f));
    fall.duty = 0.3f;
    fall.vibratoHz = 6.0f;
    fall.vibratoDepth = 0.05f;
    s.Add(fall, 0, Low(1800));
    // The thud lands at 0.85 s, just before the falling tone ends at 0.005 + 0.1 + 0.8 = 0.905 s,
    // so no silence opens between fall and impact. Move both 0.85 offsets if the fall changes
    // length.
    s.Add(N(0.6f, Perc(0.003f, 0.15f), 151), 0.85, Band(700, 400, 1.0));
    s.Add(T(Wave::Sine, 150, 80, 0.4f, Perc(0.003f, 0.2f)), 0.85);
    return s;
}
Sound EnemyNotice() {
    Sound s = Effect(0.4);
    Tone growl = T(Wave::Saw, 95, 150, 0.6f, Shaped(0.02f, 0.1f, 0.25f));
    // At 18 Hz the wobble is too quick to follow as a melody and is heard as roughness; over the
    // 0.37 s of the growl it makes between six and seven swings.
    growl.vibratoHz = 18.0f;
    growl.vibratoDepth = 0.08f;
    s.Add(growl, 0, Band(700, 900, 1));
    s.Add(T(Wave::Square, 190, 300, 0.2f, Shaped(0.02f, 0.1f, 0.25f)), 0, Low(1500));
    return s;
}
Sound EnemyHit() {
    Sound s = Effect(0.16);
    s.Add(N(0.8f, Perc(0.001f, 0.08f), 160), 0, Low(1800));
    Tone t = T(Wave::Square, 330, 180, 0.4f, Perc(0.002f, 0.12f));
    t.duty = 0.4f;
    s.Add(t, 0, Low(2500));
    return s;
}
Sound Sheep() {
    Sound s = Effect(0.52);
    Tone baa = T(Wave::Saw, 230, 205, 0.7f, Shaped(0.03f, 0.25f, 0.2f));
    baa.vibratoHz = 6.5f;
    baa.vibratoDepth = 0.04f;
    s.Add(baa, 0, Band(900, 800, 1.4));
    // The same tone goes in again through a higher band, with only its amplitude changed. Pitch,
    // envelope and vibrato stay identical, so the two bands are heard as two resonances of one
    // voice.
    baa.amp = 0.3f;
    s.Add(baa, 0, Band(2400, 2200, 2));
    return s;
}
Sound Chicken() {
    Sound s = Effect(0.5);
    // Two rising clucks, 0.095 s long and 0.14 s apart, leave short gaps; the falling, longer call
    // after them starts at 0.3 s and ends at 0.48 s of the 0.5 s buffer.
    for (int i = 0; i < 2; ++i) {
        Tone cluck = T(Wave::Square, 620, 1050, 0.6f, Shaped(0.005f, 0.02f, 0.07f));
        cluck.duty = 0.3f;
        s.Add(cluck, 0.14 * i, Band(1500, 1500, 1.2));
    }
    Tone bawk = T(Wave::Square, 800, 560, 0.6f, Shaped(0.01f, 0.05f, 0.12f));
    bawk.duty = 0.3f;
    s.Add(bawk, 0.3, Band(1400, 1200, 1.2));
    return s;
}

// --- screens ------------------------------------------------------------------------------------------

Sound Click() {
    Sound s = Effect(0.04);
    s.Add(T(Wave::Sine, 1800, 1500, 0.6f, Perc(0.0005f, 0.025f, 3)), 0);
    s.Add(N(0.3f, Perc(0.0005f, 0.006f), 170), 0, High(4000));
    return s;
}
Sound PanelOpen() {
    Sound s = Effect(0.15);
    s.Add(T(Wave::Triangle, 420, 840, 0.5f, Shaped(0.01f, 0.0f, 0.12f)), 0);
    s.Add(N(0.2f, Shaped(0.02f, 0.0f, 0.1f), 171), 0, Band(1500, 3000, 1));
    return s;
}
Sound Win() {
    Sound s = Effect(1.2);
    const int notes[] = {72, 76, 79};  // C5 E5 G5, then C6
    // Each note lasts 0.168 s but the next comes after 0.12 s, so the run is joined up. The final
    // C6 enters at 0.36 s, the slot a fourth note would have had.
    for (int i = 0; i < 3; ++i) {
        Tone t = T(Wave::Square, NoteHz(notes[i]), NoteHz(notes[i]), 0.35f, Shaped(0.008f, 0.06f, 0.1f));
        t.duty = 0.25f;
        s.Add(t, 0.12 * i, Low(4000));
    }
    s.Add(T(Wave::Triangle, NoteHz(84), NoteHz(84), 0.5f, Shaped(0.005f, 0.2f, 0.5f)), 0.36);
    Tone top = T(Wave::Square, NoteHz(84), NoteHz(84), 0.2f, Shaped(0.005f, 0.2f, 0.5f));
    top.duty = 0.25f;
    s.Add(top, 0.36, Low(3000));
    // The echo works on what the buffer already holds, so it has to follow the last Add; a layer
    // added afterwards would stay dry.
    s.Echo(0.11, 0.3f, 2);
    return s;
}
Sound Lose() {
    Sound s = Effect(1.7);
    const int notes[] = {67, 66, 65};  // G4 F#4 F4, then a long E4
    for (int i = 0; i < 3; ++i) {
        s.Add(T(Wave::Triangle, NoteHz(notes[i]), NoteHz(notes[i]), 0.5f, Shaped(0.01f, 0.12f, 0.1f)),
              0.22 * i);
        s.Add(T(Wave::Square, NoteHz(notes[i]), NoteHz(notes[i]), 0.12f, Shaped(0.01f, 0.12f, 0.1f)),
              0.22 * i, Low(2000));
    }
    // Slides down from E4 to 4 Hz above D#4, roughly 330 to 315 Hz, a little less than a semitone.
    // It enters at 0.66 s, the next step of the 0.22 s spacing, and ends at 1.67 s of 1.7 s.
    Tone last = T(Wave::Triangle, NoteHz(64), NoteHz(63) + 4, 0.55f, Shaped(0.01f, 0.25f, 0.75f, 1.5f));
    last.vibratoHz = 5.0f;
    last.vibratoDepth = 0.02f;
    s.Add(last, 0.66);
    return s;
}
Sound WheelTick() {
    Sound s = Effect(0.035);
    s.Add(N(0.9f, Perc(0.0005f, 0.02f), 180), 0, Band(2500, 2500, 4));
    s.Add(T(Wave::Sine, 2200, 2000, 0.3f, Perc(0.0005f, 0.015f)), 0);
    return s;
}
Sound WheelPrize() {
    Sound s = Effect(0.9);
    const int notes[] = {79, 84, 88, 91};  // G5 C6 E6 G6
    for (int i = 0; i < 4; ++i) {
        s.Add(T(Wave::Sine, NoteHz(notes[i]), NoteHz(notes[i]), 0.45f, Perc(0.002f, 0.3f)), 0.07 * i);
        s.Add(T(Wave::Triangle, NoteHz(notes[i] + 12), NoteHz(notes[i] + 12), 0.12f, Perc(0.002f, 0.2f)),
              0.07 * i);
    }
    s.Add(N(0.15f, Shaped(0.05f, 0.1f, 0.2f), 181), 0.2, High(6000));
    // Three repeats 0.09 s apart add 0.27 s. The last dry layer, the noise from 0.2 s, ends at
    // 0.55 s, so the tail is over by 0.82 s and fits the 0.9 s buffer.
    s.Echo(0.09, 0.35f, 3);
    return s;
}
Sound AdReward() {
    Sound s = Effect(0.9);
    const int notes[] = {76, 79, 83, 88, 91};  // E5 G5 B5 E6 G6
    for (int i = 0; i < 5; ++i) {
        s.Add(T(Wave::Sine, NoteHz(notes[i]), NoteHz(notes[i]), 0.4f, Perc(0.002f, 0.4f)), 0.06 * i);
        s.Add(T(Wave::Sine, NoteHz(notes[i] + 12), NoteHz(notes[i] + 12), 0.15f, Perc(0.002f, 0.25f)),
              0.06 * i);
    }
    // The last note ends at 0.24 + 0.402 = 0.642 s and the two repeats add 0.24 s, which brings
    // the tail to 0.882 s of 0.9 s. Another note or repeat needs a longer buffer.
    s.Echo(0.12, 0.3f, 2);
    return s;
}

// One row of the table in MakeAllSounds. `name` becomes the file name, so it must be unique or a
// later sound overwrites an earlier one; `music` selects both the levelling and the encoding.
struct Entry {
    const char* name;
    bool music;
    std::function<Sound()> make;
};

}  // namespace

// Renders the whole table and returns the sounds in table order. A new effect needs a maker above
// and a row here; nothing else in this file lists them.
std::vector<GeneratedSound> MakeAllSounds() {
    const Entry entries[] = {
        {"step_soil", false, StepSoil},
        {"step_stone", false, StepStone},
        {"step_wood", false, StepWood},
        {"jump", false, Jump},
        {"land", false, Land},
        {"strike", false, Strike},
        {"hit", false, Hit},
        {"miss", false, Miss},
        {"break_soil", false, BreakSoil},
        {"break_stone", false, BreakStone},
        {"break_wood", false, BreakWood},
        {"break_plant", false, BreakPlant},
        {"break_glass", false, BreakGlass},
        {"place", false, Place},
        {"pickup", false, Pickup},
        {"coin", false, Coin},
        {"eat", false, Eat},
        {"craft", false, Craft},
        {"tnt_fuse", false, TntFuse},
        {"explosion", false, Explosion},
        {"hero_hurt", false, Hurt},
        {"hero_death", false, Death},
        {"enemy_notice", false, EnemyNotice},
        {"enemy_hit", false, EnemyHit},
        {"sheep", false, Sheep},
        {"chicken", false, Chicken},
        {"click", false, Click},
        {"panel_open", false, PanelOpen},
        {"win", false, Win},
        {"lose", false, Lose},
        {"wheel_tick", false, WheelTick},
        {"wheel_prize", false, WheelPrize},
        {"ad_reward", false, AdReward},
        {"music_menu", true, MenuMusic},
        {"music_level", true, LevelMusic},
        {"music_day", true, DayMusic},
        {"music_night", true, NightMusic},
    };
    std::vector<GeneratedSound> out;
    for (const Entry& e : entries) {
        Sound s = e.make();
        // Music leaves its output stage at its own loudness; effects reach -1.4 dBFS, the sound table
        // sets how loud each plays against the music.
        if (!e.music) {
            // The offset has to go first, because removing it changes the peak that Normalize then
            // scales to 0.85. The amplitudes in the makers therefore set the balance of layers
            // within an effect, not its final level. The false marks a sound that does not loop;
            // Song::Finish passes true for the music.
            s.RemoveDc(60.0, false);
            s.Normalize(0.85f);
        }
        out.push_back({e.name, e.music, s.ToPcm()});
    }
    return out;
}

// Loops, which run for tens of seconds, are stored as IMA ADPCM at 4 bits a sample in blocks of
// kMusicBlockBytes. Effects, at most 1.7 s long, go through the plain WAV encoder.
std::string EncodeSound(const GeneratedSound& sound) {
    return sound.music ? fg::EncodeWavImaAdpcm(sound.pcm, kMusicBlockBytes) : fg::EncodeWav(sound.pcm);
}

// Replaces files of the same name in `dir`. A failure is logged and the remaining sounds are still
// tried; the result is false if any of them failed. An empty list returns true.
bool WriteSounds(const std::vector<GeneratedSound>& sounds, const std::string& dir) {
    std::error_code ec;
    // Passing `ec` keeps this from throwing. If the folder could not be made, opening each file
    // below fails and is reported there.
    std::filesystem::create_directories(dir, ec);
    bool ok = true;
    for (const GeneratedSound& s : sounds) {
        std::string path = dir + "/" + s.name + ".wav";
        // Binary mode matters: in text mode Windows would turn each 0x0A byte of the audio into
        // two bytes and corrupt the file.
        std::ofstream f(path, std::ios::binary);
        f << EncodeSound(s);
        // A stream that did not open also fails the write, so this one test covers both cases.
        if (!f) {
            fg::log::Error("soundgen: cannot write {}", path);
            ok = false;
        }
    }
    return ok;
}

}  // namespace ferngrit::content
