/*
 * Builds the three popups meant for grown-ups: the gate with its coloured locks, the settings
 * panel and the rating prompt. Each builder makes a tree of nodes, adds the game component that
 * holds the popup's behaviour, and stores in that component's fields the images, labels and
 * buttons it works with. Taps travel the other way, from the buttons through small callbacks to
 * the component's handlers. The component has to be added before the parts that refer to it, and
 * the builders return it to the caller.
 */
#include "content/GrownUpPopups.h"

#include <array>
#include <functional>
#include <string>
#include <utility>

#include "content/Art.h"
#include "content/Texts.h"
#include "content/UiBuilder.h"
#include "content/play/TitleArt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/ParentalControl.h"
#include "game/ui/ParentalGate.h"
#include "game/ui/RateThisApp.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Vector2;

// Colours shared by the popups: ink is for text on light shapes, the highlight for titles on cream
// and for the locks' progress rings.
const Color kInk = Color::Hex(0x3B3551);
const Color kCream = Color::Hex(0xFFF4E0);
const Color kLilac = Color::Hex(0xB79CFF);
const Color kCoral = Color::Hex(0xFF7A6B);
const Color kHighlight = Color::Hex(0x9F6CFA);

// Wraps a handler without arguments as a button action. It keeps a Ref and not a plain pointer,
// and looks the popup up at each tap, so a tap does nothing once the Ref yields null.
template <class T>
std::function<void()> Call(T& popup, void (T::*handler)()) {
    engine::Ref<T> ref(&popup);
    return [ref, handler] {
        if (T* p = ref.get()) (p->*handler)();
    };
}

// The shared base of the settings panel and the rating prompt; the caller adds the popup's
// component to the returned object. The background picture is made at a quarter of the window's
// size, so 1040 by 760 needs only 260 by 190 pixels, and the corner radius of 22 pixels stands for
// 88 units.
GameObject& Window(Scene& scene, const char* name, GameObject& parent, const Vector2& size,
                   const Color& color) {
    GameObject& g = ui::Node(scene, name, parent, {0.f, 0.f}, size);
    g.AddComponent<engine::CanvasGroup>();
    ui::AddImage(g, color,
                 art::RoundedPanel(static_cast<int>(size.x / 4.f), static_cast<int>(size.y / 4.f), 22.f));
    return g;
}

// Makes only the picture. The caller adds the button, because the locks need a plain one while the
// others use the feedback kind. The colour is already in the sprite, so the image's tint stays
// white.
GameObject& RoundButton(Scene& scene, const char* name, GameObject& parent, const Vector2& at, float side,
                        const Color& color, art::ButtonIcon icon) {
    GameObject& g = ui::Node(scene, name, parent, at, {side, side});
    ui::AddImage(g, Color::White(), art::RoundButton(static_cast<int>(side), color, icon));
    return g;
}

// Closes nothing by itself: what happens on a tap is up to the action passed in.
GameObject& CloseButton(Scene& scene, GameObject& window, const Vector2& at, std::function<void()> action) {
    GameObject& g = RoundButton(scene, "CloseButton", window, at, 120.f, kCoral, art::ButtonIcon::Close);
    ui::AddFeedbackButton(g, std::move(action));
    return g;
}

// A pill-shaped button with a localized label.
GameObject& PillButton(Scene& scene, const char* name, GameObject& parent, const Vector2& at,
                       const Vector2& size, const Color& color, const char* textName,
                       std::function<void()> action) {
    GameObject& g = ui::Node(scene, name, parent, at, size);
    // The picture has half the button's size, and the radius stays just under half the picture's
    // height, which rounds the ends almost fully: a height of 140 gives a picture 70 high with
    // radius 33.
    ui::AddImage(g, color,
                 art::RoundedPanel(static_cast<int>(size.x / 2.f), static_cast<int>(size.y / 2.f),
                                   size.y / 4.f - 2.f));
    // The label covers the whole button, so it gives up its taps to the button's own image.
    ui::AddLocalizedLabel(ui::Stretched(scene, "Label", g), textName, 50.f, kInk).raycastTarget = false;
    ui::AddFeedbackButton(g, std::move(action));
    return g;
}

}  // namespace

