// Fingers that play like a toddler's on the real play scene: they move in small steps, a frame
// each, never leave the screen, aim at where the held thing is seen, and end a carry with a small
// wiggle before letting go. Also the dock's parts (drawer handle, buttons, drop zone) and the
// script lines that carry a thing the same way in an automation script.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/Context.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Camera.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterSelectionButton.h"
#include "game/characters/CharacterSelectionDock.h"
#include "game/characters/CharacterSelectionDockSlider.h"
#include "game/interaction/Interactable.h"
#include "game/interaction/InteractableDragAndDrop.h"
#include "tests/scenarios/NurseryLaunch.h"

namespace nursery_test {

// Under the dock, which rides on the main camera wherever the camera rig stands.
inline constexpr const char* kHandleView = "BottomAnchor/CharacterSelectionDockSlider/dockButton/Dragger";
inline constexpr const char* kDropZone = "BottomAnchor/CharacterSelectionDockSlider/CharacterDetector";
inline constexpr const char* kTray = "BottomAnchor/CharacterSelectionDockSlider/Tray";

struct Fingers {
    /// A finger moves at most this many pixels a frame (about 700 pixels a second).
    static constexpr float kStep = 12.f;
    static constexpr float kWiggle = 2.f;

    NurseryLaunch& game;
    std::array<engine::Vector2, 10> at{};

