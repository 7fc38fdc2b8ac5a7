/*
 * Ties a part's enabled time to the registry in AudioSystem and turns its volume and mute into
 * gains for voices. Event names given before enabling wait in a list that Register reads; later
 * ones go to the registry directly. Gains are worked out by walking up the nodes, while a change
 * is pushed down to the sounds below.
 */
#include "engine/audio/AudioComponent.h"

#include <algorithm>

#include "engine/audio/AudioSound.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Node.h"

namespace engine {

void AudioComponent::ListenTo(const std::string& eventName) {
    if (std::find(m_events.begin(), m_events.end(), eventName) != m_events.end()) return;
    m_events.push_back(eventName);
    if (m_registered) AudioSystem::Listen(eventName, this);
}

void AudioComponent::SetVolume(float volume) {
    m_volume = std::max(0.0f, volume);
    RefreshGainsBelow();
}

void AudioComponent::SetMute(bool mute) {
    if (m_mute == mute) return;
    m_mute = mute;
    RefreshGainsBelow();
}

float AudioComponent::EffectiveGain() const {
    float gain = 1.0f;
    std::vector<AudioComponent*> parts;
    for (const Node* n = GetNode(); n; n = n->GetParent()) {
        parts.clear();
        n->GetComponents(parts);
        // Parts sharing a node all count. A volume of 0.5 under a group at 0.4 gives 0.2.
        for (AudioComponent* part : parts) {
            if (part->m_mute) return 0.0f;
            gain *= part->m_volume;
        }
    }
    return gain;
}

void AudioComponent::OnAudioEvent(const std::string&, AudioAction, const std::string&, Node*) {}

void AudioComponent::RefreshGainsBelow() {
    if (!GetNode()) return;
    std::vector<AudioSound*> sounds;
    GetNode()->GetComponentsInChildren(sounds, true);
    for (AudioSound* s : sounds)
        s->RefreshGain();
}

void AudioComponent::OnEnable() {
    m_registered = true;
    AudioSystem::Register(this);
}

void AudioComponent::OnDisable() {
    m_registered = false;
    AudioSystem::Unregister(this);
}

void AudioComponent::OnDestroy() {
    // Covers a part destroyed while still enabled, without unregistering twice.
    if (m_registered) OnDisable();
}

}  // namespace engine
