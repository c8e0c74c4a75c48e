/*
 * Turns the player's stick, taps and button events into the hero's movement, strikes, and breaking
 * or placing of blocks. Commands arrive on the event bus that Init subscribes to; the frame update
 * turns the held stick into a desired velocity and handles taps, and the physics step settles
 * climbing before it moves the body. Trigger contacts record what is within reach, such as a bed,
 * a TNT block or a ladder, and the later commands act on that record. Init has to run first, as it
 * finds the services and the skin, and the game state then freezes or frees the hero.
 */
#include "game/creatures/Player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Collision.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraFollow.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/GameSound.h"
#include "game/audio/SoundTable.h"
#include "game/config/ItemConfig.h"
#include "game/creatures/CreatureLinks.h"
#include "game/creatures/PlayerManager.h"
#include "game/creatures/SkinServices.h"
#include "game/progress/UserDataService.h"
#include "game/shell/GlobalEvent.h"
#include "game/world/BaseBlock.h"
#include "game/world/BaseItem.h"
#include "game/world/Block_TNT.h"
#include "game/world/Block_Tips.h"
#include "game/world/MapManager.h"
#include "game/world/MapService.h"
#include "game/world/WorldLinks.h"

namespace ferngrit {

// Copies the tuning values and masks only. The listener token, contacts and service pointers are
// left out, so a copy never shares its source's token and needs its own Init.
Player::Player(const Player& o)
    : OrganismBase(o),
      directAttackPower(o.directAttackPower),
      clickRaduis(o.clickRaduis),
      pickItemLayer(o.pickItemLayer),
      workbenchLayer(o.workbenchLayer),
      bedLayer(o.bedLayer),
      TNTlayer(o.TNTlayer),
      climbLayer(o.climbLayer),
      flageLayer(o.flageLayer),
      tipsLayer(o.tipsLayer) {}

void Player::Read(const fg::FieldReader& r) {
    OrganismBase::Read(r);
    r.Get("directAttackPower", directAttackPower);
    r.Get("clickRaduis", clickRaduis);
    r.GetLayerMask("pickItemLayer", pickItemLayer);
    r.GetLayerMask("workbenchLayer", workbenchLayer);
    r.GetLayerMask("bedLayer", bedLayer);
    r.GetLayerMask("TNTlayer", TNTlayer);
    r.GetLayerMask("climbLayer", climbLayer);
    r.GetLayerMask("flageLayer", flageLayer);
    r.GetLayerMask("tipsLayer", tipsLayer);
}

void Player::Init() {
    // Replacing the token expires the old one, so listeners left on the bus by an earlier Init
    // fall silent instead of running a second time. It must exist before UpdateSkin and the
    // listeners below take weak references to it.
    token_ = std::make_shared<int>(0);
    OrganismBase::Init();
    // The body stays fixed until OnGameState receives a state other than 0.
    if (body) body->SetKinematic(true);

    CreatureLinks* links = Creatures();
    WorldLinks* world = World();
    if (links) {
        userDataService = links->userDataService;
        skinServices = links->skinServices;
        playerManager = links->playerManager;
    }
    userData = userDataService ? &userDataService->userData : nullptr;
    if (world) {
        mapService = world->mapService;
        mainCamera = world->camera;
    }

    // If the hero has a trigger collider of its own, only contacts made through it count later;
    // without one, every contact does (see CountsAsTrigger).
    hasTriggerCollider_ = false;
    for (fg::Collider* c : gameObject()->GetComponentsInChildren<fg::Collider>(true))
        if (c->IsTrigger()) hasTriggerCollider_ = true;

    skinInstance = root && root->ChildCount() > 0 ? root->Child(0) : nullptr;
    skinRenderers.clear();
    playerWeaponSprite = nullptr;
    if (skinInstance) {
        skinInstance->SetLocalPosition({0, 0});
        skinInstance->SetLocalScale({kSkinScale, kSkinScale});
        roleAnimator = skinInstance->GetComponent<fg::Animator>();
        if (roleAnimator) roleAnimator->SetSpeed(1);
        skinRenderers = skinInstance->GetComponentsInChildren<fg::SpriteRenderer>(true);
        // The first renderer with the weapon's name is taken. With none, the pointer stays null
        // and CheckPlayerWeapon does nothing.
        for (fg::SpriteRenderer* r : skinRenderers) {
            if (r->gameObject()->name() == SkinServices::kWeaponRendererName) {
                playerWeaponSprite = r;
                break;
            }
        }
    }
    UpdateSkin();

    // The bus keeps its listeners for ever: they check the hero's token.
    std::weak_ptr<int> alive = token_;
    GlobalEvent& bus = links ? links->Bus() : GlobalEvent::Ins();
    // Wraps a method so that a call is dropped once the token has expired. The test comes before
    // the first use of `this`, which may be gone by then.
    auto guard = [this, alive](auto fn) {
        return [this, alive, fn](auto&&... args) {
            if (!alive.expired()) (this->*fn)(std::forward<decltype(args)>(args)...);
        };
    };
    bus.AddEvent(eGlobalEvent::PlayerJump, CallBack<>([this, alive] {
                     if (!alive.expired()) desiredJump = true;
                 }));
    bus.AddEvent(eGlobalEvent::PlayerMove, CallBack<fg::Vec2>(guard(&Player::SetInputDirction)), false);
    bus.AddEvent(eGlobalEvent::PlayerStop, CallBack<>(guard(&Player::MoveStop)));
    bus.AddEvent(eGlobalEvent::PlayerAttack, CallBack<>([this, alive] {
                     if (!alive.expired()) Attack(0);
                 }));
    bus.AddEvent(eGlobalEvent::PlayerInputContent, CallBack<std::string>(guard(&Player::PlayerInputContent)),
                 false);
    bus.AddEvent(eGlobalEvent::PlayerSleep, CallBack<>(guard(&Player::PlayerSleep)));
    bus.AddEvent(eGlobalEvent::PlayerEdibleItem, CallBack<>(guard(&Player::PlayerEdibleItem)));
    bus.AddEvent(eGlobalEvent::PlayerIgniteTNT, CallBack<>(guard(&Player::PlayerIgniteTNT)));
    bus.AddEvent(eGlobalEvent::CheckPlayerWeapon, CallBack<>(guard(&Player::CheckPlayerWeapon)));

    if (links && links->cameraFollow) {
        links->cameraFollow->AddTarget(gameObject(), {1, 1});
        links->cameraFollow->offset = {0, 0.5f};
        links->cameraFollow->smoothSpeed = 0;
    }

    // Comes after the lookups above because it reads the saved hit points from userData, plays a
    // state on the animator and reports the HP.
    ReSetState();

    // The strike box is centred ahead of the hero by body width times attack radius: a body 0.8
    // wide with radius 1.5 puts it 1.2 away. Without a collider a 1 by 1 body is assumed.
    fg::Vec2 size = bodyCollider ? bodyCollider->Bounds().Size() : fg::Vec2{1, 1};
    attackPointOffsetX = size.x * attackRadius;
    attackBox = {attackRadius, size.y};

    if (world && comp) comp->Add(world->gameStateChanged.Subscribe([this](const int& s) { OnGameState(s); }));
    // Sets the visibility from the current state directly, so it is right even if no state change
    // follows.
    if (root) root->SetActive(GameProcessing());
}

void Player::OnDestroy() {
    // Dropped before the base teardown, so no bus event or late skin delivery reaches a hero that
    // is being taken apart.
    token_.reset();
    OrganismBase::OnDestroy();
}

// State 1 is play: the body moves, the weapon is refreshed and the visual shows. Any other state
// hides the visual and clears speed, held stick and pending jump, climb or knock-back, so none of
// them carries over into the next run. The body is kinematic in state 0 alone.
void Player::OnGameState(int state) {
    if (body) body->SetKinematic(state == 0);
    if (state == 1) {
        CheckPlayerWeapon();
    } else {
        if (body) body->SetVelocity({0, 0});
        desiredVelocity = stickDirction_ = {};
        desiredClimb = desiredJump = desiredRepelled = climbSeen_ = false;
        showHPDisposable.Dispose();
        if (hpSpriteRoot) hpSpriteRoot->SetActive(false);
    }
    if (root) root->SetActive(state == 1);
}

// Makes the same choice of bus as Init, so events raised here go to the bus the hero listens on.
GlobalEvent& Player::Bus() const {
    CreatureLinks* links = Creatures();
    return links ? links->Bus() : GlobalEvent::Ins();
}

void Player::RaiseHP() {
    // Sends the share of hit points left, 0.5 for 1.5 of 3. A maximum of 0 or less sends 0 instead
    // of dividing by it.
    Bus().ExecutionEvent(eGlobalEvent::UI_GameProcessing_UpdatePlayerHPShow,
                         maxHP > 0 ? currentHP / maxHP : 0.0f);
}

void Player::ReSetState() {
    currentHP = maxHP;
    // Outside the sandbox the saved hit points carry over, capped at the maximum: 5 saved with a
    // maximum of 3 gives 3.
    if (!SandBox() && userData) currentHP = std::min(userData->levelHP, maxHP);
    inputDirction = velocity = desiredVelocity = stickDirction_ = {};
    if (body) body->SetVelocity({0, 0});
    isDead = desiredRepelled = desiredClimb = desiredJump = climbSeen_ = false;
    lossCause = LossCause::None;
    workbenchContacts = 0;
    PlayState("idle");
    SetStateParameter(0);
    RaiseHP();
    ReSetRootDirction();
}

void Player::ReSetPoition(fg::Vec2 position) {
    gameObject()->SetPosition(position);
    CreatureLinks* links = Creatures();
    if (links && links->cameraToTarget) links->cameraToTarget(position);
}

fg::Vec2 Player::GetCentralPoint() const {
    return gameObject()->Position() + roleCenterUpOffset;
}

void Player::OnUpdate() {
    OrganismBase::OnUpdate();
    if (isDead) return;
    // The vertical stick counts only on a climbable. stickDirction_ keeps the raw value, so a
    // stick already held up takes effect when a ladder is met, without a new move event.
    inputDirction.y = desiredClimb ? stickDirction_.y : 0.0f;
    desiredVelocity = {inputDirction.x * maxRunSpeed, 0};
    if (desiredClimb) desiredVelocity.y = maxRunSpeed * inputDirction.y;
    WorldLinks* world = World();
    if (world && world->input && world->input->GetKeyDown("space")) desiredJump = true;
    fg::Vec2 tapped;
    if (TapBegan(tapped)) HandleTap(tapped);
    if (world && world->mapManager && gameObject()->Position().y < world->mapManager->deadZoneY &&
        world->gameFinished) {
        // The cause is stored before the finish is announced, so whoever handles it can read it. A
        // cause set earlier is kept.
        if (lossCause == LossCause::None) lossCause = LossCause::Fell;
        world->gameFinished(false);
    }
}

void Player::OnFixedUpdate() {
    // Runs ahead of the death test, so the gathered climb contacts are used up in every step, and
    // ahead of the move, which needs the fresh climb state.
    UpdateClimb();
    if (isDead) return;
    // RigidbodyMove clears the ground flag that the last step's contacts set.
    bool grounded = onGround;
    // Sampled before RigidbodyMove steers the body, so the sounds follow the speed the last step
    // really left.
    fg::Vec2 moved = body ? body->Velocity() : fg::Vec2{};
    RigidbodyMove(false);
    StepSounds(grounded, moved);
}

void Player::OnJumped() {
    PlaySound(scene(), eSoundCue::Jump);
}

// Runs once per physics step and counts down the distance to the next footstep. At speed 4 with
// steps of 0.02 s each step uses 0.08: after a landing the 0.55 left is used up in the 7th step,
// and later footsteps come about every 14 steps.
void Player::StepSounds(bool grounded, fg::Vec2 moved) {
    constexpr float kStride = 1.1f;        // units walked per footstep
    constexpr float kLandingSpeed = 4.0f;  // falls faster than this land with a thud
    constexpr int kLandingAirSteps = 6;
    if (!grounded) {
        ++airSteps_;
        // Keeps the most negative vertical speed of the whole fall, because by the time ground is
        // reported the contact has already stopped the body.
        fallSpeed_ = std::min(fallSpeed_, moved.y);
        strideLeft_ = kStride * 0.5f;  // the first step comes soon after touching down
        return;
    }
    // Both limits must be met: a fall at speed 5 that lasted only 3 steps stays silent, so small
    // drops and brief losses of ground contact make no thud.
    if (airSteps_ >= kLandingAirSteps && fallSpeed_ < -kLandingSpeed) PlaySound(scene(), eSoundCue::Land);
    airSteps_ = 0;
    fallSpeed_ = 0.0f;
    // The body's own speed: pushing against a wall makes no steps.
    float speed = std::abs(moved.x);
    if (speed < 0.5f || desiredClimb) return;
    strideLeft_ -= speed * StepDelta();
    if (strideLeft_ > 0) return;
    // Added rather than set, so the distance walked past the mark counts toward the next footstep.
    strideLeft_ += kStride;
    PlaySound(scene(), eSoundCue::Step, MaterialOfItem(GroundItemID()));
}

// Gives the item id of the block underfoot, or -1 if there is none. The ray starts 0.2 above the
// hero's position and is 0.6 long, so it reaches 0.4 below it.
int Player::GroundItemID() const {
    WorldLinks* world = World();
    if (world == nullptr || world->physics == nullptr) return -1;
    auto hit =
        world->physics->RayCast(gameObject()->Position() + fg::Vec2{0, 0.2f}, {0, -1}, 0.6f, blockLayer);
    BaseBlock* block = hit ? FindBlock(hit->collider->gameObject()) : nullptr;
    return block ? block->itemID : -1;
}

// May run several times between two physics steps, once per climbable touched; the highest top
// wins. Ladder blocks ending at 3 and 4 give a climb limit of 4.
void Player::MeetClimbable(const fg::Collision& c) {
    desiredClimb = climbSeen_ = true;
    if (auto* climbable = dynamic_cast<fg::Collider*>(c.otherCollider))
        climbSeenTop_ = std::max(climbSeenTop_, climbable->Bounds().max.y);
}

// Turns the contacts gathered since the last step into the climb state and empties the collectors.
// A ladder must therefore be reported again by OnTriggerStay before every step, or the climb ends.
void Player::UpdateClimb() {
    // Leaving one block of a ladder while already in the next is no end of the climb.
    desiredClimb = climbSeen_;
    climbTop = climbSeen_ ? climbSeenTop_ : std::numeric_limits<float>::infinity();
    climbSeen_ = false;
    // Minus infinity lets the first contact win the max in MeetClimbable, while plus infinity in
    // climbTop means no limit.
    climbSeenTop_ = -std::numeric_limits<float>::infinity();
    // Worked out again here because several physics steps can pass between two frames, and the
    // vertical speed from the last OnUpdate may belong to a ladder already left.
    inputDirction.y = desiredClimb ? stickDirction_.y : 0.0f;
    desiredVelocity.y = desiredClimb ? maxRunSpeed * inputDirction.y : 0.0f;
}

// True only in the frame a press begins, and not for a press on a widget. Touches take precedence
// over the mouse, and of several touches only the last in the list is looked at. worldPoint is
// written only when the result is true.
bool Player::TapBegan(fg::Vec2& worldPoint) const {
    WorldLinks* world = World();
    fg::Input* input = world ? world->input : nullptr;
    if (input == nullptr || mainCamera == nullptr) return false;
    fg::Vec2 screen;
    if (input->TouchCount() > 0) {
        const fg::Touch& t = input->GetTouch(input->TouchCount() - 1);
        if (t.phase != fg::TouchPhase::Began || input->IsPointerOverWidget(t.fingerId)) return false;
        screen = t.position;
    } else {
        if (!input->GetMouseButtonDown(0) || input->IsPointerOverWidget(-1)) return false;
        screen = input->MousePosition();
    }
    worldPoint = mainCamera->ScreenToWorld(screen);
    return true;
}

// Null means no usable selection: no service, an empty slot (negative id) or no world. Attack then
// falls back to the bare-handed blow.
const ItemConfig* Player::SelectedConfig() const {
    if (userDataService == nullptr) return nullptr;
    ItemData data = userDataService->GetCurrentSelectItemData();
    if (data.id < 0) return nullptr;
    WorldLinks* world = World();
    return world ? world->ItemConfigOf(data.id) : nullptr;
}

bool Player::InTapReach(fg::Vec2 point) const {
    // Reach is measured from one unit above the hero's position, and the limit itself is outside:
    // with a radius of 3, a tap exactly 3 away is refused. Aim repeats the same test.
    fg::Vec2 anchor = gameObject()->Position() + fg::Vec2{0, 1};
    return fg::Vec2::Distance(anchor, point) < clickRaduis;
}

// What lies under the point decides: something on the block layer can only be broken, a free point
// can only be built on. `use` can rule out one of the two. A hit that is no block still ends the
// tap, so nothing is placed into it.
void Player::HandleTap(fg::Vec2 point, TapUse use) {
    if (!InTapReach(point)) return;
    WorldLinks* world = World();
    if (world == nullptr || world->physics == nullptr) return;
    if (fg::Collider* hit = world->physics->OverlapPoint(point, blockLayer, true)) {
        if (use == TapUse::Place) return;
        if (BaseBlock* block = FindBlock(hit->gameObject())) {
            // Read before the break, since the block may not be usable afterwards.
            int id = block->itemID;
            if (block->BlockOnDestroy(true)) PlaySound(scene(), eSoundCue::BlockBreak, MaterialOfItem(id));
        }
        return;
    }
    if (use == TapUse::Break) return;
    const ItemConfig* config = SelectedConfig();
    if (config == nullptr || config->CanPlace != 1) return;
    Place(*config, point);
}

// Tells what a tap at the point would aim at without changing anything. `cell` is optional and is
// written only for Break and Place; for a break it is the block's own position.
TapAim Player::Aim(fg::Vec2 point, fg::Vec2* cell) const {
    fg::Vec2 anchor = gameObject()->Position() + fg::Vec2{0, 1};
    if (!(fg::Vec2::Distance(anchor, point) < clickRaduis)) return TapAim::TooFar;
    WorldLinks* world = World();
    if (world == nullptr || world->physics == nullptr) return TapAim::None;
    if (fg::Collider* hit = world->physics->OverlapPoint(point, blockLayer, true)) {
        BaseBlock* block = FindBlock(hit->gameObject());
        if (!block || !block->active || !block->itemConfig || block->itemConfig->CanDestroy == 0)
            return TapAim::None;
        if (cell) *cell = block->Position();
        return TapAim::Break;
    }
    const ItemConfig* config = SelectedConfig();
    if (config == nullptr || config->CanPlace != 1) return TapAim::None;
    // Cells are centred on whole numbers: (2.6, 1.2) belongs to cell (3, 1).
    fg::Vec2 at{std::round(point.x), std::round(point.y)};
    if (config->IsOnGroup == 1 && !world->physics->RayCast(at, {0, -1}, 1, blockLayer, true))
        return TapAim::None;
    if (cell) *cell = at;
    return TapAim::Place;
}

// The caller must have checked the world and its physics, which are used here without a test. The
// item is paid for in the last line, so every early return leaves the backpack as it was.
void Player::Place(const ItemConfig& config, fg::Vec2 tapped) {
    WorldLinks* world = World();
    if (!world->getBlock) return;
    fg::Vec2 cell{std::round(tapped.x), std::round(tapped.y)};
    float heroX = gameObject()->Position().x;
    // Points from the hero to the cell: hero at 2 and cell at 4 give 1. With equal x it is -1.
    float facing = heroX < cell.x ? 1.0f : -1.0f;
    if (config.ID == kBedItemID) {
        // A bed also needs the next cell on the far side from the hero to be free. With the hero
        // at 2 and the cell at 4, the ray runs toward 5.
        if (world->physics->RayCast(cell, {facing, 0}, 1, blockLayer, true)) return;
    } else if (config.IsOnGroup == 1) {
        if (!world->physics->RayCast(cell, {0, -1}, 1, blockLayer, true)) return;
    }
    fg::GameObject* object = world->getBlock(config.ID);
    auto* block = object ? object->GetComponent<BaseBlock>() : nullptr;
    if (block == nullptr) {
        // An object without a block component is of no use here and would otherwise stay behind in
        // the scene.
        if (object && scene()) scene()->Destroy(object);
        return;
    }
    object->SetPosition(cell);
    if (config.ID == kBedItemID) {
        fg::Vec2 s = object->localScale();
        // The absolute value removes any mirroring the object came with, so its sign depends on
        // the facing alone.
        object->SetLocalScale({facing * std::abs(s.x), s.y});
    }
    block->Init(config);
    PlaySound(scene(), eSoundCue::BlockPlace);
    if (userDataService) userDataService->SubItem(config.ID, 1);
}

// The parameter is ignored: damage comes from the selected item if it is a usable one of type 1,
// otherwise from directAttackPower. The cooldown starts even when nothing is hit, and one blow
// strikes at most one creature.
void Player::Attack(float) {
    if (attackCDTime > 0) return;
    attackCDTime = attackCD;
    float damage = directAttackPower;
    const char* state = "attack01";
    if (const ItemConfig* config = SelectedConfig(); config && config->ItemType == 1 && config->CanUse == 1) {
        damage = config->EffectValue;
        state = "attack02";
    }
    PlayState(state);
    WorldLinks* world = World();
    if (world == nullptr || world->physics == nullptr) return;
    fg::Vec2 centre = GetCentralPoint() + GetDirction() * attackPointOffsetX;
    for (fg::Collider* c : world->physics->OverlapBoxAll(centre, attackBox, 0, attackLayer, true)) {
        OrganismBase* victim = FindOrganism(c->gameObject());
        // The hero and a creature already dying take no blow: past them the strike may still miss.
        if (victim == this || (victim && victim->isDead)) continue;
        if (victim) {
            PlaySound(scene(), eSoundCue::Strike);
            PlaySound(scene(), eSoundCue::Hit);
            victim->OnDamage(damage, gameObject()->Position(), kStrikeRepel);
        } else {
            PlaySound(scene(), eSoundCue::Miss);
        }
        return;
    }
    PlaySound(scene(), eSoundCue::Miss);
}

// The base call handles the knock-back, and the hit points are taken here. The cause of loss is
// stored before Dead, which announces the finish at once; a cause already set stays.
void Player::OnDamage(float value, fg::Vec2 worldPos, float repel) {
    OrganismBase::OnDamage(value, worldPos, repel);
    bool wasDead = isDead;
    if (AddOnSubHP_OutIsDead(-value)) {
        if (!isDead && lossCause == LossCause::None)
            lossCause = starving_ ? LossCause::Starved : LossCause::Slain;
        Dead(0);
    }
    // Blows, harm blocks and blasts knock the hero back; the steady drain of hit points does not, and is
    // not heard.
    if (!wasDead && !isDead && value > 0 && repel > 0) PlaySound(scene(), eSoundCue::HeroHurt);
    RaiseHP();
}

void Player::OnSurviveDamage(float value) {
    // Raised only around the call, so a drain that kills is recorded as Starved and not as Slain.
    // The zero knock-back also keeps the drain silent.
    starving_ = true;
    OnDamage(value, {0, 0}, 0);
    starving_ = false;
}

// The delay is ignored, and a second call does nothing. The body is made kinematic with no speed,
// so the dead hero neither falls nor slides, and the updates return early from then on.
void Player::Dead(float) {
    if (isDead) return;
    WorldLinks* world = World();
    if (world && world->gameFinished) world->gameFinished(false);
    isDead = true;
    PlaySound(scene(), eSoundCue::HeroDeath);
    if (body) {
        body->SetKinematic(true);
        body->SetVelocity({0, 0});
    }
    desiredVelocity = {};
    desiredJump = desiredRepelled = false;
    PlayState("die");
    // A sandbox world is deleted by the revive dialog once the revive is declined, not here.
    if (!SandBox() && userData) {
        // ReSetState starts from this value, so without it the next start would take over the hit
        // points saved before the death.
        userData->levelHP = maxHP;
    }
}

// The full stick is stored for the climb, but its vertical part is passed on only while climbing.
// The move animation starts only if State is not yet 1, so repeated move events do not restart it.
void Player::SetInputDirction(fg::Vec2 d) {
    stickDirction_ = d;
    inputDirction = desiredClimb ? d : fg::Vec2{d.x, 0};
    if ((d.x != 0 || d.y != 0) && roleAnimator && roleAnimator->GetInteger("State") != 1) {
        SetStateParameter(1);
        PlayState("move");
    }
    sleeping = false;
}

void Player::MoveStop() {
    inputDirction = stickDirction_ = {};
    SetStateParameter(0);
    PlayState("idle");
}

void Player::PlayerInputContent(const std::string& text) {
    if (currentInputBlockTips) currentInputBlockTips->content = text;
}

void Player::Wake() {
    PlayState("idle");
    sleeping = false;
}

// Works as a toggle: a second call wakes the hero. The place and side come from the last bed
// contact, stored by UpdateBed. The hero faces against the bed's scale: a bed at scale 1 turns
// Root to negative x.
void Player::PlayerSleep() {
    if (sleeping) {
        Wake();
        return;
    }
    gameObject()->SetPosition(bedPosition + fg::Vec2{0, 0.5f});
    PlayState("sleep");
    if (root) {
        fg::Vec2 s = root->localScale();
        root->SetLocalScale({(-bedDirction > 0 ? 1.0f : -1.0f) * std::abs(s.x), s.y});
    }
    sleeping = true;
}

void Player::PlayerEdibleItem() {
    const ItemConfig* config = SelectedConfig();
    if (config == nullptr || config->CanUse != 1) return;
    if (config->ItemType == 2) {
        // EffectValue means hit points for type 2, while Attack uses the same field as damage for
        // type 1.
        AddOnSubHP_OutIsDead(config->EffectValue);
        RaiseHP();
        PlaySound(scene(), eSoundCue::Eat);
    }
    if (userDataService) userDataService->SubItem(config->ID, 1);
}

void Player::PlayerIgniteTNT() {
    if (block_TNT) block_TNT->Ignite();
}

// Shows the weapon only while an item of type 1 is selected. It has to run again whenever the
// selection may have changed, hence the calls on the bus event, at the start of play and after
// picking up a weapon.
void Player::CheckPlayerWeapon() {
    if (playerWeaponSprite == nullptr) return;
    fg::GameObject* weapon = playerWeaponSprite->gameObject();
    const ItemConfig* config = SelectedConfig();
    if (config == nullptr) {
        weapon->SetActive(false);
        return;
    }
    weapon->SetActive(config->ItemType == 1);
    if (config->ItemType != 1 || skinServices == nullptr) return;
    int skin = userDataService ? userDataService->GetSelectSkinID(SkinType::Weapon) : 0;
    if (skin > 0) {
        playerWeaponSprite->SetSprite(skinServices->GetSkinWeaponSprite(skin));
    } else {
        // Ids 101 to 104 map to default sprites 0 to 3, so 103 gives 2; any other id uses sprite
        // 0. A chosen weapon skin goes before all of these.
        int n = config->ID >= 101 && config->ID <= 104 ? config->ID - 101 : 0;
        playerWeaponSprite->SetSprite(skinServices->GetSkinWeaponDefaultSprite(n));
    }
}

bool Player::CountsAsTrigger(const fg::Collision& c) const {
    if (c.other == nullptr || c.other->IsDestroyPending()) return false;
    if (!hasTriggerCollider_) return true;
    auto* own = dynamic_cast<fg::Collider*>(c.collider);
    return own && own->IsTrigger();
}

void Player::UpdateBed(fg::GameObject* bed) {
    BaseBlock* block = FindBlock(bed);
    fg::GameObject* o = block ? block->gameObject() : bed;
    float scaleX = o->LossyScale().x;
    // Shifts the sleeping place half a unit toward the side the bed faces: a bed at x 4 gives 4.5
    // with a positive scale and 3.5 otherwise.
    bedPosition = o->Position() + fg::Vec2{scaleX > 0 ? 0.5f : -0.5f, 0};
    bedDirction = scaleX;
}

void Player::PickUp(fg::GameObject* other) {
    auto* item = other->GetComponentInParent<BaseItem>();
    if (item == nullptr || item->gameObject()->IsDestroyPending() || userDataService == nullptr) return;
    // Gold takes no backpack space, so it skips both the room test and the wait below.
    if (item->IsGold()) {
        userDataService->AddOnSubGold(1);
        item->ItemOnDestroy();
        PlaySound(scene(), eSoundCue::Coin);
        return;
    }
    // Such an item is taken only after the hero has stepped off it and come back; OnTriggerExit
    // clears the flag.
    if (item->waitsForHeroToLeave) return;
    int id = item->GetItemID();
    // With no room the item stays where it lies (adding it would drop a copy at the hero, again and again).
    if (!userDataService->HasRoomFor(id)) {
        userDataService->NotifyBackpackFull(id);
        return;
    }
    if (!userDataService->AddItem(id, 1)) return;
    // The item leaves the world only after the backpack has accepted it, so a refused add loses
    // nothing.
    item->ItemOnDestroy();
    PlaySound(scene(), eSoundCue::PickUp);
    WorldLinks* world = World();
    const ItemConfig* config = world ? world->ItemConfigOf(id) : nullptr;
    if (config && config->ItemType == 1) CheckPlayerWeapon();
}

void Player::OnTriggerEnter(const fg::Collision& c) {
    if (!CountsAsTrigger(c)) return;
    fg::LayerMask bit = fg::Layers::Bit(c.other->layer());
    if (bit & pickItemLayer) PickUp(c.other);
    if (bit & climbLayer) MeetClimbable(c);
    if (bit & bedLayer) {
        UpdateBed(c.other);
        inBedRange = true;
        Bus().ExecutionEvent(eGlobalEvent::UI_GameProcessing_UpdateSleepButtonActive, true);
    }
    // Contacts are counted because two areas can be touched at once: entering both gives 2, and
    // leaving one still leaves 1, so the hero stays at the bench.
    if ((bit & workbenchLayer) && playerManager) playerManager->SetPlayerState(++workbenchContacts > 0);
    if (bit & TNTlayer) {
        block_TNT = c.other->GetComponentInParent<Block_TNT>();
        Bus().ExecutionEvent(eGlobalEvent::UI_GameProcessing_UpdateIgniteTNTButtonActive, true);
    }
    if (bit & flageLayer) {
        WorldLinks* world = World();
        if (world && world->mapManager) world->mapManager->LevelClear();
    }
}

void Player::OnTriggerStay(const fg::Collision& c) {
    if (!CountsAsTrigger(c)) return;
    fg::LayerMask bit = fg::Layers::Bit(c.other->layer());
    if (bit & climbLayer) MeetClimbable(c);
    // Taken up on stay and not on enter: if two such blocks are touched and the current one is
    // left, the other takes over at its next stay report.
    if ((bit & tipsLayer) && currentInputBlockTips == nullptr) {
        currentInputBlockTips = c.other->GetComponentInParent<Block_Tips>();
        if (currentInputBlockTips)
            Bus().ExecutionEvent(eGlobalEvent::UI_GameProcessing_PlayerInputActive, true,
                                 currentInputBlockTips->content);
    }
}

// Does not use CountsAsTrigger, because that rejects objects about to be destroyed, and their exit
// must still clear the buttons, pointers and counts set on entering.
void Player::OnTriggerExit(const fg::Collision& c) {
    if (c.other == nullptr) return;
    if (hasTriggerCollider_) {
        auto* own = dynamic_cast<fg::Collider*>(c.collider);
        if (own == nullptr || !own->IsTrigger()) return;
    }
    fg::LayerMask bit = fg::Layers::Bit(c.other->layer());
    if (bit & pickItemLayer)
        if (auto* item = c.other->GetComponentInParent<BaseItem>()) item->waitsForHeroToLeave = false;
    if (bit & bedLayer) {
        UpdateBed(c.other);
        inBedRange = false;
        Bus().ExecutionEvent(eGlobalEvent::UI_GameProcessing_UpdateSleepButtonActive, false);
        if (sleeping) Wake();
    }
    // The bench itself and the reach round it overlap: at the bench while either is touched.
    if ((bit & workbenchLayer) && playerManager) {
        // Held at 0 because ReSetState clears the count while contacts may still be open, and
        // their exits would otherwise push it below zero.
        workbenchContacts = workbenchContacts > 0 ? workbenchContacts - 1 : 0;
        playerManager->SetPlayerState(workbenchContacts > 0);
    }
    if (bit & TNTlayer) {
        block_TNT = nullptr;
        Bus().ExecutionEvent(eGlobalEvent::UI_GameProcessing_UpdateIgniteTNTButtonActive, false);
    }
    // A climb ends at the next physics step unless another climbable is still met (UpdateClimb).
    if ((bit & tipsLayer) && currentInputBlockTips) {
        currentInputBlockTips = nullptr;
        Bus().ExecutionEvent(eGlobalEvent::UI_GameProcessing_PlayerInputActive, false, std::string());
    }
}

void Player::UpdateSkin() {
    if (userDataService == nullptr) return;
    UpdateSkin(userDataService->GetSelectSkinID(SkinType::Head),
               userDataService->GetSelectSkinID(SkinType::Body));
}

// The sprites may be delivered after the hero is gone, so both callbacks test the token before
// they touch skinRenderers.
void Player::UpdateSkin(int headSkin, int bodySkin) {
    if (skinServices == nullptr) return;
    std::weak_ptr<int> alive = token_;
    skinServices->GetSkinSpritePackage(bodySkin, SkinType::Body,
                                       [this, alive](const std::vector<const fg::Sprite*>& sprites) {
                                           if (!alive.expired())
                                               SkinServices::DressBody(skinRenderers, sprites);
                                       });
    skinServices->GetSkinSpritePackage(headSkin, SkinType::Head,
                                       [this, alive](const std::vector<const fg::Sprite*>& sprites) {
                                           if (!alive.expired())
                                               SkinServices::DressHead(skinRenderers, sprites);
                                       });
}

void Player::UpdateRandomSkin() {
    if (userDataService == nullptr || skinServices == nullptr) return;
    // Random looks are only for a hero with no head and no body skin chosen. Both draws must give
    // a valid id, so the hero is never dressed by halves, and the choice is not stored here.
    if (userDataService->GetSelectSkinID(SkinType::Head) != 0 ||
        userDataService->GetSelectSkinID(SkinType::Body) != 0)
        return;
    int head = skinServices->GetRandomLockSkinID(SkinType::Head);
    int body = skinServices->GetRandomLockSkinID(SkinType::Body);
    if (head > 0 && body > 0) UpdateSkin(head, body);
}

}  // namespace ferngrit
