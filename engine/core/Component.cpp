/*
 * Most of these calls are passed on through the owning GameObject to its Context: enabling goes to
 * the Context's life-cycle bookkeeping, while delayed calls and routines go to its scheduler with
 * this component as their owner. Nearly all of them need gameObject_, which is null in a newly
 * constructed component.
 */
#include "engine/core/Component.h"

#include "engine/core/Context.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Log.h"

namespace engine {

void Component::ExportState(StateWriter& out) const {
    if (const FieldTable* table = fieldTable()) table->Write(*this, out);
}

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

Context& Component::context() const { return gameObject_->context(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled || IsDestroyed()) return;
    enabled_ = enabled;
    Context& ctx = context();
    // Before Awake, or while the object is inactive, only the flag changes and no hook runs.
    // Testing running_ in both branches keeps OnEnable and OnDisable paired.
    if (enabled && gameObject_->activeInHierarchy() && awoken_ && !running_)
        ctx.ComponentEnabled(*this);
    else if (!enabled && running_)
        ctx.ComponentDisabled(*this);
}

void Component::Invoke(std::string_view name, double seconds, std::function<void()> fn) {
    context().scheduler().Invoke(this, name, seconds, std::move(fn));
}

void Component::InvokeRepeating(std::string_view name, double delay, double rate, std::function<void()> fn) {
    // The rate follows the callback here; the one-shot Invoke leaves that argument at its default.
    context().scheduler().Invoke(this, name, delay, std::move(fn), rate);
}

void Component::CancelInvoke(std::string_view name) { context().scheduler().CancelInvoke(this, name); }

void Component::CancelInvoke() { context().scheduler().CancelAllInvokes(this); }

bool Component::IsInvoking(std::string_view name) const { return context().scheduler().IsInvoking(this, name); }

bool Component::IsInvoking() const { return context().scheduler().IsInvokingAny(this); }

RoutineHandle Component::StartRoutine(Routine routine) {
    // Being disabled is no obstacle: a disabled component on an active object may still start
    // routines.
    if (IsDestroyed() || !gameObject_->activeInHierarchy()) {
        Log::Warning("routine not started: " + gameObject_->path() + " is inactive or destroyed");
        return {};
    }
    return context().scheduler().StartRoutine(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle routine) { context().scheduler().StopRoutine(routine); }

void Component::StopAllRoutines() { context().scheduler().StopAllRoutines(this); }

}  // namespace engine
