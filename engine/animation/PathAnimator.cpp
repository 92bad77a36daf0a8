/*
 * Carries an object along straight segments by turning each frame's time into a distance and
 * spending it segment by segment. Advance does the walking and Place writes the resulting position
 * and rotation to the transform. The position is kept as a segment index plus the distance along
 * it, and syncTime_ marks the time already used, so it is reset whenever a run starts, resumes or
 * is enabled again. Callbacks may change the run, which Advance notices through runs_ and the
 * state flags.
 */
#include "engine/animation/PathAnimator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/StateWriter.h"

namespace engine {

PathAnimator::~PathAnimator() {
    if (system_) system_->Remove(*this);
}

double PathAnimator::Now() const {
    return context().clock().time();
}

// Does nothing while a run is moving. After a completed run it starts again from the first
// waypoint.
void PathAnimator::Play() {
    if (playing_ && paused_) {
        Resume();
        return;
    }
    if (!playing_) Restart();
}

// playing_ stays true, which is how Play tells a paused run from one that is over.
void PathAnimator::Pause() {
    if (playing_) paused_ = true;
}

void PathAnimator::Resume() {
    if (!playing_ || !paused_) return;
    paused_ = false;
    syncTime_ = Now();
}

void PathAnimator::Restart() {
    // Returns before any run state is changed.
    if (waypoints.empty()) {
        Log::Warning("PathAnimator on \"" + gameObject().path() + "\": no waypoints to move along");
        return;
    }
    segment_ = 0;
    along_ = 0.0;
    playing_ = true;
    paused_ = false;
    complete_ = false;
    ++runs_;
    syncTime_ = Now();
    Place();
}

float PathAnimator::pathLength() const {
    const size_t n = waypoints.size();
    float length = 0.f;
    for (size_t i = 0; i + 1 < n; ++i) length += glm::distance(waypoints[i], waypoints[i + 1]);
    if (loop && n > 1) length += glm::distance(waypoints[n - 1], waypoints[0]);
    return length;
}

int PathAnimator::NextIndex(int i) const {
    const int n = static_cast<int>(waypoints.size());
    // With 4 waypoints, index 3 leads to 0 on a closed path and stays 3 on an open one. That gives
    // the last point of an open path a segment of length 0.
    return loop ? (i + 1) % n : std::min(i + 1, n - 1);
}

void PathAnimator::Advance(double now) {
    const double dt = std::max(now - syncTime_, 0.0);
    // Set before the early returns, so time spent paused or without a pace is not made up later in
    // one jump.
    syncTime_ = now;
    if (!playing_ || paused_) return;

    const double lap = pathLength();
    // A path of 10 units with a duration of 4 moves at 2.5 units a second.
    const double rate = duration > 0.f ? lap / duration : speed;
    // Paths of almost no length are let through, because an open one, such as a single waypoint,
    // can still complete without any pace.
    if (lap > 1e-6 && !(rate > 0.0 && std::isfinite(rate))) {
        if (!warnedPace_) {
            warnedPace_ = true;
            Log::Warning("PathAnimator on \"" + gameObject().path() +
                         "\": no pace (speed or duration); it holds still");
        }
        return;
    }
    // From here on the step is a distance. On a lap of 10, a distance of 23 is cut to 3 below.
    double remaining = dt * rate;
    // Whole laps change nothing when nobody hears of the waypoints.
    if (loop && lap > 1e-6 && !onWaypointReached && remaining > lap) remaining = std::fmod(remaining, lap);

    const uint64_t run = runs_;
    for (;;) {
        const int n = static_cast<int>(waypoints.size());
        if (n == 0) {  // emptied during the run
            playing_ = false;
            return;
        }
        // Waypoints may have been removed since the last frame; the run goes on from the last one
        // left.
        if (segment_ >= n) {
            segment_ = n - 1;
            along_ = 0.0;
        }
        if (!loop && segment_ == n - 1) {
            // The flags are set before onComplete, so a handler can start a new run without having
            // it overwritten.
            playing_ = false;
            complete_ = true;
            Place();
            if (onComplete) onComplete();
            return;
        }
        // Without this exit every segment would have nothing left to travel and the walk would
        // never end.
        if (loop && lap <= 1e-6) break;  // a closed path of no length: nowhere to go
        const int next = NextIndex(segment_);
        const double left =
            glm::distance(waypoints[static_cast<size_t>(segment_)], waypoints[static_cast<size_t>(next)]) -
            along_;
        if (remaining < left) {
            along_ += remaining;
            break;
        }
        // With 1 unit left on the segment and 2.5 to go, 1.5 carries over to the next. `left` is
        // negative when the segment was shortened below along_; the distance must not grow from
        // that.
        remaining -= std::max(left, 0.0);
        segment_ = next;
        along_ = 0.0;
        if (onWaypointReached) {
            // Placed first, so the handler finds the object at the waypoint it is told about.
            Place();
            onWaypointReached(segment_);
            // The callback may have paused, restarted, disabled or destroyed us.
            if (IsDestroyed() || runs_ != run || !isPlaying() || !isActiveAndEnabled()) return;
        }
    }
    Place();
}

void PathAnimator::Place() {
    const int n = static_cast<int>(waypoints.size());
    if (n == 0) return;
    const int i = std::clamp(segment_, 0, n - 1);
    const int next = NextIndex(i);
    const Vector3 a = waypoints[static_cast<size_t>(i)];
    const Vector3 b = waypoints[static_cast<size_t>(next)];
    const float length = glm::distance(a, b);
    const Vector3 p = length > 1e-6f ? a + (b - a) * static_cast<float>(along_ / length) : a;
    Transform& t = transform();
    if (localSpace)
        t.SetLocalPosition(p);
    else
        t.SetPosition(p);
    // Two equal points give no direction, so the object keeps the rotation it had. This also holds
    // at the end of an open path.
    if (orientToPath && length > 1e-6f) {
        const Quaternion facing = math::LookRotation((b - a) / length);
        if (localSpace)
            t.SetLocalRotation(facing);
        else
            t.SetRotation(facing);
    }
}

void PathAnimator::OnEnable() {
    if (!system_)
        if (AnimationSystem* s = context().Get<AnimationSystem>()) s->Add(*this);
    syncTime_ = Now();  // the run stood still while disabled
}

void PathAnimator::OnDisable() {
    if (system_) system_->Remove(*this);
}

void PathAnimator::ExportState(StateWriter& out) const {
    out.Field("playing", isPlaying());
    out.Field("paused", isPaused());
    out.Field("complete", complete_);
    out.Field("waypoint", segment_);
}

}  // namespace engine
