// The first road into the nursery: launch, title, Play, the bus introduction with its horn and
// the children's chatter, and play with the children in rooms 0, 1 and 2; a second Play skips
// it; over many launches every child gets off the bus in every place of the line.
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <utility>

#include "NurseryLaunch.h"
#include "game/house/Introduction.h"
#include "game/interaction/Interactable.h"
#include "game/kit/SoundKit.h"

namespace {

using game::GameState;
using nursery_test::kPlay;

constexpr const char* kHome = "PlayInterface/MenuButton/HomeButton";
constexpr double kIntroSeconds = 12.5;  // the camera's glide and the bars closing

struct IntroLaunch : nursery_test::NurseryLaunch {
    // Channels are counted rather than merely found, so a test expecting 1 also fails when the
    // same clip plays twice at once.
    int Sounding(const std::string& clip) {
        int n = 0;
        for (const auto& ch : manager().soundKit->sfxChannels)
            if (ch->isPlaying() && ch->clip() && ch->clip()->name() == clip) ++n;
        return n;
    }
    // State changes are recorded only from the open title on, so the first entry is the one Play
    // causes. The base's ToPlaying adds the same recording itself, so a test should call one or
    // the other.
    void ToTitle() {
        ASSERT_TRUE(runner.Until([&] { return state() == GameState::GameTitle; }, 10.0));
        runner.Frames(2);
        ASSERT_TRUE(runner.Until([&] { return !Curtain().isClosed() && !Curtain().isAnimating; }, 6.0));
        manager().gameStateChanged.Add(
            QuobbleKit::Callback<>::Lambda([this] { states.emplace_back(state(), time()); }));
    }
};

TEST(IntroductionScenario, TheFirstPlayBringsTheBusAndTheChildrenIntoThreeRooms) {
    IntroLaunch game;
    game.ToTitle();
    const char* names[] = {"Coco", "Neil", "Mia", "Gus", "Matt"};
    for (const char* name : names) {
        EXPECT_FALSE(game.Child(name).gameObject().activeInHierarchy()) << name << " waits out of sight";
        EXPECT_EQ(game.RoomOf(game.Child(name)), -1) << name;
    }
    engine::GameObject& stillView = game.Find("FakePlayGroundView");
    EXPECT_TRUE(stillView.activeSelf()) << "the title shows the still children";
    game.Tap(kPlay);
    ASSERT_EQ(game.state(), GameState::Intro);
    EXPECT_FALSE(stillView.activeSelf()) << "not seen beside the real ones";
    // Time runs from the recorded change to Intro, not from the end of the tap, which takes frames
    // of its own.
    const double start = game.states.front().second;
    // Each call runs to a moment measured from the start, not for a length: at(3.05) after
    // at(2.95) runs about 0.1 s. Rounding to whole frames therefore does not add up, but the
    // moments must be given in rising order.
    const auto at = [&](double seconds) { game.runner.Seconds(start + seconds - game.time()); };

    // The horn is silent 0.05 s before its moment and sounding 0.05 s after, which pins its start
    // to 3 s within that margin. The chatter is bracketed in the same way around 3.6 s.
    at(2.95);
    EXPECT_EQ(game.Sounding("BusHorn"), 0);
    at(3.05);
    EXPECT_EQ(game.Sounding("BusHorn"), 1) << "the horn at 3 s";
    at(3.55);
    EXPECT_EQ(game.Sounding("ChildrenPlaying"), 0);
    at(3.65);
    EXPECT_EQ(game.Sounding("ChildrenPlaying"), 1) << "the chatter at 3.6 s";

    at(kIntroSeconds - 0.1);
    EXPECT_EQ(game.state(), GameState::Intro);
    ASSERT_TRUE(game.runner.Until([&] { return game.state() == GameState::Playing; }, 0.5));
    EXPECT_NEAR(game.time() - start, kIntroSeconds, 0.05);
    game.runner.Frames(1);
    EXPECT_EQ(game.states.size(), 2u) << "Intro, then Playing";

    const size_t expected[] = {2, 2, 1};
    std::set<std::string> everyone;
    for (int room = 0; room < 3; ++room) {
        // Inside the loop this name hides the array of all five children; the comparison after the
        // loop uses the array again.
        const auto names = game.house().GetRoom(room)->CharacterNames();
        EXPECT_EQ(names.size(), expected[room]) << "room " << room;
        for (const auto& name : names) {
            everyone.insert(name);
            // The room's list and the object tree are separate records, so a child must be listed
            // by the room and also be parented under it.
            EXPECT_NE(game.engine.scenes().Find("Room" + std::to_string(room) + "/" + name), nullptr)
                << name << " stands in room " << room;
        }
    }
    // The rooms list 2 + 2 + 1 = 5 names, so a set equal to all five children also proves that
    // none is listed twice.
    EXPECT_EQ(everyone, std::set<std::string>(std::begin(names), std::end(names)));
}

TEST(IntroductionScenario, ASecondPlayInTheSameRunSkipsTheIntroduction) {
    IntroLaunch game;
    game.ToTitle();
    game.Tap(kPlay);
    ASSERT_TRUE(game.runner.Until([&] { return game.state() == GameState::Playing; }, kIntroSeconds + 1.0));
    game.runner.Seconds(0.5);
    game.TapAndSpring(kHome);
    ASSERT_EQ(game.state(), GameState::GameTitle);
    game.runner.Seconds(1.0);

    const size_t before = game.states.size();
    game.Tap(kPlay);
    // Exactly one new entry is allowed across the tap. Passing through Intro on the way would add
    // two.
    ASSERT_EQ(game.states.size(), before + 1);
    EXPECT_EQ(game.states.back().first, GameState::Playing) << "straight to play";
    // Four seconds go past the 3 s mark at which the introduction sounds its horn.
    game.runner.Seconds(4.0);
    EXPECT_EQ(game.Sounding("BusHorn"), 0);
    EXPECT_EQ(game.state(), GameState::Playing);
}

// Five children in five places make 25 pairs. The seeds run from 1 to 40 in order, so a run can be
// repeated, and the loop stops early once all pairs are seen.
TEST(IntroductionScenario, OverManyLaunchesEveryChildTakesEveryPlaceInTheLine) {
    std::set<std::pair<std::string, int>> seen;  // (child, entry position)
    for (uint64_t seed = 1; seed <= 40 && seen.size() < 25; ++seed) {
        engine::EngineOptions options = nursery_test::NurseryLaunch::Options();
        // The seed has to be in the options before the engine is built. NurseryLaunch makes its
        // options itself, so the engine is set up by hand here.
        options.seed = seed;
        engine::Engine engine(options);
        engine::HeadlessRunner runner(engine);
        content::StartGame(engine);
        game::Introduction* found = nullptr;
        // The line can be read as soon as the introduction exists, so no launch needs to go
        // through the title or Play.
        ASSERT_TRUE(runner.Until(
            [&] { return (found = engine.scenes().FindFirstObjectOfType<game::Introduction>()) != nullptr; },
            10.0));
        const game::Introduction& intro = *found;
        for (int i = 0; i < game::Introduction::kChildren; ++i) {
            // The line is stored as indices: if numCharacters[0] is 3, then children[3] takes
            // place 0.
            const game::Interactable* child =
                intro.children[static_cast<size_t>(intro.numCharacters[static_cast<size_t>(i)])].get();
            ASSERT_NE(child, nullptr);
            seen.emplace(child->gameObject().name, i);
        }
    }
    EXPECT_EQ(seen.size(), 25u);
}

}  // namespace
