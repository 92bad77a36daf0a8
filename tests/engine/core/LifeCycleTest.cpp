/*
 * Pins down the order in which components get their callbacks. Recorder components write each
 * callback into a shared Journal, the tests change or destroy objects between frames or from
 * inside a callback, and then compare the whole list, so an extra call fails as surely as a
 * missing one. Taking the journal empties it, which limits each comparison to what happened since
 * the last one. The final test also ties the callbacks to the frame's phases and the physics
 * steps.
 */
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/runtime/TestSupport.h"
#include "tests/engine/core/TestComponents.h"

using namespace engine;
using coretest::Journal;
using coretest::Recorder;

namespace {

class LifeCycleTest : public ::testing::Test {
protected:
    // The label goes in front of each entry, so a.Update and b.Update can be told apart.
    Recorder& Add(GameObject& g, const std::string& label) { return g.AddComponent<Recorder>(journal, label); }
    Journal Take() { return std::exchange(journal, {}); }

    Journal journal;  // outlives the engine, whose shutdown still writes to it
    // Declared after the journal because members are destroyed in reverse order.
    test::TestEngine t;
};

TEST_F(LifeCycleTest, AwakeAndEnableAtCreationStartBeforeTheFirstUpdate) {
    GameObject& g = t.Create("G");
    Add(g, "a");
    Add(g, "b");
    EXPECT_EQ(Take(), (Journal{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    t.StepFrames(2);
    // A phase runs through both components before the next one begins, and Start comes just once,
    // ahead of the first Update.
    EXPECT_EQ(Take(), (Journal{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate",
                               "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifeCycleTest, InactiveObjectsWakeOnFirstActivationParentsFirst) {
    GameObject& parent = t.Create("P");
    // Switched off before anything is added, so that neither component can wake at creation.
    parent.SetActive(false);
    GameObject& child = t.Create("C", &parent);
    Add(parent, "p");
    Add(child, "c");
    t.StepFrames(1);
    EXPECT_TRUE(Take().empty());
    // The child's own switch is still on; it is inactive because of its parent.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());

    parent.SetActive(true);
    EXPECT_EQ(Take(), (Journal{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
    parent.SetActive(false);
    parent.SetActive(true);
    // Waking happens once, so the second activation brings OnEnable without Awake. Start is absent
    // because no frame has run since the activation.
    EXPECT_EQ(Take(), (Journal{"p.OnDisable", "c.OnDisable", "p.OnEnable", "c.OnEnable"}));
}

TEST_F(LifeCycleTest, DisabledComponentStartsWhenFirstEnabled) {
    GameObject& g = t.Create("G");
    // The object is inactive while the component is added, which leaves time to disable it before
    // it wakes.
    g.SetActive(false);
    Recorder& r = Add(g, "r");
    r.SetEnabled(false);
    g.SetActive(true);
    t.StepFrames(1);
    // Awake depends on the object being active, whereas OnEnable and Start also wait for the
    // component to be enabled.
    EXPECT_EQ(Take(), (Journal{"r.Awake"}));
    r.SetEnabled(true);
    t.StepFrames(1);
    EXPECT_EQ(Take(), (Journal{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifeCycleTest, DeactivationInsideAnUpdateSkipsTheOthersUpdateThisFrame) {
    GameObject& a = t.Create("A");
    GameObject& b = t.Create("B");
    Recorder& ra = Add(a, "a");
    Add(b, "b");
    // Runs one frame first so that Start is out of the way, then drops what was recorded.
    t.StepFrames(1);
    Take();
    // a updates before b, so b is switched off while its own Update is still to come in the same
    // frame.
    ra.onUpdate = [&] { b.SetActive(false); };
    t.StepFrames(1);
    EXPECT_EQ(Take(), (Journal{"a.Update", "b.OnDisable", "a.LateUpdate"}));
}

TEST_F(LifeCycleTest, ObjectActivatedDuringUpdateStartsNextFrame) {
    GameObject& a = t.Create("A");
    GameObject& b = t.Create("B");
    b.SetActive(false);
    Recorder& ra = Add(a, "a");
    Add(b, "b");
    t.StepFrames(1);
    Take();
    ra.onUpdate = [&] {
        b.SetActive(true);
        ra.onUpdate = nullptr;
    };
    t.StepFrames(1);
    // b wakes inside the call to SetActive, but gets no Start, Update or LateUpdate in the frame
    // already under way.
    EXPECT_EQ(Take(), (Journal{"a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate"}));
    t.StepFrames(1);
    EXPECT_EQ(Take(), (Journal{"b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifeCycleTest, SelfDeactivationInsideAwakeStopsTheRestFromWaking) {
    GameObject& g = t.Create("G");
    g.SetActive(false);
    Recorder& first = Add(g, "first");
    Add(g, "second");
    // The object goes inactive again in the middle of its own activation, so first gets no
    // OnEnable and second is not reached.
    first.onAwake = [&] { g.SetActive(false); };
    g.SetActive(true);
    EXPECT_EQ(Take(), (Journal{"first.Awake"}));
    first.onAwake = nullptr;
    g.SetActive(true);
    // first has already woken and is just enabled; second wakes now for the first time.
    EXPECT_EQ(Take(), (Journal{"first.OnEnable", "second.Awake", "second.OnEnable"}));
}

TEST_F(LifeCycleTest, ReparentingUnderAnInactiveParentDisables) {
    GameObject& off = t.Create("Off");
    off.SetActive(false);
    GameObject& g = t.Create("G");
    Add(g, "g");
    Take();
    // The object's own switch is not touched. Moving it under an inactive parent is enough to
    // disable its components, and moving it back to the root enables them without a new Awake.
    g.transform().SetParent(&off.transform());
    EXPECT_EQ(Take(), (Journal{"g.OnDisable"}));
    EXPECT_FALSE(g.activeInHierarchy());
    g.transform().SetParent(nullptr);
    EXPECT_EQ(Take(), (Journal{"g.OnEnable"}));
}

TEST_F(LifeCycleTest, DestroyEmptiesRefsAtOnceAndFinishesAtTheEndOfTheFrame) {
    GameObject& parent = t.Create("P");
    GameObject& child = t.Create("C", &parent);
    GameObject& killer = t.Create("Killer");
    // Added before the others so that it updates first, and the parent is destroyed before p or c
    // get their Update.
    Recorder& rk = Add(killer, "k");
    Recorder& rp = Add(parent, "p");
    Add(child, "c");
    t.StepFrames(1);
    Take();

    Ref<GameObject> parentRef(&parent);
    Ref<Recorder> childRecorder(child.GetComponent<Recorder>());
    // Inside the callback the references are already empty and the scene no longer finds the
    // parent, although its final callbacks have not run yet.
    rk.onUpdate = [&] {
        Destroy(&parent);
        EXPECT_FALSE(parentRef);
        EXPECT_FALSE(childRecorder);
        EXPECT_EQ(t.scene().Find("P"), nullptr);
        rk.onUpdate = nullptr;
    };
    (void)rp;
    t.StepFrames(1);
    // Final callbacks wait until after LateUpdate. They go from parent to child, and one component
    // gets both of its calls before the next gets any.
    EXPECT_EQ(Take(), (Journal{"k.Update", "k.LateUpdate", "p.OnDisable", "p.OnDestroy", "c.OnDisable",
                               "c.OnDestroy"}));
    t.StepFrames(1);
    EXPECT_EQ(Take(), (Journal{"k.Update", "k.LateUpdate"}));
}

TEST_F(LifeCycleTest, DestroyingOneComponentLeavesItsSiblings) {
    GameObject& g = t.Create("G");
    Recorder& a = Add(g, "a");
    Add(g, "b");
    t.StepFrames(1);
    Take();
    Destroy(&a);
    // The lookup passes over the destroyed a, though it still awaits its final callbacks, and
    // finds b.
    EXPECT_EQ(g.GetComponent<Recorder>()->IsDestroyed(), false);
    t.StepFrames(1);
    EXPECT_EQ(Take(), (Journal{"b.Update", "b.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(g.componentCount(), 1);
}

TEST_F(LifeCycleTest, FinalCallbacksMayDestroyMore) {
    GameObject& a = t.Create("A");
    GameObject& b = t.Create("B");
    Recorder& ra = Add(a, "a");
    Add(b, "b");
    // Destroys b while the end-of-frame clean-up is already working on a. The same clean-up must
    // pick b up too, rather than leave it for the next frame.
    ra.onDestroy = [&] { Destroy(&b); };
    Take();
    Destroy(&a);
    t.StepFrames(1);
    EXPECT_EQ(Take(), (Journal{"b.Start", "b.Update", "b.LateUpdate", "a.OnDisable", "a.OnDestroy",
                               "b.OnDisable", "b.OnDestroy"}));
    EXPECT_EQ(t.scene().rootCount(), 0);
}

TEST_F(LifeCycleTest, ObjectDestroyedBeforeItStartedNeverStarts) {
    GameObject& g = t.Create("G");
    Add(g, "g");
    Destroy(&g);
    t.StepFrames(2);
    // Having been enabled, the component still gets OnDisable and OnDestroy, even though Start
    // never came.
    EXPECT_EQ(Take(), (Journal{"g.Awake", "g.OnEnable", "g.OnDisable", "g.OnDestroy"}));
}

TEST_F(LifeCycleTest, ComponentsWithoutFrameHooksAreNotScheduled) {
    GameObject& g = t.Create("G");
    g.AddComponent<coretest::Plain>();
    // Plain has no frame callbacks, so it must not cost a place in the update list.
    EXPECT_EQ(t.context().updateCount(), 0u);
    Add(g, "r");
    t.StepFrames(1);
    EXPECT_EQ(t.context().updateCount(), 1u);
}

TEST_F(LifeCycleTest, LookupsSeeInactiveObjectsAndInterfaces) {
    // Not derived from Component, so the lookups have to find it by the object's real type.
    struct IThing {
        virtual ~IThing() = default;
    };
    struct Thing : Component, IThing {};
    GameObject& root = t.Create("Root");
    GameObject& mid = t.Create("Mid", &root);
    GameObject& leaf = t.Create("Leaf", &mid);
    mid.SetActive(false);
    Thing& thing = leaf.AddComponent<Thing>();
    EXPECT_EQ(root.GetComponentInChildren<IThing>(), &thing);
    // The search upwards begins at the object itself.
    EXPECT_EQ(leaf.GetComponentInParent<Thing>(), &thing);
    root.AddComponent<Thing>();
    EXPECT_NE(leaf.GetComponentInParent<IThing>(), nullptr);
    std::vector<Thing*> all;
    root.GetComponentsInChildren<Thing>(all);
    EXPECT_EQ(all.size(), 2u);
    // A reference held through the interface must empty as well when the object behind it is
    // destroyed.
    Ref<IThing> weak(static_cast<IThing*>(&thing));
    EXPECT_EQ(weak.get(), &thing);
    Destroy(&leaf);
    EXPECT_FALSE(weak);
}

TEST(FrameOrder, PhasesAndCallbacksRunInTheFixedOrder) {
    Journal journal;
    test::TestEngine t;
    // Records two phases as fixed marks, one before the callbacks and one after them.
    t.engine().phaseObserver = [&](FramePhase p) {
        if (p == FramePhase::FixedPhysics) journal.push_back("phase.FixedPhysics");
        if (p == FramePhase::Render) journal.push_back("phase.Render");
    };
    struct Fixed : Component {
        Journal* j;
        void FixedUpdate() override { j->push_back("FixedUpdate"); }
    };
    GameObject& g = t.Create("G");
    Recorder& r = g.AddComponent<Recorder>(journal, "r");
    g.AddComponent<Fixed>().j = &journal;
    // With no delay the call is due in the next frame, where it runs between Update and
    // LateUpdate.
    r.Invoke("Soon", 0.0, [&] { journal.push_back("Invoke"); });
    journal.clear();
    t.StepFrames(1);
    // The physics phase is passed but FixedUpdate is not called: 1/60 s is less than one step of
    // 0.02 s.
    EXPECT_EQ(journal, (Journal{"phase.FixedPhysics", "r.Start", "r.Update", "Invoke", "r.LateUpdate",
                                "phase.Render"}));
    journal.clear();
    r.Invoke("Cancelled", 0.0, [&] { journal.push_back("Invoke"); });
    r.onUpdate = [&] { Destroy(&g); };
    t.StepFrames(1);
    // Two frames make 0.033 s, enough for one FixedUpdate. The object destroys itself in Update
    // and is finished before Render.
    EXPECT_EQ(journal, (Journal{"phase.FixedPhysics", "FixedUpdate", "r.Update", "r.OnDisable", "r.OnDestroy",
                                "phase.Render"}))
        << "a destroyed object's delayed call and LateUpdate do not run";
    // Two frames of 1/60 s hold one 0.02 s physics step between them, then a second on the third.
    test::TestEngine t2;
    int steps = 0;
    struct Counter : Component {
        int* n;
        void FixedUpdate() override { ++*n; }
    };
    t2.Create("C").AddComponent<Counter>().n = &steps;
    t2.StepFrames(3);
    // Three frames are 0.05 s: two steps, with 0.01 s left over.
    EXPECT_EQ(steps, 2);
    t2.StepSeconds(1.0);
    // The left-over time is kept: 1.05 s in total holds 52 whole steps of 0.02 s.
    EXPECT_EQ(steps, 52);
}

}  // namespace
