/*
 * Builds tweens for material colours, graphics, images, canvas groups and audio volume. Component
 * helpers hand a reference to the field to `To`, which finds the manager through `ManagerOf` and
 * targets the component. Material helpers are given the manager and go through `MaterialTween`,
 * which wraps a weak pointer in a `PropertyAccess`. When the manager, material or property name is
 * missing, the caller gets an empty `Tween`, on which further chained calls do nothing.
 */
#include "engine/tween/PropertyTweens.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine::tween {

namespace {

// A colour of a material, or one channel of it, through a weak pointer and a member pointer:
// small enough for the tween record's own buffer.
template <class T>
struct MaterialProperty {
    // On a typical 64-bit build this takes 16 bytes and the member pointer 8, which is exactly
    // `PropertyAccess::kCapacity` (24). One more field would move the pair to the heap.
    std::weak_ptr<Material> material;
    engine::Color Material::*field;

    // The locked pointer keeps the material alive during the copy. False means it has expired,
    // which ends the tween.
    bool Get(T& out) {
        const std::shared_ptr<Material> m = material.lock();
        if (!m) return false;
        if constexpr (std::is_same_v<T, float>)
            out = ((*m).*field).a;
        else
            out = (*m).*field;
        return true;
    }
    bool Set(const T& v) {
        const std::shared_ptr<Material> m = material.lock();
        if (!m) return false;
        // A float tween writes alpha alone, so red, green and blue keep whatever other code gives
        // them meanwhile.
        if constexpr (std::is_same_v<T, float>)
            ((*m).*field).a = v;
        else
            (*m).*field = v;
        return true;
    }
};

// The match is exact and case-sensitive. Null tells `MaterialTween` to make nothing.
engine::Color Material::*FieldOf(std::string_view property) {
    if (property == "_Color") return &Material::color;
    if (property == "_TintColor") return &Material::tintColor;
    Log::Warning("Tween: materials have no colour \"" + std::string(property) +
                 "\" to tween (\"_Color\" or \"_TintColor\"); nothing was changed");
    return nullptr;
}

template <class T>
Tween MaterialTween(TweenManager& manager, const std::shared_ptr<Material>& material, const T& to,
                    float duration, std::string_view property) {
    engine::Color Material::*field = FieldOf(property);
    if (!material || !field) return {};
    // The cast picks the `SetTarget` overload that stores a bare key and watches no object; the
    // weak pointer notices the material's end instead.
    return manager.To<T>(PropertyAccess::MakeObject<T>(MaterialProperty<T>{material, field}), to, duration)
        .SetTarget(static_cast<const void*>(material.get()));
}

}  // namespace

TweenManager* ManagerOf(const GameObject& object) {
    TweenManager* manager = object.context().Get<TweenManager>();
    if (!manager)
        Log::Error("Tween: the engine of \"" + object.name + "\" has no tween manager; nothing was tweened");
    return manager;
}

int Kill(Component& component, bool complete) {
    TweenManager* manager = ManagerOf(component.gameObject());
    // The cast matches the one in `To`: keys are compared as addresses, and a base part may lie at
    // another address than the whole component.
    return manager ? manager->KillByTarget(static_cast<const Object*>(&component), complete) : 0;
}

Tween Fade(Graphic& g, float alpha, float duration) {
    return To(g, g.color.a, alpha, duration);
}

// The type is written `engine::Color` because inside this namespace plain `Color` names these
// functions.
Tween Color(Graphic& g, const engine::Color& to, float duration) {
    return To(g, g.color, to, duration);
}

Tween Fill(Image& image, float amount, float duration) {
    return To(image, image.fillAmount, amount, duration);
}

Tween Fade(CanvasGroup& group, float alpha, float duration) {
    return To(group, group.alpha, alpha, duration);
}

Tween Fade(AudioSource& source, float volume, float duration) {
    return To(source, source.volume, volume, duration);
}

Tween Color(TweenManager& manager, const std::shared_ptr<Material>& material, const engine::Color& to,
            float duration, std::string_view property) {
    return MaterialTween<engine::Color>(manager, material, to, duration, property);
}

Tween Fade(TweenManager& manager, const std::shared_ptr<Material>& material, float alpha, float duration,
           std::string_view property) {
    return MaterialTween<float>(manager, material, alpha, duration, property);
}

}  // namespace engine::tween
