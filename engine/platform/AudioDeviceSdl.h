#pragma once
#include <cstdint>
#include <memory>

#include "engine/platform/AudioDevice.h"

namespace engine {

// The SDL2 audio output. SDL converts to whatever the hardware wants, so the
// mixer always sees the rate it asked for.
class AudioDeviceSdl : public AudioDevice {
public:
    static std::unique_ptr<AudioDeviceSdl> Open(int sampleRate, Render render);
    ~AudioDeviceSdl() override;

    int SampleRate() const override { return m_sampleRate; }
    void SetPaused(bool paused) override;

private:
    AudioDeviceSdl() = default;
    static void Callback(void* self, uint8_t* stream, int length);

    Render m_render;
    uint32_t m_device = 0;
    int m_sampleRate = 0;
};

}  // namespace engine
