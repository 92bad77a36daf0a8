/*
 * Builds the logo's objects once, switched off, and draws the whole intro from a single function
 * of time. The animator hands its state's time to that function, which works out fade, scale, turn
 * and hop afresh, so no progress is stored between frames. The parts are collected first and then
 * copied into the state callbacks, so the list has to be complete before the states are added.
 */
#include "content/LogoIntro.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/Art.h"
#include "content/Sounds.h"
#include "content/UiBuilder.h"
#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/app/Intro.h"

namespace content {

namespace {

// 0 before `start`, 1 after `start + length`, eased in between.
float Phase(float t, float start, float length, engine::Ease ease) {
    // The length divides, so it must be above zero. With start 0.55 and length 0.3, a time of 0.7
    // gives a share of 0.5 before easing.
    const float p = std::clamp((t - start) / length, 0.f, 1.f);
    return engine::ease::Evaluate(ease, p);
}

struct LogoParts {
    engine::Ref<engine::CanvasGroup> group;
    engine::Ref<engine::GameObject> mark;
    std::vector<engine::Ref<engine::GameObject>> letters;
};

// Writes absolute values from t alone, so any time can be shown in any order. A part whose
// reference yields null is skipped.
void Pose(const LogoParts& parts, float t) {
    // With a length of 2.6 the fade begins at 2.25 and reaches zero exactly as the state ends.
    if (engine::CanvasGroup* group = parts.group.get())
        group->alpha = 1.f - Phase(t, kLogoSeconds - 0.35f, 0.35f, engine::Ease::InQuad);
    if (engine::GameObject* mark = parts.mark.get()) {
        // OutBack runs past 1 before it settles, which gives the pop its bounce.
        const float pop = Phase(t, 0.f, 0.55f, engine::Ease::OutBack);
        mark->transform().SetLocalScale(engine::Vector3(pop, pop, 1.f));
        // Turns from -180 degrees to 0 in 0.8 seconds, so the mark is still turning after its 0.55
        // second pop.
        const float spin = (1.f - Phase(t, 0.f, 0.8f, engine::Ease::OutCubic)) * -180.f;
        mark->transform().SetLocalEulerAngles({0.f, 0.f, spin});
    }
    for (size_t i = 0; i < parts.letters.size(); ++i) {
        engine::GameObject* letter = parts.letters[i].get();
        if (!letter) continue;
        // Each letter starts 0.1 seconds after the one before. The seventh starts at 1.15 and ends
        // its hop at 1.6, well before the fade.
        const float start = 0.55f + 0.1f * static_cast<float>(i);
        const float s = Phase(t, start, 0.3f, engine::Ease::OutBack);
        // A little hop as each letter lands.
        const float hop = std::sin(Phase(t, start, 0.45f, engine::Ease::Linear) * 3.14159265f) * 24.f;
        letter->transform().SetLocalScale(engine::Vector3(s, s, 1.f));
        auto* rt = letter->GetComponent<engine::RectTransform>();
        // Only y is written, keeping the x from the build. The -170 must match the letters'
        // position in BuildLogoIntro.
        if (rt) rt->anchoredPosition.y = -170.f + hop;
    }
}

}  // namespace

engine::GameObject& BuildLogoIntro(engine::Scene& scene) {
    engine::GameObject& root = scene.CreateGameObject("QuobbleIntro");
    root.SetActive(false);

    engine::GameObject& canvasObject = scene.CreateGameObject("IntroCanvas", &root);
    canvasObject.AddComponent<engine::RectTransform>();
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.scaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
    canvas.referenceResolution = {1920.f, 1080.f};
    canvas.matchWidthOrHeight = 0.5f;
    canvas.sortOrder = 100;  // over the curtain
    auto& group = canvasObject.AddComponent<engine::CanvasGroup>();

    ui::AddImage(ui::Stretched(scene, "Backdrop", canvasObject), engine::Color::Hex(kLogoBackdropRgb));
    engine::GameObject& mark = ui::Node(scene, "Mark", canvasObject, {0.f, 90.f}, {300.f, 300.f});
    ui::AddImage(mark, engine::Color::Hex(0xFF7A6B), art::QuobbleMark(256));

    LogoParts parts;
    parts.group = &group;
    parts.mark = &mark;
    const std::string word = "Quobble";
    const float spacing = 92.f;
    for (size_t i = 0; i < word.size(); ++i) {
        // Centres the word on zero: seven letters run from -276 to 276 in steps of 92.
        const float x = (static_cast<float>(i) - (word.size() - 1) * 0.5f) * spacing;
        engine::GameObject& letter =
            ui::Node(scene, std::string("Letter") + word[i], canvasObject, {x, -170.f}, {110.f, 150.f});
        ui::AddLabel(letter, std::string(1, word[i]), 120.f, engine::Color::Hex(0x3B3551));
        parts.letters.emplace_back(&letter);
    }
    Pose(parts, 0.f);

    auto& animator = root.AddComponent<engine::Animator>();
    // The layer rests on the first frame until the intro plays the logo.
    engine::AnimatorState rest;
    rest.name = "Rest";
    rest.length = 1.f;
    rest.loop = true;
    rest.pose = [parts](engine::GameObject&, float) { Pose(parts, 0.f); };
    animator.AddState(std::move(rest));
    engine::AnimatorState logo;
    logo.name = game::Intro::kIntroAnimation;
    logo.length = kLogoSeconds;
    logo.pose = [parts](engine::GameObject&, float t) { Pose(parts, t); };
    // The end event sits at the state's full length, when the fade is complete.
    logo.events = {{0.f, "OnIntroStarted"}, {kLogoSeconds, "OnIntroEnded"}};
    animator.AddState(std::move(logo));

    auto& intro = root.AddComponent<game::Intro>();
    intro.introClip = sounds::QuobbleJingle();
    intro.introCanvas = &canvas;
    return root;
}

}  // namespace content
