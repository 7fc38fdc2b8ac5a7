#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioComponent.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioDevice;
class AudioGroup;
class AudioSound;
class AudioSwitch;
class Node;

// An event as it was posted.
struct AudioEventRecord {
    std::string name;
    AudioAction action = AudioAction::Play;
    std::string value;    // the track of a set-switch
    std::string emitter;  // the emitting node's path, empty for none
    uint64_t frame = 0;
    int receivers = 0;  // parts that listen to the name; 0 for an unknown name
};

// A sound that was asked to start.
struct AudioPlayRecord {
    std::string sound;  // the sound's node name
    std::string clip;
    std::string eventName;
    bool audible = false;  // false when muted (or turned all the way down)
    uint64_t frame = 0;
};

// The named audio event system and its mixer, taking part in the frame.
// Scene parts (sounds, groups, switches) register themselves while enabled;
// posting an event by name hands it to the parts that listen to that name,
// and unknown names do nothing. With a sound device the mixer feeds it; in
// headless runs (or when there is no output) the mixer runs silently on the
// frame clock, so sounds still start, play for their length and end. Every
// posted event and every started sound is recorded, so tests can tell what
// played.
class AudioSystem : public EngineSystem {
public:
    static constexpr int SAMPLE_RATE = 44100;

    // `headless`: never opens a device.
    explicit AudioSystem(bool headless);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The system of the running engine, or none.
    static AudioSystem* Current();
    // Posts to the current system; nothing happens when there is none.
    static void PostEvent(const std::string& name, Node* emitter = nullptr);
    static void PostEvent(const std::string& name, AudioAction action, const std::string& value = {},
                          Node* emitter = nullptr);

    void Post(const std::string& name, AudioAction action = AudioAction::Play, const std::string& value = {},
              Node* emitter = nullptr);

    // Enabled parts by their node's name.
    AudioComponent* Find(const std::string& name) const;
    AudioSwitch* FindSwitch(const std::string& name) const;
    AudioGroup* FindGroup(const std::string& name) const;

    // Clips added here first, then the synthesized bank.
    std::shared_ptr<const AudioClip> FindClip(const std::string& name) const;
    void AddClip(std::shared_ptr<const AudioClip> clip);

    AudioMixer& Mixer() { return m_mixer; }
    bool IsSilent() const { return m_device == nullptr; }
    // Where the ears are: sounds from emitters to its sides pan that way.
    void SetListener(Node* listener);

    const std::deque<AudioEventRecord>& PostedEvents() const { return m_posted; }
    const std::deque<AudioPlayRecord>& PlayedSounds() const { return m_played; }
    size_t CountPosted(const std::string& name) const;
    // Sounds started audibly by events of that name.
    size_t CountAudible(const std::string& eventName) const;
    void ClearRecords();
    static constexpr size_t MAX_RECORDS = 4096;

    // For AudioSound: starts a voice of the clip at the sound's gain, or
    // drops a one-shot that would be silent. Returns the voice, or 0.
    uint32_t StartVoice(AudioSound& sound, const std::string& clipName, const std::string& eventName,
                        Node* emitter);
    size_t RandomIndex(size_t count);

    // The registry of enabled parts, shared by the process.
    static void Register(AudioComponent* part);
    static void Unregister(AudioComponent* part);
    static void Listen(const std::string& eventName, AudioComponent* part);

    void FrameEnd() override;

private:
    float PanFor(Node* emitter) const;

    AudioMixer m_mixer;
    std::unique_ptr<AudioDevice> m_device;
    std::map<std::string, std::shared_ptr<const AudioClip>> m_clips;
    std::deque<AudioEventRecord> m_posted;
    std::deque<AudioPlayRecord> m_played;
    Ref<Node> m_listener;
    std::minstd_rand m_random{20261223};
    double m_pendingFrames = 0;
};

}  // namespace engine
