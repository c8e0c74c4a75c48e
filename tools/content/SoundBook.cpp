/*
 * Builds each sound from short recipes: a Sound of fixed length receives tones and noise bursts,
 * each with a start time, an envelope and often a filter. The small helpers at the top shorten
 * those recipes, and Loop does the same for music, counting in beats and wrapping tails round to
 * the start. MakeAllSounds runs the recipes from one table, levels the results and converts them
 * to PCM, and WriteSounds stores them. Amplitudes inside a recipe are only relative weights, since
 * the level is set afterwards. Seeds are constants, so the recipes do not change from run to run.
 */
#include "tools/content/SoundBook.h"

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/platform/Log.h"
#include "tools/content/Synth.h"

namespace ferngrit::content {
namespace {

using F = Filter;

// Fades right after the attack, with no hold. An effect's length has to leave room for start time
// plus attack plus decay: StepSoil's noise takes 0.082 of its 0.11 seconds.
Envelope Perc(float attack, float decay, float curve = 2.0f) {
    return {attack, 0.0f, decay, 0.0f, 0.0f, curve};
}
// Like Perc, but stays up for the hold time between attack and decay.
Envelope Shaped(float attack, float hold, float decay, float curve = 2.0f) {
    return {attack, hold, decay, 0.0f, 0.0f, curve};
}
Tone T(Wave wave, double startHz, double endHz, float amp, Envelope env) {
    Tone t;
    t.wave = wave;
    t.startHz = startHz;
    t.endHz = endHz;
    t.amp = amp;
    t.env = env;
    return t;
}
// Noise has no pitch, so both frequencies are 0. Layers in one effect take different seeds so that
// they are not copies of the same noise.
Tone N(float amp, Envelope env, uint32_t seed) {
    Tone t = T(Wave::Noise, 0, 0, amp, env);
    t.seed = seed;
    return t;
}
F Low(double a, double b = 0) {
    // Without b both frequencies are equal and the cutoff stays put: Low(3000) gives 3000 twice,
    // while Low(700, 350) falls from 700 to 350.
    return {F::LowPass, a, b > 0 ? b : a, 1.0};
}
F High(double a) {
    return {F::HighPass, a, a, 1.0};
}
F Band(double a, double b, double q) {
    return {F::BandPass, a, b, q};
}

Sound Effect(double seconds) {
    return Sound(kSoundRate, seconds);
}

// --- footsteps, jump, land -------------------------------------------------------------------------

Sound StepSoil() {
    Sound s = Effect(0.11);
    s.Add(N(0.8f, Perc(0.002f, 0.08f, 3), 11), 0, Low(700, 350));
    s.Add(T(Wave::Sine, 110, 70, 0.5f, Perc(0.002f, 0.06f)), 0);
    return s;
}
Sound StepStone() {
    Sound s = Effect(0.09);
    // The band of noise gives the hard knock, the quieter high noise a click on top, and the soft
    // sine a little weight below.
    s.Add(N(1.0f, Perc(0.001f, 0.05f, 3), 12), 0, Band(2600, 2200, 2));
    s.Add(N(0.4f, Perc(0.001f, 0.02f), 13), 0, High(4000));
    s.Add(T(Wave::Sine, 180, 140, 0.3f, Perc(0.001f, 0.04f)), 0);
    return s;
}
Sound StepWood() {
    Sound s = Effect(0.12);
    s.Add(T(Wave::Sine, 420, 330, 0.6f, Perc(0.001f, 0.09f, 3)), 0);
    s.Add(T(Wave::Triangle, 210, 180, 0.4f, Perc(0.001f, 0.07f)), 0);
    s.Add(N(0.5f, Perc(0.001f, 0.03f), 14), 0, Band(1200, 1200, 3));
    return s;
}
Sound Jump() {
    Sound s = Effect(0.17);
    Tone t = T(Wave::Square, 260, 620, 0.5f, Shaped(0.005f, 0.03f, 0.12f));
    // A narrower pulse than the 0.5 that Loop::Note uses by default, for a thinner tone; the
    // filter then takes off the sharpest overtones.
    t.duty = 0.25f;
    s.Add(t, 0, Low(3000));
    return s;
}
Sound Land() {
    Sound s = Effect(0.15);
    s.Add(N(1.0f, Perc(0.002f, 0.12f, 3), 21), 0, Low(500, 250));
    s.Add(T(Wave::Sine, 90, 50, 0.7f, Perc(0.002f, 0.1f)), 0);
    return s;
}

// --- fighting ----------------------------------------------------------------------------------------

Sound Strike() {
    Sound s = Effect(0.2);
    // The rising band, 500 to 2600, makes the noise sweep upward like a swing through air. Miss
    // does the reverse, 1800 down to 500.
    s.Add(N(1.0f, Shaped(0.04f, 0.02f, 0.13f), 31), 0, Band(500, 2600, 1.5));
    return s;
}
Sound Hit() {
    Sound s = Effect(0.15);
    s.Add(N(0.9f, Perc(0.001f, 0.09f, 3), 32), 0, Low(2500, 600));
    s.Add(T(Wave::Sine, 170, 60, 0.9f, Perc(0.001f, 0.12f)), 0);
    s.Add(T(Wave::Square, 90, 80, 0.2f, Perc(0.001f, 0.05f)), 0);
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
    // Six crumbs with widening gaps, each quieter and duller than the one before: the last, at
    // 0.22 seconds, has amplitude 0.35 and cutoff 550. It ends at 0.282, inside the 0.32 seconds.
    // The array must hold as many times as the loop has steps.
    const double at[] = {0, 0.03, 0.07, 0.11, 0.16, 0.22};
    for (int i = 0; i < 6; ++i)
        s.Add(N(1.0f - 0.13f * i, Perc(0.002f, 0.06f, 3), 40 + i), at[i], Low(900 - 70 * i));
    s.Add(T(Wave::Sine, 100, 60, 0.5f, Perc(0.002f, 0.12f)), 0);
    return s;
}
Sound BreakStone() {
    Sound s = Effect(0.36);
    // A sharp crack and a longer rumble start together; four chips follow, falling in amplitude
    // from 0.5 to 0.26.
    s.Add(N(1.0f, Perc(0.001f, 0.05f, 3), 50), 0, High(1500));
    s.Add(N(0.6f, Perc(0.002f, 0.15f), 51), 0, Band(2200, 1600, 3));
    const double at[] = {0.05, 0.09, 0.14, 0.2};
    for (int i = 0; i < 4; ++i)
        s.Add(N(0.5f - 0.08f * i, Perc(0.001f, 0.04f), 52 + i), at[i], Band(3000, 2600, 2));
    s.Add(T(Wave::Sine, 140, 90, 0.4f, Perc(0.002f, 0.15f)), 0);
    return s;
}
Sound BreakWood() {
    Sound s = Effect(0.3);
    s.Add(N(0.8f, Perc(0.002f, 0.12f), 60), 0, Band(900, 700, 2));
    s.Add(T(Wave::Sine, 380, 300, 0.6f, Perc(0.001f, 0.15f, 3)), 0);
    // The second, lower knock comes 0.04 seconds late, so the ear hears wood giving way in two
    // steps.
    s.Add(T(Wave::Sine, 250, 200, 0.5f, Perc(0.001f, 0.15f, 3)), 0.04);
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
    s.Add(N(0.8f, Perc(0.001f, 0.06f, 3), 80), 0, High(5000));
    // Start and end pitch are the same, so each shard rings on a steady note. They enter 0.05
    // seconds apart while earlier ones still sound, and the last ends at 0.321 seconds.
    const int notes[] = {100, 103, 105, 108};  // E7 G7 A7 C8
    for (int i = 0; i < 4; ++i)
        s.Add(T(Wave::Sine, NoteHz(notes[i]), NoteHz(notes[i]), 0.3f, Perc(0.001f, 0.15f, 3)),
              0.02 + 0.05 * i);
    return s;
}
Sound Place() {
    Sound s = Effect(0.09);
    s.Add(N(0.8f, Perc(0.001f, 0.05f, 3), 90), 0, Low(1200));
    s.Add(T(Wave::Sine, 220, 160, 0.6f, Perc(0.001f, 0.06f)), 0);
    s.Add(N(0.3f, Perc(0.001f, 0.01f), 91), 0, High(3000));
    return s;
}

// --- items --------------------------------------------------------------------------------------------

Sound Pickup() {
    Sound s = Effect(0.18);
    s.Add(T(Wave::Triangle, 880, 880, 0.6f, Perc(0.002f, 0.06f)), 0);
    // A fifth above the first note, entering at 0.05 seconds, just before the first has faded at
    // 0.062.
    s.Add(T(Wave::Triangle, 1318.5, 1318.5, 0.5f, Perc(0.002f, 0.1f)), 0.05);
    return s;
}
Sound Coin() {
    Sound s = Effect(0.36);
    // The first note is over at 0.072 seconds, just after the second, a fourth higher, starts at
    // 0.07, so the two join without a gap.
    s.Add(T(Wave::Square, NoteHz(83), NoteHz(83), 0.4f, Shaped(0.002f, 0.06f, 0.01f)), 0, Low(5000));
    s.Add(T(Wave::Square, NoteHz(88), NoteHz(88), 0.4f, Perc(0.002f, 0.27f)), 0.07, Low(5000));
    return s;
}
Sound Eat() {
    Sound s = Effect(0.36);
    // Three bites, 0.12 seconds apart, each made of a crunchy band and a dull low layer with seeds
    // of their own.
    for (int i = 0; i < 3; ++i) {
        s.Add(N(0.8f, Perc(0.005f, 0.07f), 100 + i), 0.12 * i, Band(1400, 1100, 1.5));
        s.Add(N(0.5f, Perc(0.005f, 0.05f), 110 + i), 0.12 * i, Low(500));
    }
    return s;
}
Sound Craft() {
    Sound s = Effect(0.4);
    for (int i = 0; i < 2; ++i) {
        double at = 0.14 * i;
        // The three partials are not whole multiples of one another (1960 / 1250 is about 1.57),
        // which is what makes a struck tone sound metallic. The higher ones die sooner, as in a
        // real bell or anvil.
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
    // This source decides the spacing of the crackles and is apart from the seeds of the crackles
    // themselves.
    NoiseSource when(131);
    double at = 0.02;
    uint32_t seed = 132;
    while (at < 1.1) {
        s.Add(N(0.6f, Perc(0.001f, 0.01f), seed++), at, Band(2000, 2000, 2));
        // The fixed 0.02 keeps the loop moving toward its end, and with Uniform between 0 and 1
        // the gaps run from 0.02 to 0.07 seconds. No crackle starts at 1.1 or later, so the last
        // one, 0.011 long, fits into the 1.2 seconds.
        at += 0.02 + 0.05 * when.Uniform();
    }
    return s;
}
Sound Explosion() {
    Sound s = Effect(1.3);
    // The cutoff drops from 4000 to 150 during the long fade, so the blast opens bright and ends
    // as a rumble. The later bursts are debris.
    s.Add(N(1.0f, Shaped(0.003f, 0.0f, 1.1f, 3), 140), 0, Low(4000, 150));
    s.Add(T(Wave::Sine, 70, 28, 0.9f, Perc(0.002f, 0.6f)), 0);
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
    // The falling tone lasts 0.905 seconds, so this thud at 0.85 lands on its last moment. Noise
    // and low sine start together to be heard as one impact.
    s.Add(N(0.6f, Perc(0.002f, 0.15f), 151), 0.85, Low(400));
    s.Add(T(Wave::Sine, 80, 45, 0.6f, Perc(0.002f, 0.2f)), 0.85);
    return s;
}
Sound EnemyNotice() {
    Sound s = Effect(0.4);
    Tone growl = T(Wave::Saw, 95, 150, 0.6f, Shaped(0.02f, 0.1f, 0.25f));
    growl.vibratoHz = 18.0f;
    growl.vibratoDepth = 0.08f;
    s.Add(growl, 0, Band(700, 900, 1));
    // Runs exactly an octave above the growl, 190 to 300 against 95 to 150, with the same
    // envelope, so it thickens the growl instead of sounding like a second voice.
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
    // The same tone is added again, quieter and through a higher band. Two resonances at once are
    // what make a buzz sound like a vowel.
    baa.amp = 0.3f;
    s.Add(baa, 0, Band(2400, 2200, 2));
    return s;
}
Sound Chicken() {
    Sound s = Effect(0.5);
    // Two short rising clucks at 0 and 0.14 seconds, then one longer falling call at 0.3, which
    // ends at 0.48 of the 0.5 seconds.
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
    // Rises by exactly one octave while the noise band under it rises too.
    s.Add(T(Wave::Triangle, 420, 840, 0.5f, Shaped(0.01f, 0.0f, 0.12f)), 0);
    s.Add(N(0.2f, Shaped(0.02f, 0.0f, 0.1f), 171), 0, Band(1500, 3000, 1));
    return s;
}
Sound Win() {
    Sound s = Effect(1.2);
    const int notes[] = {72, 76, 79};  // C5 E5 G5, then C6
    for (int i = 0; i < 3; ++i) {
        Tone t = T(Wave::Square, NoteHz(notes[i]), NoteHz(notes[i]), 0.35f, Shaped(0.005f, 0.06f, 0.1f));
        t.duty = 0.25f;
        s.Add(t, 0.12 * i, Low(4000));
    }
    // 0.36 is the next step after three notes 0.12 apart, so the final C keeps the rhythm.
    // Triangle and square play the same pitch, the square quieter for some edge.
    s.Add(T(Wave::Triangle, NoteHz(84), NoteHz(84), 0.5f, Shaped(0.005f, 0.2f, 0.5f)), 0.36);
    Tone top = T(Wave::Square, NoteHz(84), NoteHz(84), 0.2f, Shaped(0.005f, 0.2f, 0.5f));
    top.duty = 0.25f;
    s.Add(top, 0.36, Low(3000));
    // Added after all the notes so that it repeats the whole mix; a note added later would stay
    // dry.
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
    // Slides down almost a semitone, from about 329.6 to 315.1 Hz. It starts at 0.66, the step
    // after the three notes 0.22 apart, and ends at 1.67 seconds, just inside the 1.7.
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
        // A quiet copy one octave up gives each note some sparkle; it fades earlier than the main
        // tone.
        s.Add(T(Wave::Triangle, NoteHz(notes[i] + 12), NoteHz(notes[i] + 12), 0.12f, Perc(0.002f, 0.2f)),
              0.07 * i);
    }
    s.Add(N(0.15f, Shaped(0.05f, 0.1f, 0.2f), 181), 0.2, High(6000));
    s.Echo(0.09, 0.35f, 3);
    return s;
}
Sound AdReward() {
    Sound s = Effect(0.9);
    const int notes[] = {76, 79, 83, 88, 91};  // E5 G5 B5 E6 G6
    for (int i = 0; i < 5; ++i) {
        // Notes start 0.06 seconds apart but fade over 0.4, so all five ring together as a chord
        // by the end.
        s.Add(T(Wave::Sine, NoteHz(notes[i]), NoteHz(notes[i]), 0.4f, Perc(0.002f, 0.4f)), 0.06 * i);
        s.Add(T(Wave::Sine, NoteHz(notes[i] + 12), NoteHz(notes[i] + 12), 0.15f, Perc(0.002f, 0.25f)),
              0.06 * i);
    }
    s.Echo(0.12, 0.3f, 2);
    return s;
}

// --- music --------------------------------------------------------------------------------------------

// A loop of `beats` at `bpm`; notes that run past the end come round to its start.
struct Loop {
    Sound sound;
    double beat;
    // At 120 beats a minute a beat is 0.5 seconds, so 16 beats make 8 seconds. A tune must fill
    // exactly this many beats, or the repeat comes in at the wrong moment.
    Loop(double bpm, int beats) : sound(kMusicRate, 60.0 / bpm * beats), beat(60.0 / bpm) {}

