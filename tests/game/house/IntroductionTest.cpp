// The bus introduction on a small nursery: its timeline, the entry order, the runners and the
// walkers with their placements, the end of the sequence, and missing scene references.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "HouseWorld.h"
#include "content/characters/Children.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterPose.h"
#include "game/characters/CharacterSelectionDock.h"
#include "game/characters/CharacterSelectionDockSlider.h"
#include "game/house/Introduction.h"
#include "game/interaction/Interactable.h"
#include "game/kit/SceneSound.h"
#include "game/ui/GameUIManager.h"

namespace {

using engine::Vector3;
using game::GameState;
using game::Interactable;
using game::Introduction;

constexpr float kEps = 1e-3f;

// Extends the house with what the introduction refers to: sounds, the two bars, the bus and its
// door, the front door, a camera rig, the dock and the children. The constructor ends with one
// frame, so the children are already hidden when a test begins, while the sequence itself waits
// for Play.
struct IntroWorld : house_test::HouseWorld {
    // There is no game delegate to take the nursery when the bars have closed.
    engine::ScopedLogCapture log;
    Introduction* intro = nullptr;
    game::GameUIManager* ui = nullptr;
    engine::GameObject* bus = nullptr;
    engine::GameObject* busDoor = nullptr;
    engine::GameObject* frontDoor = nullptr;
    engine::GameObject* rig = nullptr;
    game::CharacterSelectionDock* dock = nullptr;
    game::CharacterSelectionDockSlider* slider = nullptr;
    engine::GameObject* drawer = nullptr;
    std::vector<Interactable*> kids;

    // Passing false leaves CharactersGroup unset, so the introduction starts without children.
    explicit IntroWorld(bool withGroup = true) {
        engine::GameObject& sounds = t.Create("SceneSound");
        auto& catalogue = sounds.AddComponent<game::SceneSound>();
        catalogue.BusHorn = house_test::Clip("BusHorn", 0.5);
        catalogue.ChildrenPlaying = house_test::Clip("ChildrenPlaying", 2.0);

        engine::GameObject& canvas = t.Create("PlayInterface");
        canvas.SetActive(false);
        ui = &canvas.AddComponent<game::GameUIManager>();
        engine::GameObject& bars = t.Create("GameIntroGroup", &canvas);
        ui->GameIntroGroup = &bars;
        ui->GameIntroUpperBar = &t.Create("Upper", &bars).AddComponent<engine::RectTransform>();
        ui->GameIntroLowerBar = &t.Create("Lower", &bars).AddComponent<engine::RectTransform>();
        canvas.SetActive(true);

        engine::GameObject& holder = t.Create("GameDelegate");
        // The holder stays inactive until every reference is set, because the introduction reads
        // them when it first runs.
        holder.SetActive(false);
        intro = &holder.AddComponent<Introduction>();
        bus = &t.Create("Bus");
        busDoor = &t.Create("BusDoor", bus);
        // The closed position of the bus door, to which it must return before the bus leaves.
        busDoor->transform().SetLocalPosition({0.75f, 1.15f, -1.47f});
        frontDoor = &t.Create("SnugrowDoor");
        rig = &t.Create("CameraDolly");
        rig->transform().SetLocalPosition({0.f, 7.2f, -15.f});
        intro->Bus = bus;
        intro->BusDoor = busDoor;
        intro->SnugrowDoor = frontDoor;
        intro->Camera = rig;
        engine::GameObject& dockObject = t.Create("CharacterSelectionDock");
        dock = &dockObject.AddComponent<game::CharacterSelectionDock>();
        slider = &dockObject.AddComponent<game::CharacterSelectionDockSlider>();
        drawer = &t.Create("Drawer", &dockObject);
        slider->dockTransform = drawer;
        dock->slider = slider;
        intro->CharacterSelectionDock = dock;
        if (withGroup) {
            engine::GameObject& group = t.Create("CharactersGroup");
            for (const auto& look : content::characters::ChildLooks())
                kids.push_back(
                    content::characters::AddChild(t.scene(), &group, look).GetComponent<Interactable>());
            intro->CharactersGroup = &group;
        }
        holder.SetActive(true);
        t.StepFrames(1);
    }

