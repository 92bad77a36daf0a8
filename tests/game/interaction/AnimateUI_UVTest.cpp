/*
 * Checks that the UI scroller moves the origin of a RawImage's texture rectangle by a constant
 * amount per frame, not per second. The image and the scroller sit on the same object, and the
 * tests step frames and read the rectangle back.
 */
#include <gtest/gtest.h>

#include "engine/runtime/TestSupport.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "game/interaction/AnimateUI_UV.h"

namespace {

TEST(AnimateUI_UVTest, MovesTheTextureRectangleByAFixedStepEachFrame) {
    engine::test::TestEngine t;
    engine::GameObject& canvas = t.Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& sky = t.Create("Sky", &canvas);
    auto& image = sky.AddComponent<engine::RawImage>();
    // A start away from zero and an uneven size show that the step is added to the origin and that
    // the size is kept: x goes from 0.25 to 0.35 and y from 0.5 to 0.45 in ten frames.
    image.uvRect = {0.25f, 0.5f, 2.f, 1.f};
    auto& scroll = sky.AddComponent<game::AnimateUI_UV>();
    scroll.horizontalVelocity = 0.01f;
    scroll.verticalVelocity = -0.005f;

    t.StepFrames(10);
    EXPECT_NEAR(image.uvRect.x, 0.25f + 10 * 0.01f, 1e-5f);
    EXPECT_NEAR(image.uvRect.y, 0.5f - 10 * 0.005f, 1e-5f);
    EXPECT_FLOAT_EQ(image.uvRect.width, 2.f);
    EXPECT_FLOAT_EQ(image.uvRect.height, 1.f);

    // Per frame, however long the frame: two seconds in one frame is still one step.
    const float x = image.uvRect.x;
    t.engine().Frame(2.f);
    EXPECT_NEAR(image.uvRect.x, x + 0.01f, 1e-5f);

    sky.SetActive(false);
    t.StepFrames(5);
    EXPECT_NEAR(image.uvRect.x, x + 0.01f, 1e-5f) << "stops while its object is inactive";
}

TEST(AnimateUI_UVTest, DefaultsDriftBothWaysAndAnObjectWithoutImageIsSkipped) {
    engine::test::TestEngine t;
    engine::GameObject& sky = t.Create("Sky");
    auto& image = sky.AddComponent<engine::RawImage>();
    sky.AddComponent<game::AnimateUI_UV>();
    // Has no RawImage; stepping the frames must simply pass over it.
    t.Create("Empty").AddComponent<game::AnimateUI_UV>();
    t.StepFrames(5);
    EXPECT_NEAR(image.uvRect.x, 5 * 0.002f, 1e-6f);
    EXPECT_NEAR(image.uvRect.y, 5 * 0.002f, 1e-6f);
}

}  // namespace
