// Keeps a window's frames to the display's rate when showing a frame does not wait for the
// display (no vsync): without it the loop runs flat out and burns every core it can get.
// Where the swap does wait, the frame has already taken its period and nothing more is waited.
#pragma once

namespace engine {

class FramePacer {
public:
    /// `hertz` is the display's refresh rate; anything below 1 Hz or not a number means 60.
    explicit FramePacer(double hertz = 60.0);

    double period() const { return period_; }
    /// Seconds to wait, after a frame was shown at `now` (seconds on a steady clock), before the
    /// next one begins. A frame that ran late makes no later frame hurry to catch up.
    double WaitAfterFrame(double now);
    /// Forgets the frames before a pause, so the first after it waits for nothing.
    void Reset() { next_ = -1.0; }

private:
    double period_;
    double next_ = -1.0;  // when the next frame is due; negative before the first
};

}  // namespace engine
