#include "engine/core/Scheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Game time is a sum of frame times; a call due "at" a frame must not slip to the next one.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

Scheduler::Scheduler(const Clock& clock) : clock_(clock) {
    invokes_.emplace_back();  // index 0 is "none"
    routines_.emplace_back();
}

Scheduler::~Scheduler() {
    for (RoutineRecord& r : routines_)
        if (r.alive && r.root) r.root.destroy();
}

uint32_t& Scheduler::InvokeHead(const Component* owner) {
    return owner ? const_cast<Component*>(owner)->invokeHead_ : orphanInvokes_;
}

uint32_t& Scheduler::RoutineHead(const Component* owner) {
    return owner ? const_cast<Component*>(owner)->routineHead_ : orphanRoutines_;
}

// ---- delayed calls ---------------------------------------------------------------------------

uint32_t Scheduler::AllocInvoke() {
    uint32_t i;
    if (!freeInvokes_.empty()) {
        i = freeInvokes_.back();
        freeInvokes_.pop_back();
    } else {
        i = static_cast<uint32_t>(invokes_.size());
        invokes_.emplace_back();
    }
    invokes_[i].alive = true;
    ++liveInvokes_;
    return i;
}

void Scheduler::FreeInvoke(uint32_t i) {
    InvokeRecord& r = invokes_[i];
    if (!r.alive) return;
    Component* owner = static_cast<Component*>(Object::Resolve(r.owner));
    // A destroyed owner has already had its list cleared.
    if (r.owner.index == 0 || owner) {
        uint32_t& head = InvokeHead(owner);
        if (r.prev) invokes_[r.prev].next = r.next; else head = r.next;
        if (r.next) invokes_[r.next].prev = r.prev;
    }
    r.prev = r.next = 0;
    r.alive = false;
    r.fn = nullptr;
    if (++r.generation == 0) r.generation = 1;
    --liveInvokes_;
    freeInvokes_.push_back(i);
}

void Scheduler::Push(double time, uint32_t index, uint32_t generation, uint32_t token, bool routine) {
    heap_.push_back({time, seq_++, index, generation, token, routine});
    std::push_heap(heap_.begin(), heap_.end(), TimedLater{});
}

void Scheduler::Invoke(Component* owner, std::string_view name, double delay, std::function<void()> fn,
                       double repeatRate) {
    if (owner && owner->IsDestroyed()) return;
    const uint32_t i = AllocInvoke();
    InvokeRecord& r = invokes_[i];
    r.name.assign(name);
    r.fn = std::move(fn);
    r.repeat = repeatRate;
    r.owner = owner ? owner->handle() : Handle{};
    uint32_t& head = InvokeHead(owner);
    r.prev = 0;
    r.next = head;
    if (head) invokes_[head].prev = i;
    head = i;
    Push(clock_.time() + std::max(0.0, delay), i, r.generation, 0, false);
}

void Scheduler::CancelInvoke(Component* owner, std::string_view name) {
    for (uint32_t i = InvokeHead(owner); i;) {
        const uint32_t next = invokes_[i].next;
        if (invokes_[i].name == name) FreeInvoke(i);
        i = next;
    }
}

void Scheduler::CancelAllInvokes(Component* owner) {
    while (uint32_t i = InvokeHead(owner)) FreeInvoke(i);
}

bool Scheduler::IsInvoking(const Component* owner, std::string_view name) const {
    const uint32_t head = owner ? owner->invokeHead_ : orphanInvokes_;
    for (uint32_t i = head; i; i = invokes_[i].next)
        if (invokes_[i].name == name) return true;
    return false;
}

bool Scheduler::IsInvokingAny(const Component* owner) const {
    return (owner ? owner->invokeHead_ : orphanInvokes_) != 0;
}

