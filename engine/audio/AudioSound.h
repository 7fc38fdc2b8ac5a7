#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioComponent.h"

namespace engine {

// Plays a clip, or one of several variations picked at random, when told to
// or when an event it listens to is posted. A one-shot played again overlaps
// the last (up to a few voices); a loop already playing goes on. A one-shot
// posted while muted is dropped; a loop starts silent, so unmuting brings it
// back. Deactivating the node stops its sound.
class AudioSound : public AudioComponent {
public:
    void SetClip(const std::string& clip) { m_clips = {clip}; }
    void SetClips(std::vector<std::string> clips) { m_clips = std::move(clips); }
    const std::vector<std::string>& Clips() const { return m_clips; }
    void SetLoop(bool loop) { m_loop = loop; }
    bool IsLoop() const { return m_loop; }
    void SetMaxVoices(int voices) { m_maxVoices = voices < 1 ? 1 : voices; }
    // Each play is pitched up or down at random by up to this share (0.04: 4%),
    // so a sound heard many times in a row never sounds like a copy.
    void SetPitchSpread(float spread) { m_pitchSpread = spread < 0 ? 0 : (spread > 0.5f ? 0.5f : spread); }
    float PitchSpread() const { return m_pitchSpread; }

    void Play(Node* emitter = nullptr, const std::string& eventName = {});
    void Stop();
    bool IsPlaying() const;

    void OnAudioEvent(const std::string& eventName, AudioAction action, const std::string& value,
                      Node* emitter) override;
    // Applies a change of volume or mute here or above to the voices playing.
    void RefreshGain();

protected:
    void OnDisable() override;

private:
    void Forget();

    std::vector<std::string> m_clips;
    bool m_loop = false;
    int m_maxVoices = 4;
    float m_pitchSpread = 0;
    std::vector<uint32_t> m_voices;  // the mixer's voices of this sound
};

}  // namespace engine
