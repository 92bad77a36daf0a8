// The getter and setter of a tweened property, kept together in a small fixed buffer (a larger
// pair still works, on the heap). Values cross it as up to eight floats, so one tween record
// serves every value type.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/core/Math.h"

namespace engine {

/// A position and, when `rotate` is set, a rotation: what a path tween writes.
struct PathPose {
    Vector3 position{0.f};
    Quaternion rotation{1.f, 0.f, 0.f, 0.f};
    bool rotate = false;
};

/// How a tweenable type maps to floats. Quaternions are (x, y, z, w).
template <class T>
struct TweenValue;

template <>
struct TweenValue<float> {
    static constexpr int kCount = 1;
    static void Write(float v, float* out) { out[0] = v; }
    static float Read(const float* in) { return in[0]; }
};
template <>
struct TweenValue<Vector2> {
    static constexpr int kCount = 2;
    static void Write(const Vector2& v, float* out) { out[0] = v.x, out[1] = v.y; }
    static Vector2 Read(const float* in) { return {in[0], in[1]}; }
};
template <>
struct TweenValue<Vector3> {
    static constexpr int kCount = 3;
    static void Write(const Vector3& v, float* out) { out[0] = v.x, out[1] = v.y, out[2] = v.z; }
    static Vector3 Read(const float* in) { return {in[0], in[1], in[2]}; }
};
template <>
struct TweenValue<Color> {
    static constexpr int kCount = 4;
    static void Write(const Color& c, float* out) { out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a; }
    static Color Read(const float* in) { return {in[0], in[1], in[2], in[3]}; }
};
template <>
struct TweenValue<Quaternion> {
    static constexpr int kCount = 4;
    static void Write(const Quaternion& q, float* out) {
        out[0] = q.x, out[1] = q.y, out[2] = q.z, out[3] = q.w;
    }
    static Quaternion Read(const float* in) { return Quaternion(in[3], in[0], in[1], in[2]); }
};
template <>
struct TweenValue<PathPose> {
    static constexpr int kCount = 8;
    static void Write(const PathPose& p, float* out) {
        TweenValue<Vector3>::Write(p.position, out);
        TweenValue<Quaternion>::Write(p.rotation, out + 3);
        out[7] = p.rotate ? 1.f : 0.f;
    }
    static PathPose Read(const float* in) {
        return {TweenValue<Vector3>::Read(in), TweenValue<Quaternion>::Read(in + 3), in[7] != 0.f};
    }
};

class PropertyAccess {
public:
    static constexpr std::size_t kCapacity = 24;

    PropertyAccess() = default;
    PropertyAccess(PropertyAccess&& other) noexcept { TakeFrom(other); }
    PropertyAccess& operator=(PropertyAccess&& other) noexcept {
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    PropertyAccess(const PropertyAccess&) = delete;
    PropertyAccess& operator=(const PropertyAccess&) = delete;
    ~PropertyAccess() { Reset(); }

    /// Getter `() -> T` and setter `(T)` of a property of type T.
    template <class T, class G, class S>
    static PropertyAccess Make(G&& get, S&& set) {
        static_assert(std::is_invocable_v<std::decay_t<S>&, const T&>, "the setter takes the value");
        struct Pair {
            std::decay_t<G> get;
            std::decay_t<S> set;
            bool Get(T& out) {
                out = static_cast<T>(get());
                return true;
            }
            bool Set(const T& v) {
                set(v);
                return true;
            }
        };
        return MakeObject<T>(Pair{std::forward<G>(get), std::forward<S>(set)});
    }

    /// A property object with `bool Get(T&)` and `bool Set(const T&)`; either returns false
    /// once the property's owner is gone, which ends the tween quietly.
    template <class T, class P>
    static PropertyAccess MakeObject(P&& property) {
        using Obj = std::decay_t<P>;
        PropertyAccess a;
        if constexpr (sizeof(Obj) <= kCapacity && alignof(Obj) <= 8 &&
                      std::is_nothrow_move_constructible_v<Obj>) {
            ::new (static_cast<void*>(a.buffer_)) Obj(std::forward<P>(property));
            a.get_ = [](void* s, float* out) {
                T v{};
                if (!static_cast<Obj*>(s)->Get(v)) return false;
                TweenValue<T>::Write(v, out);
                return true;
            };
            a.set_ = [](void* s, const float* in) {
                return static_cast<Obj*>(s)->Set(TweenValue<T>::Read(in));
            };
            a.manage_ = [](void* self, void* to) {
                Obj* p = static_cast<Obj*>(self);
                if (to) ::new (to) Obj(std::move(*p));
                p->~Obj();
            };
        } else {
            *reinterpret_cast<Obj**>(a.buffer_) = new Obj(std::forward<P>(property));
            a.get_ = [](void* s, float* out) {
                T v{};
                if (!(*static_cast<Obj**>(s))->Get(v)) return false;
                TweenValue<T>::Write(v, out);
                return true;
            };
            a.set_ = [](void* s, const float* in) {
                return (*static_cast<Obj**>(s))->Set(TweenValue<T>::Read(in));
            };
            a.manage_ = [](void* self, void* to) {
                Obj** p = static_cast<Obj**>(self);
                if (to)
                    *static_cast<Obj**>(to) = *p;
                else
                    delete *p;
            };
        }
        return a;
    }

    /// A plain value in memory (a float, vector or colour field), written in place. Tweens of
    /// fields skip the setter call, which makes them the cheapest kind to run.
    template <class T>
    static PropertyAccess Field(T* field) {
        static_assert(sizeof(T) == sizeof(float) * TweenValue<T>::kCount, "a field of plain floats");
        PropertyAccess a;
        *reinterpret_cast<float**>(a.buffer_) = reinterpret_cast<float*>(field);
        a.get_ = [](void* s, float* out) {
            const float* f = *static_cast<float**>(s);
            for (int c = 0; c < TweenValue<T>::kCount; ++c) out[c] = f[c];
            return true;
        };
        a.set_ = [](void* s, const float* in) {
            float* f = *static_cast<float**>(s);
            for (int c = 0; c < TweenValue<T>::kCount; ++c) f[c] = in[c];
            return true;
        };
        a.manage_ = &ManageField;
        return a;
    }
    /// The value written in place, or null for a getter and setter.
    float* field() const {
        return manage_ == &ManageField ? *reinterpret_cast<float* const*>(buffer_) : nullptr;
    }

    explicit operator bool() const { return set_ != nullptr; }
    /// False when the property's owner is gone.
    bool Get(float* out) { return get_(buffer_, out); }
    bool Set(const float* in) { return set_(buffer_, in); }

    void Reset() {
        if (manage_) manage_(buffer_, nullptr);
        get_ = nullptr;
        set_ = nullptr;
        manage_ = nullptr;
    }

private:
    static void ManageField(void* self, void* to) {
        if (to) *static_cast<float**>(to) = *static_cast<float**>(self);
    }

    void TakeFrom(PropertyAccess& other) {
        if (!other.manage_) return;
        other.manage_(other.buffer_, buffer_);
        get_ = other.get_;
        set_ = other.set_;
        manage_ = other.manage_;
        other.get_ = nullptr;
        other.set_ = nullptr;
        other.manage_ = nullptr;
    }

    // Set first: it is the one the per-frame loop calls.
    bool (*set_)(void*, const float*) = nullptr;
    alignas(8) unsigned char buffer_[kCapacity];
    bool (*get_)(void*, float*) = nullptr;
    void (*manage_)(void* self, void* to) = nullptr;
};

}  // namespace engine
