#include "tools/monkey/SoakChecks.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/TweenManager.h"
#include "game/app/GameManager.h"
#include "game/characters/Character.h"
#include "game/house/Introduction.h"
#include "game/house/RoomController.h"
#include "game/house/SafetyNet.h"
#include "game/house/SceneController.h"
#include "game/interaction/Interactable.h"
#include "game/interaction/InteractableDragAndDrop.h"
#include "tools/monkey/AllOf.h"
#include "tools/monkey/HeapBytes.h"

namespace monkey {

namespace {

std::string Where(const engine::Vector3& p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return text;
}

// Slack over the early level before a count is said to grow: a burst of ten fingers is not a leak.
constexpr int64_t kTweenSlack = 200;
constexpr int64_t kRoutineSlack = 100;
constexpr int64_t kHeapSlack = 16 << 20;

}  // namespace

void SoakChecks::Report(const std::string& what) {
    char time[32];
    std::snprintf(time, sizeof time, "t=%.1f s: ", engine_.clock().time());
    reports_.push_back(time + what);
}

int SoakChecks::broughtBack() const {
    const game::SafetyNet* net = engine_.scenes().FindFirstObjectOfType<game::SafetyNet>();
    return net ? net->returnedCount : 0;
}

void SoakChecks::CheckThing(game::Interactable& thing, double now, bool noFingerLong) {
    Seen& seen = seen_[&thing];
    const std::string path = thing.gameObject().path();
    const engine::Vector3 at = thing.transform().position();
    const game::InteractableDragAndDrop* dnd = thing.DragAndDrop.get();

    if (dnd && dnd->IsDragging && noFingerLong) {
        if (!seen.reported)
            Report("HELD WITH NO FINGER " + path + " at " + Where(at) + (thing.GetBusy() ? ", busy" : "") +
                   (thing.gameObject().activeInHierarchy() ? "" : ", inactive") +
                   (thing.Rigidbody && thing.Rigidbody->isKinematic() ? ", kinematic" : ""));
        seen.reported = true;
    }

    // Busy with nothing to show for it: not held, stored, in a pile, worn, seated or respawning.
    if (thing.GetBusy() && !game::SafetyNet::IsPutAway(thing)) {
        if (seen.busySince < 0.0) seen.busySince = now;
        if (now - seen.busySince > kBusySeconds && !seen.reported) {
            Report("LEFT BUSY " + path + " for " + std::to_string(static_cast<int>(now - seen.busySince)) +
                   " s at " + Where(at));
            seen.reported = true;
        }
    } else {
        seen.busySince = -1.0;
    }

    // Lost: free, outside the room it belongs in, and still so after the safety net's second.
    // A free thing with no room at all is lost too.
    game::SafetyNet* net = engine_.scenes().FindFirstObjectOfType<game::SafetyNet>();
    const game::SafetyNet::Room* home = net ? net->HomeOf(thing) : nullptr;
    const bool outside = !game::SafetyNet::IsParked(thing) &&
                         (home ? !home->bounds.Holds(at) : (!net || !thing.InteractableCharacter));
    seen.outsideChecks = outside ? seen.outsideChecks + 1 : 0;
    if (seen.outsideChecks == 3) {
        ++lost_;
        Report("LOST " + path + " at " + Where(at) +
               (home ? ", outside room " + std::to_string(home->room->RoomNumber) : ", belongs in no room"));
    }
}

void SoakChecks::CheckChildren() {
    const game::SceneController* house = engine_.scenes().FindFirstObjectOfType<game::SceneController>();
    const game::Introduction* intro = engine_.scenes().FindFirstObjectOfType<game::Introduction>();
    const game::GameManager* manager = engine_.scenes().FindFirstObjectOfType<game::GameManager>();
    if (!house || !manager || manager->gameState() != game::GameState::Playing ||
        (intro && intro->isPlaying()))
        return;
    ++playing_;
    for (const game::Character* child : AllOf<game::Character>(engine_)) {
        int lists = 0;
        for (const auto& room : house->RoomList)
            if (room)
                lists +=
                    static_cast<int>(std::count_if(room->RoomCharacters.begin(), room->RoomCharacters.end(),
                                                   [&](const auto& c) { return c.get() == child; }));
        // In play a child is in one list (seated in a room out of view too); put away in the dock
        // it is switched off itself and in none.
        const int expected = child->gameObject().activeSelf() ? 1 : 0;
        int& mismatch = childMismatch_[child->gameObject().name];
        mismatch = lists == expected ? 0 : mismatch + 1;
        if (mismatch == 3)
            Report("CHILD " + child->gameObject().name + " in " + std::to_string(lists) + " room lists, " +
                   (expected ? "in play" : "put away"));
    }
}

void SoakChecks::TakeSample(double now) {
    const engine::TweenManager* tweens = engine_.context().Get<engine::TweenManager>();
    const engine::Scheduler& scheduler = engine_.context().scheduler();
    samples_.push_back({now, tweens ? tweens->activeCount() : 0,
                        static_cast<int64_t>(scheduler.liveRoutines() + scheduler.pendingInvokes()),
                        HeapBytes()});
}

void SoakChecks::Check(bool fingerDown) {
    const double now = engine_.clock().time();
    if (fingerDown || wasFingerDown_) fingersUpSince_ = now;
    wasFingerDown_ = fingerDown;
    const bool noFingerLong = !fingerDown && now - fingersUpSince_ > kDragSeconds;
    for (game::Interactable* thing : AllOf<game::Interactable>(engine_))
        CheckThing(*thing, now, noFingerLong);
    CheckChildren();
    TakeSample(now);
}

// A count that grows without bound is higher late in the run than it ever was in its early part
// (the second quarter, after the start's own build-up), by more than a burst of play explains.
void SoakChecks::Finish() {
    if (samples_.size() < 8) return;
    const size_t n = samples_.size();
    auto highest = [&](size_t from, size_t to, int64_t Sample::*field) {
        int64_t m = 0;
        for (size_t i = from; i < to; ++i) m = std::max(m, samples_[i].*field);
        return m;
    };
    struct Count {
        const char* name;
        int64_t Sample::*field;
        int64_t slack;
    };
    for (const Count c :
         {Count{"tweens", &Sample::tweens, kTweenSlack}, Count{"routines", &Sample::routines, kRoutineSlack},
          Count{"heap bytes", &Sample::heapBytes, kHeapSlack}}) {
        const int64_t early = highest(n / 4, n / 2, c.field);
        const int64_t late = highest(3 * n / 4, n, c.field);
        if (late > early + early / 2 + c.slack)
            Report(std::string("GROWING ") + c.name + ": " + std::to_string(early) + " at most early on, " +
                   std::to_string(late) + " late");
    }
}

}  // namespace monkey
