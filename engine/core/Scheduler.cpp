/*
 * Runs delayed calls and coroutine routines against one clock. Timed entries go into a ring of
 * time slots, or into a heap when they lie beyond the ring's reach. RunDue drains the slots up to
 * now, then resumes next-frame waits, polls predicates and resumes routines whose operation has
 * completed. Cancelling does not search these queues: an entry carries the generation, and for
 * routines the token, it was filed with, and is skipped when they no longer match. Each component
 * holds its own list of calls and routines, and the scheduler holds those without an owner.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Game time is a sum of frame times; a call due "at" a frame must not slip to the next one.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

Scheduler::Scheduler(const Clock& clock) : clock_(clock), ring_(static_cast<size_t>(kSlots)) {
    // Record 0 is a placeholder, so that index 0 can mean "no routine" in handles and end the
    // linked lists of routines.
    routines_.emplace_back();
}

Scheduler::~Scheduler() {
    for (RoutineRecord& r : routines_)
        if (r.alive && r.root) r.root.destroy();
}

// Returns a reference so that callers can relink the list head in place.
uint32_t& Scheduler::RoutineHead(const Component* owner) {
    return owner ? const_cast<Component*>(owner)->routineHead_ : orphanRoutines_;
}

std::vector<Handle>& Scheduler::InvokeList(const Component* owner) {
    return owner ? const_cast<Component*>(owner)->invokes_ : orphanInvokes_;
}

namespace {
// Calls are matched by this hash alone; the name itself is not kept.
uint64_t HashName(std::string_view name) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char ch : name) h = (h ^ ch) * 1099511628211ull;
    return h;
}
}  // namespace

// ---- delayed calls ---------------------------------------------------------------------------

Handle Scheduler::AllocInvoke(uint64_t nameHash) {
    uint32_t i;
    if (!freeInvokes_.empty()) {
        i = freeInvokes_.back();
        freeInvokes_.pop_back();
    } else {
        i = static_cast<uint32_t>(invokeGeneration_.size());
        invokeGeneration_.push_back(0);
        invokeName_.push_back(0);
        // The free list grows with the records, so freeing one never allocates.
        freeInvokes_.reserve(invokeGeneration_.capacity());
    }
    ++invokeGeneration_[i];  // even to odd: live
    invokeName_[i] = nameHash;
    ++liveInvokes_;
    return {i, invokeGeneration_[i]};
}

void Scheduler::FreeInvoke(uint32_t i) {
    // An even generation means the record is already free; going on would put it on the free list
    // twice. A record first used has generation 1, freed 2 and reused 3, so a handle with 1 stays
    // stale.
    if ((invokeGeneration_[i] & 1u) == 0) return;
    // Queue entries and the owner's list keep stale handles; the generation tells them apart.
    ++invokeGeneration_[i];
    --liveInvokes_;
    freeInvokes_.push_back(i);
}

bool Scheduler::Live(const Handle& h) const {
    // Handles are given out with an odd generation, so a match means the call is live. The index
    // is not range-checked: it must come from AllocInvoke.
    return invokeGeneration_[h.index] == h.generation;
}

std::vector<Scheduler::Timed>& Scheduler::SlotAt(int64_t slot) {
    // The mask works as a modulo because kSlots is a power of two. Slots that are kSlots apart
    // share a place, which is why Push sends anything that far ahead to the heap.
    std::vector<Timed>& v = ring_[static_cast<size_t>(slot & (kSlots - 1))];
    if (v.capacity() == 0 && !spare_.empty()) {
        v = std::move(spare_.back());
        spare_.pop_back();
    }
    return v;
}

int64_t Scheduler::SlotOf(double time) {
    return static_cast<int64_t>(std::floor(time / kSlotSeconds));
}

void Scheduler::Push(Timed item) {
    // Numbers the entries in filing order, so RunDue can tell those filed before it began from
    // those filed while it runs.
    item.seq = seq_++;
    // While RunDue catches up over several slots, floor_ is already at the present slot and
    // cursor_ still behind. Without this bound a new entry could land in a slot the cursor is
    // about to pass, where it would be left behind.
    const int64_t slot = std::max(SlotOf(item.time), floor_);
    if (slot < cursor_ + kSlots)
        SlotAt(slot).push_back(std::move(item));
    else
        FarPush(std::move(item));
}

// The heap has four children per node, the earliest entry at index 0. The children of node 1 are 5
// to 8, and (6 - 1) / 4 leads from 6 back to 1.
void Scheduler::FarPush(Timed item) {
    size_t at = far_.size();
    far_.push_back(std::move(item));
    // The new entry is held aside while later parents move down into the gap, which takes fewer
    // moves than swapping.
    Timed moving = std::move(far_.back());
    while (at > 0) {
        const size_t parent = (at - 1) / 4;
        if (!Earlier(moving, far_[parent])) break;
        far_[at] = std::move(far_[parent]);
        at = parent;
    }
    far_[at] = std::move(moving);
}

// The heap must not be empty.
Scheduler::Timed Scheduler::FarPop() {
    Timed top = std::move(far_.front());
    Timed last = std::move(far_.back());
    far_.pop_back();
    const size_t n = far_.size();
    // With a single entry, front and back were the same object, so last holds nothing worth
    // putting back.
    if (n == 0) return top;
    size_t at = 0;
    for (;;) {
        const size_t first = at * 4 + 1;
        if (first >= n) break;
        size_t best = first;
        const size_t end = std::min(first + 4, n);
        for (size_t c = first + 1; c < end; ++c)
            if (Earlier(far_[c], far_[best])) best = c;
        // The last entry fits in the gap once no child is earlier than it.
        if (!Earlier(far_[best], last)) break;
        far_[at] = std::move(far_[best]);
        at = best;
    }
    far_[at] = std::move(last);
    return top;
}

void Scheduler::Invoke(Component* owner, std::string_view name, double delay, std::function<void()> fn,
                       double repeatRate) {
    // A destroyed owner gets no new calls.
    if (owner && owner->IsDestroyed()) return;
    const Handle h = AllocInvoke(HashName(name));
    std::vector<Handle>& list = InvokeList(owner);
    // Drop stale handles before the list would grow, so it stays near the number of live calls.
    if (list.size() == list.capacity()) std::erase_if(list, [this](const Handle& x) { return !Live(x); });
    list.push_back(h);
    // A negative delay counts as zero. Even then the call is not made here but by RunDue, and if
    // RunDue is already running, by its next run.
    Push({clock_.time() + std::max(0.0, delay), 0, std::move(fn), static_cast<float>(repeatRate), h.index,
          h.generation, 0, false});
}

void Scheduler::CancelInvoke(Component* owner, std::string_view name) {
    const uint64_t hash = HashName(name);
    // Stale handles met on the way are dropped too. The queue entry of a cancelled call stays
    // until its time comes and Dispatch skips it.
    std::erase_if(InvokeList(owner), [&](const Handle& h) {
        if (!Live(h)) return true;
        if (invokeName_[h.index] != hash) return false;
        FreeInvoke(h.index);
        return true;
    });
}

void Scheduler::CancelAllInvokes(Component* owner) {
    std::vector<Handle>& list = InvokeList(owner);
    for (const Handle& h : list)
        if (Live(h)) FreeInvoke(h.index);
    list.clear();
}

bool Scheduler::IsInvoking(const Component* owner, std::string_view name) const {
    const uint64_t hash = HashName(name);
    for (const Handle& h : owner ? owner->invokes_ : orphanInvokes_)
        if (Live(h) && invokeName_[h.index] == hash) return true;
    return false;
}

bool Scheduler::IsInvokingAny(const Component* owner) const {
    for (const Handle& h : owner ? owner->invokes_ : orphanInvokes_)
        if (Live(h)) return true;
    return false;
}

void Scheduler::Dispatch(Timed& t) {
    if (t.routine) {
        Resume({t.index, t.generation, t.token});
        return;
    }
    if (!Live({t.index, t.generation})) return;
    if (t.repeat <= 0.f) {
        FreeInvoke(t.index);  // so that the call sees itself finished and may schedule itself again
        if (t.fn) t.fn();
        return;
    }
    if (t.fn) t.fn();
    // The call may have cancelled itself, in which case it is not filed again.
    if (Live({t.index, t.generation})) {
        // Counted from the present time, not from when the call was due: at a rate of 0.5, a call
        // due at 1.0 but run at 1.02 comes next at 1.52. A long frame thus causes no burst of
        // missed calls. The handle stays the same, so the call can still be cancelled.
        t.time = clock_.time() + t.repeat;
        Push(std::move(t));
    }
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
        freeRoutines_.reserve(routines_.capacity());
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
    // Owner index 0 means the routine belongs to the orphan list. If there was an owner but it no
    // longer resolves, its list head is gone with it and there is nothing to unlink from.
    if (r.owner.index == 0 || owner) {
        uint32_t& head = RoutineHead(owner);
        if (r.prev)
            routines_[r.prev].next = r.next;
        else
            head = r.next;
        if (r.next) routines_[r.next].prev = r.prev;
    }
    r.prev = r.next = 0;
    r.alive = false;
    r.root = {};
    r.waiting = {};
    r.until = nullptr;
    // Makes old handles and wakes stale. Zero is skipped on wrap-around because it is the
    // generation of an empty handle.
    if (++r.generation == 0) r.generation = 1;
    --liveRoutines_;
    freeRoutines_.push_back(i);
}

void Scheduler::EndRoutine(uint32_t i) {
    // Copied first, since FreeRoutine clears the record. Destroying the top frame also destroys an
    // awaited temporary such as Frames(3), which lives inside it.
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
    // New routines go to the front, so StopAllRoutines meets the newest first.
    r.next = head;
    if (head) routines_[head].prev = i;
    head = i;
    h.promise().scheduler = this;
    h.promise().record = i;
    // Taken before the first step runs, because that step may start other routines and move the
    // pool under r.
    const RoutineHandle handle{i, r.generation};
    r.waiting = h;
    // The first step runs at once, inside this call. A routine that ends without waiting returns a
    // handle that is already stale.
    Resume({i, r.generation, r.token});
    return handle;
}

bool Scheduler::IsRunning(RoutineHandle h) const {
    // A routine with a stop pending already counts as not running.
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
        // Read before stopping, because ending a routine clears its links.
        const uint32_t next = routines_[i].next;
        StopRoutine({i, routines_[i].generation});
        i = next;
    }
}

void Scheduler::MarkFinished(uint32_t record) {
    // Marks the record and no more: the coroutine is still on the stack here, so Resume destroys
    // it after control has come back.
    if (record < routines_.size()) routines_[record].finished = true;
}

Scheduler::Wake Scheduler::Park(Routine::Handle leaf) {
    // The leaf is the innermost coroutine that suspended, but its record is that of the top-level
    // routine, so a whole chain of sub-routines shares one wait.
    RoutineRecord& r = routines_[leaf.promise().record];
    r.waiting = leaf;
    // Each wait gets its own token: a wake filed with token 4 is ignored once the routine has
    // parked again with 5.
    ++r.token;
    return {leaf.promise().record, r.generation, r.token};
}

void Scheduler::ParkFor(Routine::Handle leaf, double seconds) {
    const Wake w = Park(leaf);
    Push({clock_.time() + std::max(0.0, seconds), 0, nullptr, 0.f, w.index, w.generation, w.token, true});
}

void Scheduler::ParkNextFrame(Routine::Handle leaf) {
    nextFrame_.push_back(Park(leaf));
}

void Scheduler::ParkUntil(Routine::Handle leaf, std::function<bool()> predicate) {
    const Wake w = Park(leaf);
    routines_[w.index].until = std::move(predicate);
    until_.push_back(w);
}

void Scheduler::ParkOn(Routine::Handle leaf, AsyncOperation& operation) {
    const Wake w = Park(leaf);
    // Completion just files the wake. The routine goes on in the last step of RunDue, not inside
    // Complete(). The wake is held by value, so it does no harm if the routine has been stopped by
    // then.
    operation.OnCompleted([this, w] { ready_.push_back(w); });
}

void Scheduler::Resume(const Wake& w) {
    if (w.index >= routines_.size()) return;
    RoutineRecord& r = routines_[w.index];
    // Drops wakes for routines that have ended, parked again since or been asked to stop.
    if (!r.alive || r.generation != w.generation || r.token != w.token || r.stopRequested) return;
    std::coroutine_handle<> h = r.waiting;
    r.waiting = {};
    r.until = nullptr;
    if (!h) return;
    // While this is set, StopRoutine leaves a request instead of destroying a frame that is
    // executing.
    r.running = true;
    h.resume();
    RoutineRecord& after = routines_[w.index];  // the pool may have moved
    after.running = false;
    // The coroutine is suspended again by now, so its frame can be destroyed.
    if (after.finished || after.stopRequested) EndRoutine(w.index);
}

void Scheduler::RunDue() {
    const double now = clock_.time() + kTimeEpsilon;
    // Entries filed from here on have this number or a higher one and are left for a later call.
    const uint64_t limit = seq_;
    const int64_t nowSlot = SlotOf(now);
    floor_ = std::max(floor_, nowSlot);

    // Slots before nowSlot are due whole; nowSlot only up to now. Waits filed meanwhile land at
    // nowSlot or later and carry a later sequence number, so they wait for the next frame.
    while (cursor_ <= nowSlot) {
        // Repeated at each step of the cursor, so far entries that belong to a slot are in it
        // before it is drained.
        while (!far_.empty() && SlotOf(far_.front().time) < cursor_ + kSlots) {
            Timed t = FarPop();
            // An overdue entry's own slot has been passed, so it goes into the one about to run.
            const int64_t at = std::max(SlotOf(t.time), cursor_);
            SlotAt(at).push_back(std::move(t));
        }
        std::vector<Timed>& slot = ring_[static_cast<size_t>(cursor_ & (kSlots - 1))];
        due_.clear();
        // The usual case for a past slot: everything is due and the buffer can be taken whole
        // instead of entry by entry.
        const bool wholeSlot = std::all_of(slot.begin(), slot.end(),
                                           [&](const Timed& t) { return t.time <= now && t.seq < limit; });
        if (wholeSlot) {
            due_.swap(slot);
            // The emptied buffer goes to the spares, so slots that fill later reuse its room.
            if (slot.capacity() > 0) spare_.push_back(std::move(slot));
            slot = {};
        } else {
            std::erase_if(slot, [&](Timed& t) {
                if (t.time > now || t.seq >= limit) return false;
                due_.push_back(std::move(t));
                return true;
            });
        }
        // Slots hold entries in filing order, which need not be their due order.
        if (!std::is_sorted(due_.begin(), due_.end(), Earlier)) std::sort(due_.begin(), due_.end(), Earlier);
        // The calls may file new waits into this very slot: run from the copy.
        for (size_t k = 0; k < due_.size(); ++k) Dispatch(due_[k]);
        // The cursor stays on the present slot, as entries later in it come due in the next
        // frames.
        if (cursor_ == nowSlot) break;
        ++cursor_;
    }

    // Swapping leaves nextFrame_ empty, so a NextFrame awaited by the routines resumed in this
    // loop is put off to the next call.
    nextFrameRunning_.swap(nextFrame_);
    for (const Wake& w : nextFrameRunning_) Resume(w);
    nextFrameRunning_.clear();

    // Until: only those parked before this phase are polled now.
    untilKeep_.clear();
    const size_t polled = until_.size();
    for (size_t k = 0; k < until_.size(); ++k) {
        // Copied, because resuming a routine may park another predicate and make until_
        // reallocate.
        const Wake w = until_[k];
        if (k >= polled) {
            untilKeep_.push_back(w);
            continue;
        }
        RoutineRecord& r = routines_[w.index];
        // Outdated waits are dropped simply by not being copied to untilKeep_.
        if (!r.alive || r.generation != w.generation || r.token != w.token || r.stopRequested) continue;
        if (r.until && r.until())
            Resume(w);
        else
            untilKeep_.push_back(w);
    }
    until_.swap(untilKeep_);

    // Operations that complete while these routines run file into the emptied list, for the next
    // call.
    readyRunning_.swap(ready_);
    for (const Wake& w : readyRunning_) Resume(w);
    readyRunning_.clear();
}

// ---- awaiters --------------------------------------------------------------------------------

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    // The awaiting routine goes on directly, in the same step, with no frame lost in between.
    if (p.continuation) return p.continuation;
    if (p.scheduler) p.scheduler->MarkFinished(p.record);
    // Nothing is left to run, so control returns to Resume, which sees the finished mark.
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::SubAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& c = child.promise();
    // The child takes over the caller's scheduler and record, so its waits park the top-level
    // routine. If A awaits B and B awaits NextFrame, the wake names A's record but resumes B; when
    // B ends, its continuation leads back to A.
    c.scheduler = parent.promise().scheduler;
    c.record = parent.promise().record;
    c.continuation = parent;
    return child;
}

// After logging, the coroutine goes on to its final suspend as if it had returned, so a routine
// awaiting it continues.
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
    // Destroys a frame still owned here, such as one that was not started; after Release() the
    // handle is empty and the scheduler destroys it.
    if (handle_) handle_.destroy();
}

void Seconds::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->ParkFor(h, seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->ParkNextFrame(h);
}

void Until::await_suspend(Routine::Handle h) {
    // The predicate moves into the routine's record, where RunDue polls it.
    h.promise().scheduler->ParkUntil(h, std::move(predicate));
}

bool WaitFor::await_ready() const noexcept {
    return !operation || operation->isDone();
}

void WaitFor::await_suspend(Routine::Handle h) const {
    h.promise().scheduler->ParkOn(h, *operation);
}

Routine Frames(int count) {
    // Frames(3) parks three times; zero or a negative count ends without waiting.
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
    // Set before the callbacks run, so one that calls OnCompleted again has its function called at
    // once.
    done_ = true;
    progress_ = 1.f;
    // Moved out so that the list being walked cannot change.
    auto callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (auto& fn : callbacks) fn();
}

}  // namespace engine
