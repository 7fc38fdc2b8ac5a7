#pragma once
#include <string>

#include "engine/audio/AudioComponent.h"

namespace engine {

class AudioSound;

// A music switch: its children are tracks (nodes with an AudioSound) named
// after their kind ("Default", "None"). One is selected; Play plays it, and
// selecting another while playing changes tracks at once. Events it listens
// to: play, stop, and set-switch with a track name.
class AudioSwitch : public AudioComponent {
public:
    // Selects the child track of that name; an unknown name changes nothing.
    void Select(const std::string& track);
    // Empty until a track is selected.
    const std::string& Selected() const { return m_selected; }
    void Play();
    void Stop();
    // Playing, and the selected track is sounding (a track without a clip is silence).
    bool IsPlaying() const;

    void OnAudioEvent(const std::string& eventName, AudioAction action, const std::string& value,
                      Node* emitter) override;

protected:
    void OnDisable() override;

private:
    AudioSound* Track(const std::string& name) const;

    std::string m_selected;
    bool m_playing = false;
};

}  // namespace engine
