/*
 * Checks how interface rectangles are placed on the screen from anchors, pivot, position and size,
 * and how that placement is used for hit tests. The fixture has one canvas on an 800 x 600 screen,
 * and Element() adds a rectangle below it or below a given parent. Tests change fields and then
 * ask for screen rectangles without stepping a frame, so each answer must reflect the current
 * values of the element, its parents, the canvas and the screen. Pixels count from the bottom left
 * corner, with y up.
 */
#include <gtest/gtest.h>

#include "engine/runtime/TestSupport.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// An 800 x 600 screen with one canvas at one pixel per unit.
class RectLayout : public ::testing::Test {
protected:
    RectLayout() : t(Options()) {
        GameObject& root = t.Create("Canvas");
        canvasRect = &root.AddComponent<RectTransform>();
        canvas = &root.AddComponent<Canvas>();
    }
    // Called while t is being initialized, so it is static and uses no member.
    static EngineOptions Options() {
        EngineOptions o;
        o.screenWidth = 800;
        o.screenHeight = 600;
        return o;
    }
    // Without a parent the element goes directly below the canvas. Its anchors are left at their
    // defaults, which centre it: a test that sets only sizeDelta gets a box around (400, 300).
    RectTransform& Element(const char* name, GameObject* parent = nullptr) {
        GameObject& g = t.Create(name, parent ? parent : &canvas->gameObject());
        return g.AddComponent<RectTransform>();
    }

    test::TestEngine t;
    RectTransform* canvasRect;
    Canvas* canvas;
};

// Compares the four numbers separately and without stopping, so one failure shows every side that
// is off.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

struct AnchorCase {
    const char* what;
    // The cases fill these by position, so changing the order of the fields would silently change
    // what each row means.
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    // The expected result in pixels: x and y of the lower left corner, then width and height.
    Rect screen;
};

TEST_F(RectLayout, AnchorsAndPivotPlaceTheRectangle) {
    // The size is the span between the anchors plus sizeDelta: stretched over 800 x 600 with -20
    // gives 780 x 580. The pivot then lands on the anchor point plus anchoredPosition. For the
    // moved box that is (430, 280), and taking off half of 100 x 50 puts the corner at (380, 255).
    const AnchorCase cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {350, 275, 100, 50}},
        {"centred, moved", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {30, -20}, {100, 50}, {380, 255, 100, 50}},
        {"bottom left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        {"top right, pivot top right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}, {740, 540, 50, 50}},
        {"top right, pivot centre", {1, 1}, {1, 1}, {.5f, .5f}, {0, 0}, {50, 50}, {775, 575, 50, 50}},
        {"stretched with a margin", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20}, {10, 10, 780, 580}},
        {"top bar", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 40}, {0, 560, 800, 40}},
        {"left half, pivot bottom left", {0, 0}, {.5f, 1}, {0, 0}, {5, 0}, {0, 0}, {5, 0, 400, 600}},
    };
    for (const AnchorCase& c : cases) {
        RectTransform& rt = Element(c.what);
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.anchoredPosition;
        rt.sizeDelta = c.sizeDelta;
        ExpectRect(rt.screenRect(), c.screen, c.what);
        EXPECT_NEAR(rt.screenCenter().x, c.screen.center().x, 1e-3f) << c.what;
        EXPECT_NEAR(rt.screenCenter().y, c.screen.center().y, 1e-3f) << c.what;
    }
}

TEST_F(RectLayout, ChildrenLayOutInTheirParentsRectangle) {
    RectTransform& panel = Element("Panel");
    panel.SetAnchors({0, 0}, {0, 0});
    panel.pivot = {0, 0};
    panel.anchoredPosition = {100, 100};
    panel.sizeDelta = {200, 100};
    RectTransform& button = Element("Button", &panel.gameObject());
    // Anchored to the panel's lower right corner at (300, 100). With the pivot in the button's own
    // lower right corner, its left side is at 300 - 40 = 260.
    button.SetAnchors({1, 0}, {1, 0});
    button.pivot = {1, 0};
    button.sizeDelta = {40, 20};
    ExpectRect(button.screenRect(), {260, 100, 40, 20}, "button in the panel's corner");
    EXPECT_EQ(button.rect().width, 40.f);

    panel.sizeDelta = {300, 100};  // the panel grows: the anchored child follows its edge
    ExpectRect(button.screenRect(), {360, 100, 40, 20}, "after the panel grew");
    // The pivot edge stays at 400 and the button grows to the left: 400 - 80 = 320.
    button.SetSize({80, 20});
    ExpectRect(button.screenRect(), {320, 100, 80, 20}, "after SetSize");
}