    // Times and lengths are in beats, but release is not scaled by the tempo. The written length
    // is split 60 to 40 into hold and decay: 1.5 beats at 120 are 0.75 seconds, so 0.45 and 0.3.
    // Attack and release come on top, so a note rings a little past its written end.
    void Note(Wave wave, int note, double atBeat, double beats, float amp, const F& filter = {},
              float duty = 0.5f, float release = 0.15f) {
        Tone t =
            T(wave, NoteHz(note), NoteHz(note), amp,
              Envelope{0.01f, float(beats * beat * 0.6), float(beats * beat * 0.4), 0.35f, release, 2.0f});
        t.duty = duty;
        sound.Add(t, atBeat * beat, filter, true);
    }
    // Half a beat of rise, the middle, and half a beat of decay add up to the written length: 4
    // beats at 120 give 0.25 + 1.5 + 0.25 = 2 seconds. The release of 0.8 beat then overlaps the
    // next chord, and that of the last bar wraps into the first. Needs beats of at least 1, or the
    // middle part turns negative.
    void Pad(const int (&chord)[3], double atBeat, double beats, float amp) {
        for (int n : chord) {
            Tone t = T(Wave::Triangle, NoteHz(n), NoteHz(n), amp,
                       Envelope{float(beat * 0.5), float(beats * beat - beat), float(beat * 0.5), 0.6f,
                                float(beat * 0.8), 1.5f});
            sound.Add(t, atBeat * beat, Low(1400), true);
        }
    }
    void Kick(double atBeat, float amp) {
        sound.Add(T(Wave::Sine, 120, 45, amp, Perc(0.002f, 0.14f)), atBeat * beat, {}, true);
    }
    void Hat(double atBeat, float amp, uint32_t seed) {
        sound.Add(N(amp, Perc(0.001f, 0.03f, 3), seed), atBeat * beat, High(6000), true);
    }
};

// Chord tones (MIDI numbers) of a bar.
struct Bar {
    int root;      // bass note
    int chord[3];  // pad
};

Sound MenuLoop() {
    // C - Am - F - G at 120 beats a minute, 4 bars.
    Loop m(120, 16);
    // Chords are written in whichever inversion lies close to its neighbours, F as 57 60 65 for
    // instance, so the pad moves in small steps while the bass makes the leaps.
    const Bar bars[] = {{48, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}}};
    for (int b = 0; b < 4; ++b) {
        m.Pad(bars[b].chord, 4 * b, 4, 0.12f);
        m.Note(Wave::Sine, bars[b].root, 4 * b, 1.5, 0.4f);
        m.Note(Wave::Sine, bars[b].root + 12, 4 * b + 2, 1.5, 0.3f);
        // A gentle arpeggio of the chord, an octave up, in eighths.
        const int order[] = {0, 1, 2, 1, 0, 2, 1, 2};
        // The order array picks chord tones by index. Over the C chord the eight notes are 72 76
        // 79 76 72 79 76 79.
        for (int e = 0; e < 8; ++e)
            m.Note(Wave::Square, bars[b].chord[order[e]] + 12, 4 * b + 0.5 * e, 0.45, 0.09f, Low(2200),
                   0.25f);
    }
    // Takes the samples out of the loop without a copy; m must not be used after this.
    Sound s = std::move(m.sound);
    // 0.375 is three quarters of the 0.5-second beat, so the echo falls between the eighths. The
    // last argument is the loop setting, as in Loop's calls to Add.
    s.Echo(0.375, 0.25f, 2, true);
    return s;
}
Sound LevelLoop() {
    // Am - F - C - G at 132, with a beat.
    Loop m(132, 16);
    const Bar bars[] = {{45, {57, 60, 64}}, {41, {57, 60, 65}}, {48, {55, 60, 64}}, {43, {55, 59, 62}}};
    // One note per beat, read as melody[4 * b + q]: four bars of four.
    const int melody[16] = {76, 72, 74, 76, 77, 76, 72, 69, 72, 74, 76, 79, 74, 71, 74, 67};
    for (int b = 0; b < 4; ++b) {
        // The bass jumps between the root and its octave on each eighth, which drives the tune.
        for (int e = 0; e < 8; ++e)
            m.Note(Wave::Triangle, bars[b].root + (e % 2 ? 12 : 0), 4 * b + 0.5 * e, 0.4, 0.35f);
        m.Pad(bars[b].chord, 4 * b, 4, 0.07f);
        for (int q = 0; q < 4; ++q) {
            m.Note(Wave::Square, melody[4 * b + q], 4 * b + q, 0.8, 0.12f, Low(2600), 0.25f);
            // Beats one and three are struck harder than two and four; the hat fills the half
            // beats, with a new seed per stroke so that the strokes differ.
            m.Kick(4 * b + q, q % 2 == 0 ? 0.5f : 0.3f);
            m.Hat(4 * b + q + 0.5, 0.12f, uint32_t(200 + 4 * b + q));
        }
    }
    // The move is needed: a member of a local object would otherwise be copied on return.
    return std::move(m.sound);
}
Sound DayLoop() {
    // G - C - Em - D at 120: a light walking tune.
    Loop m(120, 16);
    const Bar bars[] = {{43, {55, 59, 62}}, {48, {55, 60, 64}}, {40, {55, 59, 64}}, {38, {54, 57, 62}}};
    const int melody[16] = {74, 71, 74, 79, 76, 72, 76, 79, 71, 74, 76, 74, 72, 69, 66, 69};
    for (int b = 0; b < 4; ++b) {
        m.Pad(bars[b].chord, 4 * b, 4, 0.09f);
        // The bass walks root, fifth, octave, fifth, one step per beat: 43 50 55 50 in the G bar.
        m.Note(Wave::Sine, bars[b].root, 4 * b, 0.9, 0.45f);
        m.Note(Wave::Sine, bars[b].root + 7, 4 * b + 1, 0.9, 0.3f);
        m.Note(Wave::Sine, bars[b].root + 12, 4 * b + 2, 0.9, 0.35f);
        m.Note(Wave::Sine, bars[b].root + 7, 4 * b + 3, 0.9, 0.3f);
        for (int q = 0; q < 4; ++q) {
            m.Note(Wave::Triangle, melody[4 * b + q], 4 * b + q, 0.7, 0.28f);
            m.Hat(4 * b + q + 0.5, 0.06f, uint32_t(300 + 4 * b + q));
        }
    }
    Sound s = std::move(m.sound);
    s.Echo(0.25, 0.2f, 1, true);
    return s;
}
Sound NightLoop() {
    // Am - Em - F - E in three at 90: slow, soft and sparse.
    Loop m(90, 12);
    const Bar bars[] = {{45, {57, 60, 64}}, {40, {55, 59, 64}}, {41, {57, 60, 65}}, {40, {56, 59, 64}}};
    const int melody[4] = {76, 71, 72, 68};
    for (int b = 0; b < 4; ++b) {
        m.Pad(bars[b].chord, 3 * b, 3, 0.11f);
        m.Note(Wave::Sine, bars[b].root, 3 * b, 2.5, 0.4f, {}, 0.5f, 0.5f);
        // One melody note a bar, entering on the second beat and let ring by a longer release.
        m.Note(Wave::Sine, melody[b], 3 * b + 1, 1.6, 0.2f, {}, 0.5f, 0.6f);
        // A faint reply an octave higher. In the last bar it starts at beat 11.5 and rings about
        // 0.09 seconds past the 8-second end, so its tail is heard at the start of the loop.
        m.Note(Wave::Sine, melody[b] + 12, 3 * b + 2.5, 0.4, 0.06f);
    }
    Sound s = std::move(m.sound);
    s.Echo(0.5, 0.3f, 3, true);
    return s;
}

struct Entry {
    const char* name;
    bool music;
    std::function<Sound()> make;
};

}  // namespace

