// Nothing a child drops or tosses can leave a room of the real nursery: floors, walls, ceilings
// and the invisible walls at the open front and the yards' edges hold everything in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/scenarios/NurseryLaunch.h"

using nursery_test::NurseryLaunch;

namespace {

TEST(RoomShellTest, TossedThingsStayInEveryRoom) {
    NurseryLaunch game;
    game.ToPlaying();
    engine::Scene* play = game.engine.scenes().GetSceneByName(content::kPlayScene);
    ASSERT_NE(play, nullptr);
    // From the corners and the middle of the drag area, tossed every way a finger can.
    const engine::Vector3 starts[] = {
        {0.f, 2.f, -1.5f}, {-4.2f, 3.3f, 1.8f}, {4.2f, 3.3f, -4.7f}, {4.2f, 0.8f, 1.8f}};
    const engine::Vector3 tosses[] = {{-8.f, 2.f, 0.f},
                                      {8.f, 2.f, 0.f},
                                      {0.f, 2.f, -8.f},
                                      {0.f, 2.f, 8.f},
                                      {0.f, 9.f, 0.f},
                                      {5.f, -6.f, -5.f},
                                      {6.f, 9.f, 0.f},
                                      {-6.f, 9.f, 4.f},
                                      {0.f, 9.f, -6.f},
                                      // Pushed hard enough to cross a thin wall in one physics step.
                                      {38.f, 0.f, 0.f},
                                      {-38.f, 0.f, 0.f},
                                      {0.f, 0.f, 38.f},
                                      {0.f, 0.f, -38.f},
                                      {0.f, -38.f, 0.f}};
    struct Toy {
        engine::Rigidbody* body;
        int room;
        std::string what;
    };
    std::vector<Toy> toys;
    for (int room = 0; room < 7; ++room)
        for (const auto& start : starts)
            for (const auto& toss : tosses) {
                engine::GameObject& toy = play->CreateGameObject("Toy" + std::to_string(toys.size()));
                toy.transform().SetPosition(start +
                                            engine::Vector3(9.5f * static_cast<float>(room), 0.f, 0.f));
                toy.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(0.4f));
                auto& body = toy.AddComponent<engine::Rigidbody>();
                body.SetVelocity(toss);
                toys.push_back({&body, room,
                                "from (" + std::to_string(start.x) + ", " + std::to_string(start.y) + ", " +
                                    std::to_string(start.z) + ") tossed (" + std::to_string(toss.x) + ", " +
                                    std::to_string(toss.y) + ", " + std::to_string(toss.z) + ")"});
            }
    game.runner.Seconds(4.0);
    for (const Toy& t : toys) {
        const engine::Vector3 at =
            t.body->transform().position() - engine::Vector3(9.5f * static_cast<float>(t.room), 0.f, 0.f);
        EXPECT_LT(std::abs(at.x), 4.75f) << "room " << t.room << ", " << t.what;
        EXPECT_GT(at.y, -0.05f) << "room " << t.room << ", " << t.what;
        EXPECT_LT(at.y, 3.8f) << "room " << t.room << ", " << t.what;
        EXPECT_GT(at.z, -5.5f) << "room " << t.room << ", " << t.what;
        EXPECT_LT(at.z, 2.5f) << "room " << t.room << ", " << t.what;
    }
}

}  // namespace
