#pragma once
// Bursts of particles (explosions, dust): each Play() throws `count` particles from the object's position
// in world space, with a random speed inside a cone, pulled by gravity, living a random lifetime while
// their colour and size go from start to end. Drawn as filled squares, or as a sprite tinted by the colour.
// Random numbers come from fg::Random (the global generator unless one is set).
//
// Template fields: "count", "speed" [min, max], "direction" (degrees, 90 = up), "spread" (cone width in
// degrees, 360 = every way), "gravity" [x, y], "lifetime" [min, max], "startColor", "endColor",
// "startSize", "endSize" (world units), "sprite", "playOnAwake", "sortingLayer" (default "Effect"),
// "orderInLayer".
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/render/RendererBase.h"

namespace fg {

class Random;
struct Sprite;

class ParticleBurst : public RendererBase {
    FG_COMPONENT(ParticleBurst)

  public:
    int count = 24;
    float speedMin = 2, speedMax = 5;
    float direction = 90;
    float spread = 360;
    Vec2 gravity{0, -9.81f};
    float lifetimeMin = 0.4f, lifetimeMax = 0.8f;
    Color startColor = Color::White();
    Color endColor = {1, 1, 1, 0};
    float startSize = 0.2f, endSize = 0.05f;
    bool playOnAwake = false;

    ParticleBurst();

    void Read(const FieldReader& r) override;
    void Awake() override;
    bool WantsUpdate() const override { return true; }
    void Update(const FrameTime& time) override;

    // Throws one burst of `count` particles; particles of earlier bursts go on.
    void Play();
    void Emit(int n);
    void Clear() { particles_.clear(); }
    bool IsPlaying() const { return !particles_.empty(); }
    size_t AliveCount() const { return particles_.size(); }
    void SetRandom(Random* random) { random_ = random; }
    void SetSprite(const Sprite* sprite) { sprite_ = sprite; }

    void Advance(float seconds);

    bool Bounds(WorldRect& out) override;
    void Draw(const DrawContext& context) override;

  private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age;
        float lifetime;
    };
    Random& Rng() const;

    std::string spriteName_;
    const Sprite* sprite_ = nullptr;
    Random* random_ = nullptr;
    std::vector<Particle> particles_;
};

}  // namespace fg