// Lays a full-size tap catcher over the parent and puts the window with the three locks inside it.
// Taps on the catcher go to OnMissTap and taps on a lock to OnLockTap with the lock's colour word.
game::ParentalGate& BuildParentalGate(Scene& scene, GameObject& parent) {
    GameObject& root = ui::Stretched(scene, "ParentalGate", parent);
    root.AddComponent<engine::CanvasGroup>();
    // Clear, but it takes every tap that misses the locks.
    ui::AddImage(root, Color(1.f, 1.f, 1.f, 0.f));
    auto& gate = root.AddComponent<game::ParentalGate>();
    // Shared by the miss and lock listeners, which check it at each tap.
    engine::Ref<game::ParentalGate> ref(&gate);
    root.AddComponent<engine::Button>().onClick.AddListener([ref] {
        if (game::ParentalGate* g = ref.get()) g->OnMissTap();
    });

    GameObject& window = ui::Node(scene, "Window", root, {0.f, 0.f}, {1040.f, 680.f});
    ui::AddImage(window, kCream, art::RoundedPanel(260, 170, 24.f));
    ui::AddLocalizedLabel(ui::Node(scene, "Title", window, {0.f, 240.f}, {1000.f, 100.f}),
                          "ParentalGateTitle", 64.f, kHighlight);
    // Starts empty; the gate gets the label itself, since the instruction is not fixed here.
    engine::Text& instruction =
        ui::AddLabel(ui::Node(scene, "Instruction", window, {0.f, 125.f}, {960.f, 140.f}), "", 54.f, kInk);
    gate.instructionsLabel = &instruction;

    // One row per lock. The colour word is what OnLockTap receives, while rgb is only the paint.
    // The member pointer names the gate's field for the ring, so one loop can fill three different
    // fields.
    struct Lock {
        const char* name;
        const char* color;
        unsigned rgb;
        float x;
        engine::Ref<engine::Image> game::ParentalGate::*progress;
    };
    const std::array<Lock, 3> locks = {{
        {"PinkLock", "Pink", 0xFF9ECF, -320.f, &game::ParentalGate::pinkButtonProgress},
        {"YellowLock", "Yellow", 0xFFC93C, 0.f, &game::ParentalGate::yellowButtonProgress},
        {"GreenLock", "Green", 0x7CCB6B, 320.f, &game::ParentalGate::greenButtonProgress},
    }};
    for (const Lock& lock : locks) {
        GameObject& g = RoundButton(scene, lock.name, window, {lock.x, -120.f}, 240.f, Color::Hex(lock.rgb),
                                    art::ButtonIcon::Padlock);
        // The lock takes taps as fast as they come: no feedback spring on it.
        const std::string color = lock.color;
        // The colour is captured by value because the table of locks is local and gone by the time
        // of a tap.
        g.AddComponent<engine::Button>().onClick.AddListener([ref, color] {
            if (game::ParentalGate* gp = ref.get()) gp->OnLockTap(color);
        });
        // The ring is 300 wide around a lock of 240, so it stands out 30 on each side. With the
        // locks 320 apart, neighbouring rings keep a gap of 20.
        GameObject& ring = ui::Node(scene, "Progress", g, {0.f, 0.f}, {300.f, 300.f});
        engine::Image& fill = ui::AddImage(ring, kHighlight, art::Ring(300, 22.f));
        fill.type = engine::ImageType::Filled;
        fill.fillMethod = engine::FillMethod::Radial360;
        fill.fillOrigin = 2;  // from the top
        // No progress at first, so none of the ring shows.
        fill.fillAmount = 0.f;
        // The ring lies over the lock and must not take the taps meant for it.
        fill.raycastTarget = false;
        gate.*(lock.progress) = &fill;
    }
    CloseButton(scene, window, {475.f, 295.f}, Call(gate, &game::ParentalGate::OnCloseButtonTap));
    return gate;
}