void Scheduler::RunInvoke(uint32_t i) {
    InvokeRecord& r = invokes_[i];
    const uint32_t generation = r.generation;
    const double repeat = r.repeat;
    // Taken out of the pool first: the call may schedule more calls and move the pool.
    std::function<void()> fn = std::move(r.fn);
    if (repeat > 0.0) {
        Push(clock_.time() + repeat, i, generation, 0, false);
    } else {
        FreeInvoke(i);  // so that the call sees itself finished and may schedule itself again
    }
    if (fn) fn();
    if (repeat > 0.0 && invokes_[i].alive && invokes_[i].generation == generation) invokes_[i].fn = std::move(fn);
}

// ---- routines --------------------------------------------------------------------------------

uint32_t Scheduler::AllocRoutine() {
    uint32_t i;
    if (!freeRoutines_.empty()) {
        i = freeRoutines_.back();
        freeRoutines_.pop_back();
    } else {
        i = static_cast<uint32_t>(routines_.size());
        routines_.emplace_back();
    }
    RoutineRecord& r = routines_[i];
    r.alive = true;
    r.running = r.finished = r.stopRequested = false;
    ++liveRoutines_;
    return i;
}

void Scheduler::FreeRoutine(uint32_t i) {
    RoutineRecord& r = routines_[i];
    if (!r.alive) return;
    Component* owner = static_cast<Component*>(Object::Resolve(r.owner));
    if (r.owner.index == 0 || owner) {
        uint32_t& head = RoutineHead(owner);
        if (r.prev) routines_[r.prev].next = r.next; else head = r.next;
        if (r.next) routines_[r.next].prev = r.prev;
    }
    r.prev = r.next = 0;
    r.alive = false;
    r.root = {};
    r.waiting = {};
    r.until = nullptr;
    if (++r.generation == 0) r.generation = 1;
    --liveRoutines_;
    freeRoutines_.push_back(i);
}

void Scheduler::EndRoutine(uint32_t i) {
    Routine::Handle root = routines_[i].root;
    FreeRoutine(i);
    // Destroying the frame runs the locals' destructors, which may touch the scheduler.
    if (root) root.destroy();
}

RoutineHandle Scheduler::StartRoutine(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    const uint32_t i = AllocRoutine();
    RoutineRecord& r = routines_[i];
    r.root = h;
    r.owner = owner ? owner->handle() : Handle{};
    uint32_t& head = RoutineHead(owner);
    r.prev = 0;
    r.next = head;
    if (head) routines_[head].prev = i;
    head = i;
    h.promise().scheduler = this;
    h.promise().record = i;
    const RoutineHandle handle{i, r.generation};
    r.waiting = h;
    Resume({i, r.generation, r.token});
    return handle;
}

bool Scheduler::IsRunning(RoutineHandle h) const {
    return h.index != 0 && h.index < routines_.size() && routines_[h.index].alive &&
           routines_[h.index].generation == h.generation && !routines_[h.index].stopRequested;
}

void Scheduler::StopRoutine(RoutineHandle h) {
    if (!IsRunning(h)) return;
    RoutineRecord& r = routines_[h.index];
    if (r.running) {
        r.stopRequested = true;  // it is on the stack: end it once it suspends
        return;
    }
    EndRoutine(h.index);
}

void Scheduler::StopAllRoutines(Component* owner) {
    for (uint32_t i = RoutineHead(owner); i;) {
        const uint32_t next = routines_[i].next;
        StopRoutine({i, routines_[i].generation});
        i = next;
    }
}

void Scheduler::MarkFinished(uint32_t record) {
    if (record < routines_.size()) routines_[record].finished = true;
}

Scheduler::Wake Scheduler::Park(Routine::Handle leaf) {
    RoutineRecord& r = routines_[leaf.promise().record];
    r.waiting = leaf;
    ++r.token;
    return {leaf.promise().record, r.generation, r.token};
}

void Scheduler::ParkFor(Routine::Handle leaf, double seconds) {
    const Wake w = Park(leaf);
    Push(clock_.time() + std::max(0.0, seconds), w.index, w.generation, w.token, true);
}

void Scheduler::ParkNextFrame(Routine::Handle leaf) { nextFrame_.push_back(Park(leaf)); }

