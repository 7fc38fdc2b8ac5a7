#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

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
    float pitch = 1.0f;
    float pan = 0.0f;  // -1 left of the listener to 1 right
};

// The named audio event system and its mixer, taking part in the frame.
// Scene parts (sounds, groups, switches) register themselves while enabled;
// posting an event by name hands it to the parts that listen to that name,
// and unknown names do nothing. With a sound device the mixer feeds it; in
// headless runs (or when there is no output) the mixer runs silently on the
// frame clock, so sounds still start, play for their length and end; it can
// also render what it would have played, frame by frame, into a recording.
// Every posted event and every started sound is recorded, so tests can tell
// what played.
class AudioSystem : public EngineSystem {
public:
    static constexpr int SAMPLE_RATE = 44100;

    // `headless`: never opens a device. Without one, by choice or because none
    // opens, the system mixes silently after one log line.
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

    // Enabled parts by their node's name (the parts are the process's, whether a system runs or not).
    static AudioComponent* Find(const std::string& name);
    static AudioSwitch* FindSwitch(const std::string& name);
    static AudioGroup* FindGroup(const std::string& name);
    // Every enabled part, in the order they were enabled.
    static std::vector<AudioComponent*> Parts();

    // Clips added here first, then the synthesized bank.
    std::shared_ptr<const AudioClip> FindClip(const std::string& name) const;
    void AddClip(std::shared_ptr<const AudioClip> clip);

    AudioMixer& Mixer() { return m_mixer; }
    bool IsSilent() const { return m_device == nullptr; }
    // Where the ears are: sounds from emitters to its sides pan that way.
    void SetListener(Node* listener);

    const std::deque<AudioEventRecord>& PostedEvents() const { return m_posted; }
    const std::deque<AudioPlayRecord>& PlayedSounds() const { return m_played; }
    // Events of that name posted since the start (or the last ClearRecords), however many.
    size_t CountPosted(const std::string& name) const;
    const std::map<std::string, size_t>& PostedCounts() const { return m_postedCounts; }
    // Sounds started audibly by events of that name.
    size_t CountAudible(const std::string& eventName) const;
    void ClearRecords();
    static constexpr size_t MAX_RECORDS = 4096;

    // For AudioSound: starts a voice of the clip at the sound's gain, or
    // drops a one-shot that would be silent. Returns the voice, or 0.
    uint32_t StartVoice(AudioSound& sound, const std::string& clipName, const std::string& eventName,
                        Node* emitter, float pitch = 1.0f);
    size_t RandomIndex(size_t count);
    float RandomUnit();  // 0..1

    // A recording of the silent mixer: from StartRecording on, the end of every
    // frame mixes that frame's share of sound (its unscaled time) into it.
    struct Recording {
        std::vector<float> samples;  // interleaved stereo at SAMPLE_RATE
        uint64_t firstFrame = 0;     // the frame of the first samples; 0 when none came
        uint64_t lastFrame = 0;
        bool truncated = false;  // it reached MAX_RECORDING_SECONDS and stopped growing
    };
    static constexpr double MAX_RECORDING_SECONDS = 600;
    // False (nothing changes) with a sound device, which plays instead, or while recording.
    bool StartRecording();
    bool IsRecording() const { return m_recording != nullptr; }
    // What was recorded; empty when nothing was.
    Recording StopRecording();

    // The registry of enabled parts, shared by the process.
    static void Register(AudioComponent* part);
    static void Unregister(AudioComponent* part);
    static void Listen(const std::string& eventName, AudioComponent* part);

    void FrameEnd() override;

private:
    float PanFor(Node* emitter) const;

    AudioMixer m_mixer;
    std::unique_ptr<AudioDevice> m_device;
    std::thread m_preload;
    std::unique_ptr<Recording> m_recording;
    std::map<std::string, size_t> m_postedCounts;
    std::map<std::string, std::shared_ptr<const AudioClip>> m_clips;
    std::deque<AudioEventRecord> m_posted;
    std::deque<AudioPlayRecord> m_played;
    Ref<Node> m_listener;
    std::minstd_rand m_random{20261223};
    double m_pendingFrames = 0;
};

}  // namespace engine
