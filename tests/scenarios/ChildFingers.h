// Fingers on the children and the dock of the real play scene: open the drawer, pull a child out
// by its button, carry a held thing over a drop zone and let go there.
#pragma once

#include <string>

#include "engine/core/Context.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterSelectionButton.h"
#include "game/characters/CharacterSelectionDock.h"
#include "game/characters/CharacterSelectionDockSlider.h"
#include "tests/scenarios/PlaythingFingers.h"

namespace nursery_test {

// Under the dock, which rides on the main camera wherever the camera rig stands.
inline constexpr const char* kHandleView = "BottomAnchor/CharacterSelectionDockSlider/dockButton/Dragger";
inline constexpr const char* kDropZone = "BottomAnchor/CharacterDetector";

struct ChildFingers : PlaythingFingers {
    game::CharacterSelectionDock& dock() {
        return *game.engine.scenes().FindFirstObjectOfType<game::CharacterSelectionDock>();
    }
    engine::GameObject& DockPart(const char* path) {
        engine::Transform* t = dock().transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t->gameObject();
    }
    game::CharacterSelectionDockSlider& slider() { return *dock().slider; }
    game::Character& child(game::CharacterName name) { return *dock().CharacterOf(name); }
    game::Interactable& held(game::Character& c) { return *c.GetComponent<game::Interactable>(); }

    /// A tap on the drawer's handle, then time for the drawer and its buttons to settle. Right
    /// after the introduction the drawer is still rising back into sight: the tap waits for it.
    void TapHandle() {
        game.runner.Until([&] { return slider().dockTransform->transform().localPosition().y > -1e-3f; }, 1.0);
        const engine::Vector2 at = ScreenOf(DockPart(kHandleView).transform().position());
        Down(3, at);
        Up(3, at);
        game.runner.Seconds(1.2);
    }
    engine::Vector2 ButtonScreen(game::CharacterName name) {
        auto* button = dock().ButtonOf(name);
        return ScreenOf(button->touchDetector->transform().position());
    }
    /// Presses the child's button and moves `up` pixels up in steps of 20, holding on.
    void PullUp(int finger, game::CharacterName name, float up) {
        const engine::Vector2 at = ButtonScreen(name);
        Down(finger, at);
        for (float dy = 20.f; dy <= up + 0.5f; dy += 20.f) Move(finger, at + engine::Vector2(0.f, dy));
    }
    /// Steers the finger holding `thing` until the thing hangs in front of `target` (a receiver's
    /// object) and the target is the first of its receivers; true when it is. The finger is nudged each
    /// frame toward where the thing shows on screen, whatever lift the drag gives it.
    template <class Receiver>
    bool CarryOver(int finger, game::Interactable& thing, engine::GameObject& target,
                   engine::Vector2 finger0) {
        auto* drag = thing.DragAndDrop.get();
        auto* wanted = target.GetComponent<Receiver>();
        if (!drag || !wanted) return false;
        engine::Vector2 at = finger0;
        int first = 0;  // frames in a row with the target first in line
        for (int frame = 0; frame < 240; ++frame) {
            const bool ahead = drag->receiverCount() > 0 &&
                               drag->receiver(0) == static_cast<game::IDragAndDropEvents*>(wanted);
            first = ahead ? first + 1 : 0;
            if (first >= 3) return true;
            at += (ScreenOf(target.transform().position()) - ScreenOf(thing)) * 0.3f;
            Move(finger, at);
        }
        return false;
    }
};

}  // namespace nursery_test