    // The child at entry position i.
    Interactable& Entry(int i) {
        // Goes through the shuffled order: numCharacters holds child indices by entry position. If
        // it starts with 3, Entry(0) is children[3]. The tests address children this way so that
        // they hold for any shuffle.
        return *intro->children[static_cast<size_t>(intro->numCharacters[static_cast<size_t>(i)])];
    }

    double t0 = 0.0;  // when the introduction started
    /// Steps to `seconds` after the start of the introduction.
    void StepTo(double seconds) { t.StepSeconds(t0 + seconds - t.time()); }

    // The start time is taken first, as the clock has already moved during construction, and every
    // time in the tests counts from here. The manager enters Intro before the sequence begins, so
    // that the later change to Playing can be observed.
    void Play() {
        t0 = t.time();
        manager->SetGameState(GameState::Intro);
        intro->ShowIntroduction();
    }
    // Counts channels instead of answering yes or no, so a sound started twice fails a check for
    // exactly 1.
    int Sounding(const std::string& clip) const {
        int n = 0;
        for (const auto& ch : kit->sfxChannels)
            if (ch->isPlaying() && ch->clip() && ch->clip()->name() == clip) ++n;
        return n;
    }
    static game::CharacterPose& Pose(const Interactable& kid) {
        return *kid.InteractableCharacter->CharacterPose();
    }
    // Reads the eyes only. The mouth is separate, since a waiting runner smiles with its mouth
    // closed and a running one smiles with it open.
    static bool Smiling(const Interactable& kid) { return Pose(kid).EyesSmile->activeSelf(); }
    static bool MouthOpen(const Interactable& kid) { return Pose(kid).Mouth->activeSelf(); }
    bool Listed(const Interactable& kid, int room) const {
        const auto names = rooms[static_cast<size_t>(room)]->CharacterNames();
        // Being listed twice gives false, just as being absent does.
        return std::count(names.begin(), names.end(), kid.gameObject().name) == 1;
    }
    // True only when all five conditions hold: kinematic, no gravity, no collision detection and
    // both colliders off. A false result therefore proves only that one of them changed, and a
    // test that needs a particular one has to check it itself.
    bool Frozen(const Interactable& kid) const {
        return kid.Rigidbody->isKinematic() && !kid.Rigidbody->useGravity() &&
               !kid.Rigidbody->detectCollisions() && !kid.SurfaceCollider->enabled() &&
               !kid.BetweenInteractablesCollider->enabled();
    }
};

void ExpectNear(const Vector3& actual, const Vector3& expected, float eps = kEps) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

TEST(IntroductionTest, ChildrenFillInGroupOrderAndTheEntryOrderIsAShuffle) {
    IntroWorld w;
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(w.intro->children[static_cast<size_t>(i)].get(), w.kids[static_cast<size_t>(i)]);
    // Sorts a copy, so the introduction keeps its own order. Getting 0 to 4 back proves that each
    // child appears exactly once.
    auto order = w.intro->numCharacters;
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::array<int, 5>{0, 1, 2, 3, 4}));
}

// Five children in five positions make 25 pairs. Of the 120 possible orders, 150 even draws would
// give about 86 different ones, so more than 60 passes comfortably while a shuffle that hardly
// varies fails.
TEST(IntroductionTest, OverManySeedsEveryChildTakesEveryEntryPosition) {
    std::set<std::pair<int, int>> seen;  // (child, position)
    std::set<std::array<int, 5>> orders;
    for (uint64_t seed = 1; seed <= 150; ++seed) {
        engine::EngineOptions options;
        options.seed = seed;
        engine::test::TestEngine t(options);
        engine::GameObject& holder = t.Create("Holder");
        holder.SetActive(false);
        auto& intro = holder.AddComponent<Introduction>();
        engine::ScopedLogCapture quiet;  // no children here
        holder.SetActive(true);
        // No frame is stepped after the activation, so the order has to be drawn while the holder
        // becomes active.
        for (int i = 0; i < 5; ++i) seen.emplace(intro.numCharacters[static_cast<size_t>(i)], i);
        orders.insert(intro.numCharacters);
    }
    EXPECT_EQ(seen.size(), 25u);
    EXPECT_GT(orders.size(), 60u) << "the launches differ from one another";
}

