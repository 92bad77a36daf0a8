// Reads and writes WAV files (RIFF/WAVE): PCM 8, 16, 24 and 32 bit and 32-bit float, mono or
// stereo. Reading checks every size against the data, so a damaged file gives an error text,
// never a crash or a half-read clip.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class WavEncoding { Pcm16, Float32 };

class WavFile {
public:
    /// Files above this size are refused rather than read into memory.
    static constexpr int64_t kMaxFileBytes = 256ll << 20;

    /// Loads a clip named after the file's stem; nullptr and the reason in `error` on failure.
    static std::shared_ptr<AudioClip> Load(const std::string& path, std::string* error = nullptr);
    /// Decodes a whole WAV file held in memory.
    static std::shared_ptr<AudioClip> Decode(std::span<const uint8_t> bytes, std::string name,
                                             std::string* error = nullptr);

    /// The clip as the bytes of a WAV file.
    static std::vector<uint8_t> Encode(const AudioClip& clip, WavEncoding encoding = WavEncoding::Pcm16);
    /// Writes the clip to `path` through a temporary file, so a failed write leaves no half file.
    static bool Save(const AudioClip& clip, const std::string& path, WavEncoding encoding = WavEncoding::Pcm16,
                     std::string* error = nullptr);
};

}  // namespace engine
