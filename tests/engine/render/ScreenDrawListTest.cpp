// The screen list leaves out what cannot be seen: triangles too faint to show, and everything
// under a plain opaque rectangle that covers the whole screen.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/render/ScreenDrawList.h"

namespace engine {
namespace {

const Rect kScreen{0.f, 0.f, 200.f, 100.f};

TEST(ScreenDrawList, InvisibleTrianglesAreLeftOut) {
    ScreenDrawList list;
    list.AddRect({0, 0, 10, 10}, {1, 0, 0, 0.f});
    list.AddRect({0, 0, 10, 10}, {1, 0, 0, 0.001f});
    EXPECT_TRUE(list.empty());
    list.AddRect({0, 0, 10, 10}, {1, 0, 0, 0.01f});
    list.Finish(kScreen);
    ASSERT_EQ(list.batches().size(), 1u);
    EXPECT_EQ(list.batches()[0].indexCount, 6u);
    EXPECT_FALSE(list.coversScreen());
}

TEST(ScreenDrawList, APlainOpaqueRectangleOverTheScreenHidesWhatIsUnderIt) {
    ScreenDrawList list;
    list.SetSortOrder(5);
    list.AddRect({10, 10, 20, 20}, Color::White(), Texture::Create(2, 2));  // under, in a later order
    list.SetSortOrder(1);
    list.AddRect({0, 0, 10, 10}, {0, 1, 0, 1});
    list.AddRect({-5, -5, 300, 200}, {0, 0, 1, 1});  // the cover, in the same batch as the one before
    list.AddRect({0, 0, 10, 10}, {1, 0, 0, 1});      // over it
    list.SetSortOrder(0);
    list.AddRect({0, 0, 200, 100}, {1, 1, 0, 1});  // a cover drawn earlier: hidden too
    list.Finish(kScreen);
    EXPECT_TRUE(list.coversScreen());
    ASSERT_EQ(list.batches().size(), 2u);
    EXPECT_EQ(list.batches()[0].sortOrder, 1);
    EXPECT_EQ(list.batches()[0].indexCount, 12u);  // the cover and the rectangle over it
    EXPECT_EQ(list.vertices()[list.indices()[list.batches()[0].firstIndex]].color, Color(0, 0, 1, 1));
    EXPECT_EQ(list.batches()[1].sortOrder, 5);
}

TEST(ScreenDrawList, OnlyPlainOpaqueUnclippedAxisAlignedRectanglesOverAllOfItCover) {
    struct Case {
        const char* name;
        Rect rect;
        float alpha;
        bool textured, clipped, turned;
    };
    const Case cases[] = {
        {"short of the edge", {0, 0, 199, 100}, 1.f, false, false, false},
        {"see-through", {0, 0, 200, 100}, 0.99f, false, false, false},
        {"textured", {0, 0, 200, 100}, 1.f, true, false, false},
        {"clipped", {0, 0, 200, 100}, 1.f, false, true, false},
        {"turned", {-100, -100, 400, 300}, 1.f, false, false, true},
    };
    for (const Case& c : cases) {
        ScreenDrawList list;
        list.AddRect({0, 0, 10, 10}, {0, 1, 0, 1});
        if (c.clipped) list.SetClipRect({0, 0, 50, 50});
        const Color color{1, 1, 1, c.alpha};
        if (c.turned) {
            const Rect& r = c.rect;
            const Vector2 mid{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
            list.AddQuad({mid.x, r.y}, {r.x, mid.y}, {mid.x, r.yMax()}, {r.xMax(), mid.y}, color);
        } else {
            list.AddRect(c.rect, color, c.textured ? Texture::Create(2, 2, Color::White()) : nullptr);
        }
        list.Finish(kScreen);
        EXPECT_FALSE(list.coversScreen()) << c.name;
        uint32_t drawn = 0;
        for (const auto& b : list.batches()) drawn += b.indexCount;
        EXPECT_EQ(drawn, 12u) << c.name << ": nothing is dropped";
    }
}

}  // namespace
}  // namespace engine
