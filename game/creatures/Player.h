#pragma once
// The hero: a creature steered by bus events from the play screen and by taps on the world. Walks and
// climbs, jumps, strikes bare-handed or with the selected weapon, breaks the tapped block or places the
// selected one, picks up dropped items, eats, sleeps, ignites TNT, writes sign text and wears skins.
//
// Template fields (besides the creature's): "directAttackPower" (5), "clickRaduis" (2), and the masks
// "pickItemLayer", "workbenchLayer", "bedLayer", "TNTlayer", "climbLayer", "flageLayer", "tipsLayer".
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Vec2.h"
#include "game/creatures/OrganismBase.h"

namespace fg {
class Camera;
class GameObject;
class Input;
class SpriteRenderer;
}  // namespace fg

namespace ferngrit {

class Block_TNT;
class GlobalEvent;
class Block_Tips;
class MapService;
class PlayerManager;
class SkinServices;
class UserDataService;
struct ItemConfig;
struct UserData;

// Why the last level was lost: the survival drain took the last HP, a blow did, or the hero fell out of
// the world.
enum class LossCause : int { None = 0, Starved = 1, Slain = 2, Fell = 3 };
// The language id of the end screens' line for a cause; 0 for none.
constexpr int LossCauseText(LossCause cause) {
    switch (cause) {
        case LossCause::Starved:
            return 622;
        case LossCause::Slain:
            return 623;
        case LossCause::Fell:
            return 624;
        default:
            return 0;
    }
}

// What a tap on a world point would do: break the block there, place the selected block, nothing, or
// nothing because the point is out of reach.
enum class TapAim : int { None = 0, Break = 1, Place = 2, TooFar = 3 };

class Player : public OrganismBase {
    FG_COMPONENT(Player)
  public:
    static constexpr int kBedItemID = 22;
    static constexpr float kStrikeRepel = 5.0f;
    static constexpr float kTapRayLength = 20.0f;
    static constexpr float kSkinScale = 0.8f;

    float directAttackPower = 5.0f;
    float clickRaduis = 2.0f;
    fg::LayerMask pickItemLayer = 0;
    fg::LayerMask workbenchLayer = 0;
    int workbenchContacts = 0;  // workbench colliders the hero's trigger is inside
    fg::LayerMask bedLayer = 0;
    fg::LayerMask TNTlayer = 0;
    fg::LayerMask climbLayer = 0;
    fg::LayerMask flageLayer = 0;
    fg::LayerMask tipsLayer = 0;
    fg::Camera* mainCamera = nullptr;
    SkinServices* skinServices = nullptr;
    MapService* mapService = nullptr;
    PlayerManager* playerManager = nullptr;
    UserDataService* userDataService = nullptr;
    UserData* userData = nullptr;
    float attackPointOffsetX = 0.0f;
    fg::Vec2 attackBox;
    bool inBedRange = false;
    bool sleeping = false;
    fg::Vec2 bedPosition;
    float bedDirction = 1.0f;
    Block_Tips* currentInputBlockTips = nullptr;
    fg::GameObject* skinInstance = nullptr;
    std::vector<fg::SpriteRenderer*> skinRenderers;
    fg::SpriteRenderer* playerWeaponSprite = nullptr;
    Block_TNT* block_TNT = nullptr;

    Player() = default;
    Player(const Player& other);

    void Read(const fg::FieldReader& r) override;
    void OnDestroy() override;
    void OnTriggerEnter(const fg::Collision& c) override;
    void OnTriggerStay(const fg::Collision& c) override;
    void OnTriggerExit(const fg::Collision& c) override;

    void Init() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
    // The strike; the argument is not used.
    void Attack(float hurt) override;
    void OnDamage(float value, fg::Vec2 worldPos, float repelPower) override;
    // One survival drain: damage with no knock-back that, if it kills, starved the hero.
    void OnSurviveDamage(float value);
    LossCause lossCause = LossCause::None;
    // What a tap at `worldPoint` would do; `cell` gets the block's or the new block's cell.
    TapAim Aim(fg::Vec2 worldPoint, fg::Vec2* cell = nullptr) const;
    // The hero's death ends the game; the delay is not used and the hero is never recycled.
    void Dead(float delayRecycleTime) override;

    void ReSetState();
    void ReSetPoition(fg::Vec2 position);
    fg::Vec2 GetCentralPoint() const;
    void SetInputDirction(fg::Vec2 dirction);
    void MoveStop();
    void UpdateSkin();
    void UpdateSkin(int headSkin, int bodySkin);
    void UpdateRandomSkin();

    // The bus handlers' bodies.
    void PlayerInputContent(const std::string& text);
    void PlayerSleep();
    void PlayerEdibleItem();
    void PlayerIgniteTNT();
    void CheckPlayerWeapon();

    // A tap at a world point: break the block there or place the selected item (a pad's cursor asks for
    // one of the two). The same reach rule holds for each.
    enum class TapUse { BreakOrPlace, Break, Place };
    void HandleTap(fg::Vec2 worldPoint, TapUse use = TapUse::BreakOrPlace);
    // Whether a world point is within tap reach of the hero.
    bool InTapReach(fg::Vec2 worldPoint) const;
    // A world tap that began this frame, as a world point.
    bool TapBegan(fg::Vec2& worldPoint) const;

  protected:
    void OnJumped() override;

  private:
    // Footsteps by the ground underfoot, and the thud of a landing, from the contacts of the last step.
    void StepSounds(bool grounded, fg::Vec2 moved);
    int GroundItemID() const;
    bool starving_ = false;  // inside OnSurviveDamage
    GlobalEvent& Bus() const;
    void Wake();
    void RaiseHP();
    void PickUp(fg::GameObject* other);
    void Place(const ItemConfig& config, fg::Vec2 tapped);
    const ItemConfig* SelectedConfig() const;
    bool CountsAsTrigger(const fg::Collision& c) const;
    void UpdateBed(fg::GameObject* bed);
    void OnGameState(int state);

    // Follows the climbables the trigger met in the last physics step.
    void UpdateClimb();
    void MeetClimbable(const fg::Collision& c);

    // Bus handlers and skin callbacks run only while this lives.
    std::shared_ptr<int> token_;
    // The stick as held: its upward part counts as soon as the hero is on a climbable.
    fg::Vec2 stickDirction_;
    // Climbables met by the trigger during the current physics step, and their highest top.
    bool climbSeen_ = false;
    float climbSeenTop_ = -std::numeric_limits<float>::infinity();
    bool hasTriggerCollider_ = false;
    int airSteps_ = 0;
    float fallSpeed_ = 0.0f;
    float strideLeft_ = 0.55f;
};

}  // namespace ferngrit
