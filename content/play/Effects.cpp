/*
 * Builds ready-made particle effects once, so that play can activate them instead of creating
 * objects. Each effect has a pool of inactive instances under one root, whose controller receives
 * a pointer to every pool. A pool makes its instances, switches them off and only then hands them
 * to a fill function, which adds and tunes the bursts. Activating an instance plays its burst.
 */
#include "content/play/Effects.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "game/house/EffectsController.h"

namespace content::play {

using engine::Color;
using engine::GameObject;

namespace {

// Shared by all three pools, so each effect has four instances, numbered from 0 to 3.
constexpr int kInstances = 4;

// One burst that plays each time its instance is activated.
engine::ParticleSystem& Burst(GameObject& instance, const Color& color, int count) {
    // With a rate of zero and no loop, the single burst at time 0 is all that is emitted. The
    // returned reference lets the caller set the rest on the same component.
    auto& p = instance.AddComponent<engine::ParticleSystem>();
    p.loop = false;
    p.playOnAwake = true;
    p.emissionRate = 0.f;
    p.bursts = {{0.f, count}};
    p.startColor = color;
    return p;
}

// The fill is a plain function pointer, so all effects share one signature, even those that don't
// use the scene.
GameObject& Pool(engine::Scene& scene, GameObject& root, const std::string& name,
                 void (*fill)(engine::Scene&, GameObject&)) {
    GameObject& pool = scene.CreateGameObject(name, &root);
    for (int i = 0; i < kInstances; ++i) {
        GameObject& instance = scene.CreateGameObject(name + std::to_string(i), &pool);
        // Has to come before the fill: the bursts play on awake, and on an active instance they
        // could go off while the scene is being built.
        instance.SetActive(false);  // until the first request
        fill(scene, instance);
    }
    return pool;
}

void TapSparkle(engine::Scene&, GameObject& instance) {
    auto& p = Burst(instance, Color::Hex(0xFFE68A), 14);
    p.duration = 0.6f;
    p.startLifetime = 0.45f;
    p.startSpeed = 2.6f;
    p.startSize = 0.22f;
    p.endSizeFactor = 0.2f;
    p.coneAngle = 180.f;
    p.blendMode = engine::BlendMode::Additive;
}

void SmokePuff(engine::Scene&, GameObject& instance) {
    auto& p = Burst(instance, Color(0.95f, 0.93f, 0.9f, 0.85f), 12);
    p.duration = 1.f;
    p.startLifetime = 0.9f;
    p.startSpeed = 1.3f;
    p.speedVariation = 0.5f;
    p.startSize = 0.55f;
    p.endSizeFactor = 1.8f;
    p.coneAngle = 100.f;
    p.shapeRadius = 0.25f;
    p.gravityModifier = -0.04f;  // puffs drift up
}

// A particle system here has one start colour, so each of the four colours gets a child system.
// They wake together with the instance and give 4 x 10 = 40 pieces.
void SuccessBurst(engine::Scene& scene, GameObject& instance) {
    const Color colors[] = {Color::Hex(0xFFD66B), Color::Hex(0xFF9ECF), Color::Hex(0x8FD3FF),
                            Color::Hex(0x8EE6C4)};
    int n = 0;
    for (const Color& color : colors) {
        GameObject& part = scene.CreateGameObject("Confetti" + std::to_string(n++), &instance);
        auto& p = Burst(part, color, 10);
        p.duration = 1.2f;
        p.startLifetime = 1.1f;
        p.startSpeed = 4.2f;
        p.startSize = 0.2f;
        p.coneAngle = 55.f;
        p.gravityModifier = 0.6f;
    }
}

}  // namespace

void BuildEffects(engine::Scene& scene) {
    GameObject& root = scene.CreateGameObject("Effects");
    auto& effects = root.AddComponent<game::EffectsController>();
    effects.TapParticles = &Pool(scene, root, "TapParticles", TapSparkle);
    effects.DustParticles = &Pool(scene, root, "DustParticles", SmokePuff);
    effects.SuccessParticles = &Pool(scene, root, "SuccessParticles", SuccessBurst);
}

}  // namespace content::play
