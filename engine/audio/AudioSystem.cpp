/*
 * Carries posted events to the parts listening for them, and a sound's request on to a clip and a
 * mixer voice, keeping a record of both. The registry of parts and listeners is one static for the
 * process, separate from the system object, so parts can register while no system exists. With a
 * device, its callback pulls the mix; in silent mode FrameEnd moves the mixer on and fills any
 * recording.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/ArcadeSoundBank.h"
#include "engine/audio/AudioAutomation.h"
#include "engine/audio/AudioGroup.h"
#include "engine/audio/AudioSound.h"
#include "engine/audio/AudioSwitch.h"
#include "engine/automation/AutomationServer.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "engine/platform/AudioDevice.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// The refs may turn empty, so readers test them before use, and Register and Unregister sweep out
// the empty ones.
struct Registry {
    std::vector<Ref<AudioComponent>> parts;
    std::map<std::string, std::vector<Ref<AudioComponent>>> listeners;  // by event name
};

Registry& Registered() {
    static Registry registry;
    return registry;
}

// Drops the oldest record past the limit, so the logs stay bounded however long the game runs. The
// counts by name are kept apart and do not shrink with them.
template <typename T>
void Push(std::deque<T>& records, T record) {
    records.push_back(std::move(record));
    if (records.size() > AudioSystem::MAX_RECORDS) records.pop_front();
}

// Sounds this far to the side of the listener are fully to that side.
constexpr float PAN_WIDTH = 6.0f;

}  // namespace

AudioSystem::AudioSystem(bool headless) : m_mixer(SAMPLE_RATE) {
    // Tools driving the game can tell which sounds played, as tests do.
    AutomationServer::SetStateSection("audio", &AudioAutomation::State);
    if (headless) {
        // Clips are built when first played: tests touch only a few.
        Log::Info("no sound output: headless, sounds are mixed silently");
        return;
    }
    // All of them, away from the main thread, rather than one in the middle of play.
    m_preload = std::thread([] { ArcadeSoundBank::Shared().Preload(); });
    // The callback uses this object's mixer and may run while the main thread starts or stops
    // voices; the mixer's own lock keeps the two apart.
    m_device =
        AudioDevice::OpenDefault(SAMPLE_RATE, [this](float* out, int frames) { m_mixer.Mix(out, frames); });
}

AudioSystem::~AudioSystem() {
    m_device.reset();  // no more callbacks into the mixer from here on
    // Headless runs never start the thread. A started one must be joined, since destroying a
    // joinable std::thread ends the program.
    if (m_preload.joinable()) m_preload.join();
}

AudioSystem* AudioSystem::Current() {
    Engine* engine = Engine::Current();
    return engine ? engine->FindSystem<AudioSystem>() : nullptr;
}

void AudioSystem::PostEvent(const std::string& name, Node* emitter) {
    PostEvent(name, AudioAction::Play, {}, emitter);
}

// With no system the event is dropped and not counted.
void AudioSystem::PostEvent(const std::string& name, AudioAction action, const std::string& value,
                            Node* emitter) {
    if (AudioSystem* system = Current()) system->Post(name, action, value, emitter);
}

void AudioSystem::Post(const std::string& name, AudioAction action, const std::string& value, Node* emitter) {
    Registry& r = Registered();
    // A copy, because a receiver may enable or disable parts and so alter the listener list during
    // the loop. Each ref is tested again at its turn, as an earlier receiver may have ended a
    // later one.
    std::vector<Ref<AudioComponent>> receivers;
    if (auto it = r.listeners.find(name); it != r.listeners.end())
        receivers = it->second;  // may change below
    AudioEventRecord record{name,
                            action,
                            value,
                            emitter ? emitter->GetPath() : std::string(),
                            Time::FrameCount(),
                            static_cast<int>(receivers.size())};
    // Recorded before delivery, so events posted by the receivers come after the one that caused
    // them.
    Push(m_posted, std::move(record));
    ++m_postedCounts[name];
    for (const Ref<AudioComponent>& part : receivers)
        if (AudioComponent* p = part.Get()) p->OnAudioEvent(name, action, value, emitter);
}

// Only registered parts are searched; when several nodes share the name, the first registered
// wins.
AudioComponent* AudioSystem::Find(const std::string& name) {
    for (const Ref<AudioComponent>& part : Registered().parts)
        if (AudioComponent* p = part.Get(); p && p->GetNode() && p->GetNode()->GetName() == name) return p;
    return nullptr;
}

std::vector<AudioComponent*> AudioSystem::Parts() {
    std::vector<AudioComponent*> out;
    for (const Ref<AudioComponent>& part : Registered().parts)
        if (AudioComponent* p = part.Get(); p && p->GetNode()) out.push_back(p);
    return out;
}

AudioSwitch* AudioSystem::FindSwitch(const std::string& name) {
    for (const Ref<AudioComponent>& part : Registered().parts)
        if (auto* s = dynamic_cast<AudioSwitch*>(part.Get()); s && s->GetNode()->GetName() == name) return s;
    return nullptr;
}

AudioGroup* AudioSystem::FindGroup(const std::string& name) {
    for (const Ref<AudioComponent>& part : Registered().parts)
        if (auto* g = dynamic_cast<AudioGroup*>(part.Get()); g && g->GetNode()->GetName() == name) return g;
    return nullptr;
}

std::shared_ptr<const AudioClip> AudioSystem::FindClip(const std::string& name) const {
    // Clips given to AddClip come first and so can stand in for a bank clip of the same name. The
    // bank may have to build its clip during this call.
    if (auto it = m_clips.find(name); it != m_clips.end()) return it->second;
    return ArcadeSoundBank::Shared().Find(name);
}

void AudioSystem::AddClip(std::shared_ptr<const AudioClip> clip) {
    if (clip) m_clips[clip->name] = std::move(clip);
}

size_t AudioSystem::CountPosted(const std::string& name) const {
    auto it = m_postedCounts.find(name);
    return it == m_postedCounts.end() ? 0 : it->second;
}

size_t AudioSystem::CountAudible(const std::string& eventName) const {
    // Looks only at the play records still kept, unlike CountPosted, whose totals run since the
    // last ClearRecords.
    return static_cast<size_t>(std::count_if(m_played.begin(), m_played.end(), [&](const AudioPlayRecord& p) {
        return p.eventName == eventName && p.audible;
    }));
}

void AudioSystem::ClearRecords() {
    m_posted.clear();
    m_played.clear();
    m_postedCounts.clear();
}

size_t AudioSystem::RandomIndex(size_t count) {
    // The test also keeps a count of 0 from wrapping to a huge upper bound in count - 1.
    return count <= 1 ? 0 : std::uniform_int_distribution<size_t>(0, count - 1)(m_random);
}

float AudioSystem::RandomUnit() {
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(m_random);
}

void AudioSystem::SetListener(Node* listener) {
    m_listener = listener;
}

float AudioSystem::PanFor(Node* emitter) const {
    Node* listener = m_listener.Get();
    if (!emitter || !listener) return 0.0f;
    // Measured along the listener's own x axis, so turning the listener moves the sound. An
    // emitter 3 units to the side pans 3 / 6 * 0.7 = 0.35, and from 6 units on it stays at 0.7.
    float side = listener->InverseTransformPoint(emitter->GetPosition()).x;
    return std::clamp(side / PAN_WIDTH, -1.0f, 1.0f) * 0.7f;  // never all the way: both ears hear the table
}

uint32_t AudioSystem::StartVoice(AudioSound& sound, const std::string& clipName, const std::string& eventName,
                                 Node* emitter, float pitch) {
    auto clip = FindClip(clipName);
    float gain = sound.EffectiveGain();
    float pan = PanFor(emitter);
    // Recorded before the decision below, so plays that were muted or had no clip are listed too,
    // as not audible.
    AudioPlayRecord record{sound.GetNode()->GetName(), clipName, eventName, clip && gain > 0,
                           Time::FrameCount(),         pitch,    pan};
    Push(m_played, std::move(record));
    // A muted loop still takes a voice at gain 0, which RefreshGain can raise later. The 0
    // returned otherwise tells AudioSound there is no voice to keep.
    if (!clip || (gain <= 0 && !sound.IsLoop())) return 0;
    return m_mixer.Play(clip, gain, pan, sound.IsLoop(), pitch);
}

bool AudioSystem::StartRecording() {
    // Samples are gathered by FrameEnd, which does so only in silent mode.
    if (!IsSilent() || m_recording) return false;
    m_recording = std::make_unique<Recording>();
    return true;
}

AudioSystem::Recording AudioSystem::StopRecording() {
    Recording done;
    // With no recording under way the caller gets an empty one.
    if (m_recording) done = std::move(*m_recording);
    m_recording.reset();
    return done;
}

void AudioSystem::FrameEnd() {
    if (!IsSilent()) return;
    // The silent mixer keeps time with the frames, so sounds end when they would have.
    m_pendingFrames += double(Time::UnscaledDeltaTime()) * SAMPLE_RATE;
    // The fraction left over is carried on, so rounding never adds up to drift. At 144 frames a
    // second each frame is 306.25 samples long, and about every fourth one gets 307.
    int frames = static_cast<int>(m_pendingFrames);
    m_pendingFrames -= frames;
    Recording* r = m_recording.get();
    // Counts floats, two to each stereo frame, whereas room and mixed below count stereo frames.
    constexpr size_t MAX_SAMPLES = static_cast<size_t>(MAX_RECORDING_SECONDS * SAMPLE_RATE) * 2;
    if (!r || frames <= 0 || r->truncated) {
        m_mixer.Advance(frames);
        return;
    }
    size_t at = r->samples.size();
    // With room for 300 of 735 frames, 300 are mixed into the recording, the other 435 only
    // advance the voices, and the recording is marked truncated. Later frames then take the branch
    // above.
    size_t room = (MAX_SAMPLES - at) / 2;
    int mixed = static_cast<int>(std::min<size_t>(room, static_cast<size_t>(frames)));
    // Grown before data() is taken, since resizing may move the buffer.
    r->samples.resize(at + 2 * static_cast<size_t>(mixed));
    m_mixer.Mix(r->samples.data() + at, mixed);
    m_mixer.Advance(frames - mixed);
    // Zero stands for not yet set, so only the first recorded frame is noted.
    if (r->firstFrame == 0) r->firstFrame = Time::FrameCount();
    r->lastFrame = Time::FrameCount();
    r->truncated = mixed < frames;
}

void AudioSystem::Register(AudioComponent* part) {
    Registry& r = Registered();
    Ref<AudioComponent> ref(part);
    std::erase_if(r.parts, [](const Ref<AudioComponent>& p) { return !p; });
    // Registering again adds no second entry, and Listen guards its lists likewise.
    if (std::find(r.parts.begin(), r.parts.end(), ref) == r.parts.end()) r.parts.push_back(ref);
    for (const std::string& name : part->Events())
        Listen(name, part);
}

void AudioSystem::Unregister(AudioComponent* part) {
    Registry& r = Registered();
    Ref<AudioComponent> ref(part);
    std::erase_if(r.parts, [&](const Ref<AudioComponent>& p) { return !p || p == ref; });
    // Goes through all event names, not just the part's own, so empty refs are swept everywhere.
    // Erasing a list yields the next iterator, which is why the loop header does not advance.
    for (auto it = r.listeners.begin(); it != r.listeners.end();) {
        std::erase_if(it->second, [&](const Ref<AudioComponent>& p) { return !p || p == ref; });
        it = it->second.empty() ? r.listeners.erase(it) : std::next(it);
    }
}

void AudioSystem::Listen(const std::string& eventName, AudioComponent* part) {
    auto& list = Registered().listeners[eventName];
    Ref<AudioComponent> ref(part);
    // A part entered twice would get each event twice.
    if (std::find(list.begin(), list.end(), ref) == list.end()) list.push_back(ref);
}

}  // namespace engine
