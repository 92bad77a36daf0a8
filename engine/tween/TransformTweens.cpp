/*
 * Wraps the getters and setters of a transform as tween properties and hands them to the engine's
 * `TweenManager`. Simple values go through `On` or `Axis`; rotations, jumps, paths and shakes go
 * through `Targeted`, which lets the caller pick the manager's method. The wrapped accessors hold
 * a bare reference or pointer to the transform, so each tween is also given the transform as its
 * target, which makes the record watch the owning game object. Without a manager the result is an
 * empty `Tween`.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/core/GameObject.h"

namespace engine::tween {

namespace {

// The property pairs of a transform: a pointer each, well inside the record's buffer.
template <class T, class G, class S>
Tween On(Transform& t, G get, S set, const T& to, float duration) {
    TweenManager* manager = ManagerOf(t.gameObject());
    if (!manager) return {};
    // Passing a `Transform*` picks the overload that stores the transform's address as the key and
    // watches its game object's handle. `Kill` below looks up the same address.
    return manager->To<T>(std::move(get), std::move(set), to, duration).SetTarget(&t);
}

PropertyAccess WorldRotation(Transform& t) {
    return PropertyAccess::Make<Quaternion>([&t] { return t.rotation(); },
                                            [&t](const Quaternion& q) { t.SetRotation(q); });
}

PropertyAccess LocalRotation(Transform& t) {
    return PropertyAccess::Make<Quaternion>([&t] { return t.localRotation(); },
                                            [&t](const Quaternion& q) { t.SetLocalRotation(q); });
}

PropertyAccess WorldPosition(Transform& t) {
    return PropertyAccess::Make<Vector3>([&t] { return t.position(); },
                                         [&t](const Vector3& p) { t.SetPosition(p); });
}

PropertyAccess LocalPosition(Transform& t) {
    return PropertyAccess::Make<Vector3>([&t] { return t.localPosition(); },
                                         [&t](const Vector3& p) { t.SetLocalPosition(p); });
}

// Position and rotation travel as one eight-float value, so a path needs a single tween. `kLocal`
// fixes the space at compile time and leaves only a pointer to store.
template <bool kLocal>
struct PoseProperty {
    Transform* t;
    bool Get(PathPose& out) {
        // `out.rotate` is not written: `MakeObject` passes in a fresh `PathPose`, where it is
        // false.
        out.position = kLocal ? t->localPosition() : t->position();
        out.rotation = kLocal ? t->localRotation() : t->rotation();
        return true;
    }
    bool Set(const PathPose& pose) {
        if (kLocal) {
            t->SetLocalPosition(pose.position);
            // With `rotate` false the rotation is left alone, so a path without facing can run
            // beside a rotation tween.
            if (pose.rotate) t->SetLocalRotation(pose.rotation);
        } else {
            t->SetPosition(pose.position);
            if (pose.rotate) t->SetRotation(pose.rotation);
        }
        // True in every case, because this object cannot tell whether the transform still exists;
        // the watched target covers that.
        return true;
    }
};

// `make` runs before this returns, so callers may capture their arguments by reference. The
// accessors it builds live on in the tween and must hold nothing but the transform.
template <class Make>
Tween Targeted(Transform& t, Make make) {
    TweenManager* manager = ManagerOf(t.gameObject());
    if (!manager) return {};
    return make(*manager).SetTarget(&t);
}

// These free functions give the accessors one common signature, so that `Axis` can take them as
// template arguments.
Vector3 GetPosition(const Transform& t) {
    return t.position();
}
void SetPosition(Transform& t, const Vector3& p) {
    t.SetPosition(p);
}
Vector3 GetLocalPosition(const Transform& t) {
    return t.localPosition();
}
void SetLocalPosition(Transform& t, const Vector3& p) {
    t.SetLocalPosition(p);
}
Vector3 GetScale(const Transform& t) {
    return t.localScale();
}
void SetScale(Transform& t, const Vector3& s) {
    t.SetLocalScale(s);
}

// One axis of a vector property, the others left as they are at each step. The accessors are
// template arguments, so the lambdas hold nothing but the transform.
template <int kAxis, Vector3 (*Get)(const Transform&), void (*Set)(Transform&, const Vector3&)>
Tween Axis(Transform& t, float to, float duration) {
    return On<float>(
        t, [&t] { return Get(t)[kAxis]; },
        [&t](float v) {
            // The vector is read again at each step, so tweens of different axes can overlap. From
            // (1, 2, 3), an x step to 5 writes (5, 2, 3), and a y step to 4 then writes (5, 4, 3).
            // With a vector kept from the start, the second write would put x back to 1.
            Vector3 p = Get(t);
            p[kAxis] = v;
            Set(t, p);
        },
        to, duration);
}

}  // namespace

// Writes all three axes at each step, so it overrides a `MoveX`, `MoveY` or `MoveZ` running on the
// same transform.
Tween Move(Transform& t, const Vector3& to, float duration) {
    return Targeted(t, [&](TweenManager& m) { return m.To<Vector3>(WorldPosition(t), to, duration); });
}
Tween MoveX(Transform& t, float to, float duration) {
    return Axis<0, &GetPosition, &SetPosition>(t, to, duration);
}
Tween MoveY(Transform& t, float to, float duration) {
    return Axis<1, &GetPosition, &SetPosition>(t, to, duration);
}
Tween MoveZ(Transform& t, float to, float duration) {
    return Axis<2, &GetPosition, &SetPosition>(t, to, duration);
}

Tween LocalMove(Transform& t, const Vector3& to, float duration) {
    return Targeted(t, [&](TweenManager& m) { return m.To<Vector3>(LocalPosition(t), to, duration); });
}
Tween LocalMoveX(Transform& t, float to, float duration) {
    return Axis<0, &GetLocalPosition, &SetLocalPosition>(t, to, duration);
}
Tween LocalMoveY(Transform& t, float to, float duration) {
    return Axis<1, &GetLocalPosition, &SetLocalPosition>(t, to, duration);
}
Tween LocalMoveZ(Transform& t, float to, float duration) {
    return Axis<2, &GetLocalPosition, &SetLocalPosition>(t, to, duration);
}

Tween Scale(Transform& t, const Vector3& to, float duration) {
    return On<Vector3>(
        t, [&t] { return t.localScale(); }, [&t](const Vector3& s) { t.SetLocalScale(s); }, to, duration);
}
// `to` is the scale to reach, not a factor applied to the current one.
Tween Scale(Transform& t, float to, float duration) {
    return Scale(t, Vector3(to), duration);
}
Tween ScaleX(Transform& t, float to, float duration) {
    return Axis<0, &GetScale, &SetScale>(t, to, duration);
}
Tween ScaleY(Transform& t, float to, float duration) {
    return Axis<1, &GetScale, &SetScale>(t, to, duration);
}
Tween ScaleZ(Transform& t, float to, float duration) {
    return Axis<2, &GetScale, &SetScale>(t, to, duration);
}

// The angles are passed on in degrees with the mode, not turned into a quaternion here: a
// quaternion cannot tell a turn of 360 degrees from none.
Tween Rotate(Transform& t, const Vector3& to, float duration, RotateMode mode) {
    return Targeted(t, [&](TweenManager& m) { return m.ToRotation(WorldRotation(t), to, duration, mode); });
}

Tween LocalRotate(Transform& t, const Vector3& to, float duration, RotateMode mode) {
    return Targeted(t, [&](TweenManager& m) { return m.ToRotation(LocalRotation(t), to, duration, mode); });
}

// Only the position is written, so a rotation or scale tween can run during the jump.
Tween Jump(Transform& t, const Vector3& to, float height, int count, float duration) {
    return Targeted(t,
                    [&](TweenManager& m) { return m.ToJump(WorldPosition(t), to, height, count, duration); });
}

Tween LocalJump(Transform& t, const Vector3& to, float height, int count, float duration) {
    return Targeted(t,
                    [&](TweenManager& m) { return m.ToJump(LocalPosition(t), to, height, count, duration); });
}

Tween Path(Transform& t, std::span<const Vector3> points, float duration, const PathOptions& options) {
    return Targeted(t, [&](TweenManager& m) {
        // `PathPose` is named explicitly because `MakeObject` cannot deduce the value type from
        // the property object.
        return m.ToPath(PropertyAccess::MakeObject<PathPose>(PoseProperty<false>{&t}), points, duration,
                        options);
    });
}

Tween LocalPath(Transform& t, std::span<const Vector3> points, float duration, const PathOptions& options) {
    return Targeted(t, [&](TweenManager& m) {
        return m.ToPath(PropertyAccess::MakeObject<PathPose>(PoseProperty<true>{&t}), points, duration,
                        options);
    });
}

Tween ShakeRotation(Transform& t, float duration, const Vector3& strength, int vibrato, float randomness,
                    bool fadeOut) {
    // The shake works on the local rotation, so the object still follows its parent's turning
    // meanwhile.
    return Targeted(t, [&](TweenManager& m) {
        return m.ToShakeRotation(LocalRotation(t), duration, strength, vibrato, randomness, fadeOut);
    });
}

Tween ShakeRotation(Transform& t, float duration, float strength, int vibrato, float randomness,
                    bool fadeOut) {
    return ShakeRotation(t, duration, Vector3(strength), vibrato, randomness, fadeOut);
}

int Kill(Transform& t, bool complete) {
    TweenManager* manager = ManagerOf(t.gameObject());
    // Returns 0 when there is no manager, after `ManagerOf` has logged the error.
    return manager ? manager->KillByTarget(&t, complete) : 0;
}

}  // namespace engine::tween
