/*
 * Moves one root object between a closed and an open pose and fades the stars and the logo along
 * with it. Start puts up the closed pose at once, Show animates to it and then calls back, and
 * Hide animates away from it and switches the root off. isAnimating is raised by Show and lowered
 * at the end of Hide, so it stays up while the curtain is held closed in between.
 */
#include "game/house/QuobbleCurtain.h"

#include <utility>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/StateWriter.h"
#include "engine/tween/Ease.h"
#include "game/ui/UITweens.h"

namespace game {

namespace {

void SetAlpha(engine::Image* image, float alpha) {
    if (!image) return;
    // Replaces the whole colour, so a tint set on the image in the scene becomes white.
    image->color = engine::Color{1.f, 1.f, 1.f, alpha};
}

}  // namespace

float QuobbleCurtain::OpenScale() const {
    const engine::Screen& screen = context().screen();
    return screen.height > screen.width ? 28.f : 20.f;
}

// Still true while the curtain opens, as the root is switched off at the end of that move.
bool QuobbleCurtain::isClosed() const {
    return curtainRootGroup && curtainRootGroup->activeSelf();
}

void QuobbleCurtain::Start() {
    if (engine::GameObject* root = curtainRootGroup.get()) {
        engine::Transform& t = root->transform();
        UITweens::SetLocalPosition(t, engine::Vector3(0.f));
        root->SetActive(true);
        t.SetLocalEulerAngles(engine::Vector3(0.f));
        t.SetLocalScale(engine::Vector3(1.f));
        UITweens::SetLocalPosition(t, {0.f, kClosedY, 0.f});
    }
    SetAlpha(starBackground.get(), 1.f);
    SetAlpha(logo.get(), 1.f);
    ChangeColor(true);
}

void QuobbleCurtain::ChangeColor(bool isFirstTime) {
    // The first call keeps the index, so a curtain created later in the run starts in the colour
    // last used. Past the end it wraps: 7 goes to 8, which becomes 0.
    if (!isFirstTime) ++colorIndex;
    if (colorIndex >= kColorCount || colorIndex < 0) colorIndex = 0;
    const float* rgb = curtainColors[colorIndex];
    for (const auto& part : partsToBeColored)
        if (engine::Image* image = part.get()) image->color = engine::Color{rgb[0], rgb[1], rgb[2], 1.f};
}

void QuobbleCurtain::Show(std::function<void()> afterShow) {
    if (isAnimating) return;
    ChangeColor(false);
    engine::GameObject* root = curtainRootGroup.get();
    if (root) root->SetActive(true);
    isAnimating = true;
    if (root) {
        engine::Transform& t = root->transform();
        UITweens::LocalRotate(t, engine::Vector3(0.f), kCloseSeconds, engine::Ease::InOutQuint);
        UITweens::LocalScale(t, engine::Vector3(1.f), kCloseSeconds, engine::Ease::InOutQuint);
        UITweens::LocalMove(t, {0.f, kClosedY, 0.f}, kCloseSeconds, engine::Ease::InOutQuint);
    }
    if (engine::Image* stars = starBackground.get())
        UITweens::FadeGraphic(*stars, 1.f, kFadeSeconds, engine::Ease::InOutQuad, kLogoFadeDelay);
    if (engine::Image* mark = logo.get()) {
        // The callback hangs on the logo because its fade ends last, at 0.5 + 0.2 = 0.7 s, while
        // the root has arrived at 0.6 s. Without a logo a plain wait of the same length stands in.
        UITweens::FadeGraphic(*mark, 1.f, kFadeSeconds, engine::Ease::InOutQuad, kLogoFadeDelay,
                              std::move(afterShow));
    } else {
        UITweens::Wait(*this, kLogoFadeDelay + kFadeSeconds, std::move(afterShow));
    }
}

void QuobbleCurtain::Hide(const std::shared_ptr<engine::SceneLoadOperation>& sceneLoader) {
    if (engine::Image* stars = starBackground.get())
        UITweens::FadeGraphic(*stars, 0.f, kFadeSeconds, engine::Ease::InOutQuad);
    if (engine::Image* mark = logo.get())
        UITweens::FadeGraphic(*mark, 0.f, kFadeSeconds, engine::Ease::InOutQuad);
    // The callback holds a Ref because the curtain may be gone before the move ends.
    engine::Ref<QuobbleCurtain> self(this);
    auto opened = [self] {
        QuobbleCurtain* curtain = self.get();
        if (!curtain) return;
        if (engine::GameObject* root = curtain->curtainRootGroup.get()) root->SetActive(false);
        curtain->isAnimating = false;
    };
    if (engine::GameObject* root = curtainRootGroup.get()) {
        engine::Transform& t = root->transform();
        const float s = OpenScale();
        UITweens::LocalRotate(t, {0.f, 0.f, 90.f}, kOpenSeconds, engine::Ease::InOutQuad, kOpenMoveDelay);
        UITweens::LocalScale(t, {s, s, 1.f}, kOpenSeconds, engine::Ease::InOutQuad, kOpenMoveDelay);
        UITweens::LocalMove(t, engine::Vector3(0.f), kOpenSeconds, engine::Ease::InOutQuad, kOpenMoveDelay,
                            std::move(opened));
    } else {
        // With no root there is no move to wait for; the flag must still come down, or Show would
        // refuse from then on.
        opened();
    }
    // Released after the opening has been set up; a null loader just means that no scene is
    // waiting.
    if (sceneLoader) sceneLoader->allowSceneActivation = true;
}

void QuobbleCurtain::HideWithDelay() {
    engine::Ref<QuobbleCurtain> self(this);
    // The wait uses a Ref as well, and Hide gets no loader because no scene load is tied to this
    // opening.
    UITweens::Wait(*this, kHideDelay, [self] {
        if (QuobbleCurtain* curtain = self.get()) curtain->Hide(nullptr);
    });
}

void QuobbleCurtain::ExportState(engine::StateWriter& out) const {
    out.Field("open", !isClosed());
    out.Field("isAnimating", isAnimating);
    out.Field("colorIndex", colorIndex);
}

}  // namespace game
