// A child built by hand for the wearable tests: its pivots on the view (the right hand turned, so
// that hand rotation shows), the top hair, and the four body-part touch areas with their grips,
// in front of its own touch area; plus hats and toys that can be worn.
#pragma once

#include <string>

#include "game/characters/Character.h"
#include "game/characters/CharacterPose.h"
#include "game/interaction/IWearableEvents.h"
#include "game/interaction/InteractableWearable.h"
#include "game/interaction/ReleaseWearable.h"
#include "tests/game/interaction/InteractionWorld.h"

namespace wearable_test {

using engine::Vector3;
using game::CharacterBodyPart;

/// Writes "<name>.OnWearing" and "<name>.OnReleaseFromWearing".
class RecordingWearableEvents : public engine::Component, public game::IWearableEvents {
public:
    // Keeps a reference, so several recorders can share one journal and show the order of events
    // between objects.
    explicit RecordingWearableEvents(interaction_test::Journal& journal) : journal_(journal) {}
    void OnWearing() override { journal_.push_back(gameObject().name + ".OnWearing"); }
    void OnReleaseFromWearing() override { journal_.push_back(gameObject().name + ".OnReleaseFromWearing"); }

private:
    interaction_test::Journal& journal_;
};

// Constructing it gives a child ready to wear things. Tests then make things with Wearable(), put
// them on with Wear(), and use of() to get from a wearable to its interactable.
struct WearableWorld : interaction_test::InteractionWorld {
    game::Character* child = nullptr;
    game::Interactable* childInteractable = nullptr;
    engine::GameObject* topHair = nullptr;
    // Parent of the things made by Wearable(); the child is not placed under it.
    engine::GameObject* room = nullptr;

    WearableWorld() {
        room = &t.Create("Room");
        interaction_test::ToyOptions o;
        o.size = {0.6f, 1.f, 0.5f};
        // Without gravity the child stays at y 1.2, and the screen positions worked out from its
        // parts stay valid.
        o.gravity = false;
        childInteractable = &Toy("Child", {0.f, 1.2f, 0.f}, o, [&](game::Interactable& i) {
            i.InteractableType = game::InteractableType::CHARACTER;
            engine::GameObject& root = i.gameObject();
            engine::GameObject& view = *i.View;
            auto& pose = root.AddComponent<game::CharacterPose>();
            topHair = &t.Create("TopHair", &view);
            pose.TopHair = topHair;
            auto& c = root.AddComponent<game::Character>();
            c.HeadPivot = &Pivot("HeadPivot", view, {0.f, 0.45f, 0.f});
            // Both hands are turned about z, the left by -30 and the right by 30 degrees. The
            // NoRotation pivots share their positions but not the turn, so a thing's angle tells
            // which of the two it hangs on.
            c.LeftHandPivot = &Pivot("LeftHandPivot", view, {-0.35f, 0.f, 0.f}, {0.f, 0.f, -30.f});
            c.LeftHandNoRotationPivot = &Pivot("LeftHandNoRotationPivot", view, {-0.35f, 0.f, 0.f});
            c.RightHandPivot = &Pivot("RightHandPivot", view, {0.35f, 0.f, 0.f}, {0.f, 0.f, 30.f});
            c.RightHandNoRotationPivot = &Pivot("RightHandNoRotationPivot", view, {0.35f, 0.f, 0.f});
            c.BodyPivot = &Pivot("BodyPivot", view, {0.f, 0.f, -0.2f});
            // The hand and head areas repeat the x and y of their pivots, so a press on an area is
            // a press where the worn thing hangs.
            c.LeftHandTouchDetector =
                &Detector("LeftHandTouch", c, CharacterBodyPart::LEFTARM, {-0.35f, 0.f});
            c.RightHandTouchDetector =
                &Detector("RightHandTouch", c, CharacterBodyPart::RIGHTARM, {0.35f, 0.f});
            c.HeadTouchDetector = &Detector("HeadTouch", c, CharacterBodyPart::HEAD, {0.f, 0.45f});
            c.BodyTouchDetector = &Detector("BodyTouch", c, CharacterBodyPart::BODY, {0.f, -0.05f});
        });
        // Looked up again because the reference used during the build is local to the callback.
        child = childInteractable->GetComponent<game::Character>();
        // One frame, so the new components have run before a test uses them.
        t.StepFrames(1);
    }

    // The position and angles are local to the view, so the pivots follow whatever moves the view.
    engine::GameObject& Pivot(const std::string& name, engine::GameObject& view, const Vector3& at,
                              const Vector3& euler = Vector3(0.f)) {
        engine::GameObject& g = t.Create(name, &view);
        g.transform().SetLocalPosition(at);
        g.transform().SetLocalEulerAngles(euler);
        return g;
    }

    // In front of the child's own touch area, so a press there meets it first.
    engine::TouchCollider& Detector(const std::string& name, game::Character& c, CharacterBodyPart part,
                                    engine::Vector2 at) {
        engine::GameObject& g = t.Create(name, &c.gameObject());
        // The child is 0.5 deep, so its front is at z -0.25 and the area at -0.4 lies before it.
        g.transform().SetLocalPosition({at.x, at.y, -0.4f});
        auto& area = g.AddComponent<engine::TouchCollider>();
        // Small enough that the four areas do not overlap: the left hand covers x -0.475 to
        // -0.225, while the body starts at x -0.125.
        area.size = {0.25f, 0.25f};
        auto& grip = g.AddComponent<game::ReleaseWearable>();
        // The grip needs both the character and the part, since it takes off what that character
        // wears on that part.
        grip.Character = &c;
        grip.BodyPart = part;
        return area;
    }

    /// A small thing under the room that can be worn where the flags allow.
    game::InteractableWearable& Wearable(const std::string& name, const Vector3& at, bool head, bool hand,
                                         bool body, bool hideHair = false) {
        interaction_test::ToyOptions o;
        o.size = {0.3f, 0.3f, 0.3f};
        // Filled in by the callback below, which has to run before Toy returns, because the
        // pointer is dereferenced right after.
        game::InteractableWearable* made = nullptr;
        Toy(
            name, at, o,
            [&](game::Interactable& i) {
                auto& w = i.gameObject().AddComponent<game::InteractableWearable>();
                w.IsWearableOnHead = head;
                w.IsWearableOnHand = hand;
                w.IsWearableOnBody = body;
                w.HideHair = hideHair;
                made = &w;
            },
            room);
        return *made;
    }

    // Needs both components on the same object, as Wearable() builds them; the result is
    // dereferenced without a check.
    game::Interactable& of(game::InteractableWearable& w) { return *w.GetComponent<game::Interactable>(); }
    // Calls the character's drop handler directly, with no finger involved, then steps a frame. It
    // does not report a refusal, so a test that depends on the thing being worn should check
    // IsWeared().
    void Wear(game::InteractableWearable& w, CharacterBodyPart part) {
        child->OnDragInteractable(of(w), part);
        t.StepFrames(1);
    }
};

}  // namespace wearable_test