// The order of the table is the order of the result, and each name becomes a file name, so two
// equal names would overwrite each other on disk. A new recipe is not made until it has a row
// here.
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
        {"music_menu", true, MenuLoop},
        {"music_level", true, LevelLoop},
        {"music_day", true, DayLoop},
        {"music_night", true, NightLoop},
    };
    std::vector<GeneratedSound> out;
    for (const Entry& e : entries) {
        // Recipes may add up to more than full scale, so the level is set before the samples
        // become PCM.
        Sound s = e.make();
        // Effects reach -1.4 dBFS; music sits lower, under the effects.
        s.Normalize(e.music ? 0.7f : 0.85f);
        out.push_back({e.name, e.music, s.ToPcm()});
    }
    return out;
}

bool WriteSounds(const std::vector<GeneratedSound>& sounds, const std::string& dir) {
    std::error_code ec;
    // With the error code passed in, a failure does not throw. If the folder is missing after
    // this, opening each file fails and is logged below.
    std::filesystem::create_directories(dir, ec);
    bool ok = true;
    for (const GeneratedSound& s : sounds) {
        std::string path = dir + "/" + s.name + ".wav";
        std::ofstream f(path, std::ios::binary);
        f << fg::EncodeWav(s.pcm);
        // A file that did not open leaves the stream in a failed state, which shows here. The loop
        // goes on, so one bad file does not stop the others.
        if (!f) {
            fg::log::Error("soundgen: cannot write {}", path);
            ok = false;
        }
    }
    return ok;
}

}  // namespace ferngrit::content
