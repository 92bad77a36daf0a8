// Step-wise routines on C++20 coroutines. A routine is a function returning Routine that
// co_awaits Seconds(s), NextFrame(), Frames(n), Until(predicate), an AsyncOperation, or another
// Routine (run as a sub-step). Routines run on the main loop, in the frame phase after Update.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class Scheduler;
class AsyncOperation;

/// Identifies a started routine; stale once it has ended or been stopped.
struct RoutineHandle {
    uint32_t index = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        Scheduler* scheduler = nullptr;
        uint32_t record = 0;                   // the scheduler's record of the top-level routine
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if any

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    explicit operator bool() const { return static_cast<bool>(handle_); }

    /// Awaiting a routine from another runs it to its end before the caller goes on.
    struct SubAwaiter {
        Handle child;
        bool await_ready() noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() noexcept {}
    };
    SubAwaiter operator co_await() && noexcept { return {handle_}; }

    /// Gives up ownership of the coroutine frame (to the scheduler).
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

/// Wait `seconds` of game time.
struct Seconds {
    double seconds;
    explicit Seconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Wait until the routine phase of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Wait `count` frames (0 goes on at once).
Routine Frames(int count);

/// Wait until `predicate` holds; checked once per frame in the routine phase.
struct Until {
    std::function<bool()> predicate;
    explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

/// Wait for an asynchronous operation (scene load, web request, ...) to complete.
struct WaitFor {
    std::shared_ptr<AsyncOperation> operation;
    explicit WaitFor(std::shared_ptr<AsyncOperation> op) : operation(std::move(op)) {}
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
