// Advances every enabled Animator and PathAnimator once a frame, at the start of the LateUpdate
// phase: after Update, routines and tweens have had their say in the frame, before the
// components' LateUpdate, which then sees the new poses.
#pragma once

#include <vector>

#include "engine/runtime/EngineSystem.h"

namespace engine {

class Animator;
class Context;
class PathAnimator;

class AnimationSystem final : public EngineSystem {
public:
    explicit AnimationSystem(Context& context);
    ~AnimationSystem() override;

    void RunPhase(FramePhase phase) override;

    /// Enabled animators and path animators.
    int animatorCount() const;

private:
    friend class Animator;
    friend class PathAnimator;

    template <class T>
    struct List {
        std::vector<T*> items;  // empty slots (nullptr) while a frame walks the list
        bool dirty = false;
    };

    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Add(PathAnimator& path);
    void Remove(PathAnimator& path);

    template <class T>
    void Add(List<T>& list, T& item);
    template <class T>
    void Remove(List<T>& list, T& item);
    template <class T>
    void Compact(List<T>& list);
    template <class T>
    void Run(List<T>& list, double now);
    template <class T>
    void Detach(List<T>& list);

    Context& context_;
    List<Animator> animators_;
    List<PathAnimator> paths_;
    bool running_ = false;
};

}  // namespace engine
