/*
 * Checks the tweens that drive properties of images, canvas groups, audio sources and materials.
 * Most tests step the engine part of the way through linear tweens, where the expected value is a
 * simple fraction, and then look at how the tweens end: by a kill on the target, or because the
 * target is gone. Components are tweened directly, while materials are passed along with the tween
 * system and held by shared pointer.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/engine/tween/TweenTestSupport.h"

using namespace engine;

namespace {

class PropertyTweensTest : public tweentest::TweenFixture {};

TEST_F(PropertyTweensTest, InterfaceAndSoundProperties) {
    GameObject& panel = t.Create("Panel");
    Image& image = panel.AddComponent<Image>();
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    AudioSource& source = panel.AddComponent<AudioSource>();
    image.color = Color(1.f, 0.f, 0.f, 1.f);
    image.fillAmount = 0.f;
    tween::Fade(image, 0.f, 1.f).SetEase(Ease::Linear);
    tween::Fill(image, 1.f, 1.f).SetEase(Ease::Linear);
    tween::Fade(group, 0.f, 1.f).SetEase(Ease::Linear);
    tween::Fade(source, 0.25f, 1.f).SetEase(Ease::Linear);
    // Half way through each tween. The volume goes from 1 to 0.25, so it reads 1 - 0.75 / 2 =
    // 0.625.
    t.StepSeconds(0.5);
    EXPECT_NEAR(image.color.a, 0.5f, 1e-4f);
    EXPECT_EQ(image.color.r, 1.f);
    EXPECT_NEAR(image.fillAmount, 0.5f, 1e-4f);
    EXPECT_NEAR(group.alpha, 0.5f, 1e-4f);
    EXPECT_NEAR(source.volume, 0.625f, 1e-4f);
    // The delay ends just as the fade reaches alpha 0, and the start is read then. A quarter
    // second later alpha is half way from 0 to 1; read at creation, it would have started at 0.5
    // and stood at 0.75.
    tween::Color(image, Color(0.f, 0.f, 1.f, 1.f), 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
    t.StepSeconds(0.75);
    EXPECT_NEAR(image.color.b, 0.5f, 1e-4f);
    EXPECT_NEAR(image.color.a, 0.5f, 1e-4f);  // the colour tween started from the faded alpha
    // The fade and the fill ended at 1 s, which leaves the colour tween. Tweens of the group and
    // the source have other targets, though they share the object.
    EXPECT_EQ(tween::Kill(image), 1);
}

TEST_F(PropertyTweensTest, AComponentDestroyedAloneEndsItsTweens) {
    GameObject& speaker = t.Create("Speaker");
    AudioSource& source = speaker.AddComponent<AudioSource>();
    Tween fade = tween::Fade(source, 0.f, 1.f).OnKill(Note("kill"));
    t.StepSeconds(0.25);
    // The object itself lives on, so the tween has to watch the component. Ending this way does
    // not call OnKill: the log stays empty.
    Destroy(&source);
    t.StepSeconds(1.0);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_TRUE(log.empty());
}

TEST_F(PropertyTweensTest, MaterialColoursAreHeldWeakly) {
    auto glow = Material::Create(Color(1.f, 1.f, 1.f, 0.f), "Glow");
    tween::Fade(tweens, glow, 0.8f, 1.f, "_TintColor").SetEase(Ease::Linear);
    tween::Color(tweens, glow, Color(0.f, 0.f, 0.f, 0.f), 1.f).SetEase(Ease::Linear);
    t.StepSeconds(0.5);
    EXPECT_NEAR(glow->tintColor.a, 0.9f, 1e-4f);  // from the tint's own alpha, 1
    EXPECT_NEAR(glow->color.r, 0.5f, 1e-4f);
    EXPECT_EQ(tweens.KillByTarget(glow.get()), 2);

    // The tween must not keep the material alive: once the last shared pointer goes, the next
    // frames find no target and end it.
    Tween orphan = tween::Fade(tweens, glow, 0.f, 1.f);
    glow.reset();  // nobody holds the material any more
    t.StepSeconds(0.1);
    EXPECT_FALSE(orphan.IsActive());

    ScopedLogCapture capture;
    auto plain = Material::Create(Color::White());
    // An unknown property name gives back a tween that is already inactive, with a warning that
    // names the property.
    EXPECT_FALSE(tween::Color(tweens, plain, Color::Black(), 1.f, "_Shine").IsActive());
    EXPECT_TRUE(capture.Contains("_Shine", LogLevel::Warning));
}

}  // namespace
