#pragma once
// The one table from what happens in the game to what is heard: cue -> sound name and how it plays,
// screens -> the cue of their opening, game moments -> music.
#include <optional>
#include <span>
#include <string_view>

#include "engine/audio/Audio.h"
#include "game/audio/SoundCue.h"

namespace ferngrit {

struct SoundRow {
    eSoundCue cue;
    int variant;  // SoundMaterial or AnimalVoice, else 0
    const char* sound;
    fg::EffectParams play;
};

// Every row, for checks that each names a committed sound.
std::span<const SoundRow> SoundRows();
// The row of a cue; a variant without a row of its own falls back to the cue's first row.
const SoundRow* FindSound(eSoundCue cue, int variant = 0);

// The material a block of this item id sounds like underfoot and when it breaks.
SoundMaterial MaterialOfItem(int itemID);

// The cue heard when a screen opens (end screens carry the win and loss stings); none for the play
// screen, the menu and the loading bar.
std::optional<eSoundCue> ScreenOpenCue(std::string_view screen);

// Music loops.
inline constexpr const char* kMusicMenu = "music_menu";
inline constexpr const char* kMusicLevel = "music_level";
inline constexpr const char* kMusicDay = "music_day";
inline constexpr const char* kMusicNight = "music_night";
// Seconds of a cross-fade between loops.
inline constexpr float kMusicFadeSeconds = 2.0f;

}  // namespace ferngrit
