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
// The sum goes through a limiter: a pile of sounds at once is turned down as a
// whole (at once, then back up over a fifth of a second) rather than clipped,
// and the output never reaches full scale.
class AudioMixer {
public:
    using VoiceId = uint32_t;  // 0 names no voice

    explicit AudioMixer(int sampleRate);

    // Starts a clip; `pan` from -1 (left) to 1 (right); `pitch` 2 plays it an
    // octave up (and in half the time). When every voice is busy the oldest
    // one-shot makes room.
    VoiceId Play(std::shared_ptr<const AudioClip> clip, float gain, float pan = 0.0f, bool loop = false,
                 float pitch = 1.0f);
    // Ends a voice: it reads as stopped at once and fades out in a few milliseconds.
    void Stop(VoiceId voice);
    // Ends every voice at once, without a fade.
    void StopAll();
    bool IsPlaying(VoiceId voice) const;
    // Gain changes glide over a few milliseconds (2 ms to a third), so muting never clicks.
    void SetGain(VoiceId voice, float gain);
    void SetMasterGain(float gain);
    float MasterGain() const;

    void Mix(float* interleavedStereo, int frames);
    void Advance(int frames);

    int SampleRate() const { return m_sampleRate; }
    // Voices playing, not counting those fading out after a stop.
    size_t VoiceCount() const;

    // How far the limiter has turned the sum down just now: 1 when it is not at work.
    float LimiterGain() const;

    static constexpr size_t MAX_VOICES = 48;
    // The limiter keeps every sample at most this loud (about -1 dBFS).
    static constexpr float LIMIT = 0.89f;

private:
    struct Voice {
        VoiceId id = 0;  // 0 once stopped, while it fades out
        std::shared_ptr<const AudioClip> clip;
        double position = 0;  // in the clip's samples
        double step = 1;      // clip samples per output frame
        float gain = 0, targetGain = 0;
        float left = 1, right = 1;
        bool loop = false;
    };
    Voice* FindLocked(VoiceId voice);
    size_t VoiceCountLocked() const;
    static void EndLocked(Voice& v);
    static bool Finished(const Voice& v);

    int m_sampleRate;
    float m_master = 1.0f;
    float m_glide;    // share of the way to the target gain covered per frame
    float m_release;  // share of the way back to full gain the limiter covers per frame
    float m_limiter = 1.0f;
    VoiceId m_nextId = 1;
    std::vector<Voice> m_voices;
    mutable std::mutex m_mutex;
};

}  // namespace engine
