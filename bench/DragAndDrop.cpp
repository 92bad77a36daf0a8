// The receiver search of a held thing: one drag event (a ray cast on the receiver layer into a
// fixed buffer, sorted by depth, the receiver list rebuilt) and one frame of the pull, with 0, 2
// and 8 receivers along the line of sight.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/input/PointerEventData.h"
#include "engine/input/TouchCollider.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/runtime/TestSupport.h"
#include "game/interaction/IDragAndDropEvents.h"
#include "game/interaction/Interactable.h"
#include "game/interaction/InteractableDragAndDrop.h"

namespace {

// Does almost nothing in its callbacks, so the measured time belongs to the search and the frame
// rather than to the receivers.
struct CountingReceiver : engine::Component, game::IDragAndDropEvents {
    int overs = 0;
    void OnDraggingOver(game::Interactable&) override { ++overs; }
    void OnDragExit(game::Interactable&) override {}
    bool OnDragEndedOverThis(game::Interactable&) override { return false; }
};

void BM_DragEvent(benchmark::State& state) {
    const int receivers = static_cast<int>(state.range(0));
    engine::ScopedLogCapture quiet;  // no game manager or sound catalogue in this bare room
    engine::test::TestEngine t;
    engine::GameObject& cam = t.Create("Main Camera");
    cam.tag = engine::Camera::kMainCameraTag;
    cam.transform().SetPosition({0.f, 2.6f, -9.7f});
    cam.AddComponent<engine::Camera>().fieldOfView = 40.f;

    engine::GameObject& root = t.Create("Toy");
    // The toy stays inactive while its parts are added and linked to each other, and is switched
    // on only when every field below is set.
    root.SetActive(false);
    root.transform().SetPosition({0.f, 1.5f, 0.f});
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    auto& surface = root.AddComponent<engine::BoxCollider>();
    auto& toy = root.AddComponent<game::Interactable>();
    engine::GameObject& touch = t.Create("Touch", &root);
    auto& area = touch.AddComponent<engine::TouchCollider>();
    auto& dnd = touch.AddComponent<game::InteractableDragAndDrop>();
    dnd.Interactable = &toy;
    toy.View = &t.Create("View", &root);
    toy.Rigidbody = &body;
    toy.SurfaceCollider = &surface;
    toy.TouchCollider = &area;
    root.SetActive(true);

    for (int i = 0; i < receivers; ++i) {
        engine::GameObject& g = t.Create("Receiver" + std::to_string(i));
        g.SetLayer(13);
        // The boxes stand one behind the other: z is -4.0 for the first, -3.1 for the second and
        // 2.3 for the eighth. The step of 0.9 exceeds their thickness of 0.3, so they never
        // overlap and each has its own depth to be sorted by.
        g.transform().SetPosition({0.f, 1.8f, -4.f + 0.9f * static_cast<float>(i)});
        auto& box = g.AddComponent<engine::BoxCollider>();
        // At 6 units high around y = 1.8, a box reaches from -1.2 to 4.8, which leaves ample room
        // for the line of sight to cross it.
        box.SetSize({6.f, 6.f, 0.3f});
        // As triggers the boxes can be found without physically blocking the toy as it is pulled.
        box.SetIsTrigger(true);
        g.AddComponent<CountingReceiver>();
    }
    t.StepFrames(2);

    engine::PointerEventData finger;
    finger.position = {640.f, 360.f};
    // The handlers are called directly, without the event system. The drag has to begin before the
    // OnDrag calls and is never ended, so the toy stays held through every measured iteration.
    dnd.OnBeginDrag(finger);
    for (int i = 0; i < 10; ++i) {  // warm: pools and Bullet's traversal stack at their size
        dnd.OnDrag(finger);
        t.StepFrames(1);
    }
    // Read after the warm-up, so that building the room and growing the pools do not count.
    const uint64_t allocsBefore = bench::AllocationCount();
    for (auto _ : state) {
        finger.position.x = 640.f + static_cast<float>(state.iterations() % 3);
        dnd.OnDrag(finger);
        t.StepFrames(1);
    }
    state.counters["allocs_per_iteration"] = static_cast<double>(bench::AllocationCount() - allocsBefore) /
                                             static_cast<double>(state.iterations());
    state.counters["receivers_found"] = dnd.receiverCount();
    // The hit buffer caps how many receivers can be found, so the expected count is the smaller of
    // the two. A room whose boxes missed the ray would otherwise report a misleadingly fast time.
    if (dnd.receiverCount() != std::min(receivers, game::InteractableDragAndDrop::kReceiverHits))
        state.SkipWithError("the receivers on the line of sight were not all found");
}

}  // namespace

// The run with 0 receivers gives the base cost of the ray cast and frame; the runs with 2 and 8
// show what receivers add.
BENCHMARK(BM_DragEvent)->Arg(0)->Arg(2)->Arg(8)->Unit(benchmark::kMicrosecond);
