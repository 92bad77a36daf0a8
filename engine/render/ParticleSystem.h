// Simple billboard particles: bursts at set times and a steady stream while playing, each
// particle flying out from the object's position in a cone around its up axis (+Y), falling
// with gravity, shrinking or growing and fading over its life. The simulation advances with
// game time in Update, so headless runs see the same particles a player would.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Drawable.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {

class ParticleSystem : public Drawable {
public:
    struct Burst {
        float time = 0.f;  // seconds into each cycle
        int count = 10;
    };
    struct Particle {
        Vector3 position{0.f};
        Vector3 velocity{0.f};
        Color color;
        float size = 0.f;
        float age = 0.f;
        float lifetime = 1.f;
    };

    // Settings, filled by the scene.
    float duration = 1.f;  // one cycle of bursts
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 1.f;
    float startSpeed = 2.f;
    float speedVariation = 0.3f;  // +- this fraction of startSpeed
    float startSize = 0.25f;
    float endSizeFactor = 1.f;  // size at the end of a life, relative to the start
    Color startColor = Color::White();
    bool fadeOut = true;          // alpha falls to 0 over the last half of a life
    float gravityModifier = 0.f;  // x 9.81 units/s^2 downwards
    float emissionRate = 10.f;    // particles a second while playing; 0 for bursts only
    std::vector<Burst> bursts;
    float coneAngle = 25.f;   // degrees off the up axis
    float shapeRadius = 0.f;  // particles start within this distance of the centre
    int maxParticles = 200;
    BlendMode blendMode = BlendMode::Transparent;
    std::shared_ptr<Texture> texture;  // null: a soft round dot
    uint32_t randomSeed = 0;           // 0: taken from the object's path, the same every run

    /// Starts (or restarts) a cycle; particles alive stay.
    void Play();
    /// Stops emitting; particles alive fly on unless `clear`.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    /// Emits `count` particles now, playing or not.
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    /// Playing or with particles still alive.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    /// Seconds into the current cycle.
    float time() const { return time_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    /// How a particle looks now, after fading and resizing over its life.
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

    /// Advances by `dt` seconds; Update calls it with the frame's game time.
    void Simulate(float dt);

    void OnEnable() override;
    void Update() override;
    bool GetWorldBounds(Vector3& center, float& radius) const override;
    void Emit(const Camera& camera, std::vector<DrawItem>& out) const override;
    void ExportState(StateWriter& out) const override;

    /// The soft dot untextured particles use.
    static const std::shared_ptr<Texture>& DefaultTexture();

private:
    float NextRandom();  // [0, 1)
    void Spawn();

    std::vector<Particle> particles_;
    float time_ = 0.f;
    float emitCarry_ = 0.f;
    bool playing_ = false;
    uint64_t rng_ = 0;
    Vector3 boundsCenter_{0.f};
    float boundsRadius_ = 0.f;
};

}  // namespace engine
