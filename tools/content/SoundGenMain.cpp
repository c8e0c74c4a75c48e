// soundgen: makes every sound of the game and writes them as WAV files.
//   soundgen --out assets/sounds
#include <CLI/CLI.hpp>

#include "engine/platform/Log.h"
#include "tools/content/SoundBook.h"

int main(int argc, char** argv) {
    CLI::App app{"Makes the game's sound effects and music loops"};
    std::string out;
    app.add_option("--out", out, "folder for <name>.wav")->required();
    CLI11_PARSE(app, argc, argv);

    auto sounds = ferngrit::content::MakeAllSounds();
    bool ok = ferngrit::content::WriteSounds(sounds, out);
    double seconds = 0;
    for (const auto& s : sounds) seconds += s.pcm.Seconds();
    fg::log::Info("soundgen: {} sounds, {:.1f} s in all", sounds.size(), seconds);
    return ok ? 0 : 1;
}
