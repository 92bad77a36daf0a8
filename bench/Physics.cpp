// Physics costs on the drag path: one fixed step of a room with 200 small boxes at rest and 20
// held ones pulled toward moving fingers (with continuous collision and without), and the
// receiver search (a ray cast against one layer into a five-entry buffer, five hits).
#include "engine/physics/Physics.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

#include "bench/support/AllocationCounter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/TestSupport.h"

namespace {

using namespace engine;

GameObject& Box(test::TestEngine& t, const Vector3& position, const Vector3& size, bool body) {
    GameObject& g = t.Create("Box");
    g.transform().SetPosition(position);
    g.AddComponent<BoxCollider>().SetSize(size);
    if (body) g.AddComponent<Rigidbody>();
    return g;
}

struct Room {
    test::TestEngine t;
    std::vector<Rigidbody*> held;

    /// `sweep` off turns continuous collision off for every body, to see what it costs.
    explicit Room(bool sweep = true) {
        Box(t, {0, -0.5f, 0}, {40, 1, 40}, false);
        for (int i = 0; i < 200; ++i)
            Box(t, {-7.f + 0.7f * (i % 20), 0.1f, -3.f + 0.7f * (i / 20)}, {0.2f, 0.2f, 0.2f}, true);
        for (int i = 0; i < 20; ++i) {
            Rigidbody& rb =
                *Box(t, {-7.f + 0.7f * i, 2.f, 5.f}, {0.3f, 0.3f, 0.3f}, true).GetComponent<Rigidbody>();
            rb.SetUseGravity(false);
            held.push_back(&rb);
        }
        if (!sweep)
            for (int i = 0; i < t.scene().rootCount(); ++i)
                if (auto* rb = t.scene().GetRoot(i)->GetComponent<Rigidbody>())
                    rb->SetContinuousCollision(false);
        t.StepSeconds(3);  // the resting boxes settle and fall asleep
    }

    // As the drag does: each held body's velocity pulls it toward its finger.
    void Pull(int step) {
        const float phase = 0.05f * static_cast<float>(step);
        for (size_t i = 0; i < held.size(); ++i) {
            const float a = phase + static_cast<float>(i);
            const Vector3 target(-7.f + 0.7f * static_cast<float>(i) + std::cos(a), 2.f + 0.5f * std::sin(a),
                                 5.f);
            held[i]->SetVelocity((target - held[i]->transform().position()) * 20.f);
        }
    }
};

// The argument: 1 with continuous collision (the default), 0 without.
void BM_PhysicsStep(benchmark::State& state) {
    Room room(state.range(0) != 0);
    PhysicsWorld& world = *room.t.context().Get<PhysicsWorld>();
    int step = 0;
    for (int i = 0; i < 200; ++i) {  // warm-up: pools and buffers reach their size
        room.Pull(step++);
        world.FixedStep(Clock::kFixedDeltaTime);
    }
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        room.Pull(step++);
        world.FixedStep(Clock::kFixedDeltaTime);
    }
    state.counters["allocs_per_iteration"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}

void BM_RaycastLayerMask(benchmark::State& state) {
    Room room;
    // Receivers on layer 13 along the ray, with boxes of other layers between them.
    for (int i = 0; i < 10; ++i) {
        GameObject& g = Box(room.t, {0, 1, 1.f + 1.5f * static_cast<float>(i)}, {1, 1, 0.5f}, false);
        g.SetLayer(i % 2 == 0 ? 13 : 4);
    }
    room.t.StepFrames(2);
    const std::array<RaycastHit, 5> empty{};
    std::array<RaycastHit, 5> hits{};
    // Warm-up: Bullet sizes its traversal stack at the first cast.
    int count = Physics::RaycastNonAlloc(room.t.context(), {0, 1, -10}, {0, 0, 1}, 40.f, hits, 8192);
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        hits = empty;
        count = Physics::RaycastNonAlloc(room.t.context(), {0, 1, -10}, {0, 0, 1}, 40.f, hits, 8192);
        benchmark::DoNotOptimize(hits);
    }
    state.counters["allocs_per_iteration"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    if (count != 5) state.SkipWithError("expected five receivers under the ray");
}

}  // namespace

BENCHMARK(BM_PhysicsStep)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaycastLayerMask)->Unit(benchmark::kMicrosecond);
