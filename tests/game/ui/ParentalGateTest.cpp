// The parental gate as the game builds it, tapped with a finger: the challenge and its text, a
// grown-up passing at the first try, every other tap ending the challenge, the rest that
// follows, and the gate over another popup.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "tests/game/ui/GrownUpWorld.h"

using grownup_test::GrownUpWorld;

namespace {

// Draws many challenges to check their range, then forces one known challenge in each language to
// compare the full sentence.
TEST(ParentalGateTest, AsksThreeOrFourTapsOfAnyOfTheThreeLocksInTheDesignedWords) {
    GrownUpWorld w;
    std::set<std::pair<std::string, int>> seen;
    // Three colours with two counts make six pairs. If the draws are even, a given pair is missed
    // by all 80 with a chance of (5/6)^80, about 5 in ten million, so a failure here points to the
    // draw and not to bad luck.
    for (int i = 0; i < 80; ++i) {
        // Show is called again while the gate is open, and each call must draw a new challenge and
        // reset the remaining taps.
        w.gate.Show("ParentalControl", nullptr);
        seen.emplace(w.gate.selectedColor, w.gate.originalRemainingTaps);
        ASSERT_GE(w.gate.originalRemainingTaps, 3);
        ASSERT_LE(w.gate.originalRemainingTaps, 4) << "never 5";
        ASSERT_EQ(w.gate.remainingTaps, w.gate.originalRemainingTaps);
    }
    EXPECT_EQ(seen.size(), 6u) << "each colour with each count";

    struct Case {
        int languageNum;
        const char* color;
        int taps;
        const char* text;
    } cases[] = {
        {0, "Yellow", 4, "Tap the <color=#9f6cfa>yellow lock 4 times</color> to continue"},
        {1, "Pink", 3, "Pulsa el candado <color=#9f6cfa>rosa 3 veces</color> para continuar"},
        {2, "Green", 4, "Toque o cadeado <color=#9f6cfa>verde 4 vezes</color> para continuar"},
    };
    for (const Case& c : cases) {
        w.manager->languageKit->languageNum = c.languageNum;
        // Draws again until the wanted pair comes up, with a limit so that a broken draw cannot
        // hang the test. Neighbouring cases want different pairs, so after a change of language
        // Show runs at least once and rewrites the text; keep this when adding cases.
        for (int i = 0; i < 200 && !(w.gate.selectedColor == c.color && w.gate.originalRemainingTaps == c.taps);
             ++i)
            w.gate.Show("ParentalControl", nullptr);
        EXPECT_EQ(w.gate.instructionsLabel->text, c.text);
    }
}

TEST(ParentalGateTest, AGrownUpReadingTheInstructionPassesAtTheFirstTryAndTheActionFollowsTheClose) {
    GrownUpWorld w;
    // The same gate is used for all rounds, so a pass must leave no rest behind and no progress
    // that would spoil the next challenge.
    for (int round = 0; round < 6; ++round) {
        int actions = 0;
        w.gate.Show("RateApp_5_Stars", [&] { ++actions; });
        w.t.StepSeconds(0.35);
        // Lock and count come from the label the player sees, not from selectedColor, so the test
        // also fails when the text and the accepted lock disagree.
        const std::string lock = w.AskedLock();
        const int taps = w.AskedTaps();
        ASSERT_FALSE(lock.empty()) << w.gate.instructionsLabel->text;
        // All taps but the last: for a count of 3 these are two taps, after which the gate must
        // not have passed yet.
        for (int i = 0; i < taps - 1; ++i) w.Tap(w.Lock(lock));
        EXPECT_FALSE(w.gate.parentalGateSuccees);
        // Silences the earlier right-tap clips, so the count of 1 for GateRight below belongs to
        // the last tap alone.
        w.LetSoundsEnd();
        w.Tap(w.Lock(lock));
        ASSERT_TRUE(w.gate.parentalGateSuccees) << "round " << round;
        EXPECT_EQ(w.Playing("GateSuccess"), 1);
        EXPECT_EQ(w.Playing("GateRight"), 1);
        EXPECT_EQ(w.Events().back(), "ParentalGateSuccess");
        EXPECT_EQ(w.LastReason(), "RateApp_5_Stars");

        // Taps in the 0.4 s before the gate closes change nothing, wherever they land.
        for (const char* other : {"PinkLock", "YellowLock", "GreenLock", "CloseButton"}) w.Tap(w.Lock(other));
        EXPECT_TRUE(w.gate.parentalGateSuccees);
        EXPECT_EQ(w.Events().back(), "ParentalGateSuccess");
        EXPECT_EQ(w.ui->actualPopup(), &w.gate) << "still open until its timed close";
        // The four taps above take eight frames. Those frames and this 0.35 s must end after the
        // close at 0.4 s but before the action at 0.5 s, so extra steps in between would upset the
        // check.
        w.t.StepSeconds(0.35);
        EXPECT_EQ(w.ui->actualPopup(), nullptr);
        EXPECT_EQ(actions, 0) << "the action runs 0.1 s after the close";
        w.t.StepSeconds(0.15);
        EXPECT_EQ(actions, 1);
        // A further second shows that the action runs once and is not repeated.
        w.t.StepSeconds(1.0);
        EXPECT_EQ(actions, 1);
        engine::Image* fill = lock == "PinkLock"     ? w.gate.pinkButtonProgress.get()
                              : lock == "YellowLock" ? w.gate.yellowButtonProgress.get()
                                                     : w.gate.greenButtonProgress.get();
        // The asked lock's progress stays full after a pass, whereas a failed challenge empties
        // all three.
        EXPECT_FLOAT_EQ(fill->fillAmount, 1.f);
    }
}

TEST(ParentalGateTest, AnyTapOffTheAskedLockEndsTheChallengeAndTheGateRestsBeforeItOpensAgain) {
    struct Case {
        const char* what;
        // A function, because the asked lock is known only once the gate is open. It may tap first
        // and then returns the path for the tap that should end the challenge.
        std::function<std::string(GrownUpWorld&)> target;  // empty: a point outside the window
    } cases[] = {
        {"a wrong lock after two right taps",
         [](GrownUpWorld& w) {
             w.Tap(w.Lock(w.AskedLock()));
             w.Tap(w.Lock(w.AskedLock()));
             // Picks a lock that was not asked for: green when pink is asked, otherwise pink. The
             // two right taps before it cannot pass the gate, as the count is at least 3.
             return w.Lock(w.AskedLock() == "PinkLock" ? "GreenLock" : "PinkLock");
         }},
        {"the window beside the locks", [](GrownUpWorld&) { return std::string(GrownUpWorld::kGate) + "/Window/Title"; }},
        {"the close button", [](GrownUpWorld& w) { return w.Lock("CloseButton"); }},
        {"outside the window", [](GrownUpWorld&) { return std::string(); }},
    };
    for (const Case& c : cases) {
        GrownUpWorld w;
        w.manager->SetGameState(game::GameState::GameTitle);
        w.OpenGate();
        ASSERT_EQ(w.ui->actualPopup(), &w.gate) << c.what;
        const std::string target = c.target(w);
        if (target.empty()) {
            // Tap aims at the centre of an object, so a point outside the window has to be sent as
            // raw pointer events, with a frame between down and up.
            auto* input = w.t.context().Get<engine::EventSystem>();
            input->InjectPointer(1, engine::PointerPhase::Down, {20.f, 20.f});
            w.t.StepFrames(1);
            input->InjectPointer(1, engine::PointerPhase::Up, {20.f, 20.f});
            w.t.StepFrames(1);
        } else {
            w.TapAndSpring(target);
        }
        EXPECT_EQ(w.ui->actualPopup(), nullptr) << c.what;
        EXPECT_FALSE(w.gate.parentalGateSuccees) << c.what;
        EXPECT_EQ(w.Events().back(), "ParentalGateClosedByUser") << c.what;
        EXPECT_EQ(w.LastReason(), "ParentalControl") << c.what;
        w.t.StepSeconds(0.4);
        // The three fills are added up, so progress left on one lock is enough to fail, such as
        // that from the two right taps in the first case.
        EXPECT_FLOAT_EQ(w.gate.pinkButtonProgress->fillAmount + w.gate.yellowButtonProgress->fillAmount +
                            w.gate.greenButtonProgress->fillAmount,
                        0.f)
            << c.what;

        // The gear rests: a tap on it within the rest opens nothing; after it, a fresh challenge.
        w.OpenGate();
        EXPECT_EQ(w.ui->actualPopup(), nullptr) << c.what;
        // The rest started when the gate closed, so waiting its full length from here is more than
        // enough.
        w.t.StepSeconds(w.gate.restSeconds);
        w.OpenGate();
        EXPECT_EQ(w.ui->actualPopup(), &w.gate) << c.what;
    }
}

TEST(ParentalGateTest, OverAnotherPopupClosingBringsItBackAndPassingClosesBoth) {
    GrownUpWorld w;
    // Blur requests are counted, and the title holds some of its own, so the checks compare with
    // this start value and not with 0.
    const int title = w.ui->showingBlurCount;  // the title's own request
    w.a->Show(true, 0.f);
    w.gate.Show("RateApp_SendFeedback", nullptr);
    w.t.StepSeconds(0.35);
    w.TapAndSpring(w.Lock("CloseButton"));
    EXPECT_EQ(w.ui->actualPopup(), w.a);
    EXPECT_TRUE(w.a->tapAllowed());
    // Only the popup underneath still asks for blur; the gate has given back its own request.
    EXPECT_EQ(w.ui->showingBlurCount, title + 1);

    w.t.StepSeconds(w.gate.restSeconds + 0.2);
    int actions = 0;
    // Show reports whether the gate opened. It is asserted because a gate still at rest would make
    // everything after it meaningless.
    ASSERT_TRUE(w.gate.Show("RateApp_SendFeedback", [&] { ++actions; }));
    w.t.StepSeconds(0.35);
    w.SolveGate();
    // Covers the 0.4 s until the close and the 0.1 s until the action, with 0.1 s to spare.
    w.t.StepSeconds(0.6);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(w.ui->actualPopup(), nullptr);
    EXPECT_TRUE(w.ui->popupsInStandBy.empty());
    EXPECT_EQ(w.ui->showingBlurCount, title);
    EXPECT_FALSE(w.a->gameObject().activeSelf());
}

TEST(ParentalGateTest, TheBackKeyInTheMomentAfterSuccessLeavesTheStackWhole) {
    GrownUpWorld w;
    const int title = w.ui->showingBlurCount;
    w.a->Show(true, 0.f);
    int actions = 0;
    w.gate.Show("RateApp_5_Stars", [&] { ++actions; });
    w.t.StepSeconds(0.35);
    w.SolveGate();
    ASSERT_TRUE(w.gate.parentalGateSuccees);
    // Sent between success and the timed close. If the key closed the gate now, the timed close
    // would later meet a stack that had already changed.
    w.BackKey();
    EXPECT_EQ(w.ui->actualPopup(), &w.gate) << "a popup that takes no taps is not closed by the key";
    w.t.StepSeconds(0.6);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(w.ui->actualPopup(), nullptr);
    EXPECT_TRUE(w.ui->popupsInStandBy.empty());
    EXPECT_EQ(w.ui->showingBlurCount, title);
    // The dimmer goes later than the popups, so it gets a little more time before it must be
    // inactive.
    w.t.StepSeconds(0.4);
    EXPECT_FALSE(w.dimmer->gameObject().activeSelf());
}

}  // namespace
