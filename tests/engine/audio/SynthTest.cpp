/*
 * Checks generated sound by measuring its samples rather than comparing them with stored audio.
 * Pitch is read from upward zero crossings, the effect of a filter from the energy at one
 * frequency, and loudness from the peak. A Synth makes tones, chirps, chords, noise and note
 * sequences, and the resulting SynthBuffers are then joined, mixed, scaled and converted to clips.
 * Noise depends on the seed and on the bursts the same Synth has already made, so where equal
 * noise is needed a new Synth is built with the same seed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// A sample index divided by 8000 is its time in seconds, which is how the windows below are
// placed. Test frequencies must stay under 4000 Hz, half the rate.
constexpr int kRate = 8000;

/// Zero crossings upwards per second: the frequency of a plain tone.
double RisingCrossingsPerSecond(const SynthBuffer& b, size_t from, size_t to) {
    int crossings = 0;
    // Starts one past the beginning because the test looks back one sample. Exactly zero counts as
    // the upper side, so a crossing that lands on it is counted once.
    for (size_t i = from + 1; i < to; ++i)
        if (b.samples()[i - 1] < 0.f && b.samples()[i] >= 0.f) ++crossings;
    // Over 0.2 s (1600 samples) one crossing is worth 5 Hz, over a whole second 1 Hz, so short
    // windows need wider tolerances.
    return crossings / (static_cast<double>(to - from) / b.sampleRate());
}

/// Energy of a buffer at one frequency (a single DFT bin), for filter checks.
double EnergyAt(const SynthBuffer& b, double hz) {
    double re = 0, im = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double a = 2 * 3.14159265358979 * hz * static_cast<double>(i) / b.sampleRate();
        re += b.samples()[i] * std::cos(a);
        im += b.samples()[i] * std::sin(a);
    }
    // Squaring both sums removes the effect of the phase. The division by the size cancels out
    // when buffers of equal length are compared.
    return (re * re + im * im) / static_cast<double>(b.size());
}

TEST(SynthTest, TonesHaveTheirLengthPitchAndEnvelope) {
    Synth synth(kRate);
    SynthVoice voice;
    voice.amplitude = 0.5f;
    // Attack and decay end at 0.15 s and the release starts at 0.8 s of the one-second note, which
    // leaves the level steady at 0.5 of the peak in between.
    voice.envelope = {0.05f, 0.1f, 0.5f, 0.2f};
    for (Waveform w : {Waveform::Sine, Waveform::Triangle, Waveform::SoftSquare}) {
        voice.waveform = w;
        const SynthBuffer tone = synth.Tone(440.f, 1.0, voice);
        EXPECT_EQ(tone.size(), static_cast<size_t>(kRate));
        EXPECT_NEAR(tone.duration(), 1.0, 1e-9);
        EXPECT_NEAR(RisingCrossingsPerSecond(tone, 0, tone.size()), 440.0, 2.0);
        EXPECT_NEAR(tone.Peak(), 0.5f, 0.03f);  // the attack's peak, as near as the samples fall
        EXPECT_EQ(tone.samples()[0], 0.f);      // starts and ends without a click
        EXPECT_LT(std::fabs(tone.samples().back()), 0.01f);
        // Sustain holds half the peak between decay and release.
        float held = 0.f;
        // These 200 samples start at 0.5 s and span 11 cycles of 440 Hz, enough for some sample to
        // fall close to a crest: 0.5 amplitude times 0.5 sustain gives 0.25.
        for (size_t i = 4000; i < 4200; ++i) held = std::max(held, std::fabs(tone.samples()[i]));
        EXPECT_NEAR(held, 0.25f, 0.01f);
    }
}

TEST(SynthTest, ShortNoteWithALongFadeStillSounds) {
    Synth synth(kRate);
    SynthVoice voice;
    voice.amplitude = 0.5f;
    // With notes of 0.1 s the fades do not fit one after the other; in the last case 0.08 + 0.08 s
    // is 0.16 s. The note must still reach a fair level and end near zero.
    const struct {
        const char* name;
        Envelope envelope;
        double seconds;
    } cases[] = {
        {"release as long as the note", {0.01f, 0.f, 1.f, 0.1f}, 0.1},
        {"release longer than the note", {0.01f, 0.f, 1.f, 0.3f}, 0.1},
        {"attack and release overlapping", {0.08f, 0.f, 1.f, 0.08f}, 0.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        voice.envelope = c.envelope;
        const SynthBuffer tone = synth.Tone(440.f, c.seconds, voice);
        EXPECT_GT(tone.Peak(), 0.3f);
        EXPECT_LT(std::fabs(tone.samples().back()), 0.05f);
    }
}

TEST(SynthTest, ChirpSweepsAndChordsStayWithinTheirAmplitude) {
    Synth synth(kRate);
    SynthVoice voice;
    // No attack, decay or release and a full sustain, so the envelope leaves the level alone and
    // cannot disturb the measurements.
    voice.envelope = {0.f, 0.f, 1.f, 0.f};
    const SynthBuffer up = synth.Chirp(200.f, 800.f, 2.0, voice);
    // The first 0.2 s of a straight sweep runs from 200 to 260 Hz, 230 on average.
    EXPECT_NEAR(RisingCrossingsPerSecond(up, 0, 1600), 230.0, 25.0);       // about 200 at the start
    EXPECT_NEAR(RisingCrossingsPerSecond(up, 14400, 16000), 750.0, 60.0);  // about 800 at the end

    const float triad[] = {Synth::MidiToHz(60), Synth::MidiToHz(64), Synth::MidiToHz(67)};
    voice.amplitude = 0.6f;
    const SynthBuffer chord = synth.Chord(triad, 1.0, voice);
    // Three voices at 0.6 each could add up to 1.8, so the chord has to be scaled as a whole. The
    // small margin is for float rounding.
    EXPECT_LE(chord.Peak(), 0.6f + 1e-5f);
    EXPECT_GT(chord.Peak(), 0.4f);
}

TEST(SynthTest, NoiseIsSeededAndFiltered) {
    NoiseShape shape;
    shape.envelope = {0.f, 0.f, 1.f, 0.f};
    Synth a(kRate, 7), b(kRate, 7), c(kRate, 8);
    const SynthBuffer first = a.Noise(0.5, shape);
    // Both generators are on their first burst here; comparing after a had made a second one would
    // fail.
    EXPECT_EQ(first.samples(), b.Noise(0.5, shape).samples());
    EXPECT_NE(first.samples(), c.Noise(0.5, shape).samples());
    EXPECT_NE(first.samples(), a.Noise(0.5, shape).samples());  // the next burst is another one

    Synth s(kRate, 3);
    const SynthBuffer white = s.Noise(1.0, shape);
    shape.filter = FilterType::LowPass;
    shape.cutoffHz = 300.f;
    // A new Synth with seed 3 repeats the raw noise behind white. A second burst from s would
    // differ, and the ratio would then measure chance as well as the filter.
    const SynthBuffer low = Synth(kRate, 3).Noise(1.0, shape);
    shape.filter = FilterType::HighPass;
    shape.cutoffHz = 2000.f;
    const SynthBuffer high = Synth(kRate, 3).Noise(1.0, shape);
    shape.filter = FilterType::BandPass;
    shape.cutoffHz = 1000.f;
    // Set last, so the low-pass and high-pass bursts above keep the default q.
    shape.q = 4.f;
    const SynthBuffer band = Synth(kRate, 3).Noise(1.0, shape);
    // Dividing by the white noise's own energy at that frequency leaves the filter's gain. Energy
    // is amplitude squared, so a ratio of 0.05 is an amplitude of about 0.22.
    auto ratio = [&](const SynthBuffer& f, double hz) { return EnergyAt(f, hz) / EnergyAt(white, hz); };
    EXPECT_GT(ratio(low, 100), 0.7);
    EXPECT_LT(ratio(low, 3000), 0.05);
    EXPECT_GT(ratio(high, 3500), 0.7);
    EXPECT_LT(ratio(high, 200), 0.05);
    EXPECT_GT(ratio(band, 1000), 0.7);
    EXPECT_LT(ratio(band, 200), 0.05);
    EXPECT_LT(ratio(band, 3500), 0.05);
}

TEST(SynthTest, SequencesKeepTheTempo) {
    Synth synth(kRate);
    std::vector<Note> notes;
    std::string error;
    // Covers the default length of one beat, a length after the colon, a rest, a chord joined by
    // plus and a bare key number. It asserts because the lines below index into the result.
    ASSERT_TRUE(Synth::ParseNotes("C4 E4:0.5 R:0.5 G4+C5:2 69", notes, &error)) << error;
    ASSERT_EQ(notes.size(), 5u);
    EXPECT_EQ(notes[0].keys, std::vector<float>{60.f});
    EXPECT_EQ(notes[1].beats, 0.5f);
    EXPECT_TRUE(notes[2].keys.empty());
    EXPECT_EQ(notes[3].keys, (std::vector<float>{67.f, 72.f}));
    EXPECT_EQ(notes[4].keys, std::vector<float>{69.f});

    // Start times follow from the beats: the rest begins at beat 1.5, sample 6000, and ends at
    // beat 2, sample 8000; the last note begins at beat 4, sample 16000.
    const SynthBuffer tune = synth.Sequence(notes, 120.f);  // five beats at half a second
    EXPECT_EQ(tune.size(), static_cast<size_t>(2.5 * kRate));
    // The rest is silent; the last note is A4.
    for (size_t i = 6000; i < 8000; ++i) ASSERT_EQ(tune.samples()[i], 0.f) << i;
    EXPECT_NEAR(RisingCrossingsPerSecond(tune, 18200, 19800), 440.0, 6.0);
}

TEST(SynthTest, NoteNamesAndMistakes) {
    EXPECT_EQ(Synth::NoteNumber("A4"), 69);
    EXPECT_EQ(Synth::NoteNumber("c4"), 60);
    EXPECT_EQ(Synth::NoteNumber("F#3"), 54);
    EXPECT_EQ(Synth::NoteNumber("Bb2"), 46);
    // The minus belongs to the octave. Octaves start at C and C4 is 60, so five octaves lower is
    // 0.
    EXPECT_EQ(Synth::NoteNumber("C-1"), 0);
    EXPECT_NEAR(Synth::MidiToHz(69), 440.f, 1e-3f);
    EXPECT_NEAR(Synth::MidiToHz(57), 220.f, 1e-3f);

    // One note is put in beforehand so the last check can tell an untouched list from a cleared
    // one.
    std::vector<Note> notes{Note::Key(60)};
    std::string error;
    // 128 is one above the highest MIDI key, and C10 would be key 132.
    for (const char* bad : {"H4", "C", "C4:", "C4:-1", "C4:x", "128", "C4+", "C10", "E#x"}) {
        EXPECT_FALSE(Synth::ParseNotes(bad, notes, &error)) << bad;
        EXPECT_NE(error.find(bad), std::string::npos) << error;
    }
    EXPECT_EQ(notes.size(), 1u);  // untouched on failure
}

TEST(SynthBufferTest, MixConcatenateNormalise) {
    Synth synth(kRate);
    SynthVoice voice;
    voice.envelope = {0.f, 0.f, 1.f, 0.f};
    const SynthBuffer a = synth.Tone(200.f, 0.5, voice);
    const SynthBuffer b = synth.Tone(300.f, 0.25, voice);

    SynthBuffer joined = SynthBuffer::Concatenate({a, b});
    EXPECT_EQ(joined.size(), a.size() + b.size());
    // The second part starts right at the end of the first, with no overlap.
    EXPECT_EQ(joined.samples()[a.size() + 10], b.samples()[10]);

    SynthBuffer mixed = SynthBuffer::Mix({a, b});
    EXPECT_EQ(mixed.size(), a.size());
    // Mix adds the samples without scaling them down.
    EXPECT_FLOAT_EQ(mixed.samples()[50], a.samples()[50] + b.samples()[50]);
    mixed.MixIn(b, 1.0, 0.5f);  // past the end: grows, with silence between
    EXPECT_EQ(mixed.size(), static_cast<size_t>(1.25 * kRate));
    // 0.75 s lies in the gap between the end of a at 0.5 s and the added copy of b at 1.0 s.
    EXPECT_EQ(mixed.samples()[static_cast<size_t>(0.75 * kRate)], 0.f);

    mixed.NormalizeTo(-6.f);
    EXPECT_NEAR(mixed.PeakDbfs(), -6.f, 1e-4f);
    // -6 dB is 10^(-6/20), about 0.501 of full scale.
    EXPECT_NEAR(mixed.Peak(), 0.501f, 1e-3f);
    SynthBuffer silence = synth.Silence(0.1);
    // Silence has no peak to scale from, so it must come back as silence rather than as a division
    // by zero.
    silence.NormalizeTo(-6.f);
    EXPECT_EQ(silence.Peak(), 0.f);

    joined.FadeOut(0.1);
    EXPECT_EQ(joined.samples().back(), 0.f);

    const auto clip = mixed.ToClip("Blip");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "Blip");
    EXPECT_EQ(clip->frequency(), kRate);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_DOUBLE_EQ(clip->length(), 1.25);
    // A clip stores 16-bit steps, so rounding may move a value by up to half a step.
    EXPECT_NEAR(clip->Peak(), mixed.Peak(), 0.5f / AudioClip::kSampleScale);
    const std::vector<float> back = SynthBuffer::FromClip(*clip).samples();
    ASSERT_EQ(back.size(), mixed.samples().size());
    for (size_t i = 0; i < back.size(); ++i)
        ASSERT_NEAR(back[i], mixed.samples()[i], 0.5f / AudioClip::kSampleScale) << i;

    ScopedLogCapture log;
    // The rates differ, 44100 against 8000, so the mix is refused and logged, and the ten samples
    // stay as they were.
    SynthBuffer other(44100, 10);
    other.MixIn(a);
    EXPECT_EQ(other.size(), 10u);
    EXPECT_TRUE(log.Contains("cannot combine", LogLevel::Error));
}

TEST(SynthTest, TheSameSeedMakesTheSameSounds) {
    // One Synth makes the pieces in a fixed order, so the result also covers the generator's state
    // as it passes from call to call.
    auto make = [](uint64_t seed) {
        Synth s(22050, seed);
        SynthVoice v;
        v.waveform = Waveform::SoftSquare;
        v.vibratoHz = 6.f;
        v.vibratoSemitones = 0.3f;
        SynthBuffer b =
            s.Sequence(std::vector<Note>{Note::Key(62, 0.5f), Note::Key(65, 0.5f, 0.5f)}, 140.f, v);
        b.MixIn(s.Noise(0.2, {FilterType::BandPass, 1500.f, 2.f, {}, 0.3f}), 0.1);
        b.Append(s.Chirp(600.f, 300.f, 0.2));
        return b.NormalizeTo(-6.f).samples();
    };
    EXPECT_EQ(make(5), make(5));
    EXPECT_NE(make(5), make(6));
}

}  // namespace
