// A small nursery for the dock tests: the interaction room with a scene controller and seven
// rooms, five children built by hand, and the dock at the bottom of the view with its drawer, the
// five buttons and the drop zone.
#pragma once

#include <array>
#include <set>
#include <string>
#include <vector>

#include "engine/input/TouchCollider.h"
#include "engine/physics/BoxCollider.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterName.h"
#include "game/characters/CharacterPose.h"
#include "game/characters/CharacterSelectionButton.h"
#include "game/characters/CharacterSelectionButtonTouchDetector.h"
#include "game/characters/CharacterSelectionDetector.h"
#include "game/characters/CharacterSelectionDock.h"
#include "game/characters/CharacterSelectionDockSlider.h"
#include "game/house/EffectsController.h"
#include "game/house/RoomController.h"
#include "game/house/SceneController.h"
#include "tests/game/house/HouseRooms.h"
#include "tests/game/interaction/InteractionWorld.h"

namespace dock_test {

using engine::Vector2;
using engine::Vector3;
using game::CharacterName;

// Used for both the view's starting height and the button's posY, so the two agree when the dock
// is built.
inline constexpr float kPosY = 0.1f;
/// The dock hangs 5.5 units in front of the camera, near the bottom of the view.
inline const Vector3 kDockAt{0.f, 0.6f, -4.2f};

/// Names of the clips the kit's effect channels are playing now.
inline std::multiset<std::string> PlayingSfx(const QuobbleKit::SoundKit& kit) {
    // A multiset keeps repeats: one clip on two channels appears twice. Names come out sorted, so
    // the channel a sound landed on does not matter to a comparison.
    std::multiset<std::string> names;
    for (const auto& channel : kit.sfxChannels)
        if (channel && channel->isPlaying() && channel->clip()) names.insert(channel->clip()->name());
    return names;
}

// Children, their names and their starting rooms are tied together by one index, the value of
// CharacterName. The constructor must make the children before it calls BuildDock, which copies
// their pointers into the dock.
struct DockWorld : interaction_test::InteractionWorld {
    game::SceneController* scene = nullptr;
    game::EffectsController* effects = nullptr;
    std::vector<game::RoomController*> rooms;
    // Indexed by the value of CharacterName; the entries are null until the constructor's loop
    // fills them.
    std::array<game::Character*, 5> children{};
    game::CharacterSelectionDock* dock = nullptr;
    game::CharacterSelectionDockSlider* slider = nullptr;
    // The drop zone's object, a child of the dock's root.
    engine::GameObject* detector = nullptr;

    /// `placement[i]`: the room child i (COCO, NEIL, MIA, GUS, MATT) starts in, or -1 for the dock.
    explicit DockWorld(std::array<int, 5> placement = {-1, -1, -1, -1, -1}) {
        // Clips are named after their slots, so playing() reports which slot was used.
        sounds->OpenWindow = interaction_test::Clip("OpenWindow");
        sounds->CloseWindow = interaction_test::Clip("CloseWindow");
        sounds->ParentalGateWrongButton = interaction_test::Clip("ParentalGateWrongButton");

        engine::GameObject& fx = t.Create("EffectsController");
        effects = &fx.AddComponent<game::EffectsController>();
        // The pool holds a single puff, inactive until an effect needs it.
        engine::GameObject& dust = t.Create("Dust", &fx);
        t.Create("Puff", &dust).SetActive(false);
        effects->DustParticles = &dust;

        scene = &house_test::AddRooms(t, 7, rooms);
        // The music is in place before the scene object is switched on in the next step.
        scene->Musics = {interaction_test::Clip("Music0"), interaction_test::Clip("Music1"),
                         interaction_test::Clip("Music2")};
        scene->gameObject().SetActive(true);

        // The order must match the values of CharacterName, because the loop index is cast to it
        // below.
        const char* names[] = {"Coco", "Neil", "Mia", "Gus", "Matt"};
        for (int i = 0; i < 5; ++i) {
            interaction_test::ToyOptions o;
            o.size = {0.5f, 1.f, 0.5f};
            // The index spreads the children along x from -2 to 2, one unit apart: Coco stands at
            // -2, Mia (index 2) at 0 and Matt at 2. Height 0.5 is half of the toy's height of 1.
            game::Interactable& toy =
                Toy(names[i], {1.f * static_cast<float>(i) - 2.f, 0.5f, 0.f}, o,
                    [&](game::Interactable& interactable) {
                        interactable.InteractableType = game::InteractableType::CHARACTER;
                        // The pose is added first, so it is already on the object when Character
                        // arrives.
                        interactable.gameObject().AddComponent<game::CharacterPose>();
                        auto& c = interactable.gameObject().AddComponent<game::Character>();
                        c.CharacterName = static_cast<CharacterName>(i);
                    });
            children[static_cast<size_t>(i)] = toy.GetComponent<game::Character>();
            // A value from 0 to 6 is a room index, and any negative one leaves the child inactive
            // for the dock. With {2, -1, -1, -1, -1} Coco joins room 2 and the other four are
            // switched off.
            if (placement[static_cast<size_t>(i)] >= 0)
                rooms[static_cast<size_t>(placement[static_cast<size_t>(i)])]->OnCharacterJoined(
                    *children[static_cast<size_t>(i)]);
            else
                toy.gameObject().SetActive(false);
        }
        BuildDock();
        // One frame passes after the dock is switched on, so a test starts with objects that have
        // already been updated once.
        t.StepFrames(1);
    }

