/*
 * Checks how a sequence lays tweens, waits and callbacks on one timeline and plays them. Two plain
 * floats, the fixture's host.value and other, are driven by linear tweens, so each expected value
 * follows from the time alone. Callbacks write their name and frame into the shared log, which
 * shows both order and timing at 60 frames a second. Later tests loop, nest and kill sequences,
 * some from inside their own callbacks.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "tests/engine/tween/TweenTestSupport.h"

using namespace engine;
using Strings = std::vector<std::string>;

namespace {

class SequenceTest : public tweentest::TweenFixture {
protected:
    /// Notes `what` with the frame it happens in, counted from when the test began.
    auto At(const std::string& what) {
        // Reads begin when the callback runs, not when it is made, so a test that sets begin again
        // must do so before stepping.
        return [this, what] { log.push_back(what + "@" + std::to_string(frame() - begin)); };
    }
    Tween Linear(float to, float duration) { return Value(to, duration).SetEase(Ease::Linear); }

    // Set as the fixture is built, before the test body runs. Frame 60 in the log is therefore 1 s
    // into the test.
    int64_t begin = frame();
    float other = 0.f;
    Tween Other(float to, float duration) {
        return tweens.To<float>([this] { return other; }, [this](float v) { other = v; }, to, duration)
            .SetEase(Ease::Linear);
    }
};

TEST_F(SequenceTest, PartsAndCallbacksHappenAtTheirTimes) {
    Sequence s = tweens.CreateSequence();
    // The timeline is the first part at 0 to 1 s, the second and the joined one at 1 to 1.5 s, a
    // wait to 1.75 s and the last callback there. Insert and InsertCallback place things at a
    // given time without moving the end, so a later Append still goes after 1 s.
    s.Append(Linear(1.f, 1.f).OnStart(At("first starts")).OnComplete(At("first ends")))
        .InsertCallback(0.5f, At("half"))
        .Append(Linear(0.f, 0.5f).OnStart(At("second starts")))
        .Join(Other(1.f, 0.5f))
        .AppendInterval(0.25f)
        .AppendCallback(At("last"))
        .Insert(0.25f, Other(-1.f, 0.25f).OnStart(At("inserted starts")))
        .OnStart(At("sequence starts"))
        .OnComplete(At("sequence ends"));
    EXPECT_FLOAT_EQ(s.duration(), 1.75f);
    t.StepFrames(45);
    EXPECT_NEAR(host.value, 0.75f, 1e-4f);
    EXPECT_NEAR(other, -1.f, 1e-4f);  // the inserted part ended at 0.5 s
    // Now at 1.25 s, half way through both later parts: the value is between 1 and 0, the other
    // between -1 and 1.
    t.StepFrames(30);
    EXPECT_NEAR(host.value, 0.5f, 1e-4f);  // the second part starts from where the first ended
    EXPECT_NEAR(other, 0.f, 1e-4f);        // and the joined one from where the inserted one left it
    t.StepFrames(60);
    EXPECT_EQ(host.value, 0.f);
    EXPECT_EQ(other, 1.f);
    EXPECT_EQ(log, (Strings{"sequence starts@1", "first starts@1", "inserted starts@15", "half@30",
                            "first ends@60", "second starts@60", "last@105", "sequence ends@105"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, RestartLoopsBeginFromTheStartAgain) {
    int steps = 0;
    int halves = 0;
    Sequence s = tweens.CreateSequence();
    s.AppendInterval(0.25f)
        .Append(Linear(1.f, 0.5f))
        .Append(Linear(2.f, 0.5f))
        .InsertCallback(0.75f, [&] { ++halves; })
        .SetLoops(2)
        .OnStepComplete([&] { ++steps; });
    // One run is 1.25 s long, so this is 0.25 s into the second part: 1 + 0.5 = 1.5.
    t.StepSeconds(1.0);
    EXPECT_NEAR(host.value, 1.5f, 1e-4f);
    t.StepSeconds(0.4);
    // In the wait at the start of the second run: back at the very start, not where the
    // second part began.
    EXPECT_EQ(host.value, 0.f);
    EXPECT_EQ(steps, 1);
    // 1.75 s in all is 0.5 s into the second run, half way through its first part.
    t.StepSeconds(0.35);
    EXPECT_NEAR(host.value, 0.5f, 1e-4f);
    t.StepSeconds(1.0);
    EXPECT_EQ(host.value, 2.f);
    // The last run counts as a step too, and the inserted callback fires once in each run.
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(halves, 2);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackward) {
    Sequence s = tweens.CreateSequence();
    s.Append(Linear(1.f, 0.5f)).Append(Linear(2.f, 0.5f)).SetLoops(2, LoopType::Yoyo);
    // The second run goes back from 2: 0.25 s into it the timeline stands at 0.75 s, where the
    // value is 1.5. Half a second later it stands at 0.25 s, at 0.5.
    t.StepSeconds(1.25);
    EXPECT_NEAR(host.value, 1.5f, 1e-4f);
    t.StepSeconds(0.5);
    EXPECT_NEAR(host.value, 0.5f, 1e-4f);
    t.StepSeconds(0.5);
    EXPECT_EQ(host.value, 0.f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, TweensInsideBelongToTheSequence) {
    Tween part = Linear(1.f, 1.f);
    Sequence s = tweens.CreateSequence().SetDelay(0.5f);
    s.Append(part);
    // Neither call may have an effect: after the delay of 0.5 s the part is still playing and half
    // way at 1 s. Pausing the sequence, though, pauses the part with it.
    part.Kill(true);  // not the part's to decide
    part.Pause();
    t.StepSeconds(1.0);
    EXPECT_TRUE(part.IsActive());
    EXPECT_TRUE(part.IsPlaying());
    EXPECT_NEAR(host.value, 0.5f, 1e-4f);
    s.Pause();
    EXPECT_FALSE(part.IsPlaying());
    s.Play();
    t.StepSeconds(0.6);
    EXPECT_FALSE(part.IsActive());
    EXPECT_EQ(tweens.activeCount(), 0);

    // A tween that has already run cannot join.
    ScopedLogCapture capture;
    Tween running = Linear(3.f, 1.f);
    // One frame is enough to make the tween count as run. The refused Append leaves the sequence
    // empty and the tween playing by itself.
    t.StepFrames(1);
    Sequence late = tweens.CreateSequence();
    late.Append(running);
    EXPECT_TRUE(capture.Contains("joins one sequence", LogLevel::Warning));
    EXPECT_EQ(late.duration(), 0.f);
    EXPECT_TRUE(running.IsActive());
}

TEST_F(SequenceTest, KillWithAndWithoutCompleting) {
    for (const bool complete : {false, true}) {
        log.clear();
        host.value = 0.f;
        other = 0.f;
        // Both rounds share one engine whose frames run on, and tweens start from the current
        // values, so the log, the floats and the starting frame are all set back.
        begin = frame();
        Sequence s = tweens.CreateSequence();
        s.Append(Linear(1.f, 1.f))
            .AppendCallback(At("callback"))
            .Append(Other(1.f, 1.f).OnComplete(At("part")));
        s.OnComplete(At("complete")).OnKill(At("kill"));
        t.StepSeconds(0.5);
        // Completing jumps to the end within the call: the callback at 1 s and the part not yet
        // begun both run at frame 30, then the sequence's own complete and kill. Without it, the
        // values stay where they are and just OnKill is called.
        s.Kill(complete);
        EXPECT_FALSE(s.IsActive());
        t.StepSeconds(2.0);
        if (complete) {
            EXPECT_EQ(host.value, 1.f);
            EXPECT_EQ(other, 1.f);
            EXPECT_EQ(log, (Strings{"callback@30", "part@30", "complete@30", "kill@30"}));
        } else {
            EXPECT_NEAR(host.value, 0.5f, 1e-4f);
            EXPECT_EQ(other, 0.f);
            EXPECT_EQ(log, (Strings{"kill@30"}));
        }
    }
}

TEST_F(SequenceTest, KillingTheSequenceFromItsOwnCallbacks) {
    Sequence s = tweens.CreateSequence();
    // Both callbacks sit at 0.5 s. The first kills the sequence, so the second must not run even
    // though it is due in the same frame.
    s.Append(Linear(1.f, 1.f))
        .InsertCallback(0.5f, [&] { s.Kill(); })
        .InsertCallback(0.5f, At("never"))
        .OnKill(At("kill"));
    t.StepSeconds(1.5);
    EXPECT_EQ(log, (Strings{"kill@30"}));
    EXPECT_NEAR(host.value, 0.5f, 1e-4f);

    log.clear();
    begin = frame();
    Sequence c = tweens.CreateSequence();
    // Here the kill comes while the first part is starting, and still has to carry it to its end
    // value and run the callback after it. The lambda holds the handle by reference, so c must
    // outlive the steps.
    c.Append(Linear(2.f, 1.f).OnStart([&] { c.Kill(true); }))
        .AppendCallback(At("end"))
        .OnComplete(At("complete"));
    t.StepFrames(1);
    EXPECT_EQ(host.value, 2.f);
    EXPECT_EQ(log, (Strings{"end@1", "complete@1"}));
}

TEST_F(SequenceTest, SequencesNestAndSurviveALostTarget) {
    GameObject& prop = t.Create("Prop");
    Sequence inner = tweens.CreateSequence();
    inner.Append(tween::MoveX(prop.transform(), 5.f, 0.5f)).Append(Linear(1.f, 0.5f));
    Sequence outer = tweens.CreateSequence();
    outer.AppendInterval(0.5f).Append(inner).Append(Other(1.f, 0.5f)).OnComplete(At("complete"));
    EXPECT_FLOAT_EQ(outer.duration(), 2.f);
    // The inner sequence starts at 0.5 s, so its move is 0.1 s under way when the object goes. The
    // lost move keeps its place on the timeline: completion still comes at 2 s, frame 120.
    t.StepSeconds(0.6);
    Destroy(&prop);  // its move ends quietly; the rest plays on
    t.StepSeconds(1.5);
    EXPECT_EQ(host.value, 1.f);
    EXPECT_EQ(other, 1.f);
    EXPECT_EQ(log, (Strings{"complete@120"}));
}

}  // namespace
