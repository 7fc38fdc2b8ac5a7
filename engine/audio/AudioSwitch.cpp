/*
 * Passes play and stop on to one child sound chosen by name, remembering the choice and whether it
 * should play. Tracks are looked up by name at each call rather than held as pointers. A track
 * selected while stopped therefore waits for the next Play.
 */
#include "engine/audio/AudioSwitch.h"

#include "engine/audio/AudioSound.h"
#include "engine/core/Node.h"

namespace engine {

AudioSound* AudioSwitch::Track(const std::string& name) const {
    if (name.empty() || !GetNode()) return nullptr;
    for (size_t i = 0; i < GetNode()->GetChildCount(); ++i) {
        Node* child = GetNode()->GetChild(i);
        if (child->GetName() == name)
            if (auto* sound = child->GetComponent<AudioSound>()) return sound;
    }
    return nullptr;
}

void AudioSwitch::Select(const std::string& track) {
    if (track == m_selected) return;
    AudioSound* next = Track(track);
    // Leaves before anything is stopped, so the current track plays on.
    if (!next) return;
    if (AudioSound* current = Track(m_selected)) current->Stop();
    m_selected = track;
    if (m_playing) next->Play(nullptr, track);
}

void AudioSwitch::Play() {
    m_playing = true;
    if (AudioSound* track = Track(m_selected); track && !track->IsPlaying()) track->Play(nullptr, m_selected);
}

void AudioSwitch::Stop() {
    m_playing = false;
    if (AudioSound* track = Track(m_selected)) track->Stop();
}

bool AudioSwitch::IsPlaying() const {
    AudioSound* track = Track(m_selected);
    return m_playing && track && track->IsPlaying();
}

void AudioSwitch::OnAudioEvent(const std::string&, AudioAction action, const std::string& value, Node*) {
    switch (action) {
        case AudioAction::Play:
            Play();
            break;
        case AudioAction::Stop:
            Stop();
            break;
        case AudioAction::SetSwitch:
            Select(value);
            break;
    }
}

void AudioSwitch::OnDisable() {
    // Each AudioSound stops its own voices when disabled; clearing the flag keeps a later Select
    // from starting a track until Play is called again.
    m_playing = false;
    AudioComponent::OnDisable();
}

}  // namespace engine
