#pragma once
// What the game asks to hear. Each cue is one row of the sound table (SoundTable.cpp), which names the
// sound file and how loud, how varied and how many at once; the places that raise a cue know nothing
// of files or volumes.
namespace ferngrit {

enum class eSoundCue {
    Step,  // variant: SoundMaterial under the feet
    Jump,
    Land,
    Strike,      // a blow that reaches a creature
    Hit,         // the blow landing
    Miss,        // a blow into the air
    BlockBreak,  // variant: SoundMaterial of the block
    BlockPlace,
    PickUp,
    Coin,
    Eat,
    Craft,
    TntFuse,
    Explosion,
    HeroHurt,
    HeroDeath,
    EnemyNotice,
    EnemyHit,
    AnimalCall,  // variant: AnimalVoice
    Click,
    PanelOpen,
    Win,
    Lose,
    WheelTick,
    WheelPrize,
    AdReward,
};

enum class SoundMaterial { Soil, Stone, Wood, Plant, Glass };
enum class AnimalVoice { Sheep, Chicken };

}  // namespace ferngrit