namespace {

// Places and sizes for one orientation of the settings panel. Positions are offsets from the
// window's centre, with y upwards. The links and social arrays are read by index, so their order
// must match the buttons made in BuildParentalControl.
struct PanelLayout {
    Vector2 size, title, close, sound, music, language;
    std::array<Vector2, 3> links;  // rate, contact, newsletter
    Vector2 linkSize;
    std::array<Vector2, 3> social;
};

// The links stand in a row: 500 apart and 420 wide, they leave gaps of 80.
const PanelLayout kLandscape{{1560.f, 920.f},
                             {0.f, 370.f},
                             {715.f, 395.f},
                             {-500.f, 170.f},
                             {0.f, 170.f},
                             {500.f, 170.f},
                             {{{-500.f, -60.f}, {0.f, -60.f}, {500.f, -60.f}}},
                             {420.f, 140.f},
                             {{{-230.f, -285.f}, {0.f, -285.f}, {230.f, -285.f}}}};
// Three links side by side would not fit a width of 1000, so they are stacked: 180 apart and 140
// high, with gaps of 40.
const PanelLayout kPortrait{{1000.f, 1620.f},
                            {0.f, 700.f},
                            {435.f, 745.f},
                            {-230.f, 470.f},
                            {230.f, 470.f},
                            {0.f, 230.f},
                            {{{0.f, 20.f}, {0.f, -160.f}, {0.f, -340.f}}},
                            {560.f, 140.f},
                            {{{-230.f, -600.f}, {0.f, -600.f}, {230.f, -600.f}}}};

// A caption over a switch: the track takes the on or off colour, the knob slides.
GameObject& Switch(Scene& scene, const char* name, GameObject& window, const Vector2& at, const char* caption,
                   engine::Ref<engine::Image>& track, engine::Ref<engine::RectTransform>& knob,
                   std::function<void()> action) {
    // The track and knob parameters refer to the panel's own fields, which are filled here so that
    // the panel can reach both parts later.
    GameObject& cell = ui::Node(scene, name, window, at, {400.f, 200.f});
    ui::AddImage(cell, Color(1.f, 1.f, 1.f, 0.f));  // the whole cell takes the tap
    ui::AddLocalizedLabel(ui::Node(scene, "Caption", cell, {0.f, 50.f}, {400.f, 80.f}), caption, 54.f,
                          Color::White())
        .raycastTarget = false;
    GameObject& trackObject = ui::Node(scene, "Track", cell, {0.f, -40.f}, {130.f, 72.f});
    track = &ui::AddImage(trackObject, Color::White(), art::RoundedPanel(65, 36, 17.f));
    // Track, knob and caption all pass up their taps, leaving the cell as the one target.
    track->raycastTarget = false;
    // A child of the track, so its place is relative to the track's centre. At 25 to the right it
    // reaches 25 + 32 = 57 of the track's half width of 65, which leaves a margin of 8.
    GameObject& knobObject = ui::Node(scene, "Knob", trackObject, {25.f, 0.f}, {64.f, 64.f});
    ui::AddImage(knobObject, Color::White(), art::Knob(64)).raycastTarget = false;
    knob = knobObject.GetComponent<engine::RectTransform>();
    ui::AddFeedbackButton(cell, std::move(action));
    return cell;
}

GameObject& SocialButton(Scene& scene, const char* name, GameObject& window, const Vector2& at,
                         const Color& color, const char* letter, art::ButtonIcon icon,
                         std::function<void()> action) {
    GameObject& g = RoundButton(scene, name, window, at, 150.f, color, icon);
    // A null letter means that the icon alone marks the button, as with the play sign below; the
    // two lettered buttons pass no icon instead.
    if (letter)
        ui::AddLabel(ui::Stretched(scene, "Label", g), letter, 84.f, Color::White()).raycastTarget = false;
    ui::AddFeedbackButton(g, std::move(action));
    return g;
}

}  // namespace

// Builds one orientation of the panel. Both have the same parts and handlers and differ only in
// the object's name and the layout table, so a new part needs a place in both tables.
game::ParentalControl& BuildParentalControl(Scene& scene, GameObject& parent, bool portrait) {
    const PanelLayout& l = portrait ? kPortrait : kLandscape;
    GameObject& window = Window(scene, portrait ? "ParentalControlPortrait" : "ParentalControlLandscape",
                                parent, l.size, kLilac);
    // Added before the buttons and switches, which need its address for their callbacks and its
    // fields for their tracks and knobs.
    auto& panel = window.AddComponent<game::ParentalControl>();
    using P = game::ParentalControl;
    ui::AddLocalizedLabel(ui::Node(scene, "Title", window, l.title, {900.f, 110.f}), "ParentalControlTitle",
                          76.f, Color::White());
    CloseButton(scene, window, l.close, Call(panel, &P::OnTapCloseButton));
    Switch(scene, "SoundButton", window, l.sound, "SoundLabel", panel.soundPreferenceBackground,
           panel.soundPreferenceKnob, Call(panel, &P::OnTapSoundButton));
    Switch(scene, "MusicButton", window, l.music, "MusicLabel", panel.musicPreferenceBackground,
           panel.musicPreferenceKnob, Call(panel, &P::OnTapMusicButton));
    // Only groups the caption with its button. The positions inside are relative to this node, so
    // both move together when the layout places it.
    GameObject& language = ui::Node(scene, "Language", window, l.language, {420.f, 200.f});
    ui::AddLocalizedLabel(ui::Node(scene, "Caption", language, {0.f, 50.f}, {420.f, 80.f}), "LanguageTitle",
                          54.f, Color::White());
    PillButton(scene, "LanguageButton", language, {0.f, -40.f}, {360.f, 110.f}, Color::White(),
               "LanguageLabel", Call(panel, &P::OnTapLanguageButton));
    PillButton(scene, "RateButton", window, l.links[0], l.linkSize, Color::Hex(0xFFD66B), "RateLabel",
               Call(panel, &P::OnTapRateButton));
    PillButton(scene, "ContactButton", window, l.links[1], l.linkSize, Color::Hex(0x8EE6C4), "ContactLabel",
               Call(panel, &P::OnContactButtonTap));
    PillButton(scene, "NewsletterButton", window, l.links[2], l.linkSize, Color::Hex(0xFFB38A),
               "NewsletterLabel", Call(panel, &P::OnNewsletterButtonTap));
    SocialButton(scene, "FacebookButton", window, l.social[0], Color::Hex(0x5B8DEF), "f",
                 art::ButtonIcon::None, Call(panel, &P::OnTapFacebookButton));
    SocialButton(scene, "TwitterButton", window, l.social[1], Color::Hex(0x8FD3FF), "t",
                 art::ButtonIcon::None, Call(panel, &P::OnTapTwitterButton));
    SocialButton(scene, "YoutubeButton", window, l.social[2], kCoral, nullptr, art::ButtonIcon::Play,
                 Call(panel, &P::OnTapYoutubeButton));
    return panel;
}