TEST(IntroductionTest, TheBusArrivesHonksOpensItsDoorAndLeaves) {
    IntroWorld w;
    w.Play();
    ExpectNear(w.bus->transform().localPosition(), {-15.f, 0.f, 11.4f});
    EXPECT_TRUE(w.ui->GameIntroGroup->activeSelf()) << "the bars open";
    ExpectNear(w.frontDoor->transform().eulerAngles(), {0.f, 90.f, 0.f}, 0.01f);

    // The events are bracketed by steps just before and just after them. Here the clock stands at
    // 2.95 s and then at 3.05 s, around the horn at 3 s, when the bus must also have come to rest.
    w.t.StepSeconds(2.95);
    EXPECT_EQ(w.Sounding("BusHorn"), 0);
    EXPECT_LT(w.bus->transform().localPosition().x, -0.8f);
    w.t.StepSeconds(0.1);
    EXPECT_EQ(w.Sounding("BusHorn"), 1) << "the horn at 3 s";
    EXPECT_NEAR(w.bus->transform().localPosition().x, -0.8f, kEps);

    w.t.StepSeconds(0.5);  // 3.55 s
    EXPECT_EQ(w.Sounding("ChildrenPlaying"), 0);
    w.t.StepSeconds(0.1);
    EXPECT_EQ(w.Sounding("ChildrenPlaying"), 1) << "the chatter at 3.6 s";
    // The door has moved along z by now, and its place along x is checked half a second later,
    // once it has slid past the side of the bus.
    EXPECT_NEAR(w.busDoor->transform().localPosition().z, -1.65f, kEps);

    w.t.StepSeconds(0.5);  // 4.15 s: slid aside
    ExpectNear(w.busDoor->transform().localPosition(), {-0.75f, 1.15f, -1.65f});
    w.t.StepSeconds(5.7);  // 9.85 s: back in front of the doorway, the front door still open
    ExpectNear(w.busDoor->transform().localPosition(), {0.75f, 1.15f, -1.47f});
    ExpectNear(w.frontDoor->transform().eulerAngles(), {0.f, 90.f, 0.f}, 0.01f);
    EXPECT_NEAR(w.bus->transform().localPosition().x, -0.8f, kEps);

    w.t.StepSeconds(1.2);  // 11.05 s: the front door shut, the bus on its way
    // Compares a rotated axis instead of angles, because a shut door may read as 0 or as 360
    // degrees for the same pose.
    ExpectNear(w.frontDoor->transform().rotation() * Vector3(1.f, 0.f, 0.f), {1.f, 0.f, 0.f});
    const float busX = w.bus->transform().localPosition().x;
    EXPECT_GT(busX, -0.8f);
    EXPECT_LT(busX, 28.f);
    // Brings the clock to 15.05 s, when the bus has reached the end of its way out.
    w.t.StepSeconds(4.f);
    EXPECT_NEAR(w.bus->transform().localPosition().x, 28.f, kEps);
}

TEST(IntroductionTest, TheCameraGlidesForTwelveSecondsThenTheBarsCloseAndPlayBegins) {
    IntroWorld w;
    w.Play();
    w.t.StepSeconds(6.0);
    const Vector3 half = w.rig->transform().localPosition();
    // Halfway between the start and end heights is 6.1, and halfway in depth is -12.35.
    EXPECT_NEAR(half.y, (7.2f + 5.f) * 0.5f, 0.05f) << "InOutSine is halfway at half time";
    EXPECT_NEAR(half.z, (-15.f - 9.7f) * 0.5f, 0.05f);
    // Stops at 11.95 s, just short of the end of the glide, and the next step goes to 12.05 s.
    w.t.StepSeconds(5.95);
    EXPECT_EQ(w.state(), GameState::Intro);
    EXPECT_TRUE(w.intro->isActiveAndEnabled());
    w.t.StepSeconds(0.1);
    ExpectNear(w.rig->transform().localPosition(), {0.f, 5.f, -9.7f});
    EXPECT_EQ(w.state(), GameState::Intro) << "the bars take half a second to close";
    ASSERT_TRUE(w.t.StepUntil([&] { return w.state() == GameState::Playing; }, 1.0));
    // The total is 12 s of glide and half a second for the bars.
    EXPECT_NEAR(w.t.time() - w.t0, 12.5, 0.05);
    EXPECT_FALSE(w.ui->GameIntroGroup->activeSelf());
}

