// soundgen: makes every sound of the game and writes them as WAV files, or measures them.
//   soundgen --out assets/sounds
//   soundgen --report                 # the figures of every sound it makes, as the game reads them
//   soundgen --report a.wav b.wav     # the figures of these files (a recording of the game)
//   soundgen --events fx.wav [--against music.wav]   # each sound in a recording of effects alone
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/platform/Log.h"
#include "tools/content/SoundBook.h"
#include "tools/content/SoundReport.h"

namespace content = ferngrit::content;

namespace {

// Counts failures instead of stopping at the first, so one bad file doesn't hide the figures of
// the rest. With no files given, each generated sound is encoded and then decoded again, so the
// music's figures include what ADPCM changes.
int Report(const std::vector<content::GeneratedSound>& sounds, const std::vector<std::string>& files) {
    std::printf("%s\n", content::ReportHeader().c_str());
    int failed = 0;
    // Returns true when a line of figures was printed, so the callers add its negation to the
    // failure count.
    auto line = [](const std::string& name, const std::string& bytes) {
        std::string why;
        auto pcm = fg::DecodeWav(bytes, &why);
        if (!pcm) {
            std::printf("%s: %s\n", name.c_str(), why.c_str());
            return false;
        }
        std::printf("%s\n", content::ReportLine(name, content::Measure(*pcm)).c_str());
        return true;
    };
    if (files.empty())
        for (const auto& s : sounds) failed += !line(s.name, content::EncodeSound(s));
    for (const std::string& path : files) {
        std::ifstream f(path, std::ios::binary);
        std::stringstream bytes;
        bytes << f.rdbuf();
        failed += !(f && line(std::filesystem::path(path).filename().string(), bytes.str()));
    }
    std::printf(
        "levels in dBFS; loud: the loudest 100 ms; loss: RMS lost through the 500 Hz high-pass (dB)\n");
    return failed ? 1 : 0;
}

// Errors go to stderr, which leaves stdout to the event list. The first text of why stands for a
// file that didn't open, since DecodeWav is then not called.
std::optional<fg::SoundData> ReadWav(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream bytes;
    bytes << f.rdbuf();
    std::string why = "cannot be read";
    auto pcm = f ? fg::DecodeWav(bytes.str(), &why) : std::nullopt;
    if (!pcm) std::fprintf(stderr, "soundgen: %s: %s\n", path.c_str(), why.c_str());
    return pcm;
}

// Each sound of an effects-only recording, and its level over the RMS of a music recording.
int Events(const std::string& path, const std::string& against) {
    auto fx = ReadWav(path);
    if (!fx) return 1;
    double music = 0;
    if (!against.empty()) {
        auto m = ReadWav(against);
        if (!m) return 1;
        // The music is reduced to one RMS over its whole length, so each event is set against the
        // same figure.
        music = content::Measure(*m).rms;
        std::printf("music RMS %.1f dBFS (%s)\n", content::Db(music), against.c_str());
    }
    for (const content::SoundEvent& e : content::FindEvents(*fx)) {
        std::printf("%7.2f s  loudest 100 ms %6.1f dBFS", e.seconds, content::Db(e.loudest));
        // music stays 0 without a second recording, or with a silent one, and the column is then
        // left out. An event at -20 dBFS over music at -26 dBFS prints +6.0.
        if (music > 0) std::printf("  %+5.1f dB over the music", content::Db(e.loudest) - content::Db(music));
        std::printf("\n");
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Makes the game's sound effects and music loops"};
    std::string out;
    bool report = false;
    std::vector<std::string> files;
    std::string events, against;
    app.add_option("--out", out, "folder for <name>.wav");
    app.add_flag("--report", report,
                 "print each sound's peak, RMS, DC, bass share and level through a 500 Hz high-pass");
    app.add_option("files", files, "WAV files to report on instead of the generated sounds");
    app.add_option("--events", events, "list each sound of a recording of effects alone");
    app.add_option("--against", against, "a recording of the music alone, to set the events against");
    CLI11_PARSE(app, argc, argv);
    // Event listing comes before the checks below and returns at once, so --out and --report have
    // no effect beside it.
    if (!events.empty()) return Events(events, against);
    // Wrong usage exits with 2, which a script can tell from the 1 of a failed read, write or
    // measurement.
    if (out.empty() && !report) {
        std::fprintf(stderr, "soundgen: give --out DIR or --report\n");
        return 2;
    }
    if (!files.empty() && !report) {
        std::fprintf(stderr, "soundgen: files are measured with --report\n");
        return 2;
    }

    std::vector<content::GeneratedSound> sounds;
    // Synthesis is skipped when the sounds are neither written nor measured, as in --report a.wav.
    // With --out, --report and files together, the generated sounds are written and the files are
    // measured.
    if (!out.empty() || files.empty()) sounds = content::MakeAllSounds();
    bool ok = true;
    if (!out.empty()) {
        ok = content::WriteSounds(sounds, out);
        double seconds = 0;
        size_t bytes = 0;
        for (const auto& s : sounds) {
            seconds += s.pcm.Seconds();
            // Encodes the sound again just to count its bytes, so the total covers all sounds
            // made, even if a write failed.
            bytes += content::EncodeSound(s).size();
        }
        fg::log::Info("soundgen: {} sounds, {:.1f} s, {:.2f} MB in all", sounds.size(), seconds, bytes / 1e6);
    }
    // The report runs even after a failed write, and either failure makes the exit code 1.
    if (report && Report(sounds, files) != 0) ok = false;
    return ok ? 0 : 1;
}