// Builds the prompt with five stars and a single action button. Title, subtitle and button label
// start empty, and the prompt receives both the labels and the wordings to put in them.
game::RateThisApp& BuildRateThisApp(Scene& scene, GameObject& parent) {
    GameObject& window = Window(scene, "RateThisApp", parent, {1040.f, 760.f}, kCream);
    auto& prompt = window.AddComponent<game::RateThisApp>();
    prompt.titleLabel =
        &ui::AddLabel(ui::Node(scene, "Title", window, {0.f, 255.f}, {960.f, 100.f}), "", 64.f, kHighlight);
    prompt.subtitleLabel =
        &ui::AddLabel(ui::Node(scene, "Subtitle", window, {0.f, 120.f}, {960.f, 150.f}), "", 50.f, kInk);
    // There are more wordings than labels: three titles and four subtitles share one label each,
    // so the prompt keeps them all and can change the text without new nodes.
    prompt.rateGameTitleText = Text("RateGameTitle");
    prompt.rateGameSubtitleText = Text("RateGameSubtitle");
    prompt.rateOnStoreTitleText = Text("RateOnStoreTitle");
    prompt.rateOnAppStoreSubtitleText = Text("RateOnAppStoreSubtitle");
    prompt.rateOnGooglePlaySubtitleText = Text("RateOnGooglePlaySubtitle");
    prompt.feedbackTitleText = Text("FeedbackTitle");
    prompt.feedbackSubtitleText = Text("FeedbackSubtitle");
    prompt.rateButtonText = Text("RateButton");
    prompt.feedbackButtonText = Text("FeedbackButton");

    GameObject& stars = ui::Node(scene, "StarsGroup", window, {0.f, -60.f}, {1000.f, 180.f});
    prompt.starsGroup = stars.GetComponent<engine::RectTransform>();
    engine::Ref<game::RateThisApp> ref(&prompt);
    // Stars count from 1 to 5, and k - 3 centres the row: star 1 sits at -370, star 3 at 0 and
    // star 5 at 370. Being 170 wide and 185 apart, they leave gaps of 15.
    for (int k = 1; k <= 5; ++k) {
        GameObject& star = ui::Node(scene, "Star" + std::to_string(k), stars,
                                    {static_cast<float>(k - 3) * 185.f, 0.f}, {170.f, 170.f});
        // Images and buttons are appended in the same loop, so star k has index k - 1 in both
        // lists.
        prompt.starsImages.emplace_back(&ui::AddImage(star, prompt.greyStarColor, art::Star(170)));
        // Call takes only handlers without arguments, so this action is written out, with k
        // captured by value to keep each star's own number.
        ui::AddFeedbackButton(star, [ref, k] {
            if (game::RateThisApp* p = ref.get()) p->OnStarButtonTap(k);
        });
        // Can be fetched only after AddFeedbackButton has put the button on the star.
        prompt.starsButtons.emplace_back(star.GetComponent<engine::Button>());
    }

    GameObject& group = ui::Node(scene, "ButtonGroup", window, {0.f, -250.f}, {460.f, 140.f});
    // A group of its own, apart from the window's, lets the prompt treat the action button
    // separately from the stars and texts.
    prompt.buttonGroup = &group.AddComponent<engine::CanvasGroup>();
    GameObject& action = ui::Node(scene, "ActionButton", group, {0.f, 0.f}, {460.f, 140.f});
    ui::AddImage(action, Color::Hex(0x8EE6C4), art::RoundedPanel(230, 70, 33.f));
    prompt.buttonLabel = &ui::AddLabel(ui::Stretched(scene, "Label", action), "", 54.f, kInk);
    prompt.buttonLabel->raycastTarget = false;
    ui::AddFeedbackButton(action, [] {});  // its action is set once the stars are taken
    prompt.button = action.GetComponent<engine::Button>();
    CloseButton(scene, window, {475.f, 335.f}, Call(prompt, &game::RateThisApp::OnCloseButtonTap));
    return prompt;
}

}  // namespace content
