/*
 * Turns interleaved float samples into the bytes of a 16-bit PCM WAV file and back. Writing builds
 * the complete file in memory, a 44-byte header and then the samples, and stores it with one call;
 * reading loads the complete file and walks its chunks until it has the samples. Both directions
 * scale by 32767, and a failure shows in the return value, with the reason in the error string if
 * the caller gave one.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/io/Files.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

// WAV numbers are little-endian, so the low byte goes first: 0x1234 is stored as 34 12.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xff));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}

// Does no bounds check: the caller must know that two bytes are there.
uint32_t Get16(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8;
}

uint32_t Get32(const uint8_t* p) {
    return Get16(p) | Get16(p + 2) << 16;
}

// Returns false so that a caller can set the reason and leave in one statement; `error` may be
// null.
bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

}  // namespace

bool WavFile::Write(const std::string& path, const Sound& sound, std::string* error) {
    if (sound.channels < 1 || sound.channels > 8 || sound.sampleRate < 1)
        return Fail(error, Str("cannot write ", sound.channels, " channels at ", sound.sampleRate, " Hz"));
    // Counted in 64 bits and checked against the limit before the casts below, so the 32-bit size
    // fields cannot overflow.
    uint64_t dataBytes = uint64_t(sound.samples.size()) * 2;
    if (dataBytes + 44 > MAX_BYTES)
        return Fail(error, Str("a WAV file of ", dataBytes, " bytes is too long"));
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(dataBytes) + 44);
    auto tag = [&](const char* four) { out.insert(out.end(), four, four + 4); };
    uint32_t channels = static_cast<uint32_t>(sound.channels), rate = static_cast<uint32_t>(sound.sampleRate);
    tag("RIFF");
    // This size leaves out its own field and the tag before it: 44 header bytes less 8 is 36.
    Put32(out, static_cast<uint32_t>(36 + dataBytes));
    tag("WAVE");
    tag("fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, channels);
    Put32(out, rate);
    // Bytes per second: 44100 Hz in stereo gives 44100 * 2 * 2 = 176400.
    Put32(out, rate * channels * 2);
    Put16(out, channels * 2);
    Put16(out, 16);
    tag("data");
    Put32(out, static_cast<uint32_t>(dataBytes));
    for (float s : sound.samples) {
        // NaN has to go before the conversion to an integer, which has no defined result for it;
        // infinities become silence too.
        float clipped = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        auto value = static_cast<int16_t>(std::lround(clipped * 32767.0f));
        Put16(out, static_cast<uint16_t>(value));
    }
    return Files::WriteAllBytes(path, out, error);
}

std::optional<WavFile::Sound> WavFile::Read(const std::string& path, std::string* error) {
    auto bytes = Files::ReadAllBytes(path, error, MAX_BYTES);
    if (!bytes) return std::nullopt;
    const std::vector<uint8_t>& b = *bytes;
    auto fail = [&](const std::string& why) -> std::optional<Sound> {
        Fail(error, Str(path, ": ", why));
        return std::nullopt;
    };
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return fail("not a WAV file");
    Sound sound;
    bool format = false;
    // Chunks one after another, each padded to an even length; unknown ones are skipped.
    for (size_t at = 12; at + 8 <= b.size();) {
        uint32_t size = Get32(&b[at + 4]);
        size_t body = at + 8;
        // The loop condition keeps `body` within the file, so this subtraction cannot wrap,
        // whereas adding a huge `size` to `body` could where size_t has 32 bits.
        if (size > b.size() - body) return fail("a chunk runs past the end of the file");
        if (std::memcmp(&b[at], "fmt ", 4) == 0) {
            if (size < 16) return fail("the format chunk is too short");
            if (Get16(&b[body]) != 1 || Get16(&b[body + 14]) != 16) return fail("not 16-bit PCM");
            sound.channels = static_cast<int>(Get16(&b[body + 2]));
            sound.sampleRate = static_cast<int>(Get32(&b[body + 4]));
            if (sound.channels < 1 || sound.sampleRate < 1) return fail("no channels or no sample rate");
            format = true;
        } else if (std::memcmp(&b[at], "data", 4) == 0) {
            if (!format) return fail("the samples come before their format");
            // An odd last byte is dropped.
            size_t count = size / 2;
            sound.samples.resize(count);
            for (size_t i = 0; i < count; ++i)
                sound.samples[i] =
                    static_cast<float>(static_cast<int16_t>(Get16(&b[body + 2 * i]))) / 32767.0f;
            return sound;
        }
        // A 5-byte chunk with its body at 20 puts the next header at 20 + 5 + 1 = 26.
        at = body + size + (size & 1);
    }
    return fail(format ? "no samples" : "no format");
}

}  // namespace engine
