// Moves its object along straight lines through waypoints, on game time, once a frame with the
// animators (after tweens, before LateUpdate).
//
// - Play begins at the first waypoint (the object is put there at once), or goes on from where a
//   paused run stopped. Pause holds the object where it is; Resume goes on; Restart begins anew.
// - The pace is `speed` units a second, or, with a `duration`, whatever makes one run (one lap,
//   when looping) take that long.
// - With `loop` the path is closed: from the last waypoint back to the first, and round again.
//   Otherwise the run completes at the last waypoint.
// - While the component or its object is disabled the run stands still.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class AnimationSystem;

class PathAnimator : public Component {
public:
    ~PathAnimator() override;

    std::vector<Vector3> waypoints;
    float speed = 1.f;     // units per second
    float duration = 0.f;  // seconds for one run; when above 0 it sets the pace instead of speed
    bool loop = false;
    bool localSpace = true;     // waypoints in the parent's space (else world space)
    bool orientToPath = false;  // turn the object's forward (+Z) along its way
    /// The object arrived at waypoint `index` (the first one only when a loop comes back to it).
    std::function<void(int index)> onWaypointReached;
    /// A run without loop reached its last waypoint.
    std::function<void()> onComplete;

    void Play();
    void Pause();
    void Resume();
    void Restart();

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return playing_ && paused_; }
    bool isComplete() const { return complete_; }
    /// The waypoint most recently left or reached.
    int waypointIndex() const { return segment_; }
    /// Length of one run (with the closing line when looping).
    float pathLength() const;

    void OnEnable() override;
    void OnDisable() override;
    void ExportState(StateWriter& out) const override;

private:
    friend class AnimationSystem;
    void Advance(double now);
    /// Puts the object at its place on the path and turns it along the way.
    void Place();
    int NextIndex(int i) const;
    double Now() const;

    AnimationSystem* system_ = nullptr;
    int systemIndex_ = -1;
    int segment_ = 0;     // the run is between waypoint segment_ and the next
    double along_ = 0.0;  // distance travelled on that segment
    double syncTime_ = 0.0;
    uint64_t runs_ = 0;  // counts Play/Restart from the start, so a callback that restarts is noticed
    bool playing_ = false;
    bool paused_ = false;
    bool complete_ = false;
    bool warnedPace_ = false;
};

}  // namespace engine
