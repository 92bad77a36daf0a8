// Tweens of a transform: moves (world and local, whole or one axis), scales, rotations in the
// three modes, jumps, paths and rotation shakes. Each targets the transform, so
// `tween::Kill(transform)` ends them, and ends quietly when the transform's object is destroyed.
#pragma once

#include <span>

#include "engine/core/Transform.h"
#include "engine/tween/PropertyTweens.h"
#include "engine/tween/TweenModes.h"

namespace engine::tween {

Tween Move(Transform& t, const Vector3& to, float duration);
Tween MoveX(Transform& t, float to, float duration);
Tween MoveY(Transform& t, float to, float duration);
Tween MoveZ(Transform& t, float to, float duration);
Tween LocalMove(Transform& t, const Vector3& to, float duration);
Tween LocalMoveX(Transform& t, float to, float duration);
Tween LocalMoveY(Transform& t, float to, float duration);
Tween LocalMoveZ(Transform& t, float to, float duration);

/// The local scale.
Tween Scale(Transform& t, const Vector3& to, float duration);
Tween Scale(Transform& t, float to, float duration);
Tween ScaleX(Transform& t, float to, float duration);
Tween ScaleY(Transform& t, float to, float duration);
Tween ScaleZ(Transform& t, float to, float duration);

/// The world rotation to the Euler angles `to` (degrees); with LocalAxisAdd, turned by `to`
/// about the object's own axes.
Tween Rotate(Transform& t, const Vector3& to, float duration, RotateMode mode = RotateMode::ShortestWay);
/// The same for the local rotation.
Tween LocalRotate(Transform& t, const Vector3& to, float duration, RotateMode mode = RotateMode::ShortestWay);

/// `count` jumps of `height` to the world position `to`, in `duration` seconds overall.
Tween Jump(Transform& t, const Vector3& to, float height, int count, float duration);
Tween LocalJump(Transform& t, const Vector3& to, float height, int count, float duration);

/// Along a Catmull-Rom curve from the current world position through `points` at even speed;
/// with options.lookAhead the object turns its `forward` axis toward the way ahead.
Tween Path(Transform& t, std::span<const Vector3> points, float duration, const PathOptions& options = {});
/// The same in the parent's space: points and facing are local.
Tween LocalPath(Transform& t, std::span<const Vector3> points, float duration,
                const PathOptions& options = {});

/// Shakes the local rotation by up to `strength` degrees per axis and returns it to where it was.
Tween ShakeRotation(Transform& t, float duration, const Vector3& strength, int vibrato = 10,
                    float randomness = 90.f, bool fadeOut = true);
Tween ShakeRotation(Transform& t, float duration, float strength = 90.f, int vibrato = 10,
                    float randomness = 90.f, bool fadeOut = true);

/// Ends the tweens that target `t`; returns how many.
int Kill(Transform& t, bool complete = false);

}  // namespace engine::tween