    // Needs the children array filled. It builds the whole tree under an inactive root, links the
    // parts to each other and activates the root last, so that activation meets a complete dock.
    void BuildDock() {
        engine::GameObject& root = t.Create("CharacterSelectionDock");
        root.SetActive(false);
        root.transform().SetPosition(kDockAt);
        dock = &root.AddComponent<game::CharacterSelectionDock>();
        // Mind the names: this object is the drawer that slides, while the slider component itself
        // sits on the handle called "dockButton".
        engine::GameObject& drawer = t.Create("CharacterSelectionDockSlider", &root);
        engine::GameObject& group = t.Create("CharactersGroup", &drawer);
        engine::GameObject& handle = t.Create("dockButton", &root);
        handle.AddComponent<engine::TouchCollider>().size = {0.5f, 0.5f};
        slider = &handle.AddComponent<game::CharacterSelectionDockSlider>();
        // Dock and slider point at each other, so both links have to be set before activation.
        slider->selectionDock = dock;
        slider->dockTransform = &drawer;
        slider->dragger = &t.Create("Dragger", &handle);
        dock->slider = slider;
        dock->charactersGroup = &group;
        dock->dockButton = &handle;
        dock->Coco = children[0];
        dock->Neil = children[1];
        dock->Mia = children[2];
        dock->Gus = children[3];
        dock->Matt = children[4];
        // Created in the scene's order, which is the order the dock lists them.
        const char* names[] = {"NeilButton", "MiaButton", "GusButton", "CocoButton", "MattButton"};
        // Runs parallel to the names above, not to the enum: entry 0 is the button for NEIL, whose
        // own value is 1. Reordering one list means reordering the other.
        const CharacterName shows[] = {CharacterName::NEIL, CharacterName::MIA, CharacterName::GUS,
                                       CharacterName::COCO, CharacterName::MATT};
        for (int i = 0; i < 5; ++i) {
            engine::GameObject& b = t.Create(names[i], &group);
            // The touch area hangs under the view, not under the button, so it moves along
            // wherever the view goes.
            engine::GameObject& view = t.Create("View", &b);
            view.transform().SetLocalPosition({0.f, kPosY, 0.f});
            engine::GameObject& touch = t.Create("TouchDetector", &view);
            touch.AddComponent<engine::TouchCollider>().size = {0.6f, 0.6f};
            touch.AddComponent<game::CharacterSelectionButtonTouchDetector>();
            auto& button = b.AddComponent<game::CharacterSelectionButton>();
            button.showingCharacter = shows[i];
            button.view = &view;
            button.posY = kPosY;
            button.selectionDock = dock;
        }
        // These lookups search the group by the child each button shows, so they work only once
        // the loop has made the buttons and charactersGroup is set.
        dock->NeilButton = button(CharacterName::NEIL);
        dock->MiaButton = button(CharacterName::MIA);
        dock->GusButton = button(CharacterName::GUS);
        dock->CocoButton = button(CharacterName::COCO);
        dock->MattButton = button(CharacterName::MATT);
        detector = &t.Create("CharacterDetector", &root);
        detector->SetLayer(interaction_test::kReceiverLayer);
        // With the root at kDockAt the zone's centre is at (0, 0.9, -4.2). The box below is 4 wide
        // and 1.2 high, so it covers x from -2 to 2 and y from 0.3 to 1.5.
        detector->transform().SetLocalPosition({0.f, 0.3f, 0.f});
        auto& box = detector->AddComponent<engine::BoxCollider>();
        box.SetSize({4.f, 1.2f, 1.f});
        box.SetIsTrigger(true);
        detector->AddComponent<game::CharacterSelectionDetector>().dock = dock;
        root.SetActive(true);
    }

    game::Character& child(CharacterName name) { return *children[static_cast<size_t>(name)]; }
    // Looks through the direct children of the group and compares the child shown, not the object
    // name. Gives null when no button shows that child.
    game::CharacterSelectionButton* button(CharacterName name) const {
        engine::GameObject* group = dock->charactersGroup.get();
        for (int i = 0; i < group->transform().childCount(); ++i) {
            auto* b =
                group->transform().GetChild(i)->gameObject().GetComponent<game::CharacterSelectionButton>();
            if (b && b->showingCharacter == name) return b;
        }
        return nullptr;
    }
    // Keeps the order of the dock's own list, so tests can check the order as well as the
    // contents.
    std::vector<std::string> activeNames() const {
        std::vector<std::string> out;
        for (const auto& b : dock->activeButtons()) out.push_back(b->gameObject().name);
        return out;
    }
    /// Opens the drawer and lets the buttons settle.
    void Open() {
        // The time stepped afterwards is part of the call: a position read straight after OpenDock
        // could be one still in motion.
        slider->OpenDock();
        t.StepSeconds(1.2);
    }
    // Aims at the view, which carries the touch area, because the button's own origin lies
    // elsewhere.
    Vector2 ButtonScreen(CharacterName name) const {
        return ScreenOf(button(name)->view->transform().position());
    }
    std::multiset<std::string> playing() const { return PlayingSfx(*kit); }
    /// Lets every sound end.
    void Quiet() { t.StepSeconds(1.0); }
    // Compares addresses, so only this very child counts. The room must be an index from 0 to 6.
    bool InRoom(int room, const game::Character& c) const {
        for (const auto& r : rooms[static_cast<size_t>(room)]->RoomCharacters)
            if (r.get() == &c) return true;
        return false;
    }
};

}  // namespace dock_test
