/*
 * Show puts the nodes in a start pose through Reset, activates the object and starts a set of
 * overlapping tweens, while Update writes an idle sway from the clock. The two can run together
 * because they divide the properties: for instance, the cloud's tweens drive its alpha and
 * rotation, and Update drives its scale. A new tween or sway must keep to that split, or the two
 * will overwrite each other.
 */
#include "game/ui/GameTitleController.h"

#include <cmath>
#include <initializer_list>

#include "engine/core/Context.h"
#include "engine/tween/PropertyTweens.h"
#include "engine/tween/TransformTweens.h"

namespace game {

namespace {

using engine::Ease;
using engine::Vector3;
namespace tween = engine::tween;

// Gives null for an unset node, which the callers test for.
engine::Transform* TransformOf(const engine::Ref<engine::RectTransform>& node) {
    engine::RectTransform* rt = node.get();
    return rt ? &rt->transform() : nullptr;
}

// The layout places a node's transform only when asked or drawn; the hop starts from where the
// word is laid out, not from where it was before the first frame was drawn.
void PlaceByLayout(const engine::Ref<engine::RectTransform>& node) {
    if (const engine::RectTransform* rt = node.get()) rt->UpdateLayout();
}

}  // namespace

void GameTitleController::KillTweens(engine::Transform* t) {
    if (t) tween::Kill(*t);
}

void GameTitleController::KillTweens(engine::Graphic* g) {
    if (g) tween::Kill(*g);
}

void GameTitleController::Reset() {
    for (const auto* node : {&CloudTransform, &RainbowTransform, &FrimbleTransform, &SnugrowTransform,
                             &TalewispTransform, &ButtonPlayTransform})
        PlaceByLayout(*node);
    engine::Transform* cloud = TransformOf(CloudTransform);
    engine::Transform* rainbow = TransformOf(RainbowTransform);
    engine::Transform* frimble = TransformOf(FrimbleTransform);
    engine::Transform* snugrow = TransformOf(SnugrowTransform);
    engine::Transform* talewisp = TransformOf(TalewispTransform);
    // Running tweens go before the pose is written, or an unfinished entrance would carry on and
    // overwrite it. The play button's transform is left out, as the entrance tweens only its
    // image.
    for (engine::Transform* t : {cloud, rainbow, frimble, snugrow, talewisp}) KillTweens(t);
    for (engine::Graphic* g : std::initializer_list<engine::Graphic*>{
             CloudImage.get(), RainbowImage.get(), TalewispImage.get(), ButtonPlayImage.get()})
        KillTweens(g);

    // The four images share the cloud image's colour, or white without one, at alpha 0; the
    // entrance then raises the alpha alone.
    engine::Color clear = CloudImage ? CloudImage->color : engine::Color::White();
    clear.a = 0.f;
    for (engine::Image* image :
         {CloudImage.get(), RainbowImage.get(), TalewispImage.get(), ButtonPlayImage.get()})
        if (image) image->color = clear;
    if (cloud) cloud->SetLocalEulerAngles({0.f, 0.f, 5.f});
    if (rainbow) rainbow->SetLocalScale(Vector3(0.9f));
    if (frimble) frimble->SetLocalScale(Vector3(0.f));
    if (snugrow) snugrow->SetLocalScale(Vector3(0.f));
    if (talewisp) talewisp->SetLocalScale(Vector3(0.8f));
}

void GameTitleController::Show() {
    // Reset comes before activation, so that the object does not appear in the pose the last
    // showing ended with.
    Reset();
    gameObject().SetActive(true);

    // The delays overlap the entrances instead of chaining them. The play button's fade ends at
    // 0.8 + 0.5 = 1.3 seconds, and the cloud's turn is the last to finish, at 1.5.
    const Vector3 one(1.f);
    if (auto* image = CloudImage.get()) tween::Fade(*image, 1.f, 0.7f).SetEase(Ease::OutQuad);
    if (auto* t = TransformOf(CloudTransform))
        tween::LocalRotate(*t, {0.f, 0.f, 0.f}, 1.5f).SetEase(Ease::OutBack);
    if (auto* image = RainbowImage.get())
        tween::Fade(*image, 1.f, 0.5f).SetEase(Ease::OutQuad).SetDelay(0.4f);
    if (auto* t = TransformOf(RainbowTransform))
        tween::Scale(*t, one, 0.5f).SetEase(Ease::OutBack).SetDelay(0.4f);
    if (auto* t = TransformOf(FrimbleTransform))
        tween::Scale(*t, one, 0.4f).SetEase(Ease::OutBack).SetDelay(0.2f);
    if (auto* t = TransformOf(SnugrowTransform))
        tween::Scale(*t, one, 0.5f).SetEase(Ease::OutBack).SetDelay(0.1f);
    if (auto* t = TransformOf(TalewispTransform)) {
        tween::Scale(*t, one, 0.3f).SetEase(Ease::OutQuad).SetDelay(0.5f);
        // The hop starts together with the word's growth at 0.5 seconds and lasts 0.1 longer,
        // ending at 0.9.
        tween::LocalJump(*t, {0.f, -30.f, 0.f}, 20.f, 1, 0.4f).SetEase(Ease::OutQuad).SetDelay(0.5f);
    }
    if (auto* image = TalewispImage.get())
        tween::Fade(*image, 1.f, 0.3f).SetEase(Ease::OutQuad).SetDelay(0.5f);
    if (auto* image = ButtonPlayImage.get())
        tween::Fade(*image, 1.f, 0.5f).SetEase(Ease::OutQuad).SetDelay(0.8f);
}

void GameTitleController::Update() {
    // Each pose is worked out from the clock's time instead of being added to the last one, so the
    // sway keeps its speed at any frame rate and builds up no error.
    const double t = context().clock().time();
    const auto f = [](double v) { return static_cast<float>(v); };
    // Sine on x and cosine on y put the two axes a quarter period apart: at time 0 the scale is 1
    // by 1.02.
    if (auto* cloud = TransformOf(CloudTransform))
        cloud->SetLocalScale({f(1.0 + 0.02 * std::sin(2.0 * t)), f(1.0 + 0.02 * std::cos(2.0 * t)), 1.f});
    if (auto* talewisp = TransformOf(TalewispTransform))
        talewisp->SetLocalEulerAngles({0.f, 0.f, f(2.0 * std::sin(3.0 * t))});
    // The height moves between 139 and 151 around 145. X and z are written as 0 too, so moving
    // this word in the layout has no lasting effect.
    if (auto* frimble = TransformOf(FrimbleTransform))
        frimble->SetLocalPosition({0.f, f(145.0 + 6.0 * std::cos(1.5 * t)), 0.f});
    // The opposite signs squash and stretch the button: when x is 1.02, y is 0.98.
    if (auto* play = TransformOf(ButtonPlayTransform))
        play->SetLocalScale({f(1.0 + 0.02 * std::cos(8.0 * t)), f(1.0 - 0.02 * std::cos(8.0 * t)), 1.f});
}

}  // namespace game
