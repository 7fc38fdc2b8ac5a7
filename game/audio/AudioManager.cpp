/*
 * Turns the game's sound requests into named events for the audio system and keeps the two mute
 * choices in the key-value store. An effect goes from its SfxName through a table to an event name
 * and is posted without being tracked. Music goes through one switch, which Start looks up and
 * later calls read through a Ref. Until it is found, stop and volume calls do nothing, while mute
 * choices are still stored and PlayMusic still posts its events. Awake publishes the sound state
 * for automation and OnDestroy withdraws it.
 */
#include "game/audio/AudioManager.h"

#include <array>

#include "engine/audio/AudioAutomation.h"
#include "engine/audio/AudioGroup.h"
#include "engine/audio/AudioSwitch.h"
#include "engine/audio/AudioSystem.h"
#include "engine/io/KeyValueStore.h"

namespace TavrelGame::GameShuvel::Audio {

namespace {

constexpr int NAME_COUNT = static_cast<int>(SfxName::End);

// Entry n is the event of SfxName n; entry 0 (Start) stays empty. Built once for the process.
const std::array<std::string, NAME_COUNT>& EventNames() {
    // The order must follow SfxName. Too few entries still compile and leave empty names at the
    // end, which PlaySound skips, while one missing in the middle shifts every later effect to the
    // wrong event.
    static const std::array<std::string, NAME_COUNT> names = {
        "",
        "Coin_Collide1",
        "Coin_Collide2",
        "Splash",
        "CannonShoot",
        "Earthquake",
        "CoinShower",
        "CoinCollected",
        "PrizeCollected",
        "LevelUp",
        "WallUp",
        "DailyRewardCoin",
        "DailyRewardGem",
        "BuyCoin",
        "BuyGem",
        "Fall",
        "GemFromAd",
        "Sell",
        "Spin",
        "Praise1",
        "Praise2",
        "Praise3",
        "SpinAwardPrize",
        "FreeVideoGetReward",
        "SalePrizeGetCoin",
        "Btn1",
    };
    return names;
}

// Gives the lookups an empty string that outlives the call, since they return references.
const std::string& NoName() {
    static const std::string empty;
    return empty;
}

// The state section's facts belong to the manager that wrote them last.
engine::Ref<AudioManager> g_factsOwner;
constexpr const char* FACTS_OWNER = "AudioManager";

}  // namespace

void AudioManager::Awake() {
    EventNames();
    // The callback captures nothing and goes through this Ref, so it finds no manager once the
    // owner is gone. A later manager's Awake takes the facts over.
    g_factsOwner = this;
    engine::AudioAutomation::SetFacts(FACTS_OWNER, [](engine::AudioAutomation::Json& state) {
        AudioManager* self = g_factsOwner.Get();
        if (!self) return;
        engine::AudioSwitch* music = self->m_musicSwitch();
        state["music"] = music && music->IsPlaying() ? engine::AudioAutomation::Json(music->Selected())
                                                     : engine::AudioAutomation::Json();
        state["musicMute"] = IsPrefsMusicMute();
        state["sfxMute"] = IsPrefsSfxMute();
    });
}

// The switch is found first because the calls below act on it, and the stored mutes are applied
// before the music starts so that a muted player hears no opening notes.
void AudioManager::Start() {
    _musicSwitch = engine::AudioSystem::FindSwitch(MUSIC_SWITCH_NAME);
    SetMusicMute(IsPrefsMusicMute());
    SetSfxMute(IsPrefsSfxMute());
    PlayMusic(MusicType::Default);
}

void AudioManager::OnDestroy() {
    // When another manager has taken over the facts, they are left alone; they are removed if this
    // one owns them or no owner is left.
    if (g_factsOwner.Get() == this || !g_factsOwner) {
        engine::AudioAutomation::RemoveFacts(FACTS_OWNER);
        g_factsOwner.Reset();
    }
}

engine::AudioSwitch* AudioManager::m_musicSwitch() const {
    return _musicSwitch.Get();
}

void AudioManager::PlaySound(SfxName type, engine::Node* fromObject) {
    const std::string& name = SfxSoundTypeToEventName(type);
    if (!name.empty()) engine::AudioSystem::PostEvent(name, fromObject);
}

void AudioManager::PlayOneOf(SfxName first, SfxName second, engine::Node* fromObject) {
    engine::AudioSystem* system = engine::AudioSystem::Current();
    // A draw of 0.3 picks the first and 0.5 the second; without a sound system the first is taken.
    PlaySound(system && system->RandomUnit() >= 0.5f ? second : first, fromObject);
}

// Selects before resuming, so that playback starts on the new track. MusicType::None is a track
// name like the other and is also followed by ResumeMusic.
void AudioManager::PlayMusic(MusicType type) {
    const std::string& track = MusicTypeToName(type);
    engine::AudioSwitch* music = m_musicSwitch();
    if (!music || music->Selected() != track)  // none selected reads as empty
        engine::AudioSystem::PostEvent(MUSIC_EVENT_NAME, engine::AudioAction::SetSwitch, track);
    ResumeMusic();
}

void AudioManager::ResumeMusic() {
    engine::AudioSwitch* music = m_musicSwitch();
    // Music that is already playing gets no second Play event, so repeated calls are harmless.
    if (!music || !music->IsPlaying())
        engine::AudioSystem::PostEvent(MUSIC_EVENT_NAME, engine::AudioAction::Play);
}

void AudioManager::StopMusic() {
    if (engine::AudioSwitch* music = m_musicSwitch()) music->Stop();
}

void AudioManager::SetMusicVolume(float volume) {
    if (engine::AudioSwitch* music = m_musicSwitch()) music->SetVolume(volume);
}

// The choice is stored even when there is no switch, so a later Start can apply it.
void AudioManager::SetMusicMute(bool mute) {
    if (engine::AudioSwitch* music = m_musicSwitch()) music->SetMute(mute);
    engine::KeyValueStore::Default().SetInt(MUSIC_MUTE_KEY, mute ? 1 : 0);
}

void AudioManager::SetSfxMute(bool mute) {
    for (const char* name : {PLAY_SCENE_SFX_GROUP_NAME, DIALOG_SFX_GROUP_NAME})
        if (engine::AudioGroup* group = engine::AudioSystem::FindGroup(name)) group->SetMute(mute);
    engine::KeyValueStore::Default().SetInt(SFX_MUTE_KEY, mute ? 1 : 0);
}

bool AudioManager::IsPrefsMusicMute() {
    return engine::KeyValueStore::Default().GetInt(MUSIC_MUTE_KEY) != 0;
}

bool AudioManager::IsPrefsSfxMute() {
    return engine::KeyValueStore::Default().GetInt(SFX_MUTE_KEY) != 0;
}

// The range check comes before the index, so negative values and End never reach the table.
const std::string& AudioManager::SfxSoundTypeToEventName(SfxName type) {
    int n = static_cast<int>(type);
    return n > 0 && n < NAME_COUNT ? EventNames()[static_cast<size_t>(n)] : NoName();
}

const std::string& AudioManager::MusicTypeToName(MusicType type) {
    static const std::string DEFAULT = "Default", NONE = "None";
    switch (type) {
        case MusicType::Default:
            return DEFAULT;
        case MusicType::None:
            return NONE;
    }
    // Reached only by a value outside the enum's named cases, for example one cast from a number.
    return NoName();
}

}  // namespace TavrelGame::GameShuvel::Audio
