// The headless runner's fixed step and the layering of the sources.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/runtime/TestSupport.h"

namespace {

using engine::test::TestEngine;

TEST(HeadlessRunner, StepsExactlyOneSixtiethAndStopsWhenAsked) {
    TestEngine t;
    const int startFrame = t.engine().clock().frameCount();
    // Frames are counted as a difference, since the engine may already have run some before the
    // test begins.
    t.StepSeconds(1.0);
    EXPECT_EQ(t.engine().clock().frameCount() - startFrame, 60);
    EXPECT_NEAR(t.time(), 1.0, 1e-6);

    int calls = 0;
    // The condition is tested before the first step, so three calls take two frames. That is the 2
    // / 60 in the time expected below; the refused wait adds its full 0.5 s.
    EXPECT_TRUE(t.StepUntil([&] { return ++calls == 3; }, 1.0));
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(t.StepUntil([] { return false; }, 0.5));
    EXPECT_NEAR(t.time(), 1.0 + 2.0 / 60.0 + 0.5, 1e-6);
}

// Dependencies point one way: app -> content -> game -> engine, and no layer reaches into the
// tests. Quoted and bracketed includes count alike.
TEST(Layering, NoLayerIncludesALayerAboveIt) {
    const char* root = std::getenv("SNUGROW_SOURCE_DIR");
    if (!root) GTEST_SKIP() << "SNUGROW_SOURCE_DIR is not set";
    const std::vector<std::string> order = {"engine", "game", "content", "app"};
    for (size_t layer = 0; layer < order.size(); ++layer) {
        // Each layer bars the tests and the layers after it in the list: for "game" that is
        // tests/, content/ and app/, while "app" bars just tests/.
        std::vector<std::string> forbidden = {"tests/"};
        for (size_t above = layer + 1; above < order.size(); ++above) forbidden.push_back(order[above] + "/");
        const std::filesystem::path dir = std::filesystem::path(root) / order[layer];
        // Stops the test with the path in the message, as the directory iterator would throw on a
        // missing directory.
        ASSERT_TRUE(std::filesystem::exists(dir)) << dir;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path());
            std::string line;
            for (int n = 1; std::getline(in, line); ++n) {
                const size_t at = line.find("#include");
                if (at == std::string::npos) continue;
                // The name starts after whichever delimiter comes first. An include with neither,
                // such as one naming a macro, is passed over.
                const size_t open = line.find_first_of("\"<", at);
                if (open == std::string::npos) continue;
                const std::string target = line.substr(open + 1);
                // Only the start of the path counts, so "engine/game/x.h" would not be taken for
                // an include of the game layer.
                for (const std::string& f : forbidden)
                    EXPECT_FALSE(target.starts_with(f)) << entry.path().string() << ":" << n << ": " << line;
            }
        }
    }
}

}  // namespace
