/*
 * Drives an Animator frame by frame on a test engine and checks which events it sends, when it
 * sends them and where its poses leave a child object. The fixture puts the Animator and an
 * EventLog on the same object, so each event the animator raises reaches the log, which reads the
 * animator's state at that moment and may then run a test's own handler. States and transitions
 * are added first, then Play or SetBool asks for a change, and stepping the engine lets time pass.
 * The tests share no objects, as each gets a fresh engine.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/runtime/TestSupport.h"

using namespace engine;

namespace {

/// Hears the animator's events and notes when they came.
class EventLog : public Component {
public:
    // One event as it was heard: the state and its local time come from the animator, gameTime
    // from the engine's clock.
    struct Heard {
        std::string name;
        std::string state;
        float stateTime;
        double gameTime;
    };
    std::vector<Heard> heard;
    // An optional handler that a test sets to act on the animator from inside an event.
    std::function<void(std::string_view)> then;

    // The record is made before `then` runs, so a handler that plays another state cannot change
    // what was noted. The result tells the animator whether the event was handled; only "Unheard"
    // is refused, which lets a test provoke the warning about unhandled events.
    bool OnAnimationEvent(std::string_view name) override {
        const Animator& a = *GetComponent<Animator>();
        heard.push_back({std::string(name), a.currentStateName(), a.GetCurrentStateInfo().time,
                         context().clock().time()});
        if (then) then(name);
        return name != "Unheard";
    }
    int Count(std::string_view name) const {
        int n = 0;
        for (const Heard& h : heard) n += h.name == name;
        return n;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const Heard& h : heard) out.push_back(h.name);
        return out;
    }
};

// The pose is left empty; a test that needs one sets it on the returned state before AddState.
AnimatorState MakeState(std::string name, float length, bool loop, std::vector<AnimationEvent> events = {}) {
    AnimatorState s;
    s.name = std::move(name);
    s.length = length;
    s.loop = loop;
    s.events = std::move(events);
    return s;
}

class AnimatorTest : public ::testing::Test {
protected:
    // The members are initialised in the order they are declared, so the engine must stay declared
    // first: everything below it is created through it. View is a child of object, which is why
    // the poses can reach it with Find("View").
    AnimatorTest()
        : object(t.Create("Robot")),
          view(t.Create("View", &object)),
          animator(object.AddComponent<Animator>()),
          log(object.AddComponent<EventLog>()) {}

    test::TestEngine t;
    GameObject& object;
    GameObject& view;
    Animator& animator;
    EventLog& log;
};

TEST_F(AnimatorTest, EventsFireOnceEachAtTheirTimes) {
    animator.AddState(MakeState("Idle", 1.f, true));
    // The events are listed out of order on purpose: they must be heard by time, not by their
    // place in the list.
    animator.AddState(MakeState("Walk", 1.f, false, {{0.5f, "Middle"}, {0.f, "Started"}, {1.f, "Ended"}}));
    // A few frames of Idle make the clock differ from the state's own time, so the two cannot be
    // mistaken for each other below.
    t.StepFrames(3);
    const double played = t.time();
    animator.Play("Walk");
    // Twice the length of Walk, so an event that repeated after the end would show up.
    t.StepSeconds(2.0);

    ASSERT_EQ(log.Names(), (std::vector<std::string>{"Started", "Middle", "Ended"}));
    const float at[] = {0.f, 0.5f, 1.f};
    for (size_t i = 0; i < 3; ++i) {
        const EventLog::Heard& h = log.heard[i];
        EXPECT_EQ(h.state, "Walk");
        EXPECT_FLOAT_EQ(h.stateTime, at[i]) << h.name;  // handlers see the state at the event's time
        // Within the frame that passed the time.
        EXPECT_GE(h.gameTime, played + at[i] - 1e-5) << h.name;
        // An event is heard in the first frame that reaches its time. Middle, at 0.5, must come no
        // earlier than played + 0.5 and less than one frame later; the 1e-5 allows for rounding.
        EXPECT_LT(h.gameTime, played + at[i] + Clock::kFrameTime + 1e-5) << h.name;
    }
    const AnimatorStateInfo info = animator.GetCurrentStateInfo();
    EXPECT_EQ(info.name, "Walk");  // played out, holding its last moment
    EXPECT_FLOAT_EQ(info.time, 1.f);
    EXPECT_FLOAT_EQ(info.normalizedTime, 1.f);
}

struct StepCase {
    float dt;
    int frames;
};

class AnimatorStepTest : public AnimatorTest, public ::testing::WithParamInterface<StepCase> {};

// Each case adds up to 3.1 s of a 1 s loop, so the frame length must not change which events are
// heard or their order.
TEST_P(AnimatorStepTest, LoopingStateFiresItsEventsOncePerLoopWhateverTheStep) {
    animator.AddState(MakeState("Spin", 1.f, true, {{0.f, "Start"}, {0.25f, "Step"}, {1.f, "End"}}));
    animator.Play("Spin");
    for (int i = 0; i < GetParam().frames; ++i) t.engine().Frame(GetParam().dt);  // 3.1 s in all

    std::vector<std::string> expected;
    for (int loop = 0; loop < 3; ++loop) expected.insert(expected.end(), {"Start", "Step", "End"});
    // The fourth loop begins at 3.0 s and is left at 3.1 s, before its Step at 0.25. At each seam
    // the old loop's End comes before the new loop's Start.
    expected.push_back("Start");
    EXPECT_EQ(log.Names(), expected);
    const AnimatorStateInfo info = animator.GetCurrentStateInfo();
    // normalizedTime keeps counting whole loops, 3.1 here, while time wraps to 0.1 within the
    // current one.
    EXPECT_NEAR(info.normalizedTime, 3.1f, 1e-3f);
    EXPECT_NEAR(info.time, 0.1f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Steps, AnimatorStepTest,
                         ::testing::Values(StepCase{1.f / 60.f, 186}, StepCase{0.1f, 31}, StepCase{1.55f, 2},
                                           StepCase{3.1f, 1}));

TEST_F(AnimatorTest, ALargeStepPlaysOutAOneShotAndEachEventOnce) {
    float posedAt = -1.f;
    AnimatorState s = MakeState("Pop", 0.4f, false, {{0.f, "Begin"}, {0.2f, "Half"}, {0.4f, "Done"}});
    s.pose = [&](GameObject&, float time) { posedAt = time; };
    animator.AddState(std::move(s));
    // No Play is needed, since the first state added is the current one. The second long frame
    // shows that a finished state sends nothing more.
    t.engine().Frame(10.f);
    t.engine().Frame(10.f);
    EXPECT_EQ(log.Names(), (std::vector<std::string>{"Begin", "Half", "Done"}));
    EXPECT_FLOAT_EQ(posedAt, 0.4f);
}

TEST_F(AnimatorTest, ThePosePlacesTheChildrenAtTheStatesTime) {
    AnimatorState bob = MakeState("Bob", 1.f, true);
    bob.pose = [](GameObject& o, float time) {
        o.Find("View")->transform().SetLocalPosition({0.f, time, 0.f});
    };
    animator.AddState(std::move(bob));
    t.StepSeconds(0.5);
    EXPECT_NEAR(view.transform().localPosition().y, 0.5f, 1e-4f);
    // 1.25 s have now passed in all, which is 0.25 s into the second loop.
    t.StepSeconds(0.75);
    EXPECT_NEAR(view.transform().localPosition().y, 0.25f, 1e-3f);  // wrapped into the second loop
}

/// Calls Play in Update and reads the pose in LateUpdate of the same frame.
class PoseReader : public Component {
public:
    Animator* animator = nullptr;
    Transform* view = nullptr;
    bool playNow = false;
    float seen = -1.f;
    void Update() override {
        if (playNow) animator->Play("Wave");
        // Cleared after one use; otherwise every frame would restart Wave and its time would never
        // leave zero.
        playNow = false;
    }
    void LateUpdate() override { seen = view->localPosition().x; }
};

TEST_F(AnimatorTest, AnimatorsMoveAfterUpdateAndBeforeLateUpdate) {
    AnimatorState rest = MakeState("Rest", 1.f, true);
    rest.pose = [](GameObject& o, float) { o.Find("View")->transform().SetLocalPosition({-1.f, 0.f, 0.f}); };
    AnimatorState wave = MakeState("Wave", 1.f, false, {{0.f, "WaveStarted"}});
    wave.pose = [](GameObject& o, float time) {
        o.Find("View")->transform().SetLocalPosition({time, 0.f, 0.f});
    };
    animator.AddState(std::move(rest));
    animator.AddState(std::move(wave));
    auto& reader = t.Create("Reader").AddComponent<PoseReader>();
    reader.animator = &animator;
    reader.view = &view.transform();
    t.StepFrames(2);
    EXPECT_EQ(reader.seen, -1.f);

    // Rest holds x at -1 and Wave sets x to its own time, so a reading of 0 can only come from
    // Wave posed at its very start.
    reader.playNow = true;
    t.StepFrames(1);
    // Played during the frame: it starts at that frame's time, posed and announced before LateUpdate.
    EXPECT_EQ(reader.seen, 0.f);
    EXPECT_EQ(log.Count("WaveStarted"), 1);
    t.StepFrames(1);
    EXPECT_NEAR(reader.seen, Clock::kFrameTime, 1e-6f);
}

TEST_F(AnimatorTest, PlayRestartsTheStateAndItsEvents) {
    animator.AddState(MakeState("Idle", 2.f, true));
    animator.AddState(MakeState("Jump", 1.f, false, {{0.f, "Up"}, {0.5f, "Top"}}));
    animator.Play("Jump");
    t.StepSeconds(0.6);
    EXPECT_EQ(log.Names(), (std::vector<std::string>{"Up", "Top"}));
    // Play on the state already running starts it over: the time reads 0 at once, before any
    // frame, and Up and Top are due again.
    animator.Play("Jump");
    EXPECT_EQ(animator.GetCurrentStateInfo().time, 0.f);
    t.StepSeconds(0.6);
    EXPECT_EQ(log.Names(), (std::vector<std::string>{"Up", "Top", "Up", "Top"}));
    EXPECT_NEAR(animator.GetCurrentStateInfo().time, 0.6f, 1e-4f);
}

TEST_F(AnimatorTest, CurrentStateNameAndLengthPerLayer) {
    animator.AddState(MakeState("Idle", 2.f, true));
    animator.AddState(MakeState("Surprise", 0.8f, false));
    // The last argument is the layer. Naming layer 1 is enough to bring it into being, and each
    // layer keeps a current state of its own.
    animator.AddState(MakeState("EyesOpen", 3.f, true), 1);
    animator.AddState(MakeState("Blink", 0.15f, false), 1);
    EXPECT_EQ(animator.layerCount(), 2);
    EXPECT_EQ(animator.currentStateName(0), "Idle");  // a layer begins in its first state
    EXPECT_FLOAT_EQ(animator.currentStateLength(0), 2.f);
    EXPECT_EQ(animator.currentStateName(1), "EyesOpen");

    animator.Play("Surprise");
    animator.Play("Blink", -1);  // the first layer that has it
    EXPECT_EQ(animator.currentStateName(0), "Surprise");
    EXPECT_FLOAT_EQ(animator.currentStateLength(0), 0.8f);
    EXPECT_EQ(animator.currentStateName(1), "Blink");
    EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo(1).length, 0.15f);
    EXPECT_FALSE(animator.GetCurrentStateInfo(1).loop);

    // A layer that does not exist reads as empty.
    EXPECT_EQ(animator.currentStateName(5), "");
    EXPECT_EQ(animator.currentStateLength(-2), 0.f);
    // HasState looks only in the layer it is given, so Blink is not found in layer 0.
    EXPECT_TRUE(animator.HasState("Blink", 1));
    EXPECT_FALSE(animator.HasState("Blink", 0));
}

TEST_F(AnimatorTest, BoolParametersDriveTransitions) {
    animator.AddBool("AnimateRobot");
    animator.AddState(MakeState("Idle", 1.f, true));
    animator.AddState(MakeState("Walk", 0.5f, true, {{0.f, "WalkStarted"}, {0.5f, "WalkEnded"}}));
    // The fields are, in order: from, to, parameter, the value it must have, and whether to wait
    // for the end of the state.
    ASSERT_TRUE(animator.AddTransition({"Idle", "Walk", "AnimateRobot", true, false}));
    // Stopping waits for the end of the walk's loop.
    ASSERT_TRUE(animator.AddTransition({"Walk", "Idle", "AnimateRobot", false, true}));

    t.StepSeconds(0.3);
    EXPECT_EQ(animator.currentStateName(), "Idle");
    // The parameter changes at once, but the state follows only when the next frame runs.
    animator.SetBool("AnimateRobot", true);
    EXPECT_TRUE(animator.GetBool("AnimateRobot"));
    t.StepFrames(1);
    EXPECT_EQ(animator.currentStateName(), "Walk");
    EXPECT_EQ(log.Names(), std::vector<std::string>{"WalkStarted"});

    t.StepSeconds(0.6);  // a second loop began
    EXPECT_EQ(log.Count("WalkStarted"), 2);
    animator.SetBool("AnimateRobot", false);
    // Walk was about 0.1 s into its second 0.5 s loop. These 0.3 s bring it to about 0.4, still
    // short of the end, and the next 0.2 s take it past.
    t.StepSeconds(0.3);
    EXPECT_EQ(animator.currentStateName(), "Walk");  // still finishing its loop
    t.StepSeconds(0.2);
    EXPECT_EQ(animator.currentStateName(), "Idle");
    // There is no third WalkStarted: at the end of the loop the transition is taken instead of
    // another round.
    EXPECT_EQ(log.Names(),
              (std::vector<std::string>{"WalkStarted", "WalkEnded", "WalkStarted", "WalkEnded"}));
}

TEST_F(AnimatorTest, TransitionsFromAnyStateAndAtTheEndCarryTheRestOfTheStep) {
    animator.AddBool("Scared");
    animator.AddState(MakeState("Idle", 1.f, true, {{0.f, "IdleBegan"}}));
    animator.AddState(MakeState("Sit", 1.f, true));
    animator.AddState(MakeState("Surprise", 0.5f, false, {{0.5f, "SurpriseOver"}}));
    // An empty source name means any state.
    ASSERT_TRUE(animator.AddTransition({"", "Surprise", "Scared", true, false}));
    // With no parameter named, reaching the end of Surprise is the whole condition.
    ASSERT_TRUE(animator.AddTransition({"Surprise", "Idle", "", true, true}));
    // Play comes before the first frame, so Idle, though first in the layer, never begins here and
    // IdleBegan is not heard yet.
    animator.Play("Sit");
    t.StepFrames(1);

    animator.SetBool("Scared", true);
    t.StepFrames(1);
    EXPECT_EQ(animator.currentStateName(), "Surprise");
    t.StepSeconds(0.3);
    // An any-state transition never re-enters the state it leads to.
    EXPECT_EQ(animator.currentStateName(), "Surprise");
    // Scared is still true here. Had the transition fired again, the time would have gone back
    // towards zero instead of passing 0.3.
    EXPECT_GT(animator.GetCurrentStateInfo().time, 0.3f);

    // Scared has to be lowered before Surprise ends, or the any-state transition would lead from
    // Idle straight back to it.
    animator.SetBool("Scared", false);
    t.StepSeconds(0.3);
    EXPECT_EQ(animator.currentStateName(), "Idle");
    EXPECT_EQ(log.Names(), (std::vector<std::string>{"SurpriseOver", "IdleBegan"}));

    animator.Play("Surprise");
    t.engine().Frame(0.8f);  // past the surprise's end: the rest of the step goes to Idle
    EXPECT_EQ(animator.currentStateName(), "Idle");
    // Surprise uses 0.5 of the 0.8 s step and Idle receives the remaining 0.3.
    EXPECT_NEAR(animator.GetCurrentStateInfo().time, 0.3f, 1e-4f);
    EXPECT_EQ(log.Names(),
              (std::vector<std::string>{"SurpriseOver", "IdleBegan", "SurpriseOver", "IdleBegan"}));
}

TEST_F(AnimatorTest, HandlersMayPlayDisableOrDestroyDuringAnEvent) {
    animator.AddState(MakeState("Idle", 1.f, true, {{0.f, "IdleBegan"}}));
    // Both events fall at the same moment, so AfterOver is still due when the handler of OnceOver
    // plays Idle.
    animator.AddState(MakeState("Once", 0.5f, false, {{0.5f, "OnceOver"}, {0.5f, "AfterOver"}}));
    log.then = [&](std::string_view name) {
        if (name == "OnceOver") animator.Play("Idle");
    };
    animator.Play("Once");
    t.StepSeconds(1.0);
    // Play from an event leaves the rest of the old state unplayed.
    EXPECT_EQ(log.Names(), (std::vector<std::string>{"OnceOver", "IdleBegan"}));
    EXPECT_EQ(animator.currentStateName(), "Idle");

    log.then = [&](std::string_view name) {
        if (name == "IdleBegan") object.SetActive(false);
    };
    animator.Play("Idle");
    t.StepFrames(1);
    // One IdleBegan came from the handler's Play above and one from this Play. Idle loops every
    // second, so the two seconds that follow would add more if its time still ran.
    EXPECT_EQ(log.Count("IdleBegan"), 2);
    t.StepSeconds(2.0);
    EXPECT_EQ(log.Count("IdleBegan"), 2);  // time stood still while inactive

    // The count is kept in the test, because the log is destroyed together with its object and may
    // not be read afterwards.
    int heardByTheLast = 0;
    log.then = [&](std::string_view name) {
        ++heardByTheLast;
        if (name == "IdleBegan") Destroy(&object);
    };
    object.SetActive(true);
    animator.Play("Idle");
    t.StepFrames(3);
    EXPECT_EQ(heardByTheLast, 1);
    // A destroyed animator must also leave the system that steps it.
    EXPECT_EQ(t.context().Get<AnimationSystem>()->animatorCount(), 0);
}

TEST_F(AnimatorTest, ADisabledAnimatorHoldsItsTime) {
    // The loop is long enough that time wrongly counted while disabled would read 3.5 rather than
    // wrap to something near 1.5.
    animator.AddState(MakeState("Idle", 4.f, true));
    t.StepSeconds(1.0);
    animator.SetEnabled(false);
    t.StepSeconds(2.0);
    animator.SetEnabled(true);
    t.StepSeconds(0.5);
    EXPECT_NEAR(animator.GetCurrentStateInfo().time, 1.5f, 1e-3f);
    // Disabling and enabling again leaves the animator registered once, not twice.
    EXPECT_EQ(t.context().Get<AnimationSystem>()->animatorCount(), 1);
}

// Both states end the moment they begin and lead to each other, so without a limit one frame would
// change state forever.
TEST_F(AnimatorTest, StatesWithoutLengthCannotHangTheFrame) {
    animator.AddState(MakeState("A", 0.f, false, {{0.f, "A"}}));
    animator.AddState(MakeState("B", 0.f, false, {{0.f, "B"}}));
    animator.AddTransition({"A", "B", "", true, true});
    animator.AddTransition({"B", "A", "", true, true});
    t.StepFrames(2);  // returns: each frame makes a bounded number of changes
    EXPECT_GE(log.heard.size(), 2u);
    // Every entry into a state sends one event, so the events count the entries. The extra one per
    // frame leaves room for the state that the frame starts in.
    EXPECT_LE(log.heard.size(), 2u * (Animator::kMaxChangesPerFrame + 1));
}

TEST_F(AnimatorTest, MistakesAreReportedAndSkipped) {
    ScopedLogCapture capture;
    animator.AddBool("Open");
    // Both events lie outside the state's range of 0 to 1 s, and each is reported as an error.
    animator.AddState(MakeState("Shut", 1.f, false, {{2.f, "Late"}, {-1.f, "Early"}}));
    EXPECT_FALSE(animator.AddState(MakeState("Shut", 1.f, false)));
    EXPECT_FALSE(animator.AddState(MakeState("", 1.f, false)));
    EXPECT_FALSE(animator.AddState(MakeState("Bad", -1.f, false)));
    EXPECT_FALSE(animator.AddState(MakeState("Far", 1.f, false), Animator::kMaxLayers));
    EXPECT_TRUE(animator.AddState(MakeState("Flat", 0.f, true)));  // a loop of no length plays once
    animator.Play("Flat");
    EXPECT_FALSE(animator.GetCurrentStateInfo().loop);
    animator.Play("Shut");
    EXPECT_FALSE(animator.AddBool("Open"));
    // Each of these transitions has one mistake: an unknown target, an unknown parameter, neither
    // a parameter nor a wait for the end, and a layer that does not exist.
    EXPECT_FALSE(animator.AddTransition({"Shut", "Nowhere", "Open", true, false}));
    EXPECT_FALSE(animator.AddTransition({"Shut", "Flat", "Ajar", true, false}));
    EXPECT_FALSE(animator.AddTransition({"Shut", "Flat", "", true, false}));
    EXPECT_FALSE(animator.AddTransition({"Shut", "Flat", "Open", true, false}, 3));

    animator.Play("Nowhere");
    // The calls are repeated to show that the same mistake is warned about once, not every time.
    animator.Play("Nowhere");
    animator.SetBool("Ajar", true);
    animator.SetBool("Ajar", true);
    EXPECT_FALSE(animator.GetBool("Ajar"));
    EXPECT_EQ(capture.Count("no state \"Nowhere\"", LogLevel::Warning), 1);
    EXPECT_EQ(capture.Count("no parameter \"Ajar\"", LogLevel::Warning), 1);
    EXPECT_EQ(capture.Count("outside the state", LogLevel::Error), 2);
    EXPECT_EQ(capture.Count("has no length", LogLevel::Error), 1);

    // Out-of-range events were moved to the ends; an event nobody handles is reported once.
    animator.AddState(MakeState("Quiet", 1.f, true, {{0.5f, "Unheard"}}));
    t.StepSeconds(1.5);
    // Shut is still the current state, since playing an unknown one changes nothing. Early was
    // moved to 0 and Late to 1, so they are heard in that order although Late is listed first.
    EXPECT_EQ(log.Names(), (std::vector<std::string>{"Early", "Late"}));
    animator.Play("Quiet");
    t.StepSeconds(2.0);
    // Two loops of one second pass 0.5 twice: the event is offered each time, but the warning is
    // not repeated.
    EXPECT_EQ(log.Count("Unheard"), 2);
    EXPECT_EQ(capture.Count("no component handles the event \"Unheard\"", LogLevel::Warning), 1);
}

}  // namespace
