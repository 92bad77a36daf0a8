/*
 * Covers doors and drawers from the tap to the finished move. The door object carries the touch
 * area, which moves and narrows when open, while a separate leaf turns. A tap flips the open
 * state, the touch area and the inside at once; the leaf then catches up over several frames, and
 * another tap can turn it round on the way. Tests set the door's fields first, call Begin() to
 * start it, then tap and step frames. The last test reads the same state through the door's state
 * dump.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/StateWriter.h"
#include "engine/tween/Ease.h"
#include "tests/game/interaction/DoorWorld.h"

using door_test::DoorWorld;
using engine::Ease;

namespace {

// One step of the test engine. Durations are turned into whole frames with it, rounded to the
// nearest: 0.15 s becomes 9 frames.
constexpr float kFrame = 1.f / 60.f;

// Steps whole frames to `seconds` after a tap made between frames.
void StepTo(DoorWorld& w, float seconds) { w.t.StepFrames(static_cast<int>(seconds / kFrame + 0.5f)); }

// One kind of move with the ease and duration it must show. OutBack matters for opening alone; the
// two closing cases differ in it and still expect the same ease and time.
struct Move {
    const char* name;
    bool opening;
    bool outBack;
    float seconds;
    Ease ease;
};

class DoorMoveTest : public ::testing::TestWithParam<Move> {};

TEST_P(DoorMoveTest, LeafTurnsWithItsEaseAndDuration) {
    const Move& m = GetParam();
    DoorWorld w;
    w.door->OutBack = m.outBack;
    w.door->DoorOpenedAngle = {0.f, 80.f, 0.f};
    w.Begin();
    // A closing case needs an open door first. One second is longer than either opening, so the
    // leaf is at rest at 80 degrees before the measured tap.
    if (!m.opening) {
        w.Click();
        w.t.StepSeconds(1.0);
        ASSERT_NEAR(w.leafYaw(), 80.f, 0.01f);
    }
    w.Click();
    const float from = m.opening ? 0.f : 80.f, to = m.opening ? 80.f : 0.f;
    const int frames = static_cast<int>(m.seconds / kFrame + 0.5f);
    int stepped = 0;
    // Samples at a quarter, half and three quarters of the move, in whole frames: a 0.5 s move has
    // 30 frames, sampled at 7, 15 and 22. Steps are relative, hence the subtraction of what has
    // been stepped.
    for (int at : {frames / 4, frames / 2, frames * 3 / 4}) {
        w.t.StepFrames(at - stepped);
        stepped = at;
        const float part = static_cast<float>(at) * kFrame / m.seconds;
        const float expected = from + (to - from) * engine::ease::Evaluate(m.ease, part);
        EXPECT_NEAR(w.leafYaw(), expected, 0.5f) << "at " << part << " of the move";
        EXPECT_TRUE(w.door->IsMoving());
    }
    // Goes one frame past the end, so that rounding in the summed frame times cannot leave the
    // move a hair short.
    w.t.StepFrames(frames - stepped + 1);
    EXPECT_FALSE(w.door->IsMoving());
    EXPECT_NEAR(w.leafYaw(), to, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Door, DoorMoveTest,
                         ::testing::Values(Move{"OpenOvershooting", true, true, 0.5f, Ease::OutBack},
                                           Move{"OpenStraight", true, false, 0.4f, Ease::OutQuint},
                                           Move{"Close", false, true, 0.3f, Ease::InOutQuad},
                                           Move{"CloseAfterStraightOpen", false, false, 0.3f, Ease::InOutQuad}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DoorTest, StartsClosedWithTheInsideOffAndAFingerTapOpensAtOnce) {
    DoorWorld w;
    w.Begin();
    EXPECT_FALSE(w.door->GetIfDoorOpen());
    EXPECT_FALSE(w.inside->activeSelf()) << "the inside only works while the door is open";

    w.Tap();
    EXPECT_TRUE(w.door->GetIfDoorOpen()) << "the state changes at the tap, before the leaf has moved";
    EXPECT_TRUE(w.door->IsMoving());
    EXPECT_LT(w.leafYaw(), 45.f);
    EXPECT_TRUE(w.inside->activeSelf());
    // This is the door object's own transform, the touch area and not the leaf: open, it is
    // shifted and a quarter as wide.
    EXPECT_EQ(w.door->transform().localPosition(), engine::Vector3(1.f, 0.f, -0.5f));
    EXPECT_EQ(w.door->transform().localScale(), engine::Vector3(0.25f, 1.f, 1.f));
    EXPECT_EQ(w.playing(), (std::multiset<std::string>{"OpenDoor"}));

    // Clears the opening sound, so that the set read below can hold just the closing one.
    w.Quiet();
    w.Tap();  // on the narrow open-shaped area, now elsewhere
    EXPECT_FALSE(w.door->GetIfDoorOpen());
    EXPECT_FALSE(w.inside->activeSelf());
    EXPECT_EQ(w.door->transform().localPosition(), engine::Vector3(0.f));
    EXPECT_EQ(w.door->transform().localScale(), engine::Vector3(1.f));
    EXPECT_EQ(w.playing(), (std::multiset<std::string>{"CloseDoor"}));
    w.t.StepSeconds(0.4);
    EXPECT_NEAR(w.leafYaw(), 0.f, 0.01f);
}

TEST(DoorTest, ADoorOpenInTheSceneStartsWithItsOpenTouchAreas) {
    DoorWorld w;
    // Set before Begin, so start-up itself has to apply the open touch area and switch the inside
    // on without a tap.
    w.door->IsDoorOpen = true;
    w.Begin();
    EXPECT_TRUE(w.inside->activeSelf());
    EXPECT_EQ(w.door->transform().localScale(), engine::Vector3(0.25f, 1.f, 1.f));
}

TEST(DoorTest, TappingWhileMovingReversesFromWhereTheLeafIs) {
    DoorWorld w;
    w.door->OutBack = false;
    w.Begin();
    w.Click();
    // Six frames are a quarter of the 0.4 s opening. OutQuint is fast at first and has covered
    // about 76 percent by then, near 69 degrees, well inside the limits below.
    w.t.StepFrames(6);
    const float midway = w.leafYaw();
    ASSERT_GT(midway, 20.f);
    ASSERT_LT(midway, 85.f);

    w.Click();
    EXPECT_FALSE(w.door->GetIfDoorOpen());
    w.t.StepFrames(1);
    EXPECT_NEAR(w.leafYaw(), midway, 5.f) << "no jump to either end";
    EXPECT_LT(w.leafYaw(), midway) << "already on its way back";
    w.t.StepSeconds(0.3);
    EXPECT_NEAR(w.leafYaw(), 0.f, 0.01f);
    EXPECT_FALSE(w.door->IsMoving());

    // And back again while closing.
    w.Click();
    // 30 frames let the door open fully. The next tap closes it for 5 frames and the last one must
    // bring it back to 90.
    w.t.StepFrames(30);
    w.Click();
    w.t.StepFrames(5);
    w.Click();
    w.t.StepSeconds(0.6);
    EXPECT_TRUE(w.door->GetIfDoorOpen());
    EXPECT_NEAR(w.leafYaw(), 90.f, 0.01f);
}

TEST(DoorTest, ADrawerAlsoSlidesOutAndBack) {
    DoorWorld w;
    w.door->IsDrawer = true;
    // With no angle to turn through, the slide is the only movement.
    w.door->DoorOpenedAngle = {0.f, 0.f, 0.f};
    w.door->DrawerPositionClosed = {0.f, 0.f, 0.f};
    w.door->DrawerPositionOpened = {0.f, 0.f, -0.8f};
    w.Begin();
    w.Click();
    // Half of the 0.3 s slide. OutQuint is at 0.96875 there, so z should be about -0.775.
    StepTo(w, 0.15f);
    EXPECT_NEAR(w.leaf->transform().localPosition().z, -0.8f * engine::ease::Evaluate(Ease::OutQuint, 0.5f), 0.03f);
    // Ten more frames make 19, one past the 18 of the whole slide, so the tween must have ended
    // and become inactive.
    StepTo(w, 0.15f + kFrame);
    EXPECT_NEAR(w.leaf->transform().localPosition().z, -0.8f, 1e-4f);
    EXPECT_FALSE(w.door->drawerTweener.IsActive());

    w.Click();
    w.t.StepFrames(3);
    w.Click();  // reopened halfway in: the slide turns round too
    w.t.StepSeconds(0.35);
    EXPECT_NEAR(w.leaf->transform().localPosition().z, -0.8f, 1e-4f);
}

struct SoundCase {
    const char* name;
    bool ownOpen, ownClose;
    const char* expectOpen;
    const char* expectClose;
};

class DoorSoundTest : public ::testing::TestWithParam<SoundCase> {};

// The two clips are chosen independently: a door with its own opening clip still takes the closing
// sound from the catalogue, and the other way round.
TEST_P(DoorSoundTest, OwnClipsElseTheCataloguesDoorSounds) {
    const SoundCase& c = GetParam();
    DoorWorld w;
    if (c.ownOpen) w.door->OnDoorOpenClip = door_test::Clip("Creak");
    if (c.ownClose) w.door->OnDoorClosedClip = door_test::Clip("Thud");
    w.Begin();
    w.Click();
    w.t.StepFrames(1);
    EXPECT_EQ(w.playing(), (std::multiset<std::string>{c.expectOpen}));
    w.Quiet();
    w.Click();
    w.t.StepFrames(1);
    EXPECT_EQ(w.playing(), (std::multiset<std::string>{c.expectClose}));
}

INSTANTIATE_TEST_SUITE_P(Door, DoorSoundTest,
                         ::testing::Values(SoundCase{"Catalogue", false, false, "OpenDoor", "CloseDoor"},
                                           SoundCase{"OwnOpenOnly", true, false, "Creak", "CloseDoor"},
                                           SoundCase{"OwnCloseOnly", false, true, "OpenDoor", "Thud"},
                                           SoundCase{"OwnBoth", true, true, "Creak", "Thud"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DoorTest, WithoutACatalogueOrALeafATapStillTogglesTheState) {
    DoorWorld w;
    // Both the sound catalogue and the leaf are gone before Begin. Each absence is logged, the
    // missing leaf once at start-up, and neither may keep the tap from changing the state.
    engine::Destroy(&w.sounds->gameObject());
    w.door->DoorTransform = nullptr;
    engine::ScopedLogCapture log;
    w.Begin();
    EXPECT_EQ(log.Count("has no DoorTransform", engine::LogLevel::Error), 1);
    w.Click();
    w.t.StepFrames(1);
    EXPECT_TRUE(w.door->GetIfDoorOpen());
    EXPECT_TRUE(w.inside->activeSelf());
    EXPECT_TRUE(w.playing().empty());
    EXPECT_TRUE(log.Contains("SceneSound", engine::LogLevel::Error));
}

// Stands in for another animator on the door's object and keeps the reported states in order.
class Recorder : public engine::Component, public game::IDoorEvents {
public:
    void OnDoorChanged(bool isDoorOpen) override { calls.push_back(isDoorOpen); }
    std::vector<bool> calls;
};

TEST(DoorTest, AnotherAnimatorOnTheObjectIsToldInsteadOfTheLeafTurning) {
    DoorWorld w;
    auto& recorder = w.door->gameObject().AddComponent<Recorder>();
    w.Begin();
    // Begin finds the listener among the components on the same object, so it has to be added
    // before that call.
    EXPECT_EQ(w.door->doorEvents.get(), &recorder);
    w.Click();
    w.t.StepSeconds(0.6);
    w.Click();
    EXPECT_EQ(recorder.calls, (std::vector<bool>{true, false}));
    // The listener takes over the movement: the leaf stays at 0 and no move of the door's own is
    // running.
    EXPECT_NEAR(w.leafYaw(), 0.f, 1e-4f);
    EXPECT_FALSE(w.door->IsMoving());
    // The door still keeps its own touch areas and sound.
    EXPECT_FALSE(w.inside->activeSelf());
    w.t.StepFrames(1);
    EXPECT_EQ(w.playing(), (std::multiset<std::string>{"CloseDoor"}));
}

TEST(DoorTest, ForceCloseShutsAnOpenDoorWithoutTellingAnimatorsOrMovingADrawer) {
    DoorWorld w;
    auto& recorder = w.door->gameObject().AddComponent<Recorder>();
    w.door->IsDrawer = true;
    w.door->DrawerPositionOpened = {0.f, 0.f, -0.8f};
    w.Begin();
    // Begin has just picked up the recorder. Clearing the field afterwards gives the leaf and the
    // drawer back to the door, so there is an open state to close.
    w.door->doorEvents = nullptr;  // the leaf turns itself for this check
    w.Click();
    w.t.StepSeconds(0.6);
    w.Quiet();

    w.door->ForceCloseDoor();
    EXPECT_FALSE(w.door->GetIfDoorOpen());
    EXPECT_FALSE(w.inside->activeSelf());
    EXPECT_EQ(w.door->transform().localScale(), engine::Vector3(1.f));
    // Half of the 0.3 s closing. InOutQuad is at 0.5 there, so the leaf should be near 45 degrees.
    StepTo(w, 0.15f);
    EXPECT_NEAR(w.leafYaw(), 90.f * (1.f - engine::ease::Evaluate(Ease::InOutQuad, 0.5f)), 1.5f);
    EXPECT_EQ(w.playing(), (std::multiset<std::string>{"CloseDoor"}));
    w.t.StepSeconds(0.2);
    EXPECT_NEAR(w.leafYaw(), 0.f, 0.01f);
    EXPECT_NEAR(w.leaf->transform().localPosition().z, -0.8f, 1e-4f) << "a drawer stays where it was";
    EXPECT_TRUE(recorder.calls.empty());
}

// Forcing a closed door shut is not skipped: the sound plays, but the leaf and the inside stay as
// they were.
TEST(DoorTest, ForceCloseOnAClosedDoorPlaysTheCloseSoundAgainAndStaysClosed) {
    DoorWorld w;
    w.Begin();
    w.door->ForceCloseDoor();
    w.t.StepFrames(1);
    EXPECT_FALSE(w.door->GetIfDoorOpen());
    EXPECT_EQ(w.playing(), (std::multiset<std::string>{"CloseDoor"}));
    w.t.StepSeconds(0.4);
    EXPECT_NEAR(w.leafYaw(), 0.f, 1e-4f);
    EXPECT_FALSE(w.inside->activeSelf());
}

TEST(DoorTest, ForceCloseWhileOpeningTurnsTheLeafBackFromWhereItIs) {
    DoorWorld w;
    w.Begin();
    w.Click();
    // Far enough into the opening for the leaf to be off both ends. One frame after the forced
    // close it must still be within 5 degrees of this angle.
    w.t.StepFrames(8);
    const float midway = w.leafYaw();
    w.door->ForceCloseDoor();
    w.t.StepFrames(1);
    EXPECT_NEAR(w.leafYaw(), midway, 5.f);
    w.t.StepSeconds(0.3);
    EXPECT_NEAR(w.leafYaw(), 0.f, 0.01f);
    w.Click();
    EXPECT_TRUE(w.door->GetIfDoorOpen()) << "the next tap opens it again";
}

// Collects a state dump as text by field name. Begin and End do nothing, so nested groups are
// flattened and a later field with the same name replaces an earlier one. Vectors are reduced to a
// fixed word because the test does not look at their values.
class Fields : public engine::StateWriter {
public:
    void Field(std::string_view name, bool value) override { values[std::string(name)] = value ? "true" : "false"; }
    void Field(std::string_view name, int value) override { values[std::string(name)] = std::to_string(value); }
    void Field(std::string_view name, double value) override { values[std::string(name)] = std::to_string(value); }
    void Field(std::string_view name, std::string_view value) override {
        values[std::string(name)] = std::string(value);
    }
    void Field(std::string_view name, const engine::Vector3&) override { values[std::string(name)] = "vector"; }
    void Begin(std::string_view, bool) override {}
    void End() override {}
    using engine::StateWriter::Field;
    std::map<std::string, std::string> values;
};

TEST(DoorTest, StateDumpTellsOpenClosedAndMoving) {
    DoorWorld w;
    w.Begin();
    // Joins the state word with the two flags, so one comparison shows whether they agree. Open
    // and moving reads as opening, closed and moving as closing. A field the door did not write
    // would show as an empty part.
    const auto state = [&] {
        Fields f;
        w.door->ExportState(f);
        return f.values["state"] + "/" + f.values["IsDoorOpen"] + "/" + f.values["isMoving"];
    };
    EXPECT_EQ(state(), "closed/false/false");
    w.Click();
    w.t.StepFrames(2);
    EXPECT_EQ(state(), "opening/true/true");
    // Longer than the slowest opening of 0.5 s, so the move is over and the moving flag must have
    // dropped.
    w.t.StepSeconds(0.6);
    EXPECT_EQ(state(), "open/true/false");
    w.Click();
    w.t.StepFrames(2);
    EXPECT_EQ(state(), "closing/false/true");
    w.t.StepSeconds(0.4);
    EXPECT_EQ(state(), "closed/false/false");
}

}  // namespace
