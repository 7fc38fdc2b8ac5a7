#pragma once
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// The clips of a bright arcade cabinet, synthesized by code (no sample files),
// each once per process: all at start-up with Preload (from any thread), or
// each on first use.
// Content binds its sound events to these by name:
//   "Clink1".."Clink4"   a coin landing on a heap of coins, four ways
//   "Splash"             something dropping into water, bubbles after
//   "CannonShot"         a launcher's thump and crack
//   "Rumble"             a long deep shaking of the cabinet
//   "Shower"             a cascade of many small clinks
//   "Chime"              a two-note ding for a pick-up
//   "Fanfare"            a short brass-like fanfare for a big pick-up
//   "LevelUpJingle"      a fast rising arpeggio and chord
//   "WallRise"           a rising mechanical sweep with ratchet clicks
//   "Payout"             clinks climbing in pitch, ending on a chime
//   "Whoosh"             air rushing past a falling object
//   "Sparkle"            high glittering tinkles
//   "Ratchet"            a wheel's clicks speeding up and slowing down
//   "Sting1".."Sting3"   short praise stings, each bigger than the last
//   "Award"              a bell and a rising arpeggio
//   "Reward"             a power-up sweep into a chord
//   "Cash"               a cash register's "cha-ching"
//   "Click"              a short button blip
//   "ArcadeLoop"         the looping background tune (about 30 s)
class ArcadeSoundBank {
public:
    static constexpr int SAMPLE_RATE = 44100;

    static ArcadeSoundBank& Shared();

    // Builds every clip now, so that none is built in the middle of play. A clip
    // found meanwhile on another thread is built there rather than waited for.
    void Preload();
    // The clip, built now if it was not yet; none for an unknown name.
    std::shared_ptr<const AudioClip> Find(const std::string& name);
    std::vector<std::string> Names() const;

private:
    ArcadeSoundBank();
    std::map<std::string, std::function<std::shared_ptr<AudioClip>()>> m_recipes;
    std::map<std::string, std::shared_ptr<const AudioClip>> m_clips;
    std::mutex m_mutex;
};

}  // namespace engine