TEST(IntroductionTest, EveryChildIsFrozenAndHiddenUntilItsTurn) {
    IntroWorld w;
    w.Play();
    for (Interactable* kid : w.kids) {
        EXPECT_TRUE(w.Frozen(*kid)) << kid->gameObject().name;
        EXPECT_FALSE(kid->gameObject().activeSelf()) << kid->gameObject().name;
    }
    // Entry positions 0 to 2 are the runners, and 3 and 4 are the walkers. Each kind gets its own
    // pose and starting height while still hidden.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(w.Smiling(w.Entry(i)));
        EXPECT_FALSE(w.MouthOpen(w.Entry(i)));
    }
    for (int i = 3; i < 5; ++i) EXPECT_EQ(w.Pose(w.Entry(i)).actualAnimation(), "Walk");
    for (int i = 0; i < 3; ++i) ExpectNear(w.Entry(i).transform().localPosition(), {0.f, 0.6f, 10.f});
    for (int i = 3; i < 5; ++i) ExpectNear(w.Entry(i).transform().localPosition(), {0.f, 0.31f, 10.f});

    // Entry i sets off at 4 + i seconds.
    for (int i = 0; i < 5; ++i) {
        // The clock stands at 3.95, 4.95, 5.95, 6.95 and 7.95 s in turn, each 0.05 s before the
        // next child sets off. At 5.95 s, for example, i is 2 and just entries 0 and 1 are shown.
        w.t.StepSeconds((i == 0 ? 3.95 : 1.0));
        for (int j = 0; j < 5; ++j)
            EXPECT_EQ(w.Entry(j).gameObject().activeSelf(), j < i)
                << "entry " << j << " before " << 4 + i << " s";
        if (i >= 1 && i <= 3) {  // the runner that set off a second ago, on its way
            const Interactable& runner = w.Entry(i - 1);
            EXPECT_EQ(w.Pose(runner).actualAnimation(), "Run");
            EXPECT_TRUE(w.Smiling(runner));
            EXPECT_TRUE(w.MouthOpen(runner)) << "chattering on the way in";
        }
    }
    w.t.StepSeconds(0.1);
    for (int j = 0; j < 5; ++j) EXPECT_TRUE(w.Entry(j).gameObject().activeSelf());
    // The walkers are counted already at 8.05 s, although they reach their places at 12 and 12.5
    // s, so this number does not mean that they have arrived.
    EXPECT_EQ(w.intro->childrenInFrontyard, 2);
}

