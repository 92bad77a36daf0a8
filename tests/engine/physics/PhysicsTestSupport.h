// Small scenes for the physics tests: boxes with or without bodies, and a component that writes
// down every contact and trigger call it hears.
#pragma once

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/TestSupport.h"

namespace physicstest {

using Journal = std::vector<std::string>;

/// Writes "<own name>.Enter(<other name>)" and the like into a shared journal.
class ContactRecorder : public engine::Component {
public:
    explicit ContactRecorder(Journal& journal) : journal_(journal) {}
    void OnCollisionEnter(const engine::Collision& c) override {
        journal_.push_back(gameObject().name + ".Contact(" + c.collider->gameObject().name + ")");
        lastCollision = c;
    }
    void OnTriggerEnter(engine::Collider& other) override {
        journal_.push_back(gameObject().name + ".Enter(" + other.gameObject().name + ")");
    }
    void OnTriggerExit(engine::Collider& other) override {
        journal_.push_back(gameObject().name + ".Exit(" + other.gameObject().name + ")");
    }
    engine::Collision lastCollision;

private:
    Journal& journal_;
};

class PhysicsFixture {
public:
    engine::test::TestEngine t;

    engine::PhysicsWorld& world() { return *t.context().Get<engine::PhysicsWorld>(); }

    /// A box collider of `size` at `position`; with a body when `body` is set.
    engine::GameObject& Box(const std::string& name, const engine::Vector3& position,
                            const engine::Vector3& size, bool body, engine::GameObject* parent = nullptr) {
        engine::GameObject& g = t.Create(name, parent);
        g.transform().SetPosition(position);
        g.AddComponent<engine::BoxCollider>().SetSize(size);
        if (body) g.AddComponent<engine::Rigidbody>();
        return g;
    }
    engine::GameObject& Floor() { return Box("Floor", {0, -0.5f, 0}, {20, 1, 20}, false); }

    /// Runs frames until `steps` fixed steps have run (a 1/60 s frame holds at most one).
    void Steps(int steps) {
        if (!counter_) counter_ = &t.Create("StepCounter").AddComponent<StepCounter>();
        const int until = counter_->steps + steps;
        while (counter_->steps < until) t.StepFrames(1);
    }

private:
    struct StepCounter : engine::Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    StepCounter* counter_ = nullptr;
};

inline engine::Rigidbody& BodyOf(engine::GameObject& g) {
    return *g.GetComponent<engine::Rigidbody>();
}

}  // namespace physicstest
