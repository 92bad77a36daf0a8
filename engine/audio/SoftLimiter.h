// Keeps a mix under full scale without the harshness of clipping: past a knee a few dB under
// full scale the gain bends smoothly down, so that louder peaks come ever closer to the ceiling
// but never reach it, and the gain comes back over a short release. Under the knee the sound
// passes untouched.
#pragma once

namespace engine {

class SoftLimiter {
public:
    static constexpr float kKneeDbfs = -6.f;
    static constexpr float kCeilingDbfs = -0.5f;
    static constexpr float kReleaseSeconds = 0.08f;

    explicit SoftLimiter(int frequency = 48000);

    /// Limits `frames` interleaved frames of `channels` in place. The channels share one gain, so
    /// a sound keeps its place between the speakers.
    void Process(float* samples, int frames, int channels);

    /// The level a steady peak of `level` (linear) comes out at: itself under the knee, then a
    /// curve that leaves the knee at the same slope and nears the ceiling ever more slowly.
    static float Curve(float level);

private:
    float release_;       // the envelope's fall per frame
    float envelope_ = 0;  // the recent peak, falling back after a release
};

}  // namespace engine