TEST(IntroductionTest, RunnersFollowTheCurveFacingTheWayAndEndInRoomsByArrival) {
    IntroWorld w;
    w.Play();
    Interactable& first = w.Entry(0);
    // Entry 0 sets off at 4 s and runs for 4 s, which makes 6 s the middle of its way.
    w.t.StepSeconds(6.0);  // halfway along its path
    const Vector3 at = first.transform().localPosition();
    EXPECT_LT(at.z, 8.f);
    EXPECT_GT(at.z, -0.5f);
    EXPECT_TRUE(w.Frozen(first)) << "still on its way";
    // Its back (+Z) turns away from the way ahead: its face leads.
    const Vector3 face = first.transform().rotation() * Vector3(0.f, 0.f, -1.f);
    // The position before one more frame. The difference after that frame gives the direction of
    // travel.
    const Vector3 ahead = first.transform().position();
    w.t.StepFrames(1);
    const Vector3 step = first.transform().position() - ahead;
    // A product above 0.8 allows about 37 degrees between the face and the step, which leaves room
    // for the bend of the curve within a frame.
    EXPECT_GT(glm::dot(glm::normalize(step), face), 0.8f);

    // The expected places belong to entry positions and not to particular children, since the
    // shuffle decides who runs first.
    struct Arrival {
        int entry, room;
        Vector3 local;
    };
    const Arrival arrivals[] = {{0, 1, {2.73f, 0.305f, 0.45f}},
                                {1, 1, {-1.12f, 0.305f, -1.56f}},
                                {2, 2, {-2.791f, 0.305f, -0.5024f}}};
    for (const Arrival& a : arrivals) {
        SCOPED_TRACE("entry " + std::to_string(a.entry));
        const double arrival = 8.0 + a.entry;  // 4 + i seconds of wait, 4 of running
        // StepTo counts from the start of the sequence, so the small steps within one round do not
        // add up over the next. The arrivals are at 8, 9 and 10 s.
        w.StepTo(arrival - 0.05);
        Interactable& kid = w.Entry(a.entry);
        // Just before the arrival the child must not yet hang under the room, which shows that the
        // change of parent happens at the end of the run.
        EXPECT_NE(kid.transform().parent(), &w.rooms[static_cast<size_t>(a.room)]->transform());
        w.t.StepSeconds(0.1);
        EXPECT_EQ(kid.transform().parent(), &w.rooms[static_cast<size_t>(a.room)]->transform());
        const Vector3 placed = kid.transform().localPosition();
        EXPECT_NEAR(placed.x, a.local.x, kEps);
        EXPECT_NEAR(placed.z, a.local.z, kEps);
        EXPECT_NEAR(placed.y, a.local.y, 0.05f) << "falling since, with no floor here";
        EXPECT_FALSE(w.Frozen(kid));
        EXPECT_TRUE(w.Listed(kid, a.room));
        EXPECT_EQ(kid.InteractableCharacter->ActualRoomNumber, a.room);
        EXPECT_EQ(w.Pose(kid).actualAnimation(), "Idle");
        EXPECT_FALSE(w.Smiling(kid));
        EXPECT_TRUE(w.Pose(kid).EyesNormal->activeSelf());
        EXPECT_FALSE(w.MouthOpen(kid));
        // Checked on their own, because a child that is no longer Frozen may have just one of its
        // physics settings restored.
        EXPECT_TRUE(kid.Rigidbody->useGravity() && kid.Rigidbody->detectCollisions());
        EXPECT_TRUE(kid.transform().localRotation() == engine::Quaternion(1.f, 0.f, 0.f, 0.f));
    }
    EXPECT_EQ(w.intro->childrenInOtherRooms, 3);
}

TEST(IntroductionTest, WalkersStrollIntoTheFrontYardAndStopThere) {
    IntroWorld w;
    w.Play();
    struct Walker {
        int entry;
        Vector3 end;
        double arrival;
    };
    // Each arrival is the time of setting off plus the length of the walk: 7 + 5 = 12 s for entry
    // 3 and 8 + 4.5 = 12.5 s for entry 4.
    const Walker walkers[] = {{3, {-0.2f, 0.31f, -2.f}, 7.0 + 5.0}, {4, {0.8f, 0.31f, 0.5f}, 8.0 + 4.5}};
    for (const Walker& walker : walkers) {
        SCOPED_TRACE("entry " + std::to_string(walker.entry));
        Interactable& kid = w.Entry(walker.entry);
        w.StepTo(4.0 + walker.entry + 0.05);  // set off, shown
        EXPECT_TRUE(kid.gameObject().activeSelf());
        EXPECT_EQ(w.Pose(kid).actualAnimation(), "Walk");
        EXPECT_TRUE(w.Pose(kid).EyesNormal->activeSelf()) << "not the smile it was hidden with";
        EXPECT_FALSE(w.MouthOpen(kid));
        w.StepTo(walker.arrival - 0.05);
        EXPECT_TRUE(w.Frozen(kid));
        EXPECT_NE(kid.transform().parent(), &w.rooms[0]->transform());
        // Ends only 0.02 s after the arrival. The child falls from then on, as there is no floor,
        // so a short step keeps it within the 0.02 tolerance below.
        w.t.StepSeconds(0.07);
        EXPECT_FALSE(w.Frozen(kid));
        EXPECT_EQ(kid.transform().parent(), &w.rooms[0]->transform());
        EXPECT_TRUE(w.Listed(kid, 0));
        EXPECT_EQ(w.Pose(kid).actualAnimation(), "Idle");
        ExpectNear(kid.transform().localPosition(), walker.end, 0.02f);
    }
}

