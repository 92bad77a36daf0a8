/*
 * Builds the systems and drives them through each frame, alternating between systems and scene
 * components. Phase lets the systems act first, and the context call that follows it in Frame then
 * runs the component side of that phase. The order of AddSystem calls is therefore also the order
 * of work within a phase.
 */
#include "engine/runtime/Engine.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/EventSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenManager.h"

namespace engine {

Engine::Engine(EngineOptions options) : options_(options), context_(options.seed) {
    context_.screen().width = options.screenWidth;
    context_.screen().height = options.screenHeight;
    // Systems join here, in the order they run within each phase.
    const PlatformServices& platform =
        AddSystem(std::make_unique<PlatformServices>(context_, options.platform, !options.headless));
    context_.Provide<EventSystem>(&AddSystem(std::make_unique<EventSystem>(context_)));
    context_.Provide<PhysicsWorld>(&AddSystem(std::make_unique<PhysicsWorld>(context_)));
    context_.Provide<AudioSystem>(&AddSystem(std::make_unique<AudioSystem>(context_, !options.headless)));
    context_.Provide<AnimationSystem>(&AddSystem(std::make_unique<AnimationSystem>(context_)));
    context_.Provide<Renderer>(&AddSystem(std::make_unique<Renderer>(context_)));
    // Needs the Renderer already provided and the platform's config, so it comes after both.
    context_.Get<Renderer>()->ApplyRenderScaleSetting(platform.config().renderScale);
    context_.Provide<TweenManager>(&AddSystem(std::make_unique<TweenManager>(context_)));
}

Engine::~Engine() {
    for (auto& s : systems_) s->BeforeShutdown();
    // Scenes go first, while the systems their components talk to still exist.
    context_.Shutdown();
    while (!systems_.empty()) systems_.pop_back();
}

void Engine::Phase(FramePhase phase) {
    if (phaseObserver) phaseObserver(phase);
    // A system must not call AddSystem from here: growing systems_ would invalidate this loop.
    for (auto& s : systems_) s->RunPhase(phase);
}

void Engine::Frame(float dt) {
    context_.clock().BeginFrame(dt);

    Phase(FramePhase::SceneLoading);
    context_.scenes().Update();

    Phase(FramePhase::Input);

    Phase(FramePhase::FixedPhysics);
    // Whole fixed steps only; a tiny tolerance keeps 1/60 s frames from drifting a step late.
    const float fixed = Clock::kFixedDeltaTime;
    fixedAccumulator_ += dt;
    // With 0.02 s steps, six 1/60 s frames run 0, 1, 1, 1, 1, 1 steps; the sixth lands on 0.02 and
    // relies on the tolerance. One long frame may run several steps. The remainder carries over.
    while (fixedAccumulator_ >= fixed - 1e-6) {
        fixedAccumulator_ -= fixed;
        context_.RunFixedUpdates();
        for (auto& s : systems_) s->FixedStep(fixed);
    }

    Phase(FramePhase::Start);
    context_.RunStarts();

    Phase(FramePhase::Update);
    context_.RunUpdates();

    Phase(FramePhase::Scheduled);
    context_.scheduler().RunDue();

    Phase(FramePhase::Tweens);

    Phase(FramePhase::LateUpdate);
    context_.RunLateUpdates();

    Phase(FramePhase::Destruction);
    context_.RunDestruction();

    Phase(FramePhase::Render);
}

}  // namespace engine
