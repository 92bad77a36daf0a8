// A callable with an identity, as the kit's bound delegates have: two callbacks are equal when
// they call the same method on the same object, or the same free function. A callback bound to
// an engine object does nothing once that object has been destroyed, so a subscriber that went
// away without unsubscribing is never called on freed memory.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/kit/TypeName.h"

namespace QuobbleKit {

template <class... Args>
class Callback {
public:
    using Function = std::function<void(Args...)>;

    Callback() = default;

    /// A free function.
    Callback(void (*function)(Args...)) {
        if (!function) return;
        kind_ = Kind::Free;
        fn_ = function;
        methodType_ = &typeid(function);
        std::memcpy(method_.data(), &function, sizeof function);
    }

    /// `method` called on `target`.
    template <class C>
    Callback(C* target, void (C::*method)(Args...)) {
        static_assert(sizeof method <= kMethodBytes, "member function pointer too large");
        if (!target || !method) return;
        kind_ = Kind::Method;
        fn_ = [target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); };
        methodType_ = &typeid(method);
        std::memcpy(method_.data(), &method, sizeof method);
        BindTarget(target);
    }

    /// Any function, owned by `owner` (for its name in log lines and its lifetime; may be null).
    /// Each callback made this way is its own identity: it equals only its copies.
    template <class C = engine::Object>
    static Callback Lambda(Function function, C* owner = nullptr) {
        Callback c;
        if (!function) return c;
        c.kind_ = Kind::Lambda;
        c.fn_ = std::move(function);
        c.lambdaId_ = ++LambdaCounter();
        if (owner) c.BindTarget(owner);
        return c;
    }

    explicit operator bool() const { return kind_ != Kind::None; }

    /// False once the object it is bound to has been destroyed.
    bool alive() const {
        if (kind_ == Kind::None) return false;
        return !isObject_ || engine::Object::Resolve(handle_) != nullptr;
    }

    void operator()(Args... args) const {
        if (alive()) fn_(std::forward<Args>(args)...);
    }

    bool operator==(const Callback& o) const {
        return kind_ == o.kind_ && address_ == o.address_ && handle_ == o.handle_ &&
               lambdaId_ == o.lambdaId_ && SameType(methodType_, o.methodType_) && method_ == o.method_;
    }

    /// The target as log lines show it: "ObjectName (ClassName)" for a component, the class
    /// name for other objects, "null" for free functions and destroyed targets.
    std::string TargetText() const {
        if (isObject_) {
            engine::Object* o = engine::Object::Resolve(handle_);
            if (!o) return "null";
            if (auto* c = dynamic_cast<engine::Component*>(o))
                return c->gameObject().name + " (" + engine::TypeNameOf(*c) + ")";
            if (auto* g = dynamic_cast<engine::GameObject*>(o)) return g->name + " (GameObject)";
            return engine::TypeNameOf(*o);
        }
        return targetType_ ? UnqualifiedTypeName(*targetType_) : "null";
    }

private:
    enum class Kind { None, Free, Method, Lambda };
    static constexpr size_t kMethodBytes = 2 * sizeof(void*);

    static std::atomic<uint64_t>& LambdaCounter() {
        static std::atomic<uint64_t> counter{0};
        return counter;
    }
    static bool SameType(const std::type_info* a, const std::type_info* b) {
        return a == b || (a && b && *a == *b);
    }

    template <class C>
    void BindTarget(C* target) {
        address_ = static_cast<const void*>(target);
        if constexpr (std::is_base_of_v<engine::Object, C>) {
            isObject_ = true;
            handle_ = static_cast<const engine::Object*>(target)->handle();
        } else if constexpr (std::is_polymorphic_v<C>) {
            if (const auto* o = dynamic_cast<const engine::Object*>(target)) {
                isObject_ = true;
                handle_ = o->handle();
                address_ = o;
            } else {
                targetType_ = &typeid(*target);
            }
        } else {
            targetType_ = &typeid(C);
        }
    }

    Function fn_;
    Kind kind_ = Kind::None;
    const void* address_ = nullptr;
    engine::Handle handle_{};
    bool isObject_ = false;
    const std::type_info* targetType_ = nullptr;
    const std::type_info* methodType_ = nullptr;
    std::array<unsigned char, kMethodBytes> method_{};
    uint64_t lambdaId_ = 0;
};

}  // namespace QuobbleKit
