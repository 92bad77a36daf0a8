// An operation that completes later on the main loop: a scene load, a download. Routines await
// it with WaitFor; others subscribe with OnCompleted.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    virtual ~AsyncOperation() = default;

    bool isDone() const { return done_; }
    /// 0..1; scene loads stop at 0.9 while their activation is held back.
    float progress() const { return progress_; }
    void SetProgress(float p) { progress_ = p; }

    /// Calls `fn` on completion, at once when already complete.
    void OnCompleted(std::function<void()> fn);
    /// Marks the operation done and calls its subscribers once, in subscription order.
    void Complete();

private:
    std::vector<std::function<void()>> callbacks_;
    float progress_ = 0.f;
    bool done_ = false;
};

}  // namespace engine
