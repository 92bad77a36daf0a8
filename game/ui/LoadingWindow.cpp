/*
 * Show and Close set a loading flag, fade the background and pass on to the base popup without its
 * animation argument set. The flag, not the window's visibility, drives the gears in Update, and
 * isLoading gives it to callers.
 */
#include "game/ui/LoadingWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/StateWriter.h"
#include "engine/tween/Ease.h"
#include "game/ui/UITweens.h"

namespace game {

namespace {

void Turn(engine::Image* gear, const engine::Vector3& degrees) {
    if (!gear) return;
    engine::Transform& t = gear->transform();
    t.SetLocalEulerAngles(t.localEulerAngles() + degrees);
}

}  // namespace

void LoadingWindow::FadeBackground(float alpha) {
    engine::Image* image = background.get();
    if (!image) return;
    // Drops the previous fade, so a Close soon after a Show does not leave two fades on one image.
    UITweens::KillTweens(*image);
    UITweens::FadeGraphic(*image, alpha, 0.3f, engine::Ease::OutQuad);
}

void LoadingWindow::Show() {
    isLoading_ = true;
    FadeBackground(0.f);
    PopupUIManagerWindowBase::Show(false, 0.f);
}

void LoadingWindow::Close() {
    isLoading_ = false;
    FadeBackground(0.5f);
    PopupUIManagerWindowBase::Close(false, 0.f, false);
}

void LoadingWindow::Update() {
    if (!isLoading_) return;
    // The middle gear turns against its neighbours, as meshed gears do. At the default 3 degrees a
    // full turn takes 120 updates.
    Turn(gear1.get(), rotDelta);
    Turn(gear2.get(), -rotDelta);
    Turn(gear3.get(), rotDelta);
}

void LoadingWindow::ExportState(engine::StateWriter& out) const {
    PopupUIManagerWindowBase::ExportState(out);
    out.Field("isLoading", isLoading_);
}

}  // namespace game
