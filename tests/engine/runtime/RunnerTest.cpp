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
    t.StepSeconds(1.0);
    EXPECT_EQ(t.engine().clock().frameCount() - startFrame, 60);
    EXPECT_NEAR(t.time(), 1.0, 1e-6);

    int calls = 0;
    EXPECT_TRUE(t.StepUntil([&] { return ++calls == 3; }, 1.0));
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(t.StepUntil([] { return false; }, 0.5));
    EXPECT_NEAR(t.time(), 1.0 + 2.0 / 60.0 + 0.5, 1e-6);
}

// Dependencies point one way: app -> content -> game -> engine.
TEST(Layering, NoLayerIncludesALayerAboveIt) {
    const char* root = std::getenv("SNUGROW_SOURCE_DIR");
    if (!root) GTEST_SKIP() << "SNUGROW_SOURCE_DIR is not set";
    struct Rule {
        const char* layer;
        std::vector<std::string> forbidden;
    };
    const Rule rules[] = {
        {"engine", {"\"game/", "\"content/", "\"app/"}},
        {"game", {"\"content/", "\"app/"}},
        {"content", {"\"app/"}},
    };
    for (const Rule& rule : rules) {
        const std::filesystem::path dir = std::filesystem::path(root) / rule.layer;
        if (!std::filesystem::exists(dir)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path());
            std::string line;
            for (int n = 1; std::getline(in, line); ++n) {
                if (!line.starts_with("#include")) continue;
                for (const std::string& f : rule.forbidden)
                    EXPECT_EQ(line.find(f), std::string::npos)
                        << entry.path().string() << ":" << n << ": " << line;
            }
        }
    }
}

}  // namespace
