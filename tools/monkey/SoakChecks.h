// What must hold while toddlers play, looked at once a second: nothing lost (each thing inside
// its room or parked), each child in exactly one room's list or in the dock, nothing left held
// or busy with no finger to explain it, and tweens, routines and memory that do not keep growing.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class Engine;
}

namespace game {
class Interactable;
}

namespace monkey {

class SoakChecks {
public:
    /// Unexplained busy for longer than this is a thing left busy.
    static constexpr double kBusySeconds = 15.0;
    /// Held with no finger down for longer than this is a drag that never ended.
    static constexpr double kDragSeconds = 1.0;

    explicit SoakChecks(engine::Engine& engine) : engine_(engine) {}

    /// One look; `fingerDown` says whether any finger touches the screen now.
    void Check(bool fingerDown);
    /// The growth checks, once at the end of the run.
    void Finish();

    const std::vector<std::string>& reports() const { return reports_; }
    int lostCount() const { return lost_; }
    /// Seconds of the run spent playing in the nursery (not on the title or in a popup).
    int playingSeconds() const { return playing_; }
    int broughtBack() const;
    struct Sample {
        double time;
        int64_t tweens, routines, heapBytes;
    };
    const std::vector<Sample>& samples() const { return samples_; }

private:
    struct Seen {
        int outsideChecks = 0;
        double busySince = -1.0;
        bool reported = false;
    };
    void Report(const std::string& what);
    void CheckThing(game::Interactable& thing, double now, bool noFingerLong);
    void CheckChildren();
    void TakeSample(double now);

    engine::Engine& engine_;
    std::vector<std::string> reports_;
    std::unordered_map<const game::Interactable*, Seen> seen_;
    std::unordered_map<std::string, int> childMismatch_;
    std::vector<Sample> samples_;
    double fingersUpSince_ = 0.0;
    bool wasFingerDown_ = false;
    int lost_ = 0;
    int playing_ = 0;
};

}  // namespace monkey
