/*
 * Checks tweens that move, turn, scale, jump, shake and lead a transform along a path. The tests
 * share one object, step the engine frame by frame and read the transform back, often at every
 * frame, since a right end can hide a wrong way there. Rotations are compared as angles or
 * directions rather than as raw numbers, because one rotation has several forms. The last tests
 * check what happens to tweens when they are killed or their object is destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/tween/TransformTweens.h"
#include "tests/engine/tween/TweenTestSupport.h"

using namespace engine;

namespace {

class TransformTweensTest : public tweentest::TweenFixture {
protected:
    TransformTweensTest() : object(t.Create("Prop")), tf(object.transform()) {}

    static float AngleBetween(const Quaternion& a, const Quaternion& b) {
        // The absolute value makes q and -q, which are the same rotation, compare as equal. The
        // cap at 1 keeps a rounding error from giving acos a value outside its range, which would
        // yield NaN.
        const float d = std::min(1.f, std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))));
        return 2.f * std::acos(d) * math::kRad2Deg;
    }

    // Must stay declared before tf: members are initialised in this order, and tf is taken from
    // the object.
    GameObject& object;
    Transform& tf;
};

TEST_F(TransformTweensTest, MovesWorldLocalAndOneAxis) {
    GameObject& parent = t.Create("Parent");
    parent.transform().SetPosition({10.f, 0.f, 0.f});
    tf.SetParent(&parent.transform(), false);
    tf.SetLocalPosition({1.f, 2.f, 3.f});
    tween::LocalMoveY(tf, 5.f, 0.5f);
    t.StepSeconds(0.6);
    EXPECT_EQ(tf.localPosition(), Vector3(1.f, 5.f, 3.f));
    // Move works in world space: with the parent at x = 10, reaching the world's origin means a
    // local x of -10.
    tween::Move(tf, {0.f, 0.f, 0.f}, 0.5f);
    t.StepSeconds(0.6);
    EXPECT_NEAR(glm::length(tf.position()), 0.f, 1e-4f);
    EXPECT_NEAR(tf.localPosition().x, -10.f, 1e-4f);
    tween::MoveX(tf, 4.f, 0.5f);
    tween::Scale(tf, 2.f, 0.5f);
    // The delay lets the uniform scale finish first, so Y then goes from 2 to 3 and the other axes
    // stay at 2.
    tween::ScaleY(tf, 3.f, 0.5f).SetDelay(0.5f);
    t.StepSeconds(1.1);
    EXPECT_NEAR(tf.position().x, 4.f, 1e-4f);
    EXPECT_NEAR(tf.position().y, 0.f, 1e-4f);
    EXPECT_EQ(tf.localScale(), Vector3(2.f, 3.f, 2.f));
}

TEST_F(TransformTweensTest, RotateModes) {
    struct Case {
        const char* name;
        float startY, endY;
        RotateMode mode;
        float halfwayY;  // the Euler Y read back half way
        float endReadY;
    };
    const Case cases[] = {
        {"shortest way across 0", 350.f, 10.f, RotateMode::ShortestWay, 0.f, 10.f},
        {"shortest way the long side is never taken", 10.f, 300.f, RotateMode::ShortestWay, 335.f, 300.f},
        {"beyond 360 turns twice", 0.f, 720.f, RotateMode::Beyond360, 0.f, 0.f},
        {"beyond 360 the long way", 10.f, 300.f, RotateMode::Beyond360, 155.f, 300.f},
    };
    for (const Case& c : cases) {
        tf.SetLocalEulerAngles({0.f, c.startY, 0.f});
        // Track the turn between frames to check the way taken, not just the end.
        float turned = 0.f;
        float last = c.startY;
        tween::Rotate(tf, {0.f, c.endY, 0.f}, 1.f, c.mode).SetEase(Ease::Linear);
        for (int i = 0; i < 60; ++i) {
            t.StepFrames(1);
            const float y = tf.eulerAngles().y;
            turned += math::DeltaAngle(last, y);
            last = y;
            // The 30th frame, half way. From 10 to 300 the shortest way is -70 degrees, so it
            // reads 10 - 35 = -25, or 335; Beyond360 turns +290 and reads 155.
            if (i == 29) {
                // Compared through DeltaAngle, so that 359.99 counts as close to 0.
                EXPECT_NEAR(math::DeltaAngle(y, c.halfwayY), 0.f, 0.05f) << c.name;
            }
        }
        EXPECT_NEAR(math::DeltaAngle(tf.eulerAngles().y, c.endReadY), 0.f, 1e-2f) << c.name;
        const float expectedTurn =
            c.mode == RotateMode::Beyond360 ? c.endY - c.startY : math::DeltaAngle(c.startY, c.endY);
        EXPECT_NEAR(turned, expectedTurn, 0.05f) << c.name;
    }
}

TEST_F(TransformTweensTest, LocalAxisAddTurnsAboutTheObjectsOwnAxis) {
    tf.SetLocalEulerAngles({0.f, 90.f, 0.f});  // its own Z now points along world X
    const Quaternion start = tf.localRotation();
    tween::LocalRotate(tf, {0.f, 0.f, 180.f}, 1.f, RotateMode::LocalAxisAdd).SetEase(Ease::OutQuint);
    t.StepSeconds(0.5);
    EXPECT_NEAR(glm::length(tf.forward() - Vector3(1.f, 0.f, 0.f)), 0.f, 1e-4f);  // the axis holds still
    t.StepSeconds(0.6);
    EXPECT_NEAR(glm::length(tf.forward() - Vector3(1.f, 0.f, 0.f)), 0.f, 1e-4f);
    EXPECT_NEAR(glm::length(tf.up() - Vector3(0.f, -1.f, 0.f)), 0.f, 1e-4f);
    // Added to where it is: a second half turn comes back to the start.
    tween::LocalRotate(tf, {0.f, 0.f, 180.f}, 1.f, RotateMode::LocalAxisAdd);
    t.StepSeconds(1.1);
    // Two half turns may leave the quaternion with its sign flipped, which AngleBetween takes as
    // the same rotation.
    EXPECT_LT(AngleBetween(tf.localRotation(), start), 0.01f);
}

TEST_F(TransformTweensTest, JumpsRiseToTheirHeightAndLandOnTheEnd) {
    struct Case {
        int count;
        float height;
    };
    for (const Case c : {Case{1, 1.f}, Case{3, 0.5f}}) {
        tf.SetPosition({0.f, 1.f, 0.f});
        std::vector<float> ys;
        tween::Jump(tf, {3.f, 1.f, 6.f}, c.height, c.count, 0.6f);
        for (int i = 0; i < 36; ++i) {
            t.StepFrames(1);
            ys.push_back(tf.position().y);
        }
        // An apex is no lower than the sample before and higher than the one after, so two equal
        // samples at the top count once. Three jumps in 36 frames leave 12 frames for each.
        int apexes = 0;
        for (size_t i = 1; i + 1 < ys.size(); ++i)
            if (ys[i] >= ys[i - 1] && ys[i] > ys[i + 1]) ++apexes;
        EXPECT_EQ(apexes, c.count);
        EXPECT_NEAR(*std::max_element(ys.begin(), ys.end()), 1.f + c.height, 0.01f);
        EXPECT_EQ(tf.position(), Vector3(3.f, 1.f, 6.f));
    }
    // The horizontal way follows the ease: OutQuad is three quarters along half way.
    tf.SetPosition({0.f, 0.f, 0.f});
    // One jump is at its top at half time, while x is already at 4 * 0.75 = 3: the ease applies to
    // the horizontal way and not to the height.
    tween::Jump(tf, {4.f, 0.f, 0.f}, 1.f, 1, 1.f);
    t.StepSeconds(0.5);
    EXPECT_NEAR(tf.position().x, 3.f, 1e-3f);
    EXPECT_NEAR(tf.position().y, 1.f, 1e-3f);
}

TEST_F(TransformTweensTest, PathsPassThroughTheirPointsAtEvenSpeedFacingAhead) {
    const std::vector<Vector3> points = {
        {0.f, 0.31f, 3.65f}, {1.32f, 0.31f, 0.18f}, {4.73f, 0.31f, -0.5f}, {8.f, 1.31f, -0.5f}};
    tf.SetPosition({0.f, 0.31f, 8.f});
    PathOptions options;
    options.lookAhead = 0.01f;
    options.forward = {0.f, 0.f, -1.f};  // the object's back leads
    // Linear is needed for the speed check below, as an ease would itself make the steps uneven.
    tween::Path(tf, points, 4.f, options).SetEase(Ease::Linear);
    std::vector<float> nearest(points.size(), 1e9f);
    std::vector<float> steps;
    float worstFacing = 1.f;
    Vector3 last = tf.position();
    for (int i = 0; i < 240; ++i) {
        t.StepFrames(1);
        const Vector3 p = tf.position();
        // Keeps the closest approach to each point. The way is about 15 units in 240 frames, or
        // 0.06 a frame, so a path through a point has some frame well within 0.05 of it.
        for (size_t k = 0; k < points.size(); ++k)
            nearest[k] = std::min(nearest[k], glm::length(p - points[k]));
        steps.push_back(glm::length(p - last));
        // A frame with next to no movement has no direction to normalise.
        if (glm::length(p - last) > 1e-4f) {
            const Vector3 facing = tf.rotation() * options.forward;
            worstFacing = std::min(worstFacing, glm::dot(facing, glm::normalize(p - last)));
        }
        last = p;
    }
    for (size_t k = 0; k < points.size(); ++k) EXPECT_LT(nearest[k], 0.05f) << "point " << k;
    EXPECT_NEAR(glm::length(tf.position() - points.back()), 0.f, 1e-4f);
    // The cosine of the angle between facing and movement: 0.98 allows about 11 degrees, as the
    // look-ahead aims a little past the current spot.
    EXPECT_GT(worstFacing, 0.98f);
    const auto [slowest, fastest] = std::minmax_element(steps.begin(), steps.end());
    EXPECT_LT(*fastest / *slowest, 1.25f);
}

TEST_F(TransformTweensTest, LocalPathsAndRelativePointsAreInTheParentsSpace) {
    GameObject& parent = t.Create("Room");
    parent.transform().SetPosition({100.f, 0.f, 0.f});
    tf.SetParent(&parent.transform(), false);
    tf.SetLocalPosition({1.f, 0.f, 0.f});
    const Vector3 offsets[] = {{0.f, 0.f, 2.f}, {2.f, 0.f, 2.f}};
    // Each offset counts from the start, not from the point before: (1, 0, 0) + (2, 0, 2) gives
    // the end at (3, 0, 2), in the parent's space.
    tween::LocalPath(tf, offsets, 1.f).SetRelative();
    t.StepSeconds(1.1);
    EXPECT_NEAR(glm::length(tf.localPosition() - Vector3(3.f, 0.f, 2.f)), 0.f, 1e-4f);
    EXPECT_EQ(tf.localRotation(), Quaternion(1.f, 0.f, 0.f, 0.f));  // no look-ahead: no turning
}

TEST_F(TransformTweensTest, RotationShakeStaysWithinItsStrengthAndReturns) {
    tf.SetLocalEulerAngles({0.f, 30.f, 0.f});
    const Quaternion start = tf.localRotation();
    tween::ShakeRotation(tf, 0.5f, 10.f, 8, 90.f, true);
    float widest = 0.f;
    for (int i = 0; i < 30; ++i) {
        t.StepFrames(1);
        widest = std::max(widest, AngleBetween(tf.localRotation(), start));
    }
    // The lower bound rules out a shake that does nothing. The upper one is 10 degrees on all
    // three axes at once, 10 * sqrt(3) or about 17.3.
    EXPECT_GT(widest, 2.f);
    EXPECT_LT(widest, 10.f * std::sqrt(3.f) + 0.1f);
    EXPECT_LT(AngleBetween(tf.localRotation(), start), 1e-3f);
}

TEST_F(TransformTweensTest, KillingATransformsTweensLeavesItWhereItIs) {
    tween::Move(tf, {10.f, 0.f, 0.f}, 1.f).SetEase(Ease::Linear);
    tween::Scale(tf, 0.f, 1.f).OnComplete(Note("scaled"));
    GameObject& other = t.Create("Other");
    Tween untouched = tween::Move(other.transform(), {1.f, 0.f, 0.f}, 1.f);
    t.StepSeconds(0.5);
    // Counts the move and the scale, not the other object's tween. Killing them does not call
    // OnComplete.
    EXPECT_EQ(tween::Kill(tf), 2);
    const Vector3 at = tf.position();
    t.StepSeconds(1.0);
    EXPECT_EQ(tf.position(), at);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(untouched.IsActive());  // it ended by itself meanwhile
    EXPECT_EQ(other.transform().position(), Vector3(1.f, 0.f, 0.f));
}

TEST_F(TransformTweensTest, DestroyingTheObjectMidTweenIsQuiet) {
    tween::Jump(tf, {1.f, 0.f, 0.f}, 1.f, 2, 1.f).OnComplete(Note("complete"));
    const Vector3 way[] = {{1.f, 1.f, 1.f}, {2.f, 0.f, 0.f}};
    tween::Path(tf, way, 1.f).OnKill(Note("kill"));
    t.StepSeconds(0.3);
    // Both tweens are under way. Neither OnComplete nor OnKill may be called for a destroyed
    // object, and no tween may be left in the system.
    Destroy(&object);
    t.StepSeconds(1.0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(tweens.activeCount(), 0);
}

}  // namespace
