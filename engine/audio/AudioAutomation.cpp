/*
 * Connects the automation server to the current AudioSystem in two ways: a command that records
 * the silent mixer, and a JSON snapshot of its events, switches and groups. An open-ended
 * recording spans two calls of the command, which share the file name through a string the handler
 * owns; a timed one starts, steps the server and writes within one call. Both end in
 * WriteRecording, which also measures the samples. The snapshot runs the callbacks kept by owner
 * last, so they find the engine's own sections filled in.
 */
#include "engine/audio/AudioAutomation.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "engine/audio/AudioGroup.h"
#include "engine/audio/AudioSwitch.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

using Json = AudioAutomation::Json;

// Built on first use, so SetFacts does not depend on the order in which statics are set up. The
// map is sorted, which fixes the order in which State calls the owners.
std::map<std::string, std::function<void(Json&)>>& Facts() {
    static std::map<std::string, std::function<void(Json&)>> facts;
    return facts;
}

const char* ActionName(AudioAction action) {
    switch (action) {
        case AudioAction::Play:
            return "play";
        case AudioAction::Stop:
            return "stop";
        case AudioAction::SetSwitch:
            return "setSwitch";
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return "play";
}

// Writes a recording and tells what is in it.
Json WriteRecording(const std::string& file, const AudioSystem::Recording& r) {
    WavFile::Sound sound;
    sound.sampleRate = AudioSystem::SAMPLE_RATE;
    sound.channels = 2;
    sound.samples = r.samples;
    std::string error;
    if (!WavFile::Write(file, sound, &error)) {
        Log::Warning(Str("audio: cannot write the recording ", file, ": ", error));
        throw AutomationError(Str("cannot write the recording ", file, ": ", error));
    }
    // Taken over both channels together, in doubles because a long recording adds up millions of
    // squares. Samples 0.6 and -0.8 give a peak of 0.8 and an RMS of sqrt(1.0 / 2), about 0.71.
    double peak = 0, sum = 0;
    for (float s : r.samples) {
        peak = std::max(peak, double(std::fabs(s)));
        sum += double(s) * s;
    }
    double rms = r.samples.empty() ? 0.0 : std::sqrt(sum / double(r.samples.size()));
    return {{"ok", true},
            {"file", file},
            {"seconds", sound.Duration()},
            {"sampleRate", sound.sampleRate},
            {"firstFrame", r.firstFrame},
            {"lastFrame", r.lastFrame},
            {"peak", peak},
            {"rms", rms},
            {"truncated", r.truncated}};
}

}  // namespace

void AudioAutomation::Register(AutomationServer& server) {
    // Where the open-ended recording goes once it stops.
    auto pendingFile = std::make_shared<std::string>();
    // The handler keeps a reference to the server and calls back into it for timed recordings, so
    // the server must outlive the command.
    server.SetCommand("audio", [&server, pendingFile](const Json& c) -> Json {
        AudioSystem* audio = AudioSystem::Current();
        if (!audio) throw AutomationError("the game has no sound");
        if (c.contains("stop")) {
            if (!audio->IsRecording()) throw AutomationError("no recording to stop");
            // The name is taken first, so even a write that throws leaves none pending. A
            // moved-from string has no promised content, hence the clear.
            std::string file = std::move(*pendingFile);
            pendingFile->clear();
            return WriteRecording(file, audio->StopRecording());
        }
        if (!c.contains("record") || !c["record"].is_string() || c["record"].get<std::string>().empty())
            throw AutomationError("\"record\" must be the name of a file (or \"stop\": true)");
        const std::string& file = c["record"].get_ref<const std::string&>();
        // Checked before StartRecording, so a bad length leaves no recording running. NaN would
        // pass both comparisons below; only the isfinite test stops it.
        if (c.contains("seconds")) {
            const Json& s = c["seconds"];
            if (!s.is_number() || !std::isfinite(s.get<double>()) || s.get<double>() <= 0 ||
                s.get<double>() > AutomationServer::MAX_SECONDS)
                throw AutomationError(
                    Str("\"seconds\" must be more than 0 and at most ", AutomationServer::MAX_SECONDS));
        }
        // StartRecording returns false for this case too; testing it here lets the two refusals
        // carry different messages.
        if (audio->IsRecording()) throw AutomationError("a recording is already under way");
        if (!audio->StartRecording())
            throw AutomationError("recording needs the silent mixer (--headless or --automation)");
        if (!c.contains("seconds")) {
            *pendingFile = file;
            return {{"ok", true}, {"recording", file}, {"frame", Engine::Get().GetTime().frameCount}};
        }
        // Runs the frames from inside this handler. AudioSystem::FrameEnd adds what each of them
        // mixes to the recording, which is complete when Handle returns.
        Json stepped = server.Handle({{"cmd", "advance"}, {"seconds", c["seconds"]}});
        Json answer = WriteRecording(file, audio->StopRecording());
        answer["frame"] = stepped.value("frame", Json());
        // Stepping that ended early still yields a file with the frames that did run; the answer
        // then turns WriteRecording's ok into false and says why.
        if (stepped["ok"] != true) {
            answer["ok"] = false;
            answer["error"] = stepped.value("error", "stopped");
        }
        return answer;
    });
}

