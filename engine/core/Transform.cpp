/*
 * Turns local position, rotation and scale into cached world values and moves objects about the
 * hierarchy. Setters store a local value and mark the subtree dirty; the matrix is rebuilt on the
 * next read, parents first. World setters convert their argument into the parent's space and go
 * through the local setters. The child lists belong to the GameObject, so hierarchy calls are
 * passed on to it, while walks towards the root follow parent_.
 */
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace engine {

void Transform::MarkDirty() {
    // Invariant: a dirty transform has only dirty descendants, so we can stop at one.
    if (dirty_) return;
    dirty_ = true;
    for (int i = 0, n = childCount(); i < n; ++i) GetChild(i)->MarkDirty();
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkDirty();
}

const Matrix4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        Matrix4 local = glm::translate(Matrix4(1.f), localPosition_) * glm::mat4_cast(localRotation_);
        local = glm::scale(local, localScale_);
        // Asking the parent first cleans the ancestors before this transform, which keeps the rule
        // MarkDirty relies on: below a dirty transform nothing is clean.
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        dirty_ = false;
        // Counts rebuilds, not setter calls: three setters between two reads raise it by one.
        ++worldVersion_;
    }
    return world_;
}

uint32_t Transform::worldVersion() const {
    // Applies a pending change first; otherwise a dirty transform would still report its old
    // number.
    localToWorldMatrix();
    return worldVersion_;
}

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const { return Vector3(localToWorldMatrix()[3]); }

Quaternion Transform::rotation() const {
    Quaternion q = localRotation_;
    // Ancestors multiply from the left, nearest first. Scale is left out, so the result stays a
    // pure rotation.
    for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
    return q;
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent * local, so the parent's part is removed from the left.
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return Vector3(localToWorldMatrix() * Vector4(p, 1.f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(worldToLocalMatrix() * Vector4(p, 1.f));
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
    // TransformDirection ignores scale, so a Self move of 1 covers one world unit even on an
    // object scaled by 2.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    const Quaternion r = math::FromEuler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * r);
    else
        SetRotation(r * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Quaternion r = math::AngleAxis(degrees, axis);
    // Turns the offset from the point: with point (1,0,0), position (3,0,0) and 180 degrees about
    // y, the offset (2,0,0) becomes (-2,0,0) and the object lands at (-1,0,0).
    SetPosition(point + r * (position() - point));
    SetRotation(r * rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    const Vector3 dir = worldPoint - position();
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(math::LookRotation(dir, worldUp));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) return;  // would make a cycle
    // The world values must be read before Reparent, since from then on parent_ is the new parent.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    gameObject_->Reparent(newParent ? &newParent->gameObject() : nullptr);
    if (worldPositionStays) {
        const Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3(1.f);
        // World scale 2 under parent scale 4 gives local 0.5. An axis the parent scales to zero
        // cannot be divided, so it takes the world value.
        localScale_ = Vector3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                              parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                              parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z);
        localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * worldRot) : worldRot;
        // MarkDirty returns at once on a dirty transform, so a flag already set would keep it from
        // visiting the children.
        dirty_ = false;  // force the cascade below
        MarkDirty();
        SetPosition(worldPos);
    } else {
        dirty_ = false;
        MarkDirty();
    }
}

int Transform::childCount() const { return static_cast<int>(gameObject_->children_.size()); }

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return &gameObject_->children_[static_cast<size_t>(index)]->transform();
}

int Transform::GetSiblingIndex() const { return gameObject_->SiblingIndex(); }

void Transform::SetSiblingIndex(int index) { gameObject_->MoveToSiblingIndex(index); }

void Transform::SetAsLastSibling() { gameObject_->MoveToSiblingIndex(1 << 30); }

// Counts a transform as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

// Takes the first child matching each part and never backtracks: if two children are named "a" and
// only the second has a "b", "a/b" gives nullptr. An empty path gives this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty() && t) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        // On the last part npos + 1 would wrap to 0 and leave the path unconsumed, hence the
        // separate case.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (int i = 0, n = t->childCount(); i < n; ++i) {
            if (t->GetChild(i)->gameObject().name == part) {
                next = t->GetChild(i);
                break;
            }
        }
        t = next;
    }
    return const_cast<Transform*>(t);
}

}  // namespace engine
