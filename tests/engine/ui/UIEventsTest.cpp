/*
 * Sends injected pointer events through a running test engine and checks which object gets the
 * click: a canvas button, a button stacked above it, or the world area behind them. The fixture
 * puts a button and the world area under the same screen centre, so one tap at (400, 300) shows
 * who wins by which counter rises. Groups, sort orders, nested canvases and disabled objects are
 * then varied around that tap. The last test skips input and reads the vertices that the renderer
 * builds from the canvas.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/EventSystem.h"
#include "engine/input/TouchCollider.h"
#include "engine/input/TouchRaycaster.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/TestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Counts the clicks that reach a world object.
class WorldClicks : public Component, public IPointerClickHandler {
public:
    int clicks = 0;
    void OnPointerClick(PointerEventData&) override { ++clicks; }
};

// An 800 x 600 screen, a camera looking at a world touch area in the middle, and a canvas.
class UIEvents : public ::testing::Test {
protected:
    // The screen size has to reach the engine while it is being constructed, before the body
    // creates the camera and canvas whose pixel positions the tests depend on.
    UIEvents() : t(Options()) {
        GameObject& cam = t.Create("Camera");
        cam.tag = Camera::kMainCameraTag;
        cam.AddComponent<Camera>();
        cam.AddComponent<TouchRaycaster>();
        GameObject& thing = t.Create("Thing");
        thing.transform().SetPosition({0, 0, 5});
        thing.AddComponent<TouchCollider>().size = {4, 4};
        world = &thing.AddComponent<WorldClicks>();

        GameObject& root = t.Create("Canvas");
        root.AddComponent<RectTransform>();
        canvas = &root.AddComponent<Canvas>();
    }
    // Static because it runs inside the member initialiser list, when the fixture's own members do
    // not exist yet.
    static EngineOptions Options() {
        EngineOptions o;
        o.screenWidth = 800;
        o.screenHeight = 600;
        return o;
    }
    // A button of 200 x 100 in the middle of `parent` (the canvas when null), with a label.
    Button& MakeButton(const char* name, GameObject* parent = nullptr) {
        GameObject& g = t.Create(name, parent ? parent : &canvas->gameObject());
        g.AddComponent<RectTransform>().sizeDelta = {200, 100};
        g.AddComponent<Image>();
        Button& b = g.AddComponent<Button>();
        GameObject& label = t.Create("Label", &g);
        RectTransform& lr = label.AddComponent<RectTransform>();
        // Anchors at opposite corners with a zero sizeDelta stretch the label over the whole
        // button, so it lies across the point being tapped and would show up if it swallowed taps.
        lr.SetAnchors({0, 0}, {1, 1});
        lr.sizeDelta = {0, 0};
        label.AddComponent<Text>().text = "Go";
        return b;
    }
    // Press and release are injected in separate frames, so the event system handles the press
    // before the release arrives. On return both have been processed and the counters can be read
    // at once.
    void Tap(const Vector2& at) {
        EventSystem& es = *t.context().Get<EventSystem>();
        es.InjectPointer(0, PointerPhase::Down, at);
        t.StepFrames(1);
        es.InjectPointer(0, PointerPhase::Up, at);
        t.StepFrames(1);
    }

    test::TestEngine t;
    Canvas* canvas;
    WorldClicks* world;
};

TEST_F(UIEvents, ButtonTakesTheTapBeforeTheWorld) {
    Button& b = MakeButton("Button");
    int heard = 0;
    b.onClick.AddListener([&] { ++heard; });

    Tap({400, 300});  // over the button (its label takes no taps) and over the world area
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(b.clickCount(), 1);
    EXPECT_EQ(world->clicks, 0);

    // Screen y grows upwards. The button spans y 250 to 350 around the centre, so 200 lies beneath
    // its lower edge but still over the world area.
    Tap({400, 200});  // below the button: the world area
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(world->clicks, 1);
}

TEST_F(UIEvents, ClickNeedsTheReleaseOverTheButton) {
    Button& b = MakeButton("Button");
    EventSystem& es = *t.context().Get<EventSystem>();
    es.InjectPointer(0, PointerPhase::Down, {400, 300});
    t.StepFrames(1);
    // The button spans x 300 to 500 and y 250 to 350. The finger leaves that area before it is
    // lifted, so the press that began on the button must not become a click.
    es.InjectPointer(0, PointerPhase::Move, {700, 550});
    t.StepFrames(1);
    es.InjectPointer(0, PointerPhase::Up, {700, 550});
    t.StepFrames(1);
    EXPECT_EQ(b.clickCount(), 0);
}

TEST_F(UIEvents, InteractableAndCanvasGroupsGateTheButton) {
    GameObject& panel = t.Create("Panel", &canvas->gameObject());
    RectTransform& pr = panel.AddComponent<RectTransform>();
    pr.SetAnchors({0, 0}, {1, 1});
    pr.sizeDelta = {0, 0};
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    Button& b = MakeButton("Button", &panel);

    struct Case {
        const char* what;
        bool buttonInteractable, groupInteractable, blocksRaycasts;
        int buttonClicks, worldClicks;
    };
    // Interactable and blocksRaycasts act differently. A button that is not interactable, by
    // itself or through its group, still catches the tap and wastes it, so both counts stay 0.
    // Without blocksRaycasts the ray passes through the panel, and the world gets the tap.
    const Case cases[] = {
        {"all on", true, true, true, 1, 0},
        {"button off: it still covers the world", false, true, true, 0, 0},
        {"group not interactable", true, false, true, 0, 0},
        {"group lets taps through to the world", true, true, false, 0, 1},
    };
    for (const Case& c : cases) {
        b.interactable = c.buttonInteractable;
        group.interactable = c.groupInteractable;
        group.blocksRaycasts = c.blocksRaycasts;
        // The same button and world object serve all four cases and their counters never reset, so
        // each case compares against the totals taken just before its own tap.
        const int before = b.clickCount(), worldBefore = world->clicks;
        Tap({400, 300});
        EXPECT_EQ(b.clickCount() - before, c.buttonClicks) << c.what;
        EXPECT_EQ(world->clicks - worldBefore, c.worldClicks) << c.what;
        EXPECT_EQ(b.IsInteractable(), c.buttonInteractable && c.groupInteractable) << c.what;
    }
}

TEST_F(UIEvents, ButtonTintFollowsItsState) {
    Button& b = MakeButton("Button");
    const Graphic& g = *b.GetComponent<Image>();
    EventSystem& es = *t.context().Get<EventSystem>();
    // The press is held for one frame without a release, which is the moment when the pressed
    // colour has to show.
    es.InjectPointer(0, PointerPhase::Down, {400, 300});
    t.StepFrames(1);
    EXPECT_EQ(g.tint(), b.pressedColor);
    es.InjectPointer(0, PointerPhase::Up, {400, 300});
    t.StepFrames(1);
    EXPECT_EQ(g.tint(), b.normalColor);
    b.interactable = false;
    // The flag is a plain field, so a frame is stepped before the tint is read again.
    t.StepFrames(1);
    EXPECT_EQ(g.tint(), b.disabledColor);
}

TEST_F(UIEvents, HigherSortOrderAndLaterSiblingsAreOnTop) {
    Button& under = MakeButton("Under");
    Button& over = MakeButton("Over");  // a later sibling draws over the first
    Tap({400, 300});
    EXPECT_EQ(under.clickCount(), 0);
    EXPECT_EQ(over.clickCount(), 1);

    // A second canvas with a higher sort order covers the first one's buttons.
    GameObject& top = t.Create("TopCanvas");
    top.AddComponent<RectTransform>();
    Canvas& topCanvas = top.AddComponent<Canvas>();
    topCanvas.sortOrder = 5;
    GameObject& topButton = t.Create("TopButton", &top);
    // This 50 x 50 button covers x 375 to 425 and y 275 to 325, inside the area of the 200 x 100
    // buttons, so the tap at the centre hits both canvases and the sort order has to decide.
    topButton.AddComponent<RectTransform>().sizeDelta = {50, 50};
    topButton.AddComponent<Image>();
    Button& onTop = topButton.AddComponent<Button>();
    Tap({400, 300});
    EXPECT_EQ(onTop.clickCount(), 1);
    EXPECT_EQ(over.clickCount(), 1);

    // The order is read again for the next tap: moving the canvas below the first one gives the
    // click back to the lower button, raising its count from 1 to 2.
    topCanvas.sortOrder = -5;
    Tap({400, 300});
    EXPECT_EQ(onTop.clickCount(), 1);
    EXPECT_EQ(over.clickCount(), 2);

    // Graphics that are no raycast targets are not hit at all.
    topCanvas.sortOrder = 5;
    // The canvas is on top again, so the click reaching the lower button can come from the cleared
    // raycast flag alone.
    topButton.GetComponent<Image>()->raycastTarget = false;
    Tap({400, 300});
    EXPECT_EQ(onTop.clickCount(), 1);
    EXPECT_EQ(over.clickCount(), 3);
}

TEST_F(UIEvents, NestedCanvasOverridingTheSortingStandsOnItsOwn) {
    GameObject& popup = t.Create("Popup", &canvas->gameObject());
    popup.AddComponent<RectTransform>().sizeDelta = {300, 300};
    Canvas& inner = popup.AddComponent<Canvas>();
    Button& popupButton = MakeButton("PopupButton", &popup);
    Button& later = MakeButton("Later");  // a later sibling of the popup, drawn over it

    // Without overriding, the popup's graphics are the outer canvas's, in hierarchy order.
    EXPECT_FALSE(inner.drawsSeparately());
    Tap({400, 300});
    EXPECT_EQ(later.clickCount(), 1);
    EXPECT_EQ(popupButton.clickCount(), 0);

    // Once it overrides the sorting, the popup is ranked by its own order of 10 and no longer by
    // its place in the hierarchy, so it rises above the later sibling.
    inner.overrideSorting = true;
    inner.sortOrder = 10;
    EXPECT_TRUE(inner.drawsSeparately());
    Tap({400, 300});
    EXPECT_EQ(popupButton.clickCount(), 1);
    EXPECT_EQ(later.clickCount(), 1);
    std::vector<Graphic*> outer;
    // The outer canvas must leave out the graphics of a separately drawn one, otherwise the
    // popup's image would belong to two canvases.
    canvas->CollectGraphics(outer);
    EXPECT_EQ(std::count(outer.begin(), outer.end(), popupButton.GetComponent<Image>()), 0);
}

TEST_F(UIEvents, HiddenAndDisabledCanvasesTakeNoTaps) {
    Button& b = MakeButton("Button");
    canvas->SetEnabled(false);
    Tap({400, 300});
    EXPECT_EQ(b.clickCount(), 0);
    EXPECT_EQ(world->clicks, 1);
    // The canvas is switched back on first, so that the second tap misses the button because of
    // the inactive object and not because of the canvas.
    canvas->SetEnabled(true);
    b.gameObject().SetActive(false);
    Tap({400, 300});
    EXPECT_EQ(b.clickCount(), 0);
    EXPECT_EQ(world->clicks, 2);
}

TEST_F(UIEvents, ListenersMayRemoveThemselvesWhileCalled) {
    Button& b = MakeButton("Button");
    int first = 0, second = 0;
    uint32_t id = 0;
    // The id is captured by reference because AddListener returns it after the lambda has been
    // made; by the time a tap runs the lambda, it holds the real value.
    id = b.onClick.AddListener([&] {
        ++first;
        b.onClick.RemoveListener(id);
    });
    b.onClick.AddListener([&] { ++second; });
    Tap({400, 300});
    Tap({400, 300});
    // The first listener hears one tap and is gone for the second. The other hears both, so a
    // removal in the middle of a call must not make the button skip the listener that follows.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(b.onClick.listenerCount(), 1);
}

TEST_F(UIEvents, CanvasDrawsInItsSortOrderWithGroupAlpha) {
    GameObject& panel = t.Create("Panel", &canvas->gameObject());
    panel.AddComponent<RectTransform>().sizeDelta = {10, 10};
    Image& image = panel.AddComponent<Image>();
    image.color = {1, 0, 0, 1};
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    group.alpha = 0.5f;
    canvas->sortOrder = 3;

    Renderer& renderer = *t.context().Get<Renderer>();
    const ScreenDrawList& list = renderer.BuildScreenDrawList();
    // A single image gives one batch with the canvas's sort order and one quad of four vertices.
    ASSERT_EQ(list.batches().size(), 1u);
    EXPECT_EQ(list.batches()[0].sortOrder, 3);
    ASSERT_EQ(list.vertices().size(), 4u);
    // The group's alpha multiplies the image's own: 1 x 0.5 = 0.5. The panel is 10 wide and
    // centred on x 400, so its left edge lies at 400 - 5 = 395.
    EXPECT_FLOAT_EQ(list.vertices()[0].color.a, 0.5f);
    EXPECT_FLOAT_EQ(list.vertices()[0].position.x, 395.f);

    group.alpha = 0.f;  // invisible: nothing to draw
    EXPECT_TRUE(renderer.BuildScreenDrawList().empty());
    // The canvas is disabled before the alpha returns to 1, so the empty list now comes from the
    // canvas and not from an invisible group.
    canvas->SetEnabled(false);
    group.alpha = 1.f;
    EXPECT_TRUE(renderer.BuildScreenDrawList().empty());
}

}  // namespace
