// The soak's checks on the real play scene: each fault it looks for, made by hand, is reported
// in a clear line, and a game left alone gives none.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "game/house/SafetyNet.h"
#include "tests/Fingers.h"
#include "tests/scenarios/NurseryLaunch.h"
#include "tools/monkey/SoakChecks.h"

using namespace nursery_test;

namespace {

// The reports print an object's path, so this one string both finds the thing and matches the text
// in them.
constexpr const char* kOrange = "Room0/RoomView/Food/Orange";

struct Soak {
    NurseryLaunch game;
    Fingers f{game};
    monkey::SoakChecks checks{game.engine};

    Soak() { game.ToPlaying(); }
    game::SafetyNet& net() { return *game.house().GetComponent<game::SafetyNet>(); }
    // Seconds of play with the checks once a second, as the monkey runs them.
    void Play(int seconds, bool fingerDown = false) {
        for (int s = 0; s < seconds; ++s) {
            game.runner.Seconds(1.0);
            checks.Check(fingerDown);
        }
    }
    bool Reported(const std::string& text) const {
        return std::any_of(checks.reports().begin(), checks.reports().end(),
                           [&](const std::string& r) { return r.find(text) != std::string::npos; });
    }
};

TEST(SoakChecksTest, AQuietGameGivesNoReport) {
    Soak soak;
    // Twenty checks outlast the fifteen seconds a thing may stay busy and give Finish more than
    // the eight samples it needs to judge growth.
    soak.Play(20);
    soak.checks.Finish();
    // The message is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(soak.checks.reports().empty()) << soak.checks.reports().front();
}

TEST(SoakChecksTest, AThingFallingForEverIsLostUnlessTheSafetyNetCatchesIt) {
    for (const bool net : {false, true}) {
        SCOPED_TRACE(net ? "with the safety net" : "without it");
        Soak soak;
        soak.net().SetEnabled(net);
        engine::ScopedLogCapture quiet;
        // A thing counts as lost at its third check in a row outside its room, so five seconds are
        // enough; once the net brings it back, that count returns to zero.
        soak.f.Thing(kOrange).transform().SetPosition({0.f, -30.f, 0.f});
        soak.Play(5);
        EXPECT_EQ(soak.Reported(std::string("LOST ") + kOrange), !net);
        EXPECT_EQ(soak.checks.lostCount(), net ? 0 : 1);
        EXPECT_EQ(soak.checks.broughtBack(), net ? 1 : 0);
    }
}

TEST(SoakChecksTest, ADragLeftOnWithNoFingerIsReportedOnceNoFingerIsDown) {
    Soak soak;
    game::Interactable& orange = soak.f.Thing(kOrange);
    orange.DragAndDrop->IsDragging = true;
    soak.Play(3, true);
    EXPECT_TRUE(soak.checks.reports().empty()) << "a finger may be holding it";
    // The first check after the finger lifts restarts the clock, so the limit of one second is
    // passed about two checks later.
    soak.Play(3);
    EXPECT_TRUE(soak.Reported(std::string("HELD WITH NO FINGER ") + kOrange));
    orange.DragAndDrop->IsDragging = false;
}

TEST(SoakChecksTest, AChildInTwoRoomListsAndAThingBusyForNoReasonAreReported) {
    Soak soak;
    game::Character& child = *soak.game.ChildrenIn(0).front();
    // The child stays in its first room's list too, so two lists are counted where one is
    // expected.
    soak.game.house().GetRoom(3)->RoomCharacters.emplace_back(&child);
    soak.f.Thing(kOrange).SetBusy(true);
    soak.Play(20);
    EXPECT_TRUE(soak.Reported("CHILD " + child.gameObject().name + " in 2 room lists"));
    EXPECT_TRUE(soak.Reported(std::string("LEFT BUSY ") + kOrange));
}

TEST(SoakChecksTest, TweensPiledUpWithoutEndAreReportedAsGrowing) {
    Soak soak;
    engine::Transform& orange = soak.f.Thing(kOrange).View->transform();
    // Forty endless tweens a second make 1600. The early quarter peaks near 800 at the twentieth
    // sample, so the limit is about 800 + 400 + 200 = 1400, which the end passes.
    for (int s = 0; s < 40; ++s) {
        for (int i = 0; i < 40; ++i) engine::tween::Scale(orange, engine::Vector3(1.f), 1.f).SetLoops(-1);
        soak.Play(1);
    }
    soak.checks.Finish();
    EXPECT_TRUE(soak.Reported("GROWING tweens"));
    EXPECT_FALSE(soak.Reported("GROWING routines"));
}

}  // namespace
