/*
 * Turns the latest list of voices into one summed output. Apply matches the list by id against the
 * mixer's own voices and settles which jump, go on or leave; Mix then resamples each into a
 * cleared buffer, drops those that have faded out and limits the sum. Play positions are kept here
 * between calls and advance with the output written.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

AudioMixer::AudioMixer(int frequency, int channels)
    : frequency_(frequency), channels_(channels), limiter_(frequency) {
    assert(frequency > 0 && (channels == 1 || channels == 2));
    voices_.reserve(64);
}

void AudioMixer::Apply(const std::vector<AudioVoice>& voices, float masterVolume) {
    master_ = masterVolume > 0.f ? std::min(masterVolume, 1.f) : 0.f;
    // Everything counts as leaving until the list names it again; a known voice listed without a
    // clip stays marked and fades out.
    for (Voice& v : voices_) v.leaving = true;
    for (const AudioVoice& in : voices) {
        if (!in.clip) continue;
        const double handed = in.position * in.clip->frequency();
        auto it =
            std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.state.id == in.id; });
        if (it == voices_.end()) {
            Voice v;
            v.state = in;
            v.frame = handed;
            v.gain = TargetGain(v);  // the clip's own attack shapes its start
            voices_.push_back(std::move(v));
            continue;
        }
        Voice& v = *it;
        bool jump = v.state.serial != in.serial || v.state.clip != in.clip;
        // A finished voice stays finished while its source still counts down the last moments;
        // only a new serial or clip restarts it.
        if (!jump && !v.finished) {
            const double n = static_cast<double>(in.clip->samples());
            double drift = std::fabs(v.frame - handed);
            // Measured around the loop: at frame 47900 of 48000 with 100 handed over, the distance
            // is 200, not 47800, so a wrap forces no jump.
            if (in.loop && n > 0) drift = std::min(drift, n - std::fmod(drift, n));
            jump = drift / in.clip->frequency() > kResyncSeconds;
        }
        if (jump) {
            v.frame = handed;
            v.finished = false;
        }
        // Copied last, since the jump test needs the old serial and clip.
        v.state = in;
        v.leaving = false;
    }
}

float AudioMixer::TargetGain(const Voice& v) const {
    if (v.leaving || v.state.mute || !(v.state.volume > 0.f)) return 0.f;
    return std::min(v.state.volume, 1.f) * master_;
}

double AudioMixer::PositionOf(uint64_t id) const {
    for (const Voice& v : voices_)
        if (v.state.id == id && v.state.clip) return v.frame / v.state.clip->frequency();
    return -1.0;
}

void AudioMixer::MixVoice(Voice& v, float* out, int frames) {
    const AudioClip* clip = v.state.clip.get();
    const int64_t n = clip ? clip->samples() : 0;
    const double length = static_cast<double>(n);
    if (!(v.frame >= 0.0)) v.frame = 0.0;  // also catches NaN
    // A null or empty clip has length 0, so it is marked finished here and the method returns
    // before clip is dereferenced.
    if (v.frame >= length) {
        if (v.state.loop && n > 0)
            v.frame = std::fmod(v.frame, length);
        else
            v.finished = true;
    }
    const float target = TargetGain(v);
    if (v.finished) {
        v.gain = target;
        return;
    }
    const float pitch = v.state.pitch > 0.f ? std::min(v.state.pitch, kMaxPitch) : 0.f;  // NaN too
    // Clip frames per output frame: a 44100 Hz clip at pitch 1 into 48000 Hz output steps 0.91875.
    const double step = pitch * static_cast<double>(clip->frequency()) / frequency_;

    if (v.gain == 0.f && target == 0.f) {
        // Silent (muted or master at zero): keep time without reading samples.
        v.frame += step * frames;
        if (v.frame >= length) {
            if (v.state.loop)
                v.frame = std::fmod(v.frame, length);
            else
                v.finished = true;
        }
        return;
    }

    const float g0 = v.gain;
    const float dg = (target - g0) / static_cast<float>(frames);  // a ramp, so volume changes never click
    const int cc = clip->channels();
    const int16_t* data = clip->data().data();
    constexpr float kScale = 1.f / AudioClip::kSampleScale;
    for (int i = 0; i < frames; ++i) {
        const float g = g0 + dg * static_cast<float>(i + 1);
        const int64_t i0 = static_cast<int64_t>(v.frame);
        const float frac = static_cast<float>(v.frame - static_cast<double>(i0));
        // After the last frame a loop blends into its first, and a one-shot blends toward zero.
        const int64_t i1 = i0 + 1 < n ? i0 + 1 : (v.state.loop ? 0 : -1);
        float left = static_cast<float>(data[i0 * cc]) * kScale;
        float right = cc == 2 ? static_cast<float>(data[i0 * cc + 1]) * kScale : left;
        const float nextLeft = i1 >= 0 ? static_cast<float>(data[i1 * cc]) * kScale : 0.f;
        const float nextRight =
            i1 >= 0 ? (cc == 2 ? static_cast<float>(data[i1 * cc + 1]) * kScale : nextLeft) : 0.f;
        left += (nextLeft - left) * frac;
        right += (nextRight - right) * frac;
        if (channels_ == 2) {
            out[2 * i] += left * g;
            out[2 * i + 1] += right * g;
        } else {
            out[i] += 0.5f * (left + right) * g;
        }
        v.frame += step;
        if (v.frame >= length) {
            if (v.state.loop) {
                // fmod rather than one subtraction, as a step can span a very short clip more than
                // once.
                v.frame = std::fmod(v.frame, length);
            } else {
                v.finished = true;
                break;
            }
        }
    }
    // Set exactly, not left to rounding: the silent path and the removal in Mix compare the gain
    // with 0.
    v.gain = target;
}

void AudioMixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + static_cast<size_t>(frames) * channels_, 0.f);
    for (Voice& v : voices_) MixVoice(v, out, frames);
    // Done after mixing, so a leaving voice has this block to ramp to zero before it goes.
    std::erase_if(voices_, [](const Voice& v) { return v.leaving && (v.gain == 0.f || v.finished); });
    limiter_.Process(out, frames, channels_);
}

}  // namespace engine
