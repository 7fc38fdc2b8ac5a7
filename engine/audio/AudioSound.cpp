/*
 * Picks a clip and pitch, has AudioSystem start a voice, and keeps the voice's id so it can be
 * capped, stopped or given a new gain. Ids are held oldest first. The mixer also ends voices by
 * itself, so Play clears out dead ids before relying on the list.
 */
#include "engine/audio/AudioSound.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

void AudioSound::Forget() {
    AudioSystem* system = AudioSystem::Current();
    if (!system) {
        m_voices.clear();
        return;
    }
    std::erase_if(m_voices, [system](uint32_t v) { return !system->Mixer().IsPlaying(v); });
}

void AudioSound::Play(Node* emitter, const std::string& eventName) {
    AudioSystem* system = AudioSystem::Current();
    if (!system || !IsActiveAndEnabled()) return;
    Forget();
    // Relies on Forget just above: a dead id would keep the loop from restarting.
    if (m_loop && !m_voices.empty()) return;
    std::string clipName;
    if (!m_clips.empty()) clipName = m_clips[m_clips.size() == 1 ? 0 : system->RandomIndex(m_clips.size())];
    // A spread of 0.04 and a draw of 0.75 give 1 + 0.04 * 0.5 = 1.02.
    float pitch = m_pitchSpread > 0 ? 1.0f + m_pitchSpread * (2.0f * system->RandomUnit() - 1.0f) : 1.0f;
    uint32_t voice = system->StartVoice(*this, clipName, eventName, emitter, pitch);
    if (voice == 0) return;
    // The oldest voice goes only once the new one has started, so a refused play silences nothing.
    if (static_cast<int>(m_voices.size()) >= m_maxVoices) {
        system->Mixer().Stop(m_voices.front());
        m_voices.erase(m_voices.begin());
    }
    m_voices.push_back(voice);
}

void AudioSound::Stop() {
    if (AudioSystem* system = AudioSystem::Current())
        for (uint32_t v : m_voices)
            system->Mixer().Stop(v);
    m_voices.clear();
}

bool AudioSound::IsPlaying() const {
    AudioSystem* system = AudioSystem::Current();
    if (!system) return false;
    return std::any_of(m_voices.begin(), m_voices.end(),
                       [system](uint32_t v) { return system->Mixer().IsPlaying(v); });
}

void AudioSound::OnAudioEvent(const std::string& eventName, AudioAction action, const std::string&,
                              Node* emitter) {
    if (action == AudioAction::Play) Play(emitter, eventName);
    if (action == AudioAction::Stop) Stop();
}

void AudioSound::RefreshGain() {
    AudioSystem* system = AudioSystem::Current();
    if (!system) return;
    float gain = EffectiveGain();
    for (uint32_t v : m_voices)
        system->Mixer().SetGain(v, gain);
}

void AudioSound::OnDisable() {
    Stop();
    AudioComponent::OnDisable();
}

}  // namespace engine
