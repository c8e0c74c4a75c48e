#pragma once
// Plays key-framed clips on the parts of its object's figure, by state name, on scaled time.
//
// Template fields:
//   "clips":        ["anim_player_idle", "anim_player_move", ...]   clip asset names (ClipLibrary); each
//   clip's
//                   own "name" is the state it is played by
//   "controller":   {"0": "idle", "1": "move"}   value of the integer parameter -> state to play
//   "parameter":    "State"   the parameter the controller reads (default "State")
//   "defaultState": state played on wake (default: the controller's state for 0, else the first clip)
//   "speed":        1
// Setting the parameter to a new value plays the state the controller gives for it. A clip that does not
// loop holds its last frame when it ends, tells ClipEnded(), then plays its "next" state if it names one.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/AnimationClip.h"
#include "engine/rx/Subject.h"

namespace fg {

class GameObject;
class SpriteRenderer;

class Animator : public Component {
    FG_COMPONENT(Animator)

  public:
    Animator();
    Animator(const Animator& other);  // a copy shares the clips, not the playback or subscribers
    Animator& operator=(const Animator&) = delete;
    ~Animator() override;

    void Read(const FieldReader& r) override;
    void Awake() override;
    bool WantsUpdate() const override { return true; }
    void Update(const FrameTime& time) override;

    void AddClip(std::shared_ptr<const AnimationClip> clip);
    bool HasState(const std::string& state) const { return clips_.count(state) != 0; }
    void SetController(std::map<int, std::string> table) { controller_ = std::move(table); }

    // Starts the state from its beginning, unless it is the state playing and has not ended. False (logged)
    // for an unknown state.
    bool Play(const std::string& state);
    // Starts the state at a point of its length (0..1), even when it is already playing.
    bool Play(const std::string& state, float normalizedTime);
    const std::string& CurrentState() const { return state_; }
    // 0..1 through the current cycle of the state.
    float NormalizedTime() const;
    // A clip that does not loop has reached its end.
    bool IsFinished() const { return finished_; }

    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    const std::string& parameterName() const { return parameter_; }

    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed < 0 ? 0 : speed; }

    // The state name, each time a clip that does not loop reaches its end.
    Subject<std::string>& ClipEnded() { return *ended_; }

    // Moves the playback on by `seconds` (before speed) and poses the figure.
    void Advance(float seconds);
    // Poses the figure at the current time.
    void Sample();

  private:
    struct Binding {
        GameObject* object = nullptr;
        SpriteRenderer* renderer = nullptr;
        bool found = false;
    };
    struct Link {
        Animator* animator;
    };
    Binding* Bind(const std::string& path);
    void Forget(GameObject* object);
    void Start(const std::string& state, float normalizedTime);
    void AfterEnd();

    std::vector<std::string> clipNames_;
    std::unordered_map<std::string, std::shared_ptr<const AnimationClip>> clips_;
    std::vector<std::string> clipOrder_;
    std::map<int, std::string> controller_;
    std::string parameter_ = "State";
    std::string defaultState_;
    std::map<std::string, int, std::less<>> ints_;
    float speed_ = 1.0f;

    std::string state_;
    const AnimationClip* clip_ = nullptr;
    float time_ = 0;
    bool finished_ = false;

    std::unordered_map<std::string, Binding> bindings_;
    std::shared_ptr<Link> link_;
    std::unique_ptr<Subject<std::string>> ended_;
};

}  // namespace fg
