/*
 * Plays sound through SDL2: opening hands the device the render function, and from then on SDL's
 * own thread calls Callback, which clears the buffer and lets the render function fill it. The
 * render function therefore runs concurrently with the thread that owns the device. A nonzero
 * m_device marks a finished opening, and the destructor and SetPaused act on nothing else.
 */
#include "engine/platform/AudioDeviceSdl.h"

#include <SDL.h>

#include <cstring>

#include "engine/log/Log.h"

namespace engine {

std::unique_ptr<AudioDevice> AudioDevice::OpenDefault(int sampleRate, Render render) {
    return AudioDeviceSdl::Open(sampleRate, std::move(render));
}

std::unique_ptr<AudioDeviceSdl> AudioDeviceSdl::Open(int sampleRate, Render render) {
    // Reference counted by SDL, so the window's own SDL_Init is left alone.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(Str("no sound output: ", SDL_GetError()));
        return nullptr;
    }
    std::unique_ptr<AudioDeviceSdl> device(new AudioDeviceSdl());
    device->m_render = std::move(render);
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;  // about 23 ms: short enough for taps, long enough not to starve
    want.callback = &AudioDeviceSdl::Callback;
    // SDL keeps this raw pointer. The object lives on the heap, so moving the unique_ptr leaves
    // its address valid.
    want.userdata = device.get();
    SDL_AudioSpec got{};
    // The last 0 allows no changes to the format, so SDL converts and got.freq equals the rate
    // asked for.
    device->m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (device->m_device == 0) {
        Log::Warning(Str("no sound output: ", SDL_GetError()));
        // Balances the SDL_InitSubSystem above; the destructor skips its own call because m_device
        // is still 0.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    device->m_sampleRate = got.freq;
    // SDL opens devices paused, so callbacks begin here, after m_render and m_sampleRate are set.
    SDL_PauseAudioDevice(device->m_device, 0);
    Log::Info(Str("sound output: ", SDL_GetCurrentAudioDriver(), " at ", got.freq, " Hz"));
    return device;
}

AudioDeviceSdl::~AudioDeviceSdl() {
    if (m_device != 0) {
        // Waits for a running callback, so the mixer may go right after.
        SDL_CloseAudioDevice(m_device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void AudioDeviceSdl::SetPaused(bool paused) {
    if (m_device != 0) SDL_PauseAudioDevice(m_device, paused ? 1 : 0);
}

void AudioDeviceSdl::Callback(void* self, uint8_t* stream, int length) {
    auto* device = static_cast<AudioDeviceSdl*>(self);
    std::memset(stream, 0, static_cast<size_t>(length));
    // A frame is two floats, 8 bytes: a buffer of 8192 bytes gives 1024 frames.
    int frames = length / static_cast<int>(2 * sizeof(float));
    if (device->m_render) device->m_render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace engine
