// Tweens of component properties: the user interface's colours, alphas and fills, canvas group
// alpha, material colours and audio volume, and `To` for any other property of a component.
// Each finds the engine's TweenManager through the component's context, targets the component
// (so `Kill(component)` ends them) and ends quietly when the component is destroyed.
//
// Adding a helper is a line:
//
//     Tween Pitch(AudioSource& s, float to, float duration) { return To(s, s.pitch, to, duration); }
//
// and a property behind a setter takes a getter and a setter in place of the field.
#pragma once

#include <memory>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/tween/TweenManager.h"

namespace engine {

class AudioSource;
class CanvasGroup;
class Graphic;
class Image;
class Material;

namespace tween {

/// The tween manager of the engine `object` lives in; null (and an error line) when it has none.
TweenManager* ManagerOf(const GameObject& object);

/// A tween of a property of `owner` read by `get` and written by `set`, from its value when the
/// tween starts to `end`. T: float, Vector2, Vector3 or Color.
template <class T, class C, class G, class S>
Tween To(C& owner, G&& get, S&& set, const T& end, float duration) {
    TweenManager* manager = ManagerOf(owner.gameObject());
    if (!manager) return {};
    return manager->To<T>(std::forward<G>(get), std::forward<S>(set), end, duration)
        .SetTarget(static_cast<const Object*>(&owner));
}

/// A tween of a plain value of `owner` (a float, vector or colour field), written in place: the
/// cheapest kind of tween.
template <class T, class C>
Tween To(C& owner, T& value, const T& end, float duration) {
    TweenManager* manager = ManagerOf(owner.gameObject());
    if (!manager) return {};
    return manager->To<T>(value, end, duration).SetTarget(static_cast<const Object*>(&owner));
}

/// Ends the tweens that target `component`; returns how many.
int Kill(Component& component, bool complete = false);

/// The alpha of an image's or a text's colour.
Tween Fade(Graphic& graphic, float alpha, float duration);
Tween Color(Graphic& graphic, const engine::Color& to, float duration);
/// The image's fill amount (0..1).
Tween Fill(Image& image, float amount, float duration);
Tween Fade(CanvasGroup& group, float alpha, float duration);
/// The source's volume.
Tween Fade(AudioSource& source, float volume, float duration);

/// A colour property of a material ("_Color" or "_TintColor"). The material is held weakly:
/// once nobody else holds it the tween ends quietly. Its target key is the material.
Tween Color(TweenManager& manager, const std::shared_ptr<Material>& material, const engine::Color& to,
            float duration, std::string_view property = "_Color");
/// The alpha of a colour property of a material.
Tween Fade(TweenManager& manager, const std::shared_ptr<Material>& material, float alpha, float duration,
           std::string_view property = "_Color");

}  // namespace tween
}  // namespace engine