    engine::EventSystem& input() { return *game.engine.context().Get<engine::EventSystem>(); }
    engine::Camera& camera() { return *engine::Camera::main(game.engine.context()); }
    engine::Vector2 screen() {
        const auto& s = game.engine.context().screen();
        return {static_cast<float>(s.width), static_cast<float>(s.height)};
    }
    /// How far above the fingertip a held thing hangs.
    float Lift() { return game::InteractableDragAndDrop::kFingerLift * screen().y; }
    game::Interactable& Thing(const std::string& path) {
        engine::GameObject& g = game.Find(path);
        auto* i = g.GetComponent<game::Interactable>();
        EXPECT_NE(i, nullptr) << path;
        return *i;
    }
    engine::Vector2 ScreenOf(const engine::Vector3& world) {
        const engine::Vector3 s = camera().WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    engine::Vector2 ScreenOf(const game::Interactable& thing) {
        return ScreenOf(thing.transform().position());
    }
    /// Where a thing held by `finger` should be seen: the fingertip plus the lift.
    engine::Vector2 HeldAt(int finger) { return at[Index(finger)] + engine::Vector2(0.f, Lift()); }

    void Down(int finger, engine::Vector2 p) {
        Check(p);
        at[Index(finger)] = p;
        input().InjectPointer(finger, engine::PointerPhase::Down, p);
        game.runner.Frames(1);
    }
    /// From where the finger is to `to` in steps of at most kStep pixels, a frame each.
    void Move(int finger, engine::Vector2 to) {
        Check(to);
        const engine::Vector2 from = at[Index(finger)];
        const int steps = std::max(1, static_cast<int>(std::ceil(glm::length(to - from) / kStep)));
        for (int i = 1; i <= steps; ++i) {
            at[Index(finger)] = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
            input().InjectPointer(finger, engine::PointerPhase::Move, at[Index(finger)]);
            game.runner.Frames(1);
        }
    }
    /// The small wiggle of a real fingertip that has arrived: over and back.
    void Wiggle(int finger) {
        const engine::Vector2 here = at[Index(finger)];
        Move(finger, here + engine::Vector2(kWiggle, 0.f));
        Move(finger, here);
    }
    /// Lifts the finger where it is.
    void Up(int finger) {
        input().InjectPointer(finger, engine::PointerPhase::Up, at[Index(finger)]);
        game.runner.Frames(1);
    }
    /// Goes to `p` first when it is not there.
    void Up(int finger, engine::Vector2 p) {
        if (glm::length(p - at[Index(finger)]) > 0.5f) Move(finger, p);
        Up(finger);
    }
    /// Presses at `from` and moves to `to` in at least `steps` frames, holding on.
    void Drag(int finger, engine::Vector2 from, engine::Vector2 to, int steps) {
        Down(finger, from);
        for (int i = 1; i <= steps; ++i)
            Move(finger, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    }
    /// Steers the finger holding `thing` until the thing is seen at `target()` (within
    /// `tolerance` pixels for a few frames), then wiggles. False when it never got there, or
    /// when getting there would take the finger off the screen.
    template <class Target>
    bool CarryTo(int finger, const game::Interactable& thing, Target&& target, float tolerance = 6.f,
                 int frames = 360) {
        int close = 0;
        for (int frame = 0; frame < frames && close < 3; ++frame) {
            const engine::Vector2 miss = target() - ScreenOf(thing);
            // Arrived when it is seen there and has caught up with the finger, not passing by.
            const bool caughtUp = glm::length(ScreenOf(thing) - HeldAt(finger)) < 3.f * tolerance + 6.f;
            close = glm::length(miss) < tolerance && caughtUp ? close + 1 : 0;
            engine::Vector2 step = miss * 0.5f;
            if (glm::length(step) > kStep) step *= kStep / glm::length(step);
            const engine::Vector2 next = at[Index(finger)] + step;
            if (!OnScreen(next)) return false;
            Move(finger, next);
        }
        if (close < 3) return false;
        Wiggle(finger);
        return true;
    }
    /// Carries `thing` until its picture is over `target` (a receiver's object) and the target is
    /// the first of its receivers, still after the wiggle; true when it is.
    template <class Receiver>
    bool CarryOver(int finger, const game::Interactable& thing, engine::GameObject& target,
                   engine::Vector3 aimOffset = engine::Vector3(0.f)) {
        auto* drag = thing.DragAndDrop.get();
        auto* wanted = static_cast<game::IDragAndDropEvents*>(target.GetComponent<Receiver>());
        if (!drag || !wanted) return false;
        const auto first = [&] { return drag->receiverCount() > 0 && drag->receiver(0) == wanted; };
        if (!CarryTo(
                finger, thing, [&] { return ScreenOf(target.transform().position() + aimOffset); }, 10.f))
            return false;
        game.runner.Frames(2);
        return first();
    }
    /// Waits until the thing lies still (or `seconds` have passed).
    bool Settle(game::Interactable& thing, double seconds = 4.0) {
        return game.runner.Until(
            [&] { return !thing.GetBusy() && glm::length(thing.Rigidbody->velocity()) < 0.02f; }, seconds);
    }

    // The dock.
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
        game.runner.Until([&] { return slider().dockTransform->transform().localPosition().y > -1e-3f; },
                          1.0);
        const engine::Vector2 p = ScreenOf(DockPart(kHandleView).transform().position());
        Down(3, p);
        Up(3);
        game.runner.Seconds(1.2);
    }
    engine::Vector2 ButtonScreen(game::CharacterName name) {
        auto* button = dock().ButtonOf(name);
        return ScreenOf(button->touchDetector->transform().position());
    }
    /// Presses the child's button and moves `up` pixels up, holding on.
    void PullUp(int finger, game::CharacterName name, float up) {
        const engine::Vector2 p = ButtonScreen(name);
        Down(finger, p);
        Move(finger, p + engine::Vector2(0.f, up));
    }

private:
    static size_t Index(int finger) { return static_cast<size_t>(std::clamp(finger, 0, 9)); }
    bool OnScreen(engine::Vector2 p) {
        return p.x >= 0.f && p.y >= 0.f && p.x <= screen().x - 1.f && p.y <= screen().y - 1.f;
    }
    void Check(engine::Vector2 p) {
        EXPECT_TRUE(OnScreen(p)) << "a finger off the screen at " << p.x << "," << p.y;
    }
};

/// Script lines that carry what finger `id` holds so that it is seen at `target` (an `@path`):
/// the finger goes to the target less the lift in `seconds`, then wiggles 2 pixels.
inline std::string ScriptCarry(int id, const std::string& target, float seconds, int lift = 43) {
    // Built by appending: GCC 12 at -O3 warns falsely about `"literal" + std::string&&`.
    std::string f = std::to_string(id);
    f.append(" ").append(target);
    std::string dy(",");
    dy.append(std::to_string(-lift));
    std::string lines;
    lines.append("move ").append(f).append("+0").append(dy).append(" ").append(std::to_string(seconds)).append("\n");
    lines.append("move ").append(f).append("+2").append(dy).append(" 0.05\n");
    lines.append("move ").append(f).append("+0").append(dy).append(" 0.05\n");
    return lines;
}

}  // namespace nursery_test
