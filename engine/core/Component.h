// Base of everything attached to a GameObject, with the life-cycle hooks.
//
// Life cycle (tested in tests/engine/core):
// - Awake runs once, when the object is first active in the hierarchy (at creation when it
//   already is); OnEnable follows each time the component becomes enabled while active.
//   Components of one object are woken in their order, each Awake directly followed by its
//   OnEnable; then the children, in sibling order.
// - Start runs once, in the Start phase of the frame, before that component's first Update.
//   A component enabled during Update starts in the next frame.
// - Update, LateUpdate and FixedUpdate run only while the component is enabled and its object
//   active in the hierarchy, and only after Start.
// - Deactivating an object calls OnDisable on its enabled components (parents before children)
//   and stops their routines; a later activation does not resume them. Delayed calls go on.
// - Destroy empties weak references at once and cancels delayed calls and routines; the
//   final OnDisable and OnDestroy run in the frame's destruction phase.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Context;
class Collider;
class Rigidbody;
class FieldTable;
class StateWriter;

/// What a contact-begin callback learns about the other side.
struct Collision {
    Collider* collider = nullptr;  // the other collider
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;
    Vector3 point{0.f};
    Vector3 normal{0.f};
    Vector3 relativeVelocity{0.f};
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Context& context() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const { return running_; }

    template <class T>
    T* GetComponent() const;

    // Delayed calls by name: run once after `seconds` of game time (or repeatedly).
    void Invoke(std::string_view name, double seconds, std::function<void()> fn);
    void InvokeRepeating(std::string_view name, double delay, double rate, std::function<void()> fn);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

    /// Starts a routine; it runs at once up to its first wait. Refused (and logged) while the
    /// object is inactive or the component destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle routine);
    void StopAllRoutines();

    // Life-cycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// The object's layer changed.
    virtual void OnLayerChanged() {}

    // Physics notifications, delivered after each fixed step.
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    /// An event of the object's Animator reached its time. Return true when this component
    /// handles `name`; an event that no component of the object handles is reported once.
    virtual bool OnAnimationEvent(std::string_view) { return false; }

    /// The type's table of named fields (engine/core/FieldTable.h), or none.
    virtual const FieldTable* fieldTable() const { return nullptr; }
    /// Named run-time fields for the state dump; by default the dump fields of fieldTable().
    virtual void ExportState(StateWriter& out) const;

    /// Which per-frame hooks a component type overrides, so that others are never called.
    struct Hooks {
        bool update = false, lateUpdate = false, fixedUpdate = false;
    };

private:
    friend class GameObject;
    friend class Context;
    friend class Scheduler;

    GameObject* gameObject_ = nullptr;
    Hooks hooks_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool running_ = false;  // OnEnable ran and OnDisable has not yet
    bool startQueued_ = false;
    int slots_[3] = {-1, -1, -1};  // places in the Update / LateUpdate / FixedUpdate lists
    std::vector<Handle> invokes_;  // this component's records in the scheduler's pool, some stale
    uint32_t routineHead_ = 0;     // intrusive list in the scheduler's routine pool (0 = empty)
};

}  // namespace engine

// Component and GameObject use each other inline; either header gives both.
#include "engine/core/GameObject.h"