TEST(IntroductionTest, TheLastWalkerHasStoppedWhenPlayBegins) {
    IntroWorld w;
    w.Play();
    Interactable& last = w.Entry(4);  // arrives at 12.5 s, as the bars finish closing
    bool stoppedAtPlay = false;
    // The last arrival and the start of play both fall at 12.5 s. The callback looks at the child
    // at the very moment of the change, where a check after the frame could not tell which came
    // first.
    w.manager->gameStateChanged.Add(QuobbleKit::Callback<>::Lambda([&] {
        if (w.state() == GameState::Playing) stoppedAtPlay = !w.Frozen(last);
    }));
    ASSERT_TRUE(w.t.StepUntil([&] { return w.state() == GameState::Playing; }, 13.0));
    EXPECT_TRUE(stoppedAtPlay);
}

TEST(IntroductionTest, AChildAlreadyInARoomGetsOffTheBusLikeTheOthersAndIsListedOnce) {
    IntroWorld w;
    Interactable& walker = w.Entry(3);
    // Puts a later walker into room 2 before the sequence starts, so the introduction has to take
    // it out of that room's list again.
    w.rooms[2]->OnCharacterJoined(*walker.InteractableCharacter);
    w.Play();
    EXPECT_FALSE(w.Listed(walker, 2));
    EXPECT_EQ(walker.transform().parent(), &w.intro->CharactersGroup->transform());
    ExpectNear(walker.transform().localPosition(), {0.f, 0.31f, 10.f});
    ASSERT_TRUE(w.t.StepUntil([&] { return w.state() == GameState::Playing; }, 13.0));
    size_t listed = 0;
    // Two walkers in room 0, two runners in room 1 and one in room 2 make five. An entry left
    // behind in room 2 would make six.
    for (int room = 0; room < 3; ++room) listed += w.rooms[static_cast<size_t>(room)]->RoomCharacters.size();
    EXPECT_EQ(listed, 5u);
    EXPECT_TRUE(w.Listed(walker, 0));
}

TEST(IntroductionTest, TheDockAndTheChildrenHideFromTheStartAndTheDockComesBackAfterTheGlide) {
    IntroWorld w;
    // The drawer is lowered by 0.5 before Play is called, so the dock is hidden from the first
    // frame on.
    EXPECT_FLOAT_EQ(w.drawer->transform().localPosition().y, -0.5f);
    for (Interactable* kid : w.kids) {
        EXPECT_FALSE(kid->gameObject().activeSelf()) << "on the bus, out of the title's sight";
        EXPECT_TRUE(w.Frozen(*kid));
        EXPECT_EQ(kid->transform().parent(), &w.intro->CharactersGroup->transform());
    }
    w.Play();
    // Still lowered at 12.4 s, after the glide has ended. By 13.1 s the drawer is back at height
    // 0, but the dock itself stays closed.
    w.StepTo(12.4);
    EXPECT_FLOAT_EQ(w.drawer->transform().localPosition().y, -0.5f);
    w.StepTo(13.1);
    EXPECT_NEAR(w.drawer->transform().localPosition().y, 0.f, 1e-3f);
    EXPECT_FALSE(w.slider->dockOpened);
}

TEST(IntroductionTest, WithoutChildrenOrCameraTheSequenceStillEndsInPlay) {
    IntroWorld w(false);
    EXPECT_TRUE(w.log.Contains("CharactersGroup", engine::LogLevel::Error));
    // Cleared after the start and before Play, so the missing camera is met when the sequence
    // begins.
    w.intro->Camera = nullptr;
    w.Play();
    EXPECT_TRUE(w.log.Contains("no Camera", engine::LogLevel::Error));
    ASSERT_TRUE(w.t.StepUntil([&] { return w.state() == GameState::Playing; }, 13.0));
    // The same 12.5 s as with a camera, so the end of the sequence must not depend on the rig
    // being there to move.
    EXPECT_NEAR(w.t.time() - w.t0, 12.5, 0.05);
}

}  // namespace
