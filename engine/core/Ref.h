// Weak reference to an object or component: empty as soon as its target is destroyed.
// T may be an interface that a component implements.
#pragma once

#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// Stores a Handle rather than a pointer, so the target can go away without telling its references.
// Reset takes the handle from a live target, and get() resolves it again on each access and casts
// the result back to T. A T derived from Object is cast statically; for other types, such as
// interfaces, dynamic_cast finds the way between T and Object.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    Ref& operator=(T* target) {
        Reset(target);
        return *this;
    }

    void Reset(T* target = nullptr) {
        if (!target) {
            handle_ = {};
            return;
        }
        const Object* o;
        if constexpr (std::is_base_of_v<Object, T>)
            o = static_cast<const Object*>(target);
        else
            o = dynamic_cast<const Object*>(target);
        // A target already marked destroyed, or one that is not an Object underneath, leaves the
        // reference empty.
        handle_ = o && !o->IsDestroyed() ? o->handle() : Handle{};
    }

    T* get() const {
        Object* o = Object::Resolve(handle_);
        if (!o) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<T*>(o);
        else
            return dynamic_cast<T*>(o);
    }

    // Test the reference first: get() is null once the target is gone.
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return handle_ == other.handle_; }
    bool operator==(const T* other) const { return get() == other; }

    Handle handle() const { return handle_; }

private:
    Handle handle_;
};

}  // namespace engine
