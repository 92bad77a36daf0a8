/*
 * Runs tweens inside a test engine and checks the values they write, the frame on which they start
 * and end, and the order of their callbacks. The fixture's Value() starts a tween on the host's
 * float, Note() appends callback names to a shared log, and stepping the engine is what moves the
 * tweens on. Frames last 1/60 s, so a one-second tween takes 60 of them, and the expected frame
 * counts rest on that. Later tests turn to handles that outlive their tween, kills from inside
 * callbacks, destroyed targets and captures of different sizes.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "tests/engine/tween/TweenTestSupport.h"

using namespace engine;
using tweentest::Holder;
using Strings = std::vector<std::string>;

namespace {

class TweenTest : public tweentest::TweenFixture {};

TEST_F(TweenTest, EndsOnTheFrameItIsDueAtItsEndValue) {
    int completes = 0;
    const int64_t made = frame();
    // Made between frames, so the first step already counts as progress: after 30 of 60 frames a
    // linear ease to 10 stands at 5.
    Tween tw = Value(10.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    t.StepFrames(30);
    EXPECT_NEAR(host.value, 5.f, 1e-4f);
    // Frame 59 is the last one on which the tween still runs, so an end one frame early or late
    // would show here or just below.
    t.StepFrames(29);
    EXPECT_TRUE(tw.IsActive());
    EXPECT_EQ(completes, 0);
    t.StepFrames(1);
    EXPECT_EQ(frame() - made, 60);
    EXPECT_EQ(completes, 1);
    // Compared exactly, because the last frame must leave the end value itself and not an
    // interpolation that is merely close to it.
    EXPECT_EQ(host.value, 10.f);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_EQ(tweens.activeCount(), 0);
}

// OutQuad at half time gives 1 - (1 - 0.5)² = 0.75, where a linear default would give 0.5.
TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    Value(1.f, 1.f);
    t.StepSeconds(0.5);
    EXPECT_NEAR(host.value, 0.75f, 1e-4f);
}

TEST_F(TweenTest, StartsWhenTheDelayHasPassedFromTheValueThen) {
    int64_t startedAt = 0, completedAt = 0;
    const int64_t made = frame();
    // The delay takes 30 frames and the run another 60, so the start falls on frame 30 and the
    // completion on frame 90, counted from the making.
    Value(10.f, 1.f)
        .SetEase(Ease::Linear)
        .SetDelay(0.5f)
        .OnStart([&] { startedAt = frame(); })
        .OnComplete([&] { completedAt = frame(); });
    t.StepFrames(10);
    host.value = 4.f;  // changed while the tween waits: it starts from here
    t.StepFrames(19);
    EXPECT_EQ(startedAt, 0);
    EXPECT_EQ(host.value, 4.f);
    t.StepFrames(1);
    EXPECT_EQ(startedAt - made, 30);
    t.StepFrames(30);
    // Half way from the 4 found at the start to the end at 10: 4 + 6 * 0.5 = 7. A start value read
    // when the tween was made would give 5.
    EXPECT_NEAR(host.value, 7.f, 1e-4f);
    t.StepFrames(30);
    EXPECT_EQ(completedAt - made, 90);
    EXPECT_EQ(host.value, 10.f);
}

// Makes a one-second tween in its first Update or LateUpdate, and notes the frames.
struct Maker : Component {
    // Set by the test after AddComponent and before the first step, so it decides which of the two
    // callbacks makes the tween.
    bool late = false;
    // Makes Make() a one-time act; without it each frame would add another tween and move madeAt
    // along.
    bool made = false;
    float value = 0.f;
    int64_t madeAt = 0, completedAt = 0;
    // Starts at -1, which a tween from 0 to 1 does not produce, so a missed reading fails the
    // check.
    float valueNextFrame = -1.f;

    void Make() {
        made = true;
        madeAt = context().clock().frameCount();
        tween::To(
            *this, [this] { return value; }, [this](float v) { value = v; }, 1.f, 1.f)
            .SetEase(Ease::Linear)
            .OnComplete([this] { completedAt = context().clock().frameCount(); });
    }
    void Update() override {
        if (!made && !late) Make();
    }
    void LateUpdate() override {
        // Reads the value exactly one frame after the making. LateUpdate is used because that
        // frame's tween step has been done by then.
        if (made && context().clock().frameCount() == madeAt + 1) valueNextFrame = value;
        if (!made && late) Make();
    }
};

TEST_F(TweenTest, ATweenMadeDuringAFrameCountsFromThatFrame) {
    // The first Maker is still alive during the second pass, but its made flag keeps it from
    // starting another tween.
    for (const bool late : {false, true}) {
        Maker& m = t.Create(late ? "Late" : "Early").AddComponent<Maker>();
        m.late = late;
        // 90 frames leave room for the frame that makes the tween and the 60 it runs.
        t.StepSeconds(1.5);
        EXPECT_EQ(m.completedAt - m.madeAt, 60) << (late ? "made in LateUpdate" : "made in Update");
        // After the tweens of the next frame: one frame of progress.
        EXPECT_NEAR(m.valueNextFrame, 1.f / 60.f, 1e-4f);
    }
}

TEST_F(TweenTest, YoyoLoopsGoBackAndForthAndRestartLoopsBeginAgain) {
    int steps = 0;
    bool completed = false;
    // Loop one climbs from 0 to 1 and loop two runs back to 0, so 1.25 s reads 0.75 and 2 s reads
    // 0. The last loop reports its step as well as the completion, hence two steps.
    Tween yoyo = Value(1.f, 1.f)
                     .SetEase(Ease::Linear)
                     .SetLoops(2, LoopType::Yoyo)
                     .OnStepComplete([&] { ++steps; })
                     .OnComplete([&] { completed = true; });
    t.StepSeconds(0.5);
    EXPECT_NEAR(host.value, 0.5f, 1e-4f);
    t.StepSeconds(0.5);
    EXPECT_NEAR(host.value, 1.f, 1e-4f);
    EXPECT_EQ(steps, 1);
    t.StepSeconds(0.25);
    EXPECT_NEAR(host.value, 0.75f, 1e-4f);
    t.StepSeconds(0.75);
    EXPECT_EQ(host.value, 0.f);
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(yoyo.IsActive());

    host.value = 0.f;
    // A count of -1 repeats without end. After 2.25 s two loops are done and the third, begun
    // again from 0, stands at 0.25.
    Tween forever = Value(1.f, 1.f).SetEase(Ease::Linear).SetLoops(-1);
    t.StepSeconds(2.25);
    EXPECT_NEAR(host.value, 0.25f, 1e-4f);
    EXPECT_EQ(forever.completedLoops(), 2);
    EXPECT_TRUE(forever.IsActive());
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    host.value = 2.f;
    // The end is the start plus the given value, 2 + 3 = 5, where an absolute end would stop at 3.
    Value(3.f, 0.5f).SetRelative();
    t.StepSeconds(1.0);
    EXPECT_EQ(host.value, 5.f);
}

TEST_F(TweenTest, ZeroDurationEndsInTheFrameItIsMade) {
    // Even with no time to run, the tween goes through its whole life in one step: start, end
    // value, complete.
    Value(3.f, 0.f).OnStart(Note("start")).OnComplete(Note("complete"));
    t.StepFrames(1);
    EXPECT_EQ(host.value, 3.f);
    EXPECT_EQ(log, (Strings{"start", "complete"}));
}

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
    struct Case {
        bool complete;
        float delay;
        // The host's value expected right after the kill, and still a second later.
        float value;
        Strings events;
    };
    const Case cases[] = {
        {false, 0.f, 0.5f, {"kill"}},
        {true, 0.f, 1.f, {"complete", "kill"}},
        {true, 5.f, 1.f, {"start", "complete", "kill"}},  // a waiting tween starts, then ends
    };
    for (const Case& c : cases) {
        host.value = 0.f;
        log.clear();
        Tween tw = Value(1.f, 1.f)
                       .SetEase(Ease::Linear)
                       .SetDelay(c.delay)
                       .OnStart(Note("start"))
                       .OnComplete(Note("complete"))
                       .OnKill(Note("kill"));
        // Only the undelayed cases run to half way, value 0.5. The delayed tween is killed before
        // any frame has passed, so its start event can come only from Kill(true).
        if (c.delay == 0.f)
            t.StepSeconds(0.5);
        else
            log.clear();
        if (c.delay == 0.f) log.clear();  // the start of a running tween is not what this checks
        tw.Kill(c.complete);
        EXPECT_NEAR(host.value, c.value, 1e-4f) << "complete " << c.complete;
        EXPECT_EQ(log, c.events);
        EXPECT_FALSE(tw.IsActive());
        // Time goes on after the kill to show that nothing more is written or logged.
        t.StepSeconds(1.0);
        EXPECT_NEAR(host.value, c.value, 1e-4f);
        EXPECT_EQ(log, c.events);
    }
}

TEST_F(TweenTest, AHandleStaysSafeAfterItsTweenEnds) {
    // Leaves 1 in the host, which is the value the next tween starts from.
    Tween old = Value(1.f, 0.1f);
    t.StepSeconds(0.2);
    ASSERT_FALSE(old.IsActive());
    // The freed record is used again; the old handle must not reach the new tween.
    Tween fresh = Value(2.f, 1.f).SetEase(Ease::Linear);
    // Had this call reached the new tween, the host would jump to 2; the delay and the pause below
    // would hold it at 1. The 1.5 read later, half way from 1 to 2, rules out both.
    old.Kill(true);
    old.SetDelay(3.f).SetLoops(4).Pause();
    EXPECT_FALSE(old.IsActive());
    EXPECT_FALSE(old.IsPlaying());
    EXPECT_EQ(old.duration(), 0.f);
    t.StepSeconds(0.5);
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_NEAR(host.value, 1.5f, 1e-4f);

    // A handle that was never given a tween takes the same calls as one whose tween has ended,
    // chained setters included.
    Tween none;
    none.Kill();
    none.SetEase(Ease::InBack).OnComplete([] {});
    EXPECT_FALSE(none.IsActive());
}

TEST_F(TweenTest, PausedTweensHoldTheirValue) {
    Tween tw = Value(1.f, 1.f).SetEase(Ease::Linear);
    t.StepSeconds(0.25);
    tw.Pause();
    EXPECT_TRUE(tw.IsActive());
    EXPECT_FALSE(tw.IsPlaying());
    // The half second spent paused does not count: 0.25 s before it and 0.5 s after it give 0.75.
    t.StepSeconds(0.5);
    EXPECT_NEAR(host.value, 0.25f, 1e-4f);
    tw.Play();
    t.StepSeconds(0.5);
    EXPECT_NEAR(host.value, 0.75f, 1e-4f);
}

TEST_F(TweenTest, KillingFromInsideCallbacks) {
    struct Case {
        const char* name;
        // The handles come by value, so the callbacks can keep copies of them and kill a tween
        // from within its own events.
        std::function<void(Tween a, Tween b)> setUp;  // a: 0.5 s on the host; b: 5 s on another value
        Strings events;
        bool otherActive;
    };
    const Case cases[] = {
        {"own start",
         [&](Tween a, Tween) { a.OnStart([a] { a.Kill(); }).OnKill(Note("kill")); },
         {"kill"},
         true},
        {"own step of an endless loop",
         [&](Tween a, Tween) { a.SetLoops(-1).OnStepComplete([a] { a.Kill(); }).OnKill(Note("kill")); },
         {"kill"},
         true},
        {"own step, completing",
         [&](Tween a, Tween) {
             // The endless loop would not complete by itself; Kill(true) in its first step ends
             // it, with complete ahead of kill.
             a.SetLoops(-1)
                 .OnStepComplete([a] { a.Kill(true); })
                 .OnComplete(Note("complete"))
                 .OnKill(Note("kill"));
         },
         {"complete", "kill"},
         true},
        {"own complete",
         [&](Tween a, Tween) {
             // Killing with completion while completing must not fire complete a second time, so
             // the log holds each event once.
             a.OnComplete([this, a] {
                  log.push_back("complete");
                  a.Kill(true);
              }).OnKill(Note("kill"));
         },
         {"complete", "kill"},
         true},
        {"own kill",
         [&](Tween a, Tween) {
             // The tween counts as ended by the time its kill callback runs, so the nested Kill
             // neither calls back again nor recurses.
             a.OnKill([this, a] {
                 log.push_back("kill");
                 a.Kill(true);
             });
         },
         {"kill"},
         true},
        {"another tween",
         [&](Tween a, Tween b) { a.OnComplete([b] { b.Kill(); }), b.OnKill(Note("other")); },
         {"other"},
         false},
    };
    for (const Case& c : cases) {
        log.clear();
        host.value = 0.f;
        float other = 0.f;
        Tween a = Value(1.f, 0.5f);
        Tween b = tweens.To<float>([&] { return other; }, [&](float v) { other = v; }, 1.f, 5.f);
        c.setUp(a, b);
        // Long enough for a's 0.5 s but well short of b's 5 s, so b is inactive only where a
        // callback killed it.
        t.StepSeconds(1.5);
        EXPECT_EQ(log, c.events) << c.name;
        EXPECT_FALSE(a.IsActive()) << c.name;
        EXPECT_EQ(b.IsActive(), c.otherActive) << c.name;
        // b's lambdas refer to the local variable other, so b has to end before this pass does;
        // otherwise later frames would write to a dead variable.
        b.Kill();
    }
}

TEST_F(TweenTest, CallbacksThatMakeManyTweensWhileRunning) {
    // New tweens made from callbacks grow the pools in the middle of a frame.
    std::vector<float> values(600, 0.f);
    // The vector has its full size before the tweens take references to its elements; resizing it
    // while they run would leave those references dangling.
    Value(1.f, 0.1f).OnComplete([&] {
        for (float& v : values)
            tweens.To<float>([&v] { return v; }, [&v](float x) { v = x; }, 1.f, 0.2f).OnComplete([&] {
                host.value += 1.f;
            });
    });
    t.StepSeconds(0.5);
    // The outer tween leaves 1 at about 0.1 s, and 600 inner ones add 1 each about 0.2 s later,
    // giving 601. A lost callback would lower the sum.
    EXPECT_EQ(host.value, 1.f + 600.f);
    EXPECT_EQ(values.front(), 1.f);
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenTest, LargeCapturesStillWork) {
    // More than the records' own buffers hold: kept on the heap, and freed with the tween.
    struct Big {
        float* target;
        // Six doubles are 48 bytes on top of the pointer, and each lambda below carries a whole
        // copy.
        double padding[6];
    };
    const Big big{&host.value, {}};
    int calls = 0;
    Tween tw = tweens.To<float>([big] { return *big.target; }, [big](float v) { *big.target = v; }, 4.f, 0.5f)
                   .OnComplete([big, &calls] { calls += big.padding[0] == 0.0 ? 1 : 0; });
    // Its setter does nothing, so it cannot disturb the value the first tween writes to the same
    // host.
    Tween killed =
        tweens.To<float>([big] { return *big.target; }, [big](float) {}, 1.f, 1.f).OnKill([big] {});
    // Ends the 0.5 s tween but not the 1 s one, so large captures are released both by completion
    // and by Kill.
    t.StepSeconds(0.6);
    killed.Kill();
    EXPECT_EQ(host.value, 4.f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, KillByTargetEndsOnlyThatTargetsTweens) {
    Holder& other = t.Create("Other").AddComponent<Holder>();
    Value(1.f, 1.f);
    Value(2.f, 1.f).SetDelay(0.5f);
    Tween kept = tween::To(
        other, [&] { return other.value; }, [&](float v) { other.value = v; }, 1.f, 1.f);
    // The count of 2 includes the tween still waiting out its delay; the one on the other Holder
    // is left running.
    EXPECT_EQ(tween::Kill(host), 2);
    EXPECT_TRUE(kept.IsActive());
    EXPECT_EQ(tweens.activeCount(), 1);
    // Completing on the way out moves the value straight to 1, though no frame was stepped.
    EXPECT_EQ(tweens.KillByTarget(&other, true), 1);
    EXPECT_EQ(other.value, 1.f);
}

TEST_F(TweenTest, ADestroyedTargetEndsItsTweenQuietly) {
    Tween tw = Value(1.f, 1.f).OnComplete(Note("complete")).OnKill(Note("kill"));
    Holder& other = t.Create("Other").AddComponent<Holder>();
    float linked = 0.f;
    // Has no target of its own, so the link is what ties its life to the other object.
    Tween viaLink = tweens.To<float>([&] { return linked; }, [&](float v) { linked = v; }, 1.f, 1.f)
                        .SetLink(&other.gameObject());
    t.StepSeconds(0.5);
    // From here on host must not be read, so the checks use only the handles, the log and the
    // local float.
    Destroy(&host.gameObject());
    Destroy(&other.gameObject());
    t.StepSeconds(1.0);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_FALSE(viaLink.IsActive());
    // Half a second in, the value was still on its way; reaching 1 would mean the tween had gone
    // on, or been completed, after its link was destroyed.
    EXPECT_LT(linked, 1.f);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenTest, VectorsAndColoursTweenPerComponent) {
    Vector2 v(0.f, 10.f);
    Color c = Color::Black();
    tweens.To<Vector2>([&] { return v; }, [&](const Vector2& x) { v = x; }, Vector2(4.f, 0.f), 1.f)
        .SetEase(Ease::Linear);
    tweens.To<Color>([&] { return c; }, [&](const Color& x) { c = x; }, Color(1.f, 0.5f, 0.f, 0.f), 1.f)
        .SetEase(Ease::Linear);
    // Half way, (0, 10) to (4, 0) gives (2, 5), and black's alpha of 1 falling to 0 gives 0.5, so
    // each component runs from its own start.
    t.StepSeconds(0.5);
    EXPECT_NEAR(v.x, 2.f, 1e-4f);
    EXPECT_NEAR(v.y, 5.f, 1e-4f);
    EXPECT_NEAR(c.r, 0.5f, 1e-4f);
    EXPECT_NEAR(c.g, 0.25f, 1e-4f);
    EXPECT_NEAR(c.a, 0.5f, 1e-4f);
}

TEST_F(TweenTest, FlashEaseWithAnEvenCountEndsAtTheStart) {
    host.value = 10.f;
    // Six flashes share the 5 s, 5/6 s each, going to the end and back by turns. The first reaches
    // -10 after 5/6 s; the sixth returns to 10, so an even count finishes at the start value.
    Value(-10.f, 5.f).SetEase(Ease::InOutFlash, 6.f, 0.f);
    t.StepSeconds(5.0 / 12.0);
    EXPECT_NEAR(host.value, 0.f, 1e-3f);  // half way through the first flash
    t.StepSeconds(5.0 / 12.0);
    EXPECT_NEAR(host.value, -10.f, 1e-3f);
    t.StepSeconds(5.0);
    EXPECT_EQ(host.value, 10.f);
}

}  // namespace
