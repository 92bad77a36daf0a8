// Delayed calls by name and routines. Waits are parked by wake time in a calendar queue (a ring
// of short time slots, with a heap for waits beyond its horizon), so the cost of a frame does
// not grow with the number of sleeping calls; records live in pools that are reused.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Clock;
class Component;
class AsyncOperation;

class Scheduler {
public:
    explicit Scheduler(const Clock& clock);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Calls `fn` after `delay` seconds, then every `repeatRate` seconds if that is positive.
    /// `owner` may be null for calls that belong to no component.
    void Invoke(Component* owner, std::string_view name, double delay, std::function<void()> fn,
                double repeatRate = -1.0);
    void CancelInvoke(Component* owner, std::string_view name);
    void CancelAllInvokes(Component* owner);
    bool IsInvoking(const Component* owner, std::string_view name) const;
    bool IsInvokingAny(const Component* owner) const;

    RoutineHandle StartRoutine(Component* owner, Routine routine);
    void StopRoutine(RoutineHandle routine);
    void StopAllRoutines(Component* owner);
    bool IsRunning(RoutineHandle routine) const;

    /// Runs every delayed call and routine step due at the clock's time. Waits that begin
    /// while this runs are due in a later frame at the earliest.
    void RunDue();

    size_t pendingInvokes() const { return liveInvokes_; }
    size_t liveRoutines() const { return liveRoutines_; }

    // For the awaiters of Routine.h.
    void ParkFor(Routine::Handle leaf, double seconds);
    void ParkNextFrame(Routine::Handle leaf);
    void ParkUntil(Routine::Handle leaf, std::function<bool()> predicate);
    void ParkOn(Routine::Handle leaf, AsyncOperation& operation);
    void MarkFinished(uint32_t record);

private:
    struct RoutineRecord {
        Routine::Handle root;
        std::coroutine_handle<> waiting;
        std::function<bool()> until;
        Handle owner;
        uint32_t generation = 1;
        uint32_t token = 0;  // bumps on every park, so stale wake-ups are ignored
        uint32_t prev = 0, next = 0;
        bool alive = false, running = false, finished = false, stopRequested = false;
    };
    // A parked wait. A delayed call carries its function, so firing reads the slot in order
    // and touches nothing else but the 4-byte generation of its record.
    struct Timed {
        double time;
        uint64_t seq;
        std::function<void()> fn;
        float repeat;
        uint32_t index;
        uint32_t generation;
        uint32_t token;
        bool routine;
    };
    struct Wake {
        uint32_t index, generation, token;
    };
    static bool Earlier(const Timed& a, const Timed& b) {
        return a.time != b.time ? a.time < b.time : a.seq < b.seq;
    }

    /// A new delayed-call record; returns its live handle.
    Handle AllocInvoke(uint64_t nameHash);
    void FreeInvoke(uint32_t index);
    uint32_t AllocRoutine();
    void FreeRoutine(uint32_t index);
    void Push(Timed item);
    void FarPush(Timed item);
    Timed FarPop();
    void Dispatch(Timed& t);
    static int64_t SlotOf(double time);
    /// The ring slot for `slot`, lent a spare buffer if it has none.
    std::vector<Timed>& SlotAt(int64_t slot);
    bool Live(const Handle& h) const;
    std::vector<Handle>& InvokeList(const Component* owner);
    void Resume(const Wake& w);
    Wake Park(Routine::Handle leaf);
    void EndRoutine(uint32_t index);
    uint32_t& RoutineHead(const Component* owner);

    const Clock& clock_;
    // Delayed-call records: an odd generation is live, an even one free.
    std::vector<uint32_t> invokeGeneration_;
    std::vector<uint64_t> invokeName_;
    std::vector<uint32_t> freeInvokes_;
    std::vector<RoutineRecord> routines_;
    std::vector<uint32_t> freeRoutines_;
    static constexpr double kSlotSeconds = 1.0 / 240.0;
    static constexpr int64_t kSlots = 1 << 12;  // about 17 s ahead
    std::vector<std::vector<Timed>> ring_;
    int64_t cursor_ = 0;  // first slot not yet emptied
    int64_t floor_ = 0;   // no wait is filed before this slot
    std::vector<std::vector<Timed>> spare_;  // emptied slot buffers, kept for reuse
    std::vector<Timed> far_;  // 4-ary min-heap on (time, seq) of waits beyond the ring
    std::vector<Timed> due_;
    std::vector<Wake> nextFrame_, nextFrameRunning_;
    std::vector<Wake> ready_, readyRunning_;
    std::vector<Wake> until_, untilKeep_;
    std::vector<Handle> orphanInvokes_;  // calls that belong to no component
    uint32_t orphanRoutines_ = 0;
    uint64_t seq_ = 0;
    size_t liveInvokes_ = 0;
    size_t liveRoutines_ = 0;
};

}  // namespace engine