void Scheduler::ParkUntil(Routine::Handle leaf, std::function<bool()> predicate) {
    const Wake w = Park(leaf);
    routines_[w.index].until = std::move(predicate);
    until_.push_back(w);
}

void Scheduler::ParkOn(Routine::Handle leaf, AsyncOperation& operation) {
    const Wake w = Park(leaf);
    operation.OnCompleted([this, w] { ready_.push_back(w); });
}

void Scheduler::Resume(const Wake& w) {
    if (w.index >= routines_.size()) return;
    RoutineRecord& r = routines_[w.index];
    if (!r.alive || r.generation != w.generation || r.token != w.token || r.stopRequested) return;
    std::coroutine_handle<> h = r.waiting;
    r.waiting = {};
    r.until = nullptr;
    if (!h) return;
    r.running = true;
    h.resume();
    RoutineRecord& after = routines_[w.index];  // the pool may have moved
    after.running = false;
    if (after.finished || after.stopRequested) EndRoutine(w.index);
}

void Scheduler::RunDue() {
    const double now = clock_.time() + kTimeEpsilon;
    const uint64_t limit = seq_;

    while (!heap_.empty() && heap_.front().time <= now && heap_.front().seq < limit) {
        std::pop_heap(heap_.begin(), heap_.end(), TimedLater{});
        const Timed t = heap_.back();
        heap_.pop_back();
        if (t.routine) {
            Resume({t.index, t.generation, t.token});
        } else if (invokes_[t.index].alive && invokes_[t.index].generation == t.generation) {
            RunInvoke(t.index);
        }
    }

    nextFrameRunning_.swap(nextFrame_);
    for (const Wake& w : nextFrameRunning_) Resume(w);
    nextFrameRunning_.clear();

    // Until: only those parked before this phase are polled now.
    untilKeep_.clear();
    const size_t polled = until_.size();
    for (size_t k = 0; k < until_.size(); ++k) {
        const Wake w = until_[k];
        if (k >= polled) {
            untilKeep_.push_back(w);
            continue;
        }
        RoutineRecord& r = routines_[w.index];
        if (!r.alive || r.generation != w.generation || r.token != w.token || r.stopRequested) continue;
        if (r.until && r.until())
            Resume(w);
        else
            untilKeep_.push_back(w);
    }
    until_.swap(untilKeep_);

    readyRunning_.swap(ready_);
    for (const Wake& w : readyRunning_) Resume(w);
    readyRunning_.clear();
}

// ---- awaiters --------------------------------------------------------------------------------

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) return p.continuation;
    if (p.scheduler) p.scheduler->MarkFinished(p.record);
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::SubAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& c = child.promise();
    c.scheduler = parent.promise().scheduler;
    c.record = parent.promise().record;
    c.continuation = parent;
    return child;
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine ended by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void Seconds::await_suspend(Routine::Handle h) const { h.promise().scheduler->ParkFor(h, seconds); }

void NextFrame::await_suspend(Routine::Handle h) const { h.promise().scheduler->ParkNextFrame(h); }

void Until::await_suspend(Routine::Handle h) { h.promise().scheduler->ParkUntil(h, std::move(predicate)); }

bool WaitFor::await_ready() const noexcept { return !operation || operation->isDone(); }

void WaitFor::await_suspend(Routine::Handle h) const { h.promise().scheduler->ParkOn(h, *operation); }

Routine Frames(int count) {
    for (int i = 0; i < count; ++i) co_await NextFrame{};
}

// ---- asynchronous operations -----------------------------------------------------------------

void AsyncOperation::OnCompleted(std::function<void()> fn) {
    if (done_) {
        fn();
        return;
    }
    callbacks_.push_back(std::move(fn));
}

void AsyncOperation::Complete() {
    if (done_) return;
    done_ = true;
    progress_ = 1.f;
    auto callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (auto& fn : callbacks) fn();
}

}  // namespace engine
