// The interaction tests' small room with what food needs: the food sounds, the smoke pool of
// the effects, and builders for bins, foods with stages, serving containers and receivers.
#pragma once

#include <string>
#include <vector>

#include "game/food/Bin.h"
#include "game/food/InteractableDisposable.h"
#include "game/food/InteractableEatable.h"
#include "game/food/InteractableServing.h"
#include "game/food/ServingReceiver.h"
#include "game/house/EffectsController.h"
#include "tests/game/interaction/InteractionWorld.h"

namespace food_test {

using namespace interaction_test;

// The defaults make a solid food with three stages that characters like and that is not
// disposable. BinTest relies on that last one for food the bin refuses.
struct FoodOptions {
    int stages = 3;
    int alternatives = 0;
    bool empty = false;
    bool likeIt = true;
    bool drink = false;
    bool disposable = false;
    game::InteractableType type = game::InteractableType::GENERIC;
};

// Everything is built on the base room's scene, and the effects pointer only refers to a component
// there.
struct FoodWorld : InteractionWorld {
    game::EffectsController* effects = nullptr;

    FoodWorld() {
        // Each entry pairs a pointer to a SceneSound member with the name of its clip. The first
        // one spells out std::pair because the bare braces after it give the compiler no type to
        // deduce.
        for (auto [slot, name] : {std::pair{&game::SceneSound::KidEating, "KidEating"},
                                  {&game::SceneSound::KidDrinking, "KidDrinking"},
                                  {&game::SceneSound::OnFoodRefill, "OnFoodRefill"},
                                  {&game::SceneSound::OnLiquidRefill, "OnLiquidRefill"},
                                  {&game::SceneSound::OnSmoke, "OnSmoke"}})
            sounds->*slot = Clip(name);
        engine::GameObject& fx = t.Create("Effects");
        effects = &fx.AddComponent<game::EffectsController>();
        engine::GameObject& dust = t.Create("Dust", &fx);
        // Four puffs, all inactive, wait in the pool; Puff0 is child 0.
        for (int i = 0; i < 4; ++i) t.Create("Puff" + std::to_string(i), &dust).SetActive(false);
        effects->DustParticles = &dust;
    }

    /// Effects channels now playing `clip`.
    int Playing(const std::string& clip) const {
        // Counts channels, not clips: the same sound started twice and still playing gives 2, and
        // one that has ended no longer counts.
        int n = 0;
        for (const auto& channel : kit->sfxChannels)
            if (channel && channel->isPlaying() && channel->clip() && channel->clip()->name() == clip) ++n;
        return n;
    }

    /// A toy whose view holds one child per stage ("Stage0"...) and per alternative content.
    game::Interactable& Food(const std::string& name, const Vector3& at, const FoodOptions& o = {},
                             engine::GameObject* parent = nullptr) {
        ToyOptions toy;
        toy.size = {0.4f, 0.4f, 0.4f};
        return Toy(
            name, at, toy,
            [&](game::Interactable& i) {
                i.InteractableType = o.type;
                // The options are copied and the views made inside the setup callback, where the
                // toy's View already exists to be their parent.
                auto& eatable = i.gameObject().AddComponent<game::InteractableEatable>();
                eatable.IsEmpty = o.empty;
                eatable.CharactersLikeIt = o.likeIt;
                eatable.IsDrink = o.drink;
                // The position in FoodViews equals the number in the name, which Shown relies on.
                // With zero stages the list stays empty.
                for (int s = 0; s < o.stages; ++s)
                    eatable.FoodViews.emplace_back(&t.Create("Stage" + std::to_string(s), i.View.get()));
                for (int a = 0; a < o.alternatives; ++a)
                    eatable.AlternativeViews.emplace_back(
                        &t.Create("Other" + std::to_string(a), i.View.get()));
                if (o.disposable) i.gameObject().AddComponent<game::InteractableDisposable>();
            },
            parent);
    }

    /// A container that pours, of `type`.
    game::Interactable& Server(const std::string& name, const Vector3& at, game::InteractableType type,
                               int refillType = 0) {
        return Toy(name, at, {}, [&](game::Interactable& i) {
            i.InteractableType = type;
            // RefillType is a plain number passed through as given, with 0 when the test does not
            // care.
            i.gameObject().AddComponent<game::InteractableServing>().RefillType = refillType;
        });
    }

    /// A receiver box above `receiving` that fills it from containers of `accepts`.
    game::ServingReceiver& ServingBox(game::Interactable& receiving, game::InteractableType accepts) {
        engine::GameObject& g = t.Create(receiving.gameObject().name + "Serving");
        g.SetLayer(kReceiverLayer);
        // Placed once from where the item stands now and not parented to it, so nothing here moves
        // the box along later. For an item at y 0.25 the centre is at 0.85, and the box of height
        // 0.8 reaches from 0.45 to 1.25.
        g.transform().SetPosition(receiving.transform().position() + Vector3(0.f, 0.6f, 0.f));
        auto& box = g.AddComponent<engine::BoxCollider>();
        box.SetSize({0.6f, 0.8f, 0.6f});
        box.SetIsTrigger(true);
        auto& receiver = g.AddComponent<game::ServingReceiver>();
        receiver.Interactable = &receiving;
        // Only the type is named here, so the same box serves every container made by Server with
        // that type.
        receiver.InteractableToServe = accepts;
        return receiver;
    }

    /// A bin on the receiver layer with a lid that lifts and tips back.
    game::Bin& MakeBin(const Vector3& at) {
        engine::GameObject& g = t.Create("Bin");
        // Finger drags look for receivers, so the bin needs this layer as well as its trigger box.
        g.SetLayer(kReceiverLayer);
        g.transform().SetPosition(at);
        auto& box = g.AddComponent<engine::BoxCollider>();
        box.SetSize({0.8f, 1.6f, 0.8f});
        box.SetIsTrigger(true);
        auto& bin = g.AddComponent<game::Bin>();
        engine::GameObject& lid = t.Create("Lid", &g);
        // The same place as BinTopPositionClosed below, so the lid starts out closed; change both
        // together.
        lid.transform().SetLocalPosition({0.f, 0.45f, 0.f});
        bin.BinTopView = &lid;
        bin.BinTopPositionClosed = {0.f, 0.45f, 0.f};
        // Against the closed place the lid rises by 0.15 and moves 0.3 away from the camera.
        bin.BinTopPositionOpen = {0.f, 0.6f, 0.3f};
        bin.BinTopRotationClosed = {0.f, 0.f, 0.f};
        bin.BinTopRotationOpen = {-80.f, 0.f, 0.f};
        return bin;
    }
};

/// Which stage views show, as "0 1 .." or "-" for none.
inline std::string Shown(const game::InteractableEatable& food) {
    std::string out;
    for (size_t i = 0; i < food.FoodViews.size(); ++i) {
        // Tests activeSelf, so a stage counts as shown even when a parent is inactive. Skipped
        // entries do not shift the numbers: with stages 0 and 2 active the result is "0 2".
        if (!food.FoodViews[i] || !food.FoodViews[i]->activeSelf()) continue;
        if (!out.empty()) out.push_back(' ');
        out.append(std::to_string(i));
    }
    return out.empty() ? std::string("-") : out;
}

}  // namespace food_test
