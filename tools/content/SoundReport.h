#pragma once
// Measurements of a sound as a phone would play it: its level, its DC offset, how much of it lies in the
// bass a small speaker cannot play, and what is left through a 500 Hz high-pass (12 dB an octave, the
// roll-off of a phone's speaker). Levels are shares of full scale; Db() turns one into dBFS.
#include <string>
#include <vector>

#include "engine/audio/Wav.h"

namespace ferngrit::content {

struct SoundFigures {
    double seconds = 0;
    double peak = 0;      // the largest sample
    double rms = 0;       // over the whole sound
    double loudest = 0;   // RMS of its loudest 100 ms (the whole sound when shorter)
    double dc = 0;        // the mean sample
    double below400 = 0;  // share of the energy under 400 Hz (0..1)
    double phoneRms = 0;  // RMS through the 500 Hz high-pass
};

// Stereo is measured as the mean of its channels.
SoundFigures Measure(const fg::SoundData& sound);

// One sound heard in a recording of effects alone: where it starts and its loudest 100 ms.
struct SoundEvent {
    double seconds = 0;
    double loudest = 0;
};
// The sounds of a recording, each rising above -45 dBFS (RMS over 100 ms) and ending when it falls
// under -50 dBFS.
std::vector<SoundEvent> FindEvents(const fg::SoundData& sound);
double Db(double level);
// One line: name, then the figures in dB and per cent.
std::string ReportLine(const std::string& name, const SoundFigures& f);
std::string ReportHeader();

}  // namespace ferngrit::content
