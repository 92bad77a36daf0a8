// Position, rotation and scale of an object in its parent's space, and the hierarchy itself.
// World values are cached and recomputed only after something above or here has changed.
#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

enum class Space { World, Self };

class Transform {
public:
    explicit Transform(GameObject& owner) : gameObject_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *gameObject_; }

    // Local placement, relative to the parent.
    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const { return math::ToEuler(localRotation_); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(math::FromEuler(degrees)); }

    // World placement.
    Vector3 position() const;
    Quaternion rotation() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return math::ToEuler(rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(math::FromEuler(degrees)); }
    /// World scale, ignoring any shear that rotated parents with uneven scale introduce.
    Vector3 lossyScale() const;

    const Matrix4& localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    /// Direction: rotation only.
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }

    void Translate(const Vector3& delta, Space relativeTo = Space::Self);
    /// Rotates by Euler angles, about the object's own axes (Self) or the world's.
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = {0, 1, 0});

    // Hierarchy.
    Transform* parent() const { return parent_; }
    Transform& root();
    /// Moves this object under `newParent` (nullptr: a root of its scene) as the last child.
    /// With `worldPositionStays` the world placement is kept, else the local one.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;
    /// Descendant by relative path "a/b/c"; nullptr when absent.
    Transform* Find(std::string_view path) const;

    /// Changes each time the world matrix is recomputed, i.e. after this or an ancestor moved.
    uint32_t worldVersion() const;

private:
    friend class GameObject;
    friend class Context;
    friend class Scene;
    void MarkDirty();
    void SetParentPointer(Transform* p) { parent_ = p; }

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    Vector3 localPosition_{0.f};
    Quaternion localRotation_{1.f, 0.f, 0.f, 0.f};
    Vector3 localScale_{1.f};
    mutable Matrix4 world_{1.f};
    mutable uint32_t worldVersion_ = 0;
    mutable bool dirty_ = true;
};

}  // namespace engine