Json AudioAutomation::State() {
    AudioSystem* audio = AudioSystem::Current();
    if (!audio) return nullptr;
    const auto& posted = audio->PostedEvents();
    Json recent = Json::array();
    // Starts at the last RECENT_EVENTS records: with 40 posted it begins at index 8. The test
    // comes before the subtraction because an unsigned difference would wrap with fewer than 32.
    for (size_t i = posted.size() > RECENT_EVENTS ? posted.size() - RECENT_EVENTS : 0; i < posted.size();
         ++i) {
        const AudioEventRecord& e = posted[i];
        recent.push_back({{"name", e.name},
                          {"action", static_cast<int>(e.action)},
                          {"actionName", ActionName(e.action)},
                          {"value", e.value},
                          {"emitter", e.emitter.empty() ? Json() : Json(e.emitter)},
                          {"frame", e.frame}});
    }
    Json counts = Json::object();
    for (const auto& [name, count] : audio->PostedCounts())
        counts[name] = count;
    Json switches = Json::object(), groups = Json::object();
    // Entries are keyed by node name, so of two switches with the same name the later one in Parts
    // shows. Plain sounds are passed over.
    for (AudioComponent* part : audio->Parts()) {
        const std::string& name = part->GetNode()->GetName();
        if (auto* s = dynamic_cast<AudioSwitch*>(part))
            switches[name] = {{"track", s->Selected().empty() ? Json() : Json(s->Selected())},
                              {"playing", s->IsPlaying()},
                              {"muted", s->IsMuted()},
                              {"volume", s->GetVolume()}};
        else if (dynamic_cast<AudioGroup*>(part))
            groups[name] = {{"muted", part->IsMuted()}, {"volume", part->GetVolume()}};
    }
    Json state{{"silent", audio->IsSilent()},
               {"voices", audio->Mixer().VoiceCount()},
               {"recording", audio->IsRecording()},
               {"events", recent},
               {"posted", counts},
               {"switches", switches},
               {"groups", groups}};
    // A callback gets the whole state by reference and may add or replace sections. It must not
    // remove its own entry while it runs, since the loop stands on it.
    for (const auto& [owner, facts] : Facts())
        facts(state);
    return state;
}

// A second call for an owner replaces the first. Whatever the callback captures must live until
// RemoveFacts.
void AudioAutomation::SetFacts(const std::string& owner, std::function<void(Json&)> facts) {
    Facts()[owner] = std::move(facts);
}

void AudioAutomation::RemoveFacts(const std::string& owner) {
    Facts().erase(owner);
}

}  // namespace engine
