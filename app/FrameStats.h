// The frame report (--frame-stats FILE): one row per second of game time with what a frame
// cost on average — CPU milliseconds of the whole process (every thread, the GL driver's too),
// wall milliseconds, draw calls, triangles, heap allocations — and where the player was; a
// one-line summary at the end gives each place's mean and worst second.
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

class FrameStats {
public:
    /// One second's row.
    struct Row {
        int second = 0;
        int frames = 0;
        double cpuMs = 0.0;   // per frame
        double wallMs = 0.0;  // per frame
        double drawCalls = 0.0;
        double triangles = 0.0;
        double allocations = 0.0;
        std::string place;
    };

    /// Opens `path` for writing (replacing it); null with the reason in `error` when it cannot.
    static std::unique_ptr<FrameStats> Open(const std::string& path, std::string* error);
    ~FrameStats();
    FrameStats(const FrameStats&) = delete;
    FrameStats& operator=(const FrameStats&) = delete;

    /// Starts timing; call just before the first frame.
    void Start(engine::Engine& engine);
    /// Counts the frame just shown (after the engine's frame and the window's present).
    void EndFrame(engine::Engine& engine);
    /// Writes the last, partial second and the summary, and closes the file.
    void Finish();

    /// Where the player is: "logo" before the nursery exists, "intro" and "title" in those game
    /// states, else "Room0" to "Room6"; "-" without the game (the demo scene).
    static std::string PlaceOf(engine::Engine& engine);
    /// The summary line for `rows` (without its line break).
    static std::string Summary(const std::vector<Row>& rows);

private:
    struct Sample;
    explicit FrameStats(std::ofstream out);
    void Flush(int second);

    std::ofstream out_;
    std::vector<Row> rows_;
    std::unique_ptr<Sample> current_;
    double lastCpu_ = 0.0;
    double lastWall_ = 0.0;
    uint64_t lastAllocations_ = 0;
    bool started_ = false;
    bool finished_ = false;
};

}  // namespace app
