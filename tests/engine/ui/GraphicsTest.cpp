/*
 * Checks the geometry and colours that images and text produce for drawing, and the font and
 * layout code beneath the text. The Graphics fixture puts one element on a canvas; a test sets
 * fields on its Image or Text, calls Populate, and examines the resulting mesh. Image meshes are
 * reduced to an area and a centroid, so the checks do not depend on how the shape is cut into
 * triangles. The Layout fixture skips the engine and sends parsed text straight to TextLayout with
 * the default font. Coordinates have y pointing up, so the top of a box is its yMax.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/runtime/TestSupport.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// A 200 x 200 element centred on an 800 x 600 screen (x 300..500, y 200..400).
class Graphics : public ::testing::Test {
protected:
    // The screen size goes in when the engine is constructed, so the canvas and the element are
    // created on a screen that is already 800 x 600.
    Graphics() : t(Options()) {
        GameObject& root = t.Create("Canvas");
        root.AddComponent<RectTransform>();
        root.AddComponent<Canvas>();
        element = &t.Create("Element", &root);
        element->AddComponent<RectTransform>().sizeDelta = {200, 200};
    }
    // Static because the initializer list calls it before the fixture's members exist.
    static EngineOptions Options() {
        EngineOptions o;
        o.screenWidth = 800;
        o.screenHeight = 600;
        return o;
    }

    test::TestEngine t;
    GameObject* element;
};

// Area and centroid of a mesh's triangles.
struct Coverage {
    // Both stay zero for a mesh without area, which is what the empty fill cases expect.
    float area = 0.f;
    Vector2 centroid{0.f};
};
// Adds up signed triangle areas from the cross product of two edges. For (0,0), (2,0), (0,2) that
// is 0.5 * (2 * 2 - 0 * 0) = 2; the same corners in clockwise order give -2.
Coverage Measure(const UIMesh& mesh) {
    Coverage c;
    // Testing i + 2 keeps an empty index list or an incomplete last triangle from being read past
    // its end.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vector2 a = mesh.vertices[mesh.indices[i]].position;
        const Vector2 b = mesh.vertices[mesh.indices[i + 1]].position;
        const Vector2 d = mesh.vertices[mesh.indices[i + 2]].position;
        const float area = 0.5f * ((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y));
        // The small allowance lets through slivers whose area rounds to just below zero.
        EXPECT_GE(area, -1e-3f) << "triangles wind counter-clockwise";
        c.area += area;
        // Each triangle's middle counts in proportion to its area, so a thin sliver hardly moves
        // the result.
        c.centroid += (a + b + d) / 3.f * area;
    }
    // Without this guard an empty mesh would divide by zero and give NaN.
    if (c.area > 0.f) c.centroid /= c.area;
    return c;
}

TEST_F(Graphics, FillAmountsCoverTheirShareOfTheImage) {
    Image& image = element->AddComponent<Image>();
    image.type = ImageType::Filled;
    struct Case {
        const char* what;
        FillMethod method;
        // The side the fill starts from, and its meaning depends on the method: 0 is left for
        // Horizontal but bottom for Vertical and Radial360, where 2 is the top and 3 the left.
        int origin;
        bool clockwise;
        float amount;
        float share;       // of the 200 x 200 area
        // A value of (0, 0) means that the position is not checked, only the area.
        Vector2 centroid;  // where the filled part's middle is
    };
    // Comparisons with NaN are false, so a simple range clamp can let it through; hence a case of
    // its own.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A quarter from the left covers x 300..350, so its middle is 325; from the right it covers
    // 450..500, middle 475. Half a turn clockwise from the bottom sweeps the left half, x
    // 300..400, middle 350, and the other direction sweeps the right half.
    const Case cases[] = {
        {"horizontal from the left", FillMethod::Horizontal, 0, true, 0.25f, 0.25f, {325, 300}},
        {"horizontal from the right", FillMethod::Horizontal, 1, true, 0.25f, 0.25f, {475, 300}},
        {"vertical from the bottom", FillMethod::Vertical, 0, true, 0.5f, 0.5f, {400, 250}},
        {"horizontal, over full is full", FillMethod::Horizontal, 0, true, 3.f, 1.f, {400, 300}},
        {"horizontal, nothing", FillMethod::Horizontal, 0, true, 0.f, 0.f, {0, 0}},
        {"horizontal, not a number is nothing", FillMethod::Horizontal, 0, true, nan, 0.f, {0, 0}},
        {"radial full", FillMethod::Radial360, 0, true, 1.f, 1.f, {400, 300}},
        {"radial half from the bottom, clockwise", FillMethod::Radial360, 0, true, 0.5f, 0.5f, {350, 300}},
        {"radial half from the bottom, anticlockwise",
         FillMethod::Radial360,
         0,
         false,
         0.5f,
         0.5f,
         {450, 300}},
        {"radial half from the top, clockwise", FillMethod::Radial360, 2, true, 0.5f, 0.5f, {450, 300}},
        {"radial eighth", FillMethod::Radial360, 0, true, 0.125f, 0.125f, {0, 0}},
        {"radial seven eighths", FillMethod::Radial360, 1, false, 0.875f, 0.875f, {0, 0}},
        {"radial quarter from the left, clockwise", FillMethod::Radial360, 3, true, 0.25f, 0.25f, {0, 0}},
    };
    // One mesh serves every case, so Populate has to replace the earlier contents; if it appended,
    // the areas would add up and the shares would fail.
    UIMesh mesh;
    for (const Case& c : cases) {
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillClockwise = c.clockwise;
        image.fillAmount = c.amount;
        image.Populate(mesh, 1.f);
        const Coverage got = Measure(mesh);
        // The tolerance of a thousandth is 40 of the 40,000 square pixels.
        EXPECT_NEAR(got.area / (200.f * 200.f), c.share, 1e-3f) << c.what;
        if (c.centroid != Vector2(0.f)) {
            EXPECT_NEAR(got.centroid.x, c.centroid.x, 1.5f) << c.what;
            EXPECT_NEAR(got.centroid.y, c.centroid.y, 1.5f) << c.what;
        }
    }
    // Texture coordinates follow the part shown.
    image.fillMethod = FillMethod::Horizontal;
    // The last case left the origin at 3, so it is set again before filling from the left.
    image.fillOrigin = 0;
    image.fillAmount = 0.5f;
    image.Populate(mesh, 1.f);
    // With the left half shown, u has to stop at 0.5. A maximum of 1 would mean the whole picture
    // was squeezed into the visible part.
    float maxU = 0.f;
    for (const ScreenVertex& v : mesh.vertices) maxU = std::max(maxU, v.uv.x);
    EXPECT_NEAR(maxU, 0.5f, 1e-5f);
}

TEST_F(Graphics, SimpleImageCoversItsRectangleInItsColour) {
    Image& image = element->AddComponent<Image>();
    image.color = {0.2f, 0.4f, 0.6f, 0.8f};
    UIMesh mesh;
    // The second argument scales the alpha: 0.8 * 0.5 = 0.4.
    image.Populate(mesh, 0.5f);
    const Coverage c = Measure(mesh);
    EXPECT_NEAR(c.area, 200.f * 200.f, 1e-2f);
    EXPECT_NEAR(c.centroid.x, 400.f, 1e-3f);
    EXPECT_FLOAT_EQ(mesh.vertices[0].color.a, 0.4f) << "alpha times the groups' alpha";
    EXPECT_FALSE(mesh.texture) << "no sprite: plain colour";
}

TEST(FontAtlas, BakesTheDefaultFontWithAccents) {
    const std::shared_ptr<Font> font = Font::Default();
    // Fatal, since the lines below go through the pointer.
    ASSERT_TRUE(font) << "the build machine has fonts-dejavu-core";
    ASSERT_TRUE(font->texture());
    EXPECT_GE(font->texture()->width(), 256);
    // The failure message prints the code point as a number.
    for (char32_t cp : {U'A', U'g', U'é', U'ñ', U'ç', U'€', U'…'}) EXPECT_TRUE(font->Has(cp)) << int(cp);
    // Compares the glyph pointers themselves: a missing character gets the very entry of the
    // question mark, so callers still have something to draw.
    EXPECT_EQ(font->Find(U'\u4E2D'), font->Find(U'?')) << "missing characters fall back to '?'";
    EXPECT_GT(font->ascent(), 0.f);
    // Descent is negative because it is measured from the baseline with y up.
    EXPECT_LT(font->descent(), 0.f);
    EXPECT_GT(font->Find(U'W')->advance, font->Find(U'i')->advance);

    std::string error;
    // A file that cannot be opened gives an empty result and a message in error.
    EXPECT_FALSE(Font::Load("/nonexistent/font.ttf", 32.f, &error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
}

// Layouts in a 200 x 100 box at 20 px.
class Layout : public ::testing::Test {
protected:
    // Parses the text with white as its base colour and lays it out, so untagged glyphs come out
    // white. The defaults fit most tests: upper left, wrapping, and lines allowed to run out below
    // the box.
    TextLayoutResult Lay(std::string_view text, TextAnchor alignment = TextAnchor::UpperLeft,
                         HorizontalWrapMode wrap = HorizontalWrapMode::Wrap,
                         VerticalWrapMode vertical = VerticalWrapMode::Overflow) {
        TextSettings s;
        s.fontSize = 20.f;
        s.alignment = alignment;
        s.horizontalOverflow = wrap;
        s.verticalOverflow = vertical;
        return TextLayout::Build(font.get(), RichText::Parse(text, Color::White()), box, s);
    }
    // The union of the glyph boxes as x, y, width and height.
    static Rect Bounds(const TextLayoutResult& r) {
        // The limits start inside out so that the first glyph replaces all four. With no glyphs
        // they stay that way and the size comes out negative, so the text needs at least one.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const PlacedGlyph& g : r.glyphs) {
            x0 = std::min(x0, g.box.xMin());
            y0 = std::min(y0, g.box.yMin());
            x1 = std::max(x1, g.box.xMax());
            y1 = std::max(y1, g.box.yMax());
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // Each test asserts this pointer before using it, because Lay passes it on without a check.
    std::shared_ptr<Font> font = Font::Default();
    Rect box{0.f, 0.f, 200.f, 100.f};
};

TEST_F(Layout, BreaksLinesAtNewlinesAndWraps) {
    ASSERT_TRUE(font);
    struct Case {
        const char* text;
        HorizontalWrapMode wrap;
        std::vector<std::u32string> lines;
    };
    // A double newline keeps its blank line, a wrap drops the space it breaks at, a word wider
    // than the box is split between letters, and empty text still yields one empty line.
    const Case cases[] = {
        {"one\ntwo", HorizontalWrapMode::Wrap, {U"one", U"two"}},
        {"one\n\ntwo", HorizontalWrapMode::Wrap, {U"one", U"", U"two"}},
        {"the quick brown fox jumps over", HorizontalWrapMode::Wrap, {U"the quick brown fox", U"jumps over"}},
        {"the quick brown fox jumps over", HorizontalWrapMode::Overflow, {U"the quick brown fox jumps over"}},
        {"WWWWWWWWWWWWWWW", HorizontalWrapMode::Wrap, {U"WWWWWWWWWW", U"WWWWW"}},
        {"", HorizontalWrapMode::Wrap, {U""}},
    };
    for (const Case& c : cases) {
        const TextLayoutResult r = Lay(c.text, TextAnchor::UpperLeft, c.wrap);
        EXPECT_EQ(r.lines, c.lines) << c.text;
        // With Overflow a line may be wider than the box, so the limit applies to wrapped text
        // alone.
        if (c.wrap == HorizontalWrapMode::Wrap) {
            EXPECT_LE(r.width, box.width + 1e-3f) << c.text;
        }
    }
    // Six lines need 120 px and the box has 100, so the sixth is dropped.
    const TextLayoutResult truncated =
        Lay("a\nb\nc\nd\ne\nf", TextAnchor::UpperLeft, HorizontalWrapMode::Wrap, VerticalWrapMode::Truncate);
    EXPECT_EQ(truncated.lines.size(), 5u) << "only the whole lines of 20 px that fit in 100 px";
}

TEST_F(Layout, AlignsInTheBox) {
    ASSERT_TRUE(font);
    struct Case {
        TextAnchor alignment;
        int column, row;  // 0 left/top, 1 centre, 2 right/bottom
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 0},  {TextAnchor::MiddleCenter, 1, 1}, {TextAnchor::LowerRight, 2, 2},
        {TextAnchor::UpperRight, 2, 0}, {TextAnchor::LowerLeft, 0, 2},    {TextAnchor::MiddleLeft, 0, 1},
    };
    for (const Case& c : cases) {
        const TextLayoutResult r = Lay("Hop", c.alignment);
        const Rect b = Bounds(r);
        // Turned into a number so that a failure can name its case.
        const int a = static_cast<int>(c.alignment);
        // Glyph boxes sit within a few pixels of the pen's edges (side bearings).
        const float x[3] = {b.xMin(), b.center().x, b.xMax()};
        const float wantX[3] = {box.xMin(), box.center().x, box.xMax()};
        // Row 0 is the top, and with y up that is yMax; the order is therefore the reverse of the
        // x array.
        const float y[3] = {b.yMax(), b.center().y, b.yMin()};
        const float wantY[3] = {box.yMax(), box.center().y, box.yMin()};
        EXPECT_NEAR(x[c.column], wantX[c.column], 3.f) << a;
        // Looser than across, because the letters' boxes do not fill the full height of the line.
        EXPECT_NEAR(y[c.row], wantY[c.row], 6.f) << a;
    }
}

TEST_F(Layout, RichTextColoursTheTaggedGlyphs) {
    ASSERT_TRUE(font);
    // Covers both ways to name a colour, hex and word. Tags leave no glyphs behind, so three
    // letters give three glyphs.
    const TextLayoutResult r = Lay("a<color=#ff0000>b</color><color=blue>c</color>");
    ASSERT_EQ(r.glyphs.size(), 3u);
    EXPECT_EQ(r.glyphs[0].color, Color::White());
    EXPECT_EQ(r.glyphs[1].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(r.glyphs[2].codepoint, U'c');
    EXPECT_FLOAT_EQ(r.glyphs[2].color.b, 1.f);
    EXPECT_FLOAT_EQ(r.glyphs[2].color.r, 0.f);
}

TEST_F(Graphics, TextDrawsItsGlyphsFromTheAtlas) {
    Text& text = element->AddComponent<Text>();
    text.text = "Hi <color=red>you</color>";
    text.fontSize = 24.f;
    text.color = {1, 1, 1, 0.5f};
    UIMesh mesh;
    text.Populate(mesh, 1.f);
    ASSERT_TRUE(Font::Default());
    EXPECT_EQ(mesh.texture, Font::Default()->texture());
    // The space in "Hi you" gets no quad, which leaves five letters of two triangles each.
    EXPECT_EQ(mesh.indices.size(), 5u * 6u) << "one quad per visible letter";
    // The last vertex belongs to the red word: red's own alpha of 1 times the text's 0.5.
    EXPECT_FLOAT_EQ(mesh.vertices.back().color.a, 0.5f) << "tagged words fade with the text";
    EXPECT_FALSE(text.raycastTarget) << "labels let taps through to their button";
    EXPECT_GT(text.preferredWidth(), 0.f);
    // With the markup switched off, the letters of the tags become quads too, so the count must
    // rise above 30.
    text.supportRichText = false;
    text.Populate(mesh, 1.f);
    EXPECT_GT(mesh.indices.size(), 5u * 6u) << "tags drawn as text";
}

// The layout is kept between frames; whatever changes what is drawn must still show at once.
TEST_F(Graphics, TextRedrawnFollowsEveryChangeOfItsTextColourAndRectangle) {
    Text& text = element->AddComponent<Text>();
    text.text = "ab <color=red>c</color>";
    text.fontSize = 24.f;
    text.color = {0, 1, 0, 1};
    UIMesh mesh;
    // Reads the mesh by reference, so it reports the latest Populate and not a later change of a
    // field.
    auto leftmost = [&] {
        float x = 1e9f;
        for (const ScreenVertex& v : mesh.vertices) x = std::min(x, v.position.x);
        return x;
    };
    text.Populate(mesh, 1.f);
    ASSERT_EQ(mesh.indices.size(), 3u * 6u);
    // The first vertex belongs to the untagged a and the last to the tagged c, so the two ends
    // show both colour rules.
    EXPECT_EQ(mesh.vertices.front().color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(mesh.vertices.back().color, (Color{1, 0, 0, 1}));

    text.color = {0, 0, 1, 0.5f};  // a fade: the own words take the new colour, the tagged one fades
    text.Populate(mesh, 1.f);
    EXPECT_EQ(mesh.vertices.front().color, (Color{0, 0, 1, 0.5f}));
    EXPECT_EQ(mesh.vertices.back().color, (Color{1, 0, 0, 0.5f}));

    // No tag remains and one more letter is visible, so a layout kept from the old text would
    // still give three quads.
    text.text = "abcd";
    text.Populate(mesh, 1.f);
    EXPECT_EQ(mesh.indices.size(), 4u * 6u);
    const float before = leftmost();
    // Going from 200 to 100 wide about the same centre moves the left edge from 300 to 350, and
    // left-aligned text moves with it by 50.
    element->GetComponent<RectTransform>()->sizeDelta = {100, 200};  // narrower, still centred
    text.Populate(mesh, 1.f);
    EXPECT_NEAR(leftmost(), before + 50.f, 1e-3f);
    text.alignment = TextAnchor::UpperRight;
    text.Populate(mesh, 1.f);
    // The text is narrower than its box, so aligning it right moves its first letter beyond the
    // left edge.
    EXPECT_GT(leftmost(), before + 50.f);
    text.fontSize = 48.f;
    // Measured before Populate runs again, so this is still the position at 24 px although
    // fontSize already says 48.
    const float rightAligned = leftmost();
    text.Populate(mesh, 1.f);
    EXPECT_LT(leftmost(), rightAligned) << "bigger letters reach further left";
}

}  // namespace
