/*
 * Checks reading and writing of WAV files and the 16-bit clips they carry. Round trips go through
 * a temporary directory, while the decoding tests build small files in memory with Header and
 * alter single bytes at known offsets. Clips made directly from floats or integers are checked for
 * rounding, clamping and refused shapes. Failures are expected to give a null clip or false
 * together with an error text that names the cause.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/audio/WavFile.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// Builds 0.1 s of sound, 2205 frames at 22050 Hz, with left and right interleaved. The channels
// differ in level and frequency, so swapping them would show.
std::shared_ptr<AudioClip> StereoSweep() {
    std::vector<float> s;
    for (int i = 0; i < 2205; ++i) {
        s.push_back(0.8f * std::sin(0.05f * i));
        s.push_back(-0.5f * std::cos(0.031f * i));
    }
    // Indices 10 and 11 are the left and right samples of frame 5.
    s[10] = 1.f;  // the extremes survive too
    s[11] = -1.f;
    return AudioClip::Create("Sweep", std::move(s), 2, 22050);
}

class WavFileTest : public ::testing::Test {
protected:
    // The process id keeps test runs going on at the same time out of each other's directory.
    WavFileTest() : dir(fs::temp_directory_path() / ("snugrow-wav-" + std::to_string(::getpid()))) {
        fs::create_directories(dir);
    }
    ~WavFileTest() override { fs::remove_all(dir); }

    fs::path dir;
};

TEST_F(WavFileTest, RoundTripThroughAFile) {
    const auto clip = StereoSweep();
    for (WavEncoding encoding : {WavEncoding::Pcm16, WavEncoding::Float32}) {
        // Both encodings use the same path, so the second pass also replaces an existing file. The
        // clip's name is later expected to be the file name without its extension.
        const std::string path = (dir / "Sweep.wav").string();
        std::string error;
        ASSERT_TRUE(WavFile::Save(*clip, path, encoding, &error)) << error;
        EXPECT_FALSE(fs::exists(path + ".tmp"));
        const auto back = WavFile::Load(path, &error);
        ASSERT_NE(back, nullptr) << error;
        EXPECT_EQ(back->name(), "Sweep");
        EXPECT_EQ(back->channels(), 2);
        EXPECT_EQ(back->frequency(), 22050);
        // samples() counts frames, not single values: 2205 here, although the clip holds 4410
        // numbers.
        EXPECT_EQ(back->samples(), clip->samples());
        EXPECT_DOUBLE_EQ(back->length(), 0.1);
        // The clip's own 16-bit steps come back exactly in either encoding.
        EXPECT_EQ(back->data(), clip->data());
    }
}

// Builds the smallest usual WAV file, with the sound starting at byte 44. The damage cases rely on
// these offsets: format chunk at 12 and its size at 16, encoding 20, channels 22, rate 24, block
// alignment 32, bits 34, data chunk at 36 and its size at 40.
std::vector<uint8_t> Header(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                            const std::vector<uint8_t>& data) {
    std::vector<uint8_t> b;
    auto put = [&](uint32_t v, int n) {
        // Writes the lowest byte first, as RIFF needs: 8000 is 0x1F40 and becomes 40 1F 00 00.
        for (int i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    tag("RIFF");
    // Counts what follows this field: 4 bytes for WAVE, 24 for the format chunk and 8 for the data
    // chunk's header, plus the data.
    put(static_cast<uint32_t>(36 + data.size()), 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(format, 2);
    put(channels, 2);
    put(rate, 4);
    put(rate * channels * bits / 8, 4);
    // Bytes per frame: two channels of 16 bits give 4.
    put(channels * bits / 8, 2);
    put(bits, 2);
    tag("data");
    put(static_cast<uint32_t>(data.size()), 4);
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

TEST(WavDecodeTest, EightAndTwentyFourBitPcm) {
    std::string error;
    auto eight = WavFile::Decode(Header(1, 1, 8000, 8, {0, 128, 255}), "Eight", &error);
    ASSERT_NE(eight, nullptr) << error;
    // 8-bit samples are unsigned with silence at 128, so 0 maps to (0 - 128) / 128 = -1.
    EXPECT_FLOAT_EQ(eight->Sample(0, 0), -1.f);
    EXPECT_FLOAT_EQ(eight->Sample(1, 0), 0.f);

    // Lowest byte first, the samples are 0x400000 and 0xC00000. The first is 4194304 of 8388608,
    // or 0.5; the second has its sign bit set and must be extended to a negative number to give
    // -0.5.
    auto deep = WavFile::Decode(Header(1, 1, 8000, 24, {0x00, 0x00, 0x40, 0x00, 0x00, 0xC0}), "Deep", &error);
    ASSERT_NE(deep, nullptr) << error;
    EXPECT_FLOAT_EQ(deep->Sample(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(deep->Sample(1, 0), -0.5f);
}

TEST(WavDecodeTest, ChunksBeforeTheFormatAndOddPaddingAreSkipped) {
    auto bytes = Header(1, 1, 8000, 16, {0x00, 0x40});
    // Insert a 3-byte "LIST" chunk (padded to 4) before "fmt ".
    const std::vector<uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Byte 12 is just after WAVE. The chunk states 3 bytes but takes up 4, so a reader that
    // ignores the padding would look for the next chunk one byte early.
    bytes.insert(bytes.begin() + 12, list.begin(), list.end());
    std::string error;
    auto clip = WavFile::Decode(bytes, "Listed", &error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_FLOAT_EQ(clip->Sample(0, 0), 0.5f);
}

// A way to spoil a good file, and a part of the message the decoder must then give.
struct BadCase {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> damage;
    const char* reason;
};

TEST(WavDecodeTest, DamagedFilesGiveAClearError) {
    const std::vector<BadCase> cases = {
        {"empty", [](auto& b) { b.clear(); }, "not a RIFF/WAVE"},
        {"not a wave", [](auto& b) { b[8] = 'A'; }, "not a RIFF/WAVE"},
        {"cut short", [](auto& b) { b.erase(b.end() - 3, b.end()); }, "runs past the end"},
        {"huge chunk", [](auto& b) { b[40] = b[41] = b[42] = b[43] = 0xFF; }, "runs past the end"},
        {"no data", [](auto& b) { b[36] = 'x'; }, "no data chunk"},
        {"no format", [](auto& b) { b[12] = 'x'; }, "no format chunk"},
        {"short format",
         [](auto& b) {
             // With a stated size of 8 the format chunk ends at byte 28, so the next header is
             // read from there. Its size comes from bytes 32 to 35, the old alignment and bit
             // depth, which make 0x00100004, far more than the file holds.
             b[16] = 8;
             b[36 - 8] = 'x';
         },
         "runs past the end"},
        {"compressed", [](auto& b) { b[20] = 2; }, "unsupported encoding"},
        {"12-bit", [](auto& b) { b[34] = 12; }, "12-bit"},
        {"three channels",
         [](auto& b) {
             b[22] = 3;
             // The alignment is changed to match three 16-bit channels, so the channel count is
             // the sole thing wrong.
             b[32] = 6;
         },
         "3 channels"},
        {"no rate", [](auto& b) { b[24] = b[25] = b[26] = b[27] = 0; }, "sample rate"},
        {"bad alignment", [](auto& b) { b[32] = 3; }, "block alignment"},
        {"half a frame",
         [](auto& b) {
             // The stated size and the real one are both 7, so the chunk fits in the file but ends
             // inside the second 4-byte frame.
             b[40] = 7;
             b.pop_back();
         },
         "inside a frame"},
    };
    for (const auto& c : cases) {
        // Two stereo 16-bit frames of silence, built anew for each case so that damage does not
        // add up.
        auto bytes = Header(1, 2, 8000, 16, std::vector<uint8_t>(8, 0));
        c.damage(bytes);
        std::string error;
        EXPECT_EQ(WavFile::Decode(bytes, "Bad", &error), nullptr) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find("\"Bad\""), std::string::npos) << c.what;
    }
}

TEST_F(WavFileTest, MissingFilesAndUnwritablePlaces) {
    std::string error;
    EXPECT_EQ(WavFile::Load((dir / "Nothing.wav").string(), &error), nullptr);
    EXPECT_NE(error.find("cannot open"), std::string::npos);

    const auto clip = StereoSweep();
    // Save reports the missing directories instead of creating them.
    EXPECT_FALSE(
        WavFile::Save(*clip, (dir / "no" / "such" / "dir.wav").string(), WavEncoding::Pcm16, &error));
    EXPECT_NE(error.find("cannot write"), std::string::npos);
}

TEST(AudioClipTest, MadeInCode) {
    std::string error;
    auto clip = AudioClip::FromInt16("Blip", {0, 16384, -32768, 32767}, 1, 44100, &error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->samples(), 4);
    EXPECT_FLOAT_EQ(clip->Sample(1, 0), 0.5f);
    // The peak comes from -32768, which is exactly -1; 32767 alone would fall just short of 1.
    EXPECT_FLOAT_EQ(clip->Peak(), 1.f);
    // Floats are kept to the nearest 16-bit step; beyond full scale they are held at its edge.
    auto rounded = AudioClip::Create("Steps", {0.25f, 1.f, -1.f, 2.f, -3.f, 1.4f / 32768.f}, 1, 8000);
    ASSERT_NE(rounded, nullptr);
    // Values are multiplied by 32768, so 0.25 gives 8192, while 1.0 would give 32768, one more
    // than 16 bits can hold, and becomes 32767. 1.4 steps round to 1.
    EXPECT_EQ(rounded->data(), (std::vector<int16_t>{8192, 32767, -32768, 32767, -32768, 1}));
    EXPECT_NEAR(clip->length(), 4.0 / 44100, 1e-12);

    auto stereo = AudioClip::Create("Wide", {0.f, 1.f, std::nanf(""), 0.5f}, 2, 48000);
    ASSERT_NE(stereo, nullptr);
    EXPECT_EQ(stereo->samples(), 2);
    EXPECT_EQ(stereo->Sample(1, 0), 0.f);  // not-a-number became silence

    EXPECT_EQ(AudioClip::Create("Odd", {0.f, 1.f, 0.f}, 2, 48000, &error), nullptr);
    EXPECT_NE(error.find("whole frames"), std::string::npos);
    // Six values make one whole frame of six channels, so it is the channel count that is refused
    // here.
    EXPECT_EQ(AudioClip::Create("Surround", std::vector<float>(6), 6, 48000, &error), nullptr);
    EXPECT_EQ(AudioClip::Create("Slow", std::vector<float>(6), 1, 0, &error), nullptr);
    EXPECT_NE(error.find("sample rate"), std::string::npos);
}

}  // namespace
