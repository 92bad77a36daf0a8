// Which collider pairs touch or overlap from one step to the next, and the calls that follow:
// OnCollisionEnter when a touch begins, OnTriggerEnter / OnTriggerExit when an overlap begins or
// ends. A pair counts as touching once a contact point reaches the surface and stays so while
// Bullet keeps any point for it, so a resting or sliding body does not touch again and again.
// Private to engine/physics.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

class btCollisionDispatcher;

namespace engine {

struct ColliderProxy;

class ContactTracker {
public:
    /// Contact points deeper than this (world units; negative is inside) begin a touch.
    static constexpr float kTouchDistance = 0.001f;

    ContactTracker();

    /// Reads the manifolds after a step and sends the calls for every change since the last.
    void Update(btCollisionDispatcher& dispatcher);
    /// `collider` leaves the world: its overlaps end now (with exits when `deliver`), its
    /// touches are forgotten.
    void Forget(const ColliderProxy& collider, bool deliver);
    size_t pairCount() const { return pairs_.size(); }

private:
    struct Pair {
        uint64_t key;  // lower serial, higher serial, trigger bit
        const ColliderProxy* a;
        const ColliderProxy* b;
        bool trigger;
    };
    struct Touch {
        Pair pair;
        bool reached;
        float distance;
        Vector3 point;
        Vector3 normalOnA;  // from b toward a
    };
    enum class Kind : uint8_t { TriggerEnter, TriggerExit, Contact };
    struct Event {
        Kind kind;
        uint64_t key;
        Ref<Collider> a, b;
        Vector3 point, normalOnA, velocityOfA, velocityOfB;
    };

    bool HasPair(uint64_t key) const;
    static bool Gone(const Pair& p);
    /// A pair found no more this step.
    void Ended(const Pair& p);
    void Dispatch();
    void DeliverContact(Collider& self, Collider& other, const Event& e, bool selfIsA);

    std::vector<Touch> touches_;
    std::vector<Pair> pairs_;  // sorted by key
    std::vector<Pair> next_;
    std::vector<Event> events_;
};

}  // namespace engine
