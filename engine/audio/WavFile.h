#pragma once
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Sound in a WAV file: 16-bit PCM, one or more interleaved channels, the form
// every player and editor opens. Reading takes that form only; anything else,
// cut short or damaged, reads as none with the reason.
class WavFile {
public:
    struct Sound {
        int sampleRate = 0;
        int channels = 0;
        std::vector<float> samples;  // interleaved, -1..1

        size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
        double Duration() const { return sampleRate > 0 ? double(Frames()) / sampleRate : 0.0; }
    };

    // Samples past full scale are clipped to it.
    static bool Write(const std::string& path, const Sound& sound, std::string* error = nullptr);
    static std::optional<Sound> Read(const std::string& path, std::string* error = nullptr);

    // Larger files are refused when read: ten minutes of stereo at 48 kHz fit.
    static constexpr size_t MAX_BYTES = size_t(128) << 20;
};

}  // namespace engine
