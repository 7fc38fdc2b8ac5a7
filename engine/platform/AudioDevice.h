#pragma once
#include <functional>
#include <memory>

namespace engine {

// Sound output: the device asks for interleaved stereo float samples from its
// own thread through the render callback given when it was opened.
class AudioDevice {
public:
    using Render = std::function<void(float* interleavedStereo, int frames)>;

    virtual ~AudioDevice() = default;
    virtual int SampleRate() const = 0;
    virtual void SetPaused(bool paused) = 0;

    // The system's default output. None, with one warning, when the machine
    // has no sound output (the caller then mixes silently).
    static std::unique_ptr<AudioDevice> OpenDefault(int sampleRate, Render render);
};

}  // namespace engine
