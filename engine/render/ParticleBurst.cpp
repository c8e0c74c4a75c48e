/*
 * Keeps one list of live particles in world space: Emit appends to it, Advance ages, moves and
 * removes entries, and Bounds and Draw read what is left. Update only passes the frame's delta
 * time to Advance, so calling Advance by hand steps the burst in the same way. Read has to run
 * before Awake, which looks up the sprite by the name Read stored and may start the first burst.
 */
#include "engine/render/ParticleBurst.h"

#include <cmath>
#include <numbers>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteStore.h"
#include "engine/time/FrameTime.h"

namespace fg {
namespace {

// Returns false with lo and hi untouched, so the caller's defaults stay. The two values may come
// in either order: [5, 2] gives 2 to 5.
bool ReadRange(const FieldReader& r, const char* name, float& lo, float& hi) {
    std::vector<float> v;
    if (!r.Get(name, v)) return false;
    if (v.size() != 2) {
        r.Fail(name, "expected [min, max]");
        return false;
    }
    lo = std::min(v[0], v[1]);
    hi = std::max(v[0], v[1]);
    return true;
}

}  // namespace

ParticleBurst::ParticleBurst() {
    SetSortingLayer("Effect");
}

void ParticleBurst::Read(const FieldReader& r) {
    RendererBase::Read(r);
    r.Get("count", count);
    ReadRange(r, "speed", speedMin, speedMax);
    r.Get("direction", direction);
    r.Get("spread", spread);
    r.Get("gravity", gravity);
    ReadRange(r, "lifetime", lifetimeMin, lifetimeMax);
    r.Get("startColor", startColor);
    r.Get("endColor", endColor);
    r.Get("startSize", startSize);
    r.Get("endSize", endSize);
    r.Get("sprite", spriteName_);
    r.Get("playOnAwake", playOnAwake);
}

void ParticleBurst::Awake() {
    RendererBase::Awake();
    // A sprite set before Awake wins over the name from the template.
    if (sprite_ == nullptr && !spriteName_.empty()) {
        SpriteStore* store = scene() ? scene()->Service<SpriteStore>() : nullptr;
        sprite_ = store ? store->FindSprite(spriteName_) : nullptr;
        if (sprite_ == nullptr)
            log::Error("{}: particle sprite '{}' not found; squares are drawn",
                       gameObject() ? gameObject()->name() : std::string("ParticleBurst"), spriteName_);
    }
    if (playOnAwake) Play();
}

Random& ParticleBurst::Rng() const {
    return random_ ? *random_ : Random::Global();
}

void ParticleBurst::Play() {
    Emit(count);
}

void ParticleBurst::Emit(int n) {
    Vec2 origin = gameObject() ? gameObject()->Position() : Vec2{};
    Random& rng = Rng();
    constexpr float kRad = std::numbers::pi_v<float> / 180.0f;
    for (int i = 0; i < n; ++i) {
        // The spread is centred on the direction: 90 with a spread of 60 gives angles from 60 to
        // 120 degrees.
        float angle = (direction + rng.Range(-0.5f, 0.5f) * spread) * kRad;
        float speed = rng.Range(speedMin, speedMax);
        float life = rng.Range(lifetimeMin, lifetimeMax);
        // The lifetime must stay above zero because Draw divides the age by it.
        particles_.push_back(
            {origin, {std::cos(angle) * speed, std::sin(angle) * speed}, 0, life > 0 ? life : 0.001f});
    }
}

void ParticleBurst::Update(const FrameTime& time) {
    Advance(time.deltaTime);
}

void ParticleBurst::Advance(float seconds) {
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += seconds;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, and i stays put because that particle has not been
            // stepped yet. Removal therefore changes the drawing order.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        // Velocity changes first and the move uses the new value: 3 up with the default gravity
        // and a 0.1 s step becomes 2.019, a move of 0.2019.
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
        ++i;
    }
}

bool ParticleBurst::Bounds(WorldRect& out) {
    if (particles_.empty()) return false;
    // Half the larger size covers a particle at any age.
    float half = std::max(startSize, endSize) * 0.5f;
    out = WorldRect::FromCentre(particles_.front().position, {half, half});
    for (const Particle& p : particles_) out.Include(WorldRect::FromCentre(p.position, {half, half}));
    return true;
}

void ParticleBurst::Draw(const DrawContext& ctx) {
    for (const Particle& p : particles_) {
        // Stays below 1, since Advance drops a particle once its age reaches its lifetime.
        // Halfway, the default sizes give 0.125 units, or 4 pixels at 32 per unit.
        float k = p.age / p.lifetime;
        Color c = Color::Lerp(startColor, endColor, k);
        float size = (startSize + (endSize - startSize) * k) * ctx.pixelsPerUnit;
        if (size <= 0 || c.a <= 0) continue;
        Vec2 at = ctx.ToPixel(p.position);
        ScreenRect dst{at.x - size * 0.5f, at.y - size * 0.5f, size, size};
        if (sprite_ != nullptr)
            ctx.graphics.DrawSprite(*sprite_, dst, 0, false, false, c);
        else
            ctx.graphics.FillRect(dst, c);
    }
}

}  // namespace fg
