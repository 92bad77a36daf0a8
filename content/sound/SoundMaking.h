// What the play scene's sound makers share: the rate they render at, voices, and turning a
// finished buffer into a clip at its level.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"
#include "engine/audio/SynthBuffer.h"

namespace content::sounds::making {

using Buffer = engine::SynthBuffer;
using Clip = std::shared_ptr<const engine::AudioClip>;

/// Soft sounds carry nothing worth keeping above 5 kHz, so half the usual rate keeps start-up
/// quick and the memory small.
constexpr int kRate = 22050;
/// The music and the band are long; mellow tones lose nothing at a lower rate still.
constexpr int kMusicRate = 16000;
/// How loud each kind of clip is made, as integrated loudness of the mono clip (LUFS): every
/// effect and voice alike, so that no tap startles and none is lost.
constexpr double kEffectLufs = -19.0;
/// The music sits well under the effects, quiet enough to talk over.
constexpr double kMusicLufs = -26.0;
/// Each of the theatre's instruments alike, so that every one is heard in the band; the five
/// together come to about the music's level plus a little.
constexpr double kInstrumentLufs = -29.0;
/// No clip's true peak goes above this: headroom for the converter and for sounds that overlap.
constexpr double kCeilingDbfs = -1.0;

engine::SynthVoice Voice(engine::Waveform waveform, engine::Envelope envelope, float amplitude = 0.6f,
                         float vibratoHz = 0.f, float vibratoSemitones = 0.f);
engine::NoiseShape NoiseOf(engine::FilterType filter, float hz, float q, engine::Envelope envelope,
                           float amplitude = 0.6f);

/// A note list such as "C4:1 E4+G4:0.5 R:0.5"; bars may be marked with '|'. A wrong word is a
/// mistake of ours: logged, and the notes read so far are kept.
std::vector<engine::Note> Notes(std::string_view text);
Buffer Play(const engine::Synth& synth, std::string_view notes, float bpm, const engine::SynthVoice& voice);

/// `part` placed again every `every` seconds, `times` times.
Buffer Tile(const Buffer& part, double every, int times);

/// Levelled to `lufs` under the peak ceiling, then a clip named `name` (null and a logged error
/// when it cannot be). A sound that cannot reach its level under the ceiling must be made longer
/// or fuller, not left quiet: the catalogue's tests hold every clip to its level.
Clip Finish(const std::string& name, Buffer buffer, double lufs = kEffectLufs);

}  // namespace content::sounds::making
