/*
 * Converts between WAV bytes and audio clips. Load reads a whole file and passes it to Decode,
 * which first walks the chunks to find the format and the data, then checks the format fields, and
 * only then turns samples into floats. Save goes the other way: Encode builds the complete file in
 * memory, and the bytes reach the target through a temporary file and a rename. Failures in Load,
 * Decode and Save are reported through the return value and an optional error text.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace engine {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

std::shared_ptr<AudioClip> Fail(std::string* error, const std::string& name, const std::string& why) {
    if (error) *error = "WAV \"" + name + "\": " + why;
    return nullptr;
}

// Putting the value together byte by byte gives little-endian order on any host and needs no
// alignment of `p`.
uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
// Reads four bytes without a check; the caller must know that they are there.
bool Tag(const uint8_t* p, const char* tag) {
    return std::equal(p, p + 4, tag);
}

void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

// Relies on Decode having refused other widths: float data is 32-bit here, and the default case
// below can only mean 32-bit PCM.
float DecodeSample(const uint8_t* p, int bits, bool isFloat) {
    if (isFloat) {
        const uint32_t u = U32(p);
        float f;
        std::memcpy(&f, &u, sizeof f);
        return f;
    }
    switch (bits) {
        case 8:
            return (static_cast<float>(p[0]) - 128.f) / 128.f;  // 8-bit WAV is unsigned
        case 16:
            // The cast to a signed type brings back the sign: 0x8000 becomes -32768 and so -1.0.
            return static_cast<float>(static_cast<int16_t>(U16(p))) / 32768.f;
        case 24: {
            int32_t v = static_cast<int32_t>(p[0] | (p[1] << 8) | (p[2] << 16));
            // Extends the sign from bit 23: 0xFFFFFF is 16777215, less 16777216 gives -1.
            if (v & 0x800000) v -= 0x1000000;
            return static_cast<float>(v) / 8388608.f;
        }
        default:
            return static_cast<float>(static_cast<double>(static_cast<int32_t>(U32(p))) / 2147483648.0);
    }
}

}  // namespace

std::shared_ptr<AudioClip> WavFile::Decode(std::span<const uint8_t> bytes, std::string name,
                                           std::string* error) {
    const size_t size = bytes.size();
    const uint8_t* b = bytes.data();
    // The length test comes first because the tags are read at offsets 0 and 8. The size field
    // between them is not used; the walk below goes by the real number of bytes.
    if (size < 12 || !Tag(b, "RIFF") || !Tag(b + 8, "WAVE")) return Fail(error, name, "not a RIFF/WAVE file");

    const uint8_t* fmt = nullptr;
    size_t fmtSize = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    size_t at = 12;
    // A chunk header takes 8 bytes, so a shorter tail after the last chunk is ignored.
    while (at + 8 <= size) {
        const uint8_t* chunk = b + at;
        const size_t chunkSize = U32(chunk + 4);
        // Cannot wrap, because the loop condition leaves at least 8 bytes. Comparing the chunk's
        // size with this room avoids a sum that might overflow.
        const size_t room = size - at - 8;
        if (chunkSize > room) {
            // A cut-short file; reading what is there would pass a damaged sound off as whole.
            return Fail(
                error, name,
                "chunk \"" + std::string(reinterpret_cast<const char*>(chunk), 4) + "\" runs past the end");
        }
        // Chunks are only noted here and decoded after the walk, so their order does not matter.
        // If a kind occurs twice the last one counts, and unknown kinds are skipped.
        if (Tag(chunk, "fmt ")) {
            fmt = chunk + 8;
            fmtSize = chunkSize;
        } else if (Tag(chunk, "data")) {
            data = chunk + 8;
            dataSize = chunkSize;
        }
        // Chunks start on even offsets: one of 5 bytes moves on by 8 + 5 + 1 = 14. A missing pad
        // byte at the very end merely stops the loop.
        at += 8 + chunkSize + (chunkSize & 1);
    }
    if (!fmt) return Fail(error, name, "no format chunk");
    if (!data) return Fail(error, name, "no data chunk");
    // The fields read below reach up to byte 15 of the chunk.
    if (fmtSize < 16) return Fail(error, name, "format chunk too short");

    uint16_t format = U16(fmt);
    const int channels = U16(fmt + 2);
    const uint32_t rate = U32(fmt + 4);
    const int blockAlign = U16(fmt + 12);
    const int bits = U16(fmt + 14);
    // Here the outer code is only a marker and the real encoding sits further in. Replacing
    // `format` lets the checks below treat both layouts alike.
    if (format == kFormatExtensible) {
        if (fmtSize < 40) return Fail(error, name, "extensible format chunk too short");
        format = U16(fmt + 24);  // first two bytes of the sub-format GUID
    }
    const bool isFloat = format == kFormatFloat;
    if (format != kFormatPcm && !isFloat)
        return Fail(error, name, "unsupported encoding " + std::to_string(format) + " (PCM or float only)");
    if (isFloat ? bits != 32 : (bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return Fail(error, name, std::to_string(bits) + "-bit samples are not supported");
    if (channels < 1 || channels > AudioClip::kMaxChannels)
        return Fail(error, name, std::to_string(channels) + " channels (only mono and stereo)");
    if (rate < static_cast<uint32_t>(AudioClip::kMinFrequency) ||
        rate > static_cast<uint32_t>(AudioClip::kMaxFrequency))
        return Fail(error, name, "sample rate " + std::to_string(rate) + " Hz is out of range");
    const int bytesPerSample = bits / 8;
    // 16-bit stereo must say 4. As channels and sample width are at least 1 by now, a match also
    // means that the remainder below is not taken by zero.
    if (blockAlign != bytesPerSample * channels) return Fail(error, name, "inconsistent block alignment");
    if (dataSize % static_cast<size_t>(blockAlign) != 0) return Fail(error, name, "data ends inside a frame");

    // Counts the samples of all channels together, still interleaved.
    const size_t count = dataSize / static_cast<size_t>(bytesPerSample);
    std::vector<float> samples(count);
    for (size_t i = 0; i < count; ++i) samples[i] = DecodeSample(data + i * bytesPerSample, bits, isFloat);
    return AudioClip::Create(std::move(name), std::move(samples), channels, static_cast<int>(rate), error);
}

std::shared_ptr<AudioClip> WavFile::Load(const std::string& path, std::string* error) {
    const std::string name = std::filesystem::path(path).stem().string();
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(error, name, "cannot open " + path);
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // tellg gives -1 on failure, which must be caught before the size is used for the buffer.
    if (size < 0) return Fail(error, name, "cannot read " + path);
    if (size > kMaxFileBytes)
        return Fail(error, name, "file is too large (" + std::to_string(size) + " bytes)");
    in.seekg(0);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    // A read that ends early sets the stream's fail state, so a file that shrank meanwhile is
    // refused too.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size))
        return Fail(error, name, "cannot read " + path);
    return Decode(bytes, name, error);
}

std::vector<uint8_t> WavFile::Encode(const AudioClip& clip, WavEncoding encoding) {
    const bool isFloat = encoding == WavEncoding::Float32;
    const uint32_t bytesPerSample = isFloat ? 4 : 2;
    const uint32_t channels = static_cast<uint32_t>(clip.channels());
    const uint32_t rate = static_cast<uint32_t>(clip.frequency());
    const uint32_t dataBytes = static_cast<uint32_t>(clip.data().size()) * bytesPerSample;

    std::vector<uint8_t> out;
    // 44 is the 12-byte RIFF header, the 24-byte format chunk and the 8-byte header of the data
    // chunk.
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // This size leaves out the tag and itself, hence 44 - 8 = 36. For 100 frames of 16-bit stereo
    // the data is 400 bytes, this field 436 and the whole file 444.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, isFloat ? kFormatFloat : kFormatPcm);
    Put16(out, channels);
    Put32(out, rate);
    // Bytes per second, then bytes per frame: 16-bit stereo at 48000 Hz gives 192000 and 4.
    Put32(out, rate * channels * bytesPerSample);
    Put16(out, channels * bytesPerSample);
    Put16(out, bytesPerSample * 8);
    PutTag(out, "data");
    // Samples take 2 or 4 bytes, so the data length is always even and no pad byte has to follow.
    Put32(out, dataBytes);
    for (int16_t v : clip.data()) {
        if (isFloat) {
            // The values come from 16-bit samples, so Float32 changes their form but adds no
            // precision.
            const float f = static_cast<float>(v) / AudioClip::kSampleScale;
            uint32_t u;
            std::memcpy(&u, &f, sizeof u);
            Put32(out, u);
        } else {
            Put16(out, static_cast<uint16_t>(v));
        }
    }
    return out;
}

bool WavFile::Save(const AudioClip& clip, const std::string& path, WavEncoding encoding, std::string* error) {
    const std::vector<uint8_t> bytes = Encode(clip, encoding);
    // Kept next to the target so that the rename stays within one directory.
    const std::string temp = path + ".tmp";
    {
        // The inner block closes the stream before the rename, which Windows may refuse for a file
        // still open.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (out)
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
        // Buffered bytes may fail only when they are written out, so the flush has to come before
        // the check. A stream that never opened is caught by the same check.
        out.flush();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            if (error) *error = "cannot write " + path;
            return false;
        }
    }
    std::error_code ec;
    // Until this succeeds a previous file at `path` is untouched; on POSIX systems the rename
    // replaces it in one step.
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        if (error) *error = "cannot replace " + path;
        return false;
    }
    return true;
}

}  // namespace engine
