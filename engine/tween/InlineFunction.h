// A move-only callable kept in a fixed buffer, so that storing a small lambda allocates nothing
// (the tween pools rely on this for their callbacks). A callable larger than the buffer still
// works; it is then kept on the heap.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, std::size_t Capacity = 48>
class InlineFunction;

template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, InlineFunction> &&
                                                std::is_invocable_r_v<R, std::decay_t<F>&, Args...>>>
    InlineFunction(F&& f) {
        Emplace(std::forward<F>(f));
    }
    InlineFunction(InlineFunction&& other) noexcept { TakeFrom(other); }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { Reset(); }

    template <class F>
    void Emplace(F&& f) {
        using Fn = std::decay_t<F>;
        Reset();
        if constexpr (kInline<Fn>) {
            ::new (static_cast<void*>(buffer_)) Fn(std::forward<F>(f));
            invoke_ = [](void* s, Args... args) -> R {
                return (*static_cast<Fn*>(s))(std::forward<Args>(args)...);
            };
            manage_ = [](void* self, void* to) {
                Fn* fn = static_cast<Fn*>(self);
                if (to) ::new (to) Fn(std::move(*fn));
                fn->~Fn();
            };
        } else {
            *reinterpret_cast<Fn**>(buffer_) = new Fn(std::forward<F>(f));
            invoke_ = [](void* s, Args... args) -> R {
                return (**static_cast<Fn**>(s))(std::forward<Args>(args)...);
            };
            manage_ = [](void* self, void* to) {
                Fn** fn = static_cast<Fn**>(self);
                if (to)
                    *static_cast<Fn**>(to) = *fn;
                else
                    delete *fn;
            };
        }
    }

    void Reset() {
        if (manage_) manage_(buffer_, nullptr);
        invoke_ = nullptr;
        manage_ = nullptr;
    }

    explicit operator bool() const { return invoke_ != nullptr; }
    R operator()(Args... args) { return invoke_(buffer_, std::forward<Args>(args)...); }

    /// Whether a callable of type F is kept in the buffer (no allocation).
    template <class F>
    static constexpr bool kInline =
        sizeof(F) <= Capacity &&
        alignof(F) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<F>;

private:
    void TakeFrom(InlineFunction& other) {
        if (!other.manage_) return;
        other.manage_(other.buffer_, buffer_);
        invoke_ = other.invoke_;
        manage_ = other.manage_;
        other.invoke_ = nullptr;
        other.manage_ = nullptr;
    }

    alignas(std::max_align_t) unsigned char buffer_[Capacity];
    R (*invoke_)(void*, Args...) = nullptr;
    // Moves the callable to `to` and ends it here, or (to == nullptr) just ends it.
    void (*manage_)(void* self, void* to) = nullptr;
};

}  // namespace engine
