// Loudness as a listener hears it, after ITU-R BS.1770: K-weighted, gated integrated loudness
// in LUFS and the true peak between samples. Used to level clips against each other and to check
// them; every channel counts with weight 1, so a mono sine at -20 dBFS reads about -23 LUFS and
// the same sine on both channels of a stereo clip about -20.
#pragma once

#include <span>

#include "engine/audio/AudioClip.h"

namespace engine {

class LoudnessMeter {
public:
    static constexpr double kBlockSeconds = 0.4;  // gating blocks, overlapping by three quarters
    static constexpr double kAbsoluteGateLufs = -70.0;
    static constexpr double kRelativeGateLu = -10.0;  // under the loudness of the blocks above -70
    static constexpr int kOversampling = 4;           // for the true peak

    /// Integrated loudness of interleaved samples (mono or stereo) at `rate` Hz; -inf when no
    /// block rises above the absolute gate. A sound shorter than one block is measured as that
    /// block with silence after it, which is how a short sound is heard.
    static double Integrated(std::span<const float> samples, int channels, int rate);
    static double Integrated(const AudioClip& clip);

    /// The highest absolute value of the waveform the samples stand for, between samples too
    /// (4x oversampled): what a converter puts out, which may exceed every sample.
    static float TruePeak(std::span<const float> samples, int channels);
    static float TruePeak(const AudioClip& clip);

    /// 20 log10 of a level (-inf for 0).
    static double Db(double linear);
};

}  // namespace engine
