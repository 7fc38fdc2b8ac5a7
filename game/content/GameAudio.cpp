#include "game/content/GameAudio.h"

#include <string>
#include <vector>

#include "engine/audio/AudioGroup.h"
#include "engine/audio/AudioSound.h"
#include "engine/audio/AudioSwitch.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Node.h"
#include "game/audio/AudioManager.h"

namespace TavrelGame::GameShuvel {

namespace {

using Audio::AudioManager;
using Audio::SfxName;

enum class Group { PlayScene, Dialog };

// One sound effect: where it lives, the clips it picks from, how loud, how
// many may overlap, and how far each play strays in pitch.
struct Binding {
    SfxName name;
    Group group;
    std::vector<std::string> clips;
    float volume = 1.0f;
    int voices = 2;
    float pitchSpread = 0;
};

// The landing clinks are the sounds heard most: four takes and a pitch spread.
// The collect chime comes once a frame while coins pour over the edge, so its
// peak stays under theirs; the big moments (cannon, earthquake) stand out, and
// the short clicks play at full volume to be heard at all. The music sits
// below them all.
const std::vector<Binding>& Bindings() {
    static const std::vector<Binding> bindings = {
        {SfxName::Coin_Collide1, Group::PlayScene, {"Clink1", "Clink2"}, 0.65f, 4, 0.04f},
        {SfxName::Coin_Collide2, Group::PlayScene, {"Clink3", "Clink4"}, 0.65f, 4, 0.04f},
        {SfxName::Splash, Group::PlayScene, {"Splash"}, 0.75f, 3, 0.08f},
        {SfxName::CannonShoot, Group::PlayScene, {"CannonShot"}, 0.75f, 2, 0.03f},
        {SfxName::Earthquake, Group::PlayScene, {"Rumble"}, 0.8f, 1},
        {SfxName::CoinShower, Group::PlayScene, {"Shower"}, 0.8f, 2, 0.02f},
        {SfxName::CoinCollected, Group::PlayScene, {"Chime"}, 0.45f, 2, 0.01f},
        {SfxName::PrizeCollected, Group::PlayScene, {"Fanfare"}, 0.7f, 1},
        {SfxName::LevelUp, Group::Dialog, {"LevelUpJingle"}, 0.8f, 1},
        {SfxName::WallUp, Group::PlayScene, {"WallRise"}, 0.7f, 1},
        {SfxName::DailyRewardCoin, Group::Dialog, {"Payout"}, 0.7f},
        {SfxName::DailyRewardGem, Group::Dialog, {"Sparkle"}, 0.7f},
        {SfxName::BuyCoin, Group::Dialog, {"Cash"}, 0.7f},
        {SfxName::BuyGem, Group::Dialog, {"Sparkle"}, 0.7f},
        {SfxName::Fall, Group::PlayScene, {"Whoosh"}, 0.6f, 2, 0.05f},
        {SfxName::GemFromAd, Group::Dialog, {"Sparkle"}, 0.7f},
        {SfxName::Sell, Group::Dialog, {"Cash"}, 0.7f},
        {SfxName::Spin, Group::Dialog, {"Ratchet"}, 1.0f, 1},
        {SfxName::Praise1, Group::Dialog, {"Sting1"}, 0.7f, 1},
        {SfxName::Praise2, Group::Dialog, {"Sting2"}, 0.7f, 1},
        {SfxName::Praise3, Group::Dialog, {"Sting3"}, 0.7f, 1},
        {SfxName::SpinAwardPrize, Group::Dialog, {"Award"}, 0.7f, 1},
        {SfxName::FreeVideoGetReward, Group::Dialog, {"Reward"}, 0.7f, 1},
        {SfxName::SalePrizeGetCoin, Group::Dialog, {"Cash"}, 0.7f},
        {SfxName::Btn1, Group::Dialog, {"Click"}, 1.0f, 3, 0.02f},
    };
    return bindings;
}

engine::AudioSound* Track(engine::Node* music, const char* name) {
    return engine::Node::Create(name, music)->AddComponent<engine::AudioSound>();
}

}  // namespace

Audio::AudioManager* GameAudio::Build(engine::Node* parent, engine::Node* listener) {
    engine::Node* root = engine::Node::Create("Audio", parent);

    engine::Node* music = engine::Node::Create(AudioManager::MUSIC_SWITCH_NAME, root);
    auto* musicSwitch = music->AddComponent<engine::AudioSwitch>();
    musicSwitch->ListenTo(AudioManager::MUSIC_EVENT_NAME);
    musicSwitch->SetVolume(MUSIC_VOLUME);
    engine::AudioSound* tune = Track(music, AudioManager::MusicTypeToName(Audio::MusicType::Default).c_str());
    tune->SetClip("ArcadeLoop");
    tune->SetLoop(true);
    Track(music, AudioManager::MusicTypeToName(Audio::MusicType::None).c_str());  // no clip: silence

    engine::Node* groups[2] = {engine::Node::Create(AudioManager::PLAY_SCENE_SFX_GROUP_NAME, root),
                               engine::Node::Create(AudioManager::DIALOG_SFX_GROUP_NAME, root)};
    for (engine::Node* group : groups)
        group->AddComponent<engine::AudioGroup>();
    for (const Binding& b : Bindings()) {
        const std::string& event = AudioManager::SfxSoundTypeToEventName(b.name);
        auto* sound = engine::Node::Create(event, groups[static_cast<int>(b.group)])
                          ->AddComponent<engine::AudioSound>();
        sound->ListenTo(event);
        sound->SetClips(b.clips);
        sound->SetVolume(b.volume);
        sound->SetMaxVoices(b.voices);
        sound->SetPitchSpread(b.pitchSpread);
    }

    if (engine::AudioSystem* system = engine::AudioSystem::Current(); system && listener)
        system->SetListener(listener);
    return root->AddComponent<AudioManager>();
}

}  // namespace TavrelGame::GameShuvel
