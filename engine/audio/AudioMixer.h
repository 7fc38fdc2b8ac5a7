#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Mixes playing clips into interleaved stereo. Called from the main thread
// (play, stop, gains) and from the sound device's thread (Mix) at once, so
// every call takes one lock. With no device, Advance moves every voice on by
// the frame's time without making a sound: the silent mixer of headless runs.
class AudioMixer {
public:
    using VoiceId = uint32_t;  // 0 names no voice

    explicit AudioMixer(int sampleRate);

    // Starts a clip; `pan` from -1 (left) to 1 (right). When every voice is
    // busy the oldest one-shot makes room.
    VoiceId Play(std::shared_ptr<const AudioClip> clip, float gain, float pan = 0.0f, bool loop = false);
    void Stop(VoiceId voice);
    void StopAll();
    bool IsPlaying(VoiceId voice) const;
    // Gain changes glide over a few milliseconds (2 ms to a third), so muting never clicks.
    void SetGain(VoiceId voice, float gain);
    void SetMasterGain(float gain);
    float MasterGain() const;

    void Mix(float* interleavedStereo, int frames);
    void Advance(int frames);

    int SampleRate() const { return m_sampleRate; }
    size_t VoiceCount() const;

    static constexpr size_t MAX_VOICES = 48;

private:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        double position = 0;  // in the clip's samples
        double step = 1;      // clip samples per output frame
        float gain = 0, targetGain = 0;
        float left = 1, right = 1;
        bool loop = false;
    };
    Voice* FindLocked(VoiceId voice);

    int m_sampleRate;
    float m_master = 1.0f;
    float m_glide;  // share of the way to the target gain covered per frame
    VoiceId m_nextId = 1;
    std::vector<Voice> m_voices;
    mutable std::mutex m_mutex;
};

}  // namespace engine
