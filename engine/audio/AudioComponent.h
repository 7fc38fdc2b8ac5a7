#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Node;

enum class AudioAction { Play = 0, Stop = 1, SetSwitch = 2 };

// A part of the audio set-up that lives in the scene: sounds, groups of
// sounds, music switches. The event system finds an enabled part by its
// node's name and hands it the events it listens to. Volume and mute apply
// to the part and everything below it.
class AudioComponent : public Component {
public:
    // Events this part answers to, by name; may be called before or after it is enabled.
    void ListenTo(const std::string& eventName);
    const std::vector<std::string>& Events() const { return m_events; }

    float GetVolume() const { return m_volume; }
    void SetVolume(float volume);
    bool IsMuted() const { return m_mute; }
    void SetMute(bool mute);
    // This part's volume times its audio ancestors'; 0 when any of them is muted.
    float EffectiveGain() const;

    virtual void OnAudioEvent(const std::string& eventName, AudioAction action, const std::string& value,
                              Node* emitter);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void RefreshGainsBelow();

    std::vector<std::string> m_events;
    float m_volume = 1.0f;
    bool m_mute = false;
    bool m_registered = false;
};

}  // namespace engine
