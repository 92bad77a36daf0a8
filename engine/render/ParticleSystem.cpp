/*
 * Simulates particles on the CPU and hands the whole cloud to the renderer as one draw item.
 * Update feeds game time to Simulate, which ages and moves the living particles, emits new ones
 * from bursts and the steady rate, and then refreshes the culling bounds. Emission by count goes
 * through Spawn, which draws its random numbers from a generator private to the system. Positions
 * are kept in world space, so particles already flying do not follow the object when it moves.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Clock.h"
#include "engine/core/Context.h"
#include "engine/core/StateWriter.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
}

const std::shared_ptr<Texture>& ParticleSystem::DefaultTexture() {
    static const std::shared_ptr<Texture> dot = [] {
        constexpr int n = 32;
        auto t = Texture::Create(n, n, Color(1, 1, 1, 0));
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Pixel centres are mapped to -1..1 across the texture; column 0 lands at
                // -0.96875.
                const float dx = (static_cast<float>(x) + 0.5f) / n * 2.f - 1.f;
                const float dy = (static_cast<float>(y) + 0.5f) / n * 2.f - 1.f;
                const float d = std::sqrt(dx * dx + dy * dy);
                // Alpha is 1 up to two thirds of the radius, then falls linearly to 0 at the edge.
                const float a = math::Clamp01((1.f - d) * 3.f);  // solid middle, soft rim
                t->SetPixel(x, y, Color(1, 1, 1, a));
            }
        t->name = "ParticleDot";
        return t;
    }();
    return dot;
}

float ParticleSystem::NextRandom() {
    // Zero marks an unseeded generator. Seeding waits for the first draw, so a change to
    // randomSeed after that has no effect.
    if (rng_ == 0) {
        uint64_t seed = randomSeed;
        if (seed == 0) {
            // FNV-1a of the path: stable across runs, different between systems.
            seed = 1469598103934665603ull;
            for (char c : gameObject().path())
                seed = (seed ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        }
        // A xorshift state of zero would stay zero for ever, so the lowest bit is forced on. Seeds
        // 2 and 3 therefore give the same sequence.
        rng_ = seed | 1ull;
    }
    // xorshift64*: the game's own generator is left alone, so effects never shift gameplay.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    // The top 24 bits of the product fit a float exactly, so the result stays below 1 and is not
    // rounded up to it.
    return static_cast<float>((rng_ * 2685821657736338717ull) >> 40) / static_cast<float>(1ull << 24);
}

// The generator is not reseeded, so a replay continues the random sequence instead of repeating
// the last effect.
void ParticleSystem::Play() {
    playing_ = true;
    time_ = 0.f;
    emitCarry_ = 0.f;
    // Bursts at time 0 fire at once, as the effect is asked for.
    for (const Burst& b : bursts)
        if (b.time <= 0.f) Emit(b.count);
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    // Particles beyond maxParticles are dropped, not queued for later. A negative limit counts as
    // zero.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < std::max(0, maxParticles); ++i)
        Spawn();
}

void ParticleSystem::Spawn() {
    const Transform& t = transform();
    // A direction in the cone around local +Y.
    const float maxAngle = std::clamp(coneAngle, 0.f, 180.f) * math::kDeg2Rad;
    const float cosA = std::cos(maxAngle);
    // Picking the height evenly between cos(angle) and 1 spreads directions evenly over the cone's
    // cap; picking the angle evenly would crowd them around the axis. At 180 degrees this covers
    // the full sphere.
    const float z = math::Lerp(1.f, cosA, NextRandom());
    const float phi = 2.f * math::kPi * NextRandom();
    const float s = std::sqrt(std::max(0.f, 1.f - z * z));
    const Vector3 localDir(s * std::cos(phi), z, s * std::sin(phi));
    Vector3 offset(0.f);
    if (shapeRadius > 0.f) {
        // The square root makes starts even over the disc's area: a draw of 0.25 lands at half the
        // radius.
        const float rr = shapeRadius * std::sqrt(NextRandom());
        const float a = 2.f * math::kPi * NextRandom();
        offset = {rr * std::cos(a), 0.f, rr * std::sin(a)};
    }
    Particle& p = particles_.emplace_back();
    p.position = t.TransformPoint(offset);
    // With speed 2 and variation 0.3 the result lies between 1.4 and 2.6.
    const float speed = startSpeed * (1.f + speedVariation * (NextRandom() * 2.f - 1.f));
    p.velocity = t.TransformDirection(localDir) * speed;
    p.color = startColor;
    p.size = startSize;
    // The floor keeps the age / lifetime divisions in ColorOf and SizeOf away from zero.
    p.lifetime = std::max(startLifetime, 1e-3f);
}

// Old particles move before new ones are emitted, so newcomers start at age 0 and are first moved
// in the next step. The bounds come last in order to include them.
void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.f) return;
    // Age and move.
    size_t alive = 0;
    const Vector3 g(0.f, -kGravity * gravityModifier, 0.f);
    for (Particle& p : particles_) {
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        // Survivors are packed to the front in their old order, and the resize below cuts off the
        // dead tail.
        particles_[alive++] = p;
    }
    particles_.resize(alive);

    if (playing_) {
        const float before = time_;
        time_ += dt;
        const float cycle = std::max(duration, 1e-3f);
        // The window excludes its start and includes its end, so a burst on a step boundary fires
        // once. Bursts at time 0 are left to Play and to the loop restart.
        for (const Burst& b : bursts)
            if (b.time > before && b.time <= time_ && b.time <= cycle) Emit(b.count);
        if (emissionRate > 0.f) {
            // The fraction of a particle is carried over: at 10 a second and steps of 0.016 s,
            // 0.16 is added each time, and the seventh step reaches 1.12, emits one and keeps
            // 0.12. Time past the end of the cycle adds nothing.
            emitCarry_ += emissionRate * (std::min(time_, cycle) - std::min(before, cycle));
            const int n = static_cast<int>(emitCarry_);
            emitCarry_ -= static_cast<float>(n);
            Emit(n);
        }
        if (time_ >= cycle) {
            if (loop) {
                // The overshoot carries into the next cycle: 1.02 in a cycle of 1 becomes 0.02.
                // Bursts up to that point must fire here, because the next step looks only at
                // times after it.
                time_ -= cycle;
                for (const Burst& b : bursts)
                    if (b.time <= time_) Emit(b.count);
            } else {
                playing_ = false;
                time_ = cycle;
            }
        }
    }

    // Bounds for culling.
    if (particles_.empty()) {
        boundsRadius_ = 0.f;
        return;
    }
    Vector3 lo = particles_[0].position, hi = lo;
    float maxSize = 0.f;
    for (const Particle& p : particles_) {
        lo = glm::min(lo, p.position);
        hi = glm::max(hi, p.position);
        // Uses the larger of start and end size, so the margin holds for the whole life of the
        // particle.
        maxSize = std::max(maxSize, p.size * std::max(1.f, endSizeFactor));
    }
    boundsCenter_ = (lo + hi) * 0.5f;
    boundsRadius_ = glm::length(hi - lo) * 0.5f + maxSize;
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    Color c = p.color;
    // Full alpha until half the life is over, then 0.5 at three quarters and 0 at the end.
    if (fadeOut) c.a *= math::Clamp01(2.f * (1.f - p.age / p.lifetime));
    return c;
}

float ParticleSystem::SizeOf(const Particle& p) const {
    return p.size * math::Lerp(1.f, endSizeFactor, math::Clamp01(p.age / p.lifetime));
}

void ParticleSystem::OnEnable() {
    Drawable::OnEnable();
    // With playOnAwake set, the cycle restarts on every enable, not just the first.
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    Simulate(context().clock().deltaTime());
}

bool ParticleSystem::GetWorldBounds(Vector3& center, float& radius) const {
    // Clearing particles does not touch the stored bounds, so the list itself decides whether
    // there is anything to cull.
    if (particles_.empty()) return false;
    center = boundsCenter_;
    radius = boundsRadius_;
    return true;
}

void ParticleSystem::Emit(const Camera&, std::vector<DrawItem>& out) const {
    if (particles_.empty()) return;
    DrawItem& item = out.emplace_back();
    item.kind = DrawItem::Kind::Particles;
    item.particles = this;
    item.owner = this;
    item.texture = (texture ? texture : DefaultTexture()).get();
    // Particle positions are already in world space, so the matrix carries no rotation or scale,
    // only a point to sort by.
    item.model = Matrix4(1.f);
    item.model[3] = Vector4(boundsCenter_, 1.f);  // sorted by the cloud's centre
    item.color = Color::White();
    // Opaque would ignore the alpha that the soft dot and the fade depend on, so it is drawn as
    // Transparent.
    item.blend = blendMode == BlendMode::Opaque ? BlendMode::Transparent : blendMode;
    item.lit = false;
    item.doubleSided = true;
    item.sortingOrder = sortingOrder;
    item.sequence = drawSequence();
}

void ParticleSystem::ExportState(StateWriter& out) const {
    out.Field("isPlaying", playing_);
    out.Field("particleCount", particleCount());
}

}  // namespace engine
