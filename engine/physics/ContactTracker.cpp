/*
 * Turns Bullet's contact points into enter and exit calls on components. Update gathers the
 * points, sorts them by pair, and merges them with the sorted pairs of the previous step to find
 * which began and which ended. The resulting events are sent only after the new pair list is in
 * place, because handlers may cause Forget to edit that list. Forget drops the pairs of one
 * collider outside this cycle and can send their trigger exits at once.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// The lower serial sits in the high half, the other above bit 0, and the trigger flag in bit 0:
// serials 2 and 5 with a trigger give 2 * 2^32 + 11. A pair that switches between solid and
// trigger therefore counts as a different pair.
uint64_t KeyOf(uint32_t lo, uint32_t hi, bool trigger) {
    return (static_cast<uint64_t>(lo) << 32) | (static_cast<uint64_t>(hi) << 1) | (trigger ? 1u : 0u);
}

bool IsTrigger(const ColliderProxy& c) {
    return !c.inCompound && c.record.trigger;
}

// Uses the velocity saved before the step, since the solver has already changed the current one by
// the time contacts are read. A collider without a body counts as still.
Vector3 VelocityOf(const ColliderProxy& c) {
    return c.owner ? FromBullet(c.owner->preVelocity) : Vector3(0.f);
}

// Calls `fn` on every enabled component of the collider's object and, for a collider on a child
// of its body, of the body's object. Stops when `alive` says a side has gone.
template <class Fn, class Alive>
void ForEachListener(Collider& collider, const Alive& alive, const Fn& fn) {
    GameObject* targets[2] = {&collider.gameObject(), nullptr};
    // The second target stays null when the body is on the collider's own object, so its
    // components are not called twice.
    if (Rigidbody* rb = collider.attachedRigidbody())
        if (&rb->gameObject() != targets[0]) targets[1] = &rb->gameObject();
    for (GameObject* g : targets) {
        if (!g) continue;
        for (int i = 0; i < g->componentCount(); ++i) {
            // Checked before each call, because the previous handler may have destroyed a side or
            // this object. The count is also read again each round, as handlers can change the
            // component list.
            if (!alive() || g->IsDestroyed()) return;
            Component* k = g->GetComponentAt(i);
            if (k->IsDestroyed() || !k->isActiveAndEnabled()) continue;
            fn(*k);
        }
    }
}

}  // namespace

ContactTracker::ContactTracker() {
    touches_.reserve(256);
    pairs_.reserve(256);
    next_.reserve(256);
    events_.reserve(64);
}

// The binary search needs pairs_ sorted by key; Update builds it in that order and Forget keeps
// the order when removing.
bool ContactTracker::HasPair(uint64_t key) const {
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                               [](const Pair& p, uint64_t k) { return p.key < k; });
    return it != pairs_.end() && it->key == key;
}

void ContactTracker::Update(btCollisionDispatcher& dispatcher) {
    touches_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        const size_t firstOfManifold = touches_.size();
        for (int j = 0; j < n; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            const ColliderProxy* c0 = BulletWorld::ColliderOf(m->getBody0(), pt.m_index0);
            const ColliderProxy* c1 = BulletWorld::ColliderOf(m->getBody1(), pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const bool trigger = IsTrigger(*c0) || IsTrigger(*c1);
            Vector3 normal = FromBullet(pt.m_normalWorldOnB);  // toward body 0
            // Bullet may report the two sides in either order. Putting the lower serial first
            // gives the pair one key, and flipping the normal keeps it pointing toward the first
            // collider.
            if (c0->serial > c1->serial) {
                std::swap(c0, c1);
                normal = -normal;
            }
            const float d = pt.getDistance();
            const uint64_t key = KeyOf(c0->serial, c1->serial, trigger);
            // Triggers must really touch or overlap to begin, while solid pairs may begin with a
            // gap of up to kTouchDistance.
            const bool reached = d <= (trigger ? 0.f : kTouchDistance);
            // The points of one manifold mostly share their pair: merged here, the sort is shorter.
            if (touches_.size() > firstOfManifold && touches_.back().pair.key == key) {
                Touch& t = touches_.back();
                t.reached |= reached;
                if (d < t.distance) {
                    t.distance = d;
                    t.point = FromBullet(pt.getPositionWorldOnB());
                    t.normalOnA = normal;
                }
                continue;
            }
            touches_.push_back(
                {{key, c0, c1, trigger}, reached, d, FromBullet(pt.getPositionWorldOnB()), normal});
        }
    }
    // With distance as the second criterion, the first entry of each pair's run is its deepest
    // point, which the merge below relies on.
    std::sort(touches_.begin(), touches_.end(), [](const Touch& x, const Touch& y) {
        return x.pair.key != y.pair.key ? x.pair.key < y.pair.key : x.distance < y.distance;
    });

    // Merge the points of each pair; a pair already touching keeps touching while any point is left.
    next_.clear();
    events_.clear();
    // Walks both sorted lists together. With old keys 10 and 20 and new keys 20 and 30, 10 ends,
    // 20 carries on without an event, and 30 enters if it has reached.
    auto old = pairs_.begin();
    for (size_t i = 0; i < touches_.size();) {
        size_t end = i + 1;
        bool reached = touches_[i].reached;
        while (end < touches_.size() && touches_[end].pair.key == touches_[i].pair.key)
            reached |= touches_[end++].reached;
        const Touch& t = touches_[i];  // the deepest point
        i = end;
        while (old != pairs_.end() && old->key < t.pair.key) Ended(*old++);
        const bool was = old != pairs_.end() && old->key == t.pair.key;
        if (was) ++old;
        // A pair that has not reached yet is left out of next_, so it can still enter at a later
        // step.
        if (!was && (!reached || Gone(t.pair))) continue;
        next_.push_back(t.pair);
        if (!was)
            events_.push_back({t.pair.trigger ? Kind::TriggerEnter : Kind::Contact, t.pair.key,
                               t.pair.a->component, t.pair.b->component, t.point, t.normalOnA,
                               VelocityOf(*t.pair.a), VelocityOf(*t.pair.b)});
    }
    while (old != pairs_.end()) Ended(*old++);
    // Swapped before dispatching, so that HasPair and Forget work on this step's pairs while
    // handlers run.
    pairs_.swap(next_);
    Dispatch();
}

bool ContactTracker::Gone(const Pair& p) {
    return p.a->component->IsDestroyed() || p.b->component->IsDestroyed();
}

void ContactTracker::Ended(const Pair& p) {
    // A side destroyed but not yet removed keeps the pair: its exit goes out at the removal,
    // while the memory of both sides still exists.
    if (Gone(p)) {
        next_.push_back(p);
        return;
    }
    // A solid pair ends without an event; only triggers report an exit.
    if (p.trigger)
        events_.push_back({Kind::TriggerExit, p.key, p.a->component, p.b->component, {}, {}, {}, {}});
}

void ContactTracker::Dispatch() {
    // By index, copying each event: calls may forget pairs (and send their exits) meanwhile.
    for (size_t i = 0; i < events_.size(); ++i) {
        const Event e = events_[i];
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        if (!a || !b) continue;
        // A pair that ended during an earlier call of this step is not entered any more.
        if (e.kind != Kind::TriggerExit && !HasPair(e.key)) continue;
        const auto alive = [&e] { return e.a && e.b; };
        switch (e.kind) {
            case Kind::TriggerEnter:
                ForEachListener(*a, alive, [b](Component& k) { k.OnTriggerEnter(*b); });
                ForEachListener(*b, alive, [a](Component& k) { k.OnTriggerEnter(*a); });
                break;
            case Kind::TriggerExit:
                ForEachListener(*a, alive, [b](Component& k) { k.OnTriggerExit(*b); });
                ForEachListener(*b, alive, [a](Component& k) { k.OnTriggerExit(*a); });
                break;
            case Kind::Contact:
                DeliverContact(*a, *b, e, true);
                if (alive()) DeliverContact(*b, *a, e, false);
                break;
        }
    }
    events_.clear();
}

// Describes the contact as `self` sees it: the normal points toward it and the velocity is its own
// minus the other's. If A falls at (0,-5,0) onto a static B, A is told (0,-5,0) and B (0,5,0).
void ContactTracker::DeliverContact(Collider& self, Collider& other, const Event& e, bool selfIsA) {
    Collision c;
    c.collider = &other;
    c.rigidbody = other.attachedRigidbody();
    c.gameObject = c.rigidbody ? &c.rigidbody->gameObject() : &other.gameObject();
    c.point = e.point;
    c.normal = selfIsA ? e.normalOnA : -e.normalOnA;
    c.relativeVelocity = selfIsA ? e.velocityOfA - e.velocityOfB : e.velocityOfB - e.velocityOfA;
    ForEachListener(
        self, [&e] { return e.a && e.b; }, [&c](Component& k) { k.OnCollisionEnter(c); });
}

// Pairs are compacted in place and erased before any handler runs, so a handler that leads back
// here finds a consistent list, and events still queued for these pairs fail the HasPair check.
// Without `deliver`, the pairs vanish silently.
void ContactTracker::Forget(const ColliderProxy& gone, bool deliver) {
    std::vector<Ref<Collider>> others;
    auto keep = pairs_.begin();
    for (auto it = pairs_.begin(); it != pairs_.end(); ++it) {
        if (it->a != &gone && it->b != &gone) {
            *keep++ = *it;
            continue;
        }
        if (it->trigger && deliver) others.emplace_back((it->a == &gone ? it->b : it->a)->component);
    }
    pairs_.erase(keep, pairs_.end());
    if (others.empty()) return;
    // The collider may already be destroyed (its memory stays until the frame ends), so it is
    // held by reference here, not by Ref.
    Collider& collider = *gone.component;
    // The removed collider's own listeners hear the exits only if it is not destroyed and its
    // object is still active; the other side is told regardless.
    const bool ownSide = !collider.IsDestroyed() && collider.gameObject().activeInHierarchy();
    for (const Ref<Collider>& ref : others) {
        Collider* other = ref.get();
        if (!other) continue;
        ForEachListener(
            *other, [&ref] { return static_cast<bool>(ref); },
            [&collider](Component& k) { k.OnTriggerExit(collider); });
        // The other side's handlers have just run and may have destroyed that collider, so the
        // reference is tested again.
        if (ownSide && ref)
            ForEachListener(
                collider, [&ref, &collider] { return ref && !collider.IsDestroyed(); },
                [other](Component& k) { k.OnTriggerExit(*other); });
    }
}

}  // namespace engine
