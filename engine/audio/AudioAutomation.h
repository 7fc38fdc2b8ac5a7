#pragma once
#include <functional>
#include <string>

#include "engine/automation/AutomationServer.h"

namespace engine {

// The automation protocol's view of sound.
//
// The "audio" section of the state: whether the mixer is silent, its voices,
// the latest events posted (name, action, value, emitting node, frame), how
// many of each name were posted, every music switch (its track, whether it
// plays, its mute and volume) and every group (mute and volume); the game adds
// its own facts (the player's switches, say) with SetFacts.
//
// The "audio" command records what the silent mixer plays into a 16-bit
// stereo WAV file, so a test or a person can listen to a headless game:
//   {"cmd":"audio","record":FILE,"seconds":S}  steps S seconds of frames (as
//       "advance" does) and writes what they played;
//   {"cmd":"audio","record":FILE}              starts a recording that takes in
//       the frames of every command that follows, until
//   {"cmd":"audio","stop":true}                writes it.
// The time recorded is the frames' own (unscaled) time, rendered by the mixer
// as each frame ends, not the wall clock. The answer gives the file, its
// length, its first and last frame (sample (f - first) * 735 starts frame f at
// 60 frames a second), and its peak and RMS level (0..1).
class AudioAutomation {
public:
    using Json = AutomationServer::Json;

    static void Register(AutomationServer& server);
    static Json State();
    // Facts the game writes into the state section (the player's switches,
    // say), kept by the owner's name until removed.
    static void SetFacts(const std::string& owner, std::function<void(Json&)> facts);
    static void RemoveFacts(const std::string& owner);

    // How many events the state lists, the latest last.
    static constexpr size_t RECENT_EVENTS = 32;
};

}  // namespace engine