TEST_F(RectLayout, CanvasScalesFromTheReferenceResolution) {
    RectTransform& full = Element("Full");
    full.SetAnchors({0, 0}, {1, 1});
    full.sizeDelta = {0, 0};
    RectTransform& box = Element("Box");
    box.sizeDelta = {100, 50};

    canvas->scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = {400, 300};
    // Both directions agree here, 800 / 400 and 600 / 300, so the match setting makes no
    // difference yet.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.f);
    ExpectRect(full.screenRect(), {0, 0, 800, 600}, "stretched covers the screen");
    // 100 x 50 units become 200 x 100 pixels around the centre (400, 300), which puts the corner
    // at (300, 250).
    ExpectRect(box.screenRect(), {300, 250, 200, 100}, "scaled box");
    // The canvas measures itself in units, so 800 pixels at scale 2 are 400.
    EXPECT_NEAR(canvasRect->rect().width, 400.f, 1e-3f);

    // A wider screen: width match scales by width, height match by height, halfway between.
    t.context().screen().width = 1600;
    // By width the scale is 1600 / 400 = 4, by height still 600 / 300 = 2.
    canvas->matchWidthOrHeight = 0.f;
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 4.f);
    canvas->matchWidthOrHeight = 1.f;
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.f);
    canvas->matchWidthOrHeight = 0.5f;
    // Half way is the geometric mean, sqrt(4 * 2), about 2.83, and not the average of 3.
    EXPECT_NEAR(canvas->scaleFactor(), std::sqrt(8.f), 1e-4f);
    ExpectRect(full.screenRect(), {0, 0, 1600, 600}, "stretched follows the resize");

    canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
    canvas->constantScaleFactor = 0.f;  // nonsense falls back to one pixel per unit
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.f);
}

TEST_F(RectLayout, HitTestingFollowsRotationScaleAndEdges) {
    RectTransform& rt = Element("Bar");
    rt.sizeDelta = {200, 20};  // x 300..500, y 290..310
    struct Probe {
        Vector2 point;
        bool inside;
    };
    // The left and bottom edges belong to the bar, the right and top ones do not, so two bars that
    // touch would not both claim a point on their shared edge.
    const Probe straight[] = {{{400, 300}, true},  {{300, 290}, true},  {{500, 300}, false},
                              {{400, 310}, false}, {{299, 300}, false}, {{450, 320}, false}};
    for (const Probe& p : straight)
        EXPECT_EQ(rt.ContainsScreenPoint(p.point), p.inside) << p.point.x << "," << p.point.y;

    rt.transform().SetLocalEulerAngles({0, 0, 90});  // now upright: x 390..410, y 200..400
    // This point lay outside the flat bar and the next one inside it, so the pair fails if the
    // rotation is ignored.
    EXPECT_TRUE(rt.ContainsScreenPoint({400, 390}));
    EXPECT_FALSE(rt.ContainsScreenPoint({480, 300}));
    // For a turned element screenRect gives the upright box around it, here 20 wide and 200 high.
    ExpectRect(rt.screenRect(), {390, 200, 20, 200}, "rotated bounds");

    // Rotation is undone first, so that the next probes depend on the scale alone.
    rt.transform().SetLocalEulerAngles({0, 0, 0});
    rt.transform().SetLocalScale({0.5f, 0.5f, 1});  // x 350..450
    EXPECT_TRUE(rt.ContainsScreenPoint({440, 300}));
    EXPECT_FALSE(rt.ContainsScreenPoint({460, 300}));

    rt.transform().SetLocalScale({0, 0, 0});  // a popup scaled to nothing is hit nowhere
    EXPECT_FALSE(rt.ContainsScreenPoint({400, 300}));
    // Full size again, so the miss below comes from the rotation and not from the zero scale.
    rt.transform().SetLocalScale({1, 1, 1});
    rt.transform().SetLocalEulerAngles({0, 90, 0});  // seen edge on
    EXPECT_FALSE(rt.ContainsScreenPoint({400, 300}));
}

TEST_F(RectLayout, MovingTheTransformMovesTheAnchoredPosition) {
    RectTransform& rt = Element("Moved");
    rt.sizeDelta = {10, 10};
    EXPECT_NEAR(rt.screenCenter().x, 400.f, 1e-4f);
    // The move is added to the current position, since the local position need not be zero for a
    // centred element.
    Vector3 p = rt.transform().localPosition();
    rt.transform().SetLocalPosition(p + Vector3(25, -5, 3));  // as a tween of the local position does
    EXPECT_NEAR(rt.screenCenter().x, 425.f, 1e-4f);
    EXPECT_NEAR(rt.screenCenter().y, 295.f, 1e-4f);
    // The shift made on the transform has to appear in anchoredPosition as well; if the two
    // disagreed, a later layout from the anchors would undo the move.
    EXPECT_NEAR(rt.anchoredPosition.x, 25.f, 1e-4f);
    EXPECT_NEAR(rt.anchoredPosition.y, -5.f, 1e-4f);
    EXPECT_FLOAT_EQ(rt.transform().localPosition().z, p.z + 3.f) << "depth is left alone";
    // World positions of interface objects are screen pixels.
    EXPECT_NEAR(rt.transform().position().x, 425.f, 1e-4f);
}

}  // namespace
