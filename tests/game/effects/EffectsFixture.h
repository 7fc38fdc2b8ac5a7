#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/time/Time.h"
#include "game/audio/AudioManager.h"
#include "game/content/GameAudio.h"
#include "game/economy/AbilityDataDef.h"
#include "game/economy/AbilityManager.h"
#include "game/economy/Inventory.h"
#include "game/economy/Player.h"
#include "game/effects/Blast.h"
#include "game/effects/EffectManager.h"
#include "game/effects/ItemDropQueue.h"
#include "tests/game/machine/Machine3Fixture.h"

namespace effects_test {

// A journal of what happened when, in frames, so that orders and gaps compare exactly.
struct Journal {
    std::vector<std::pair<std::string, uint64_t>> lines;
    void Add(const std::string& what) { lines.emplace_back(what, engine::Time::FrameCount()); }
    // The frame of the first line saying `what`, or -1.
    int64_t FrameOf(const std::string& what) const {
        for (const auto& [line, frame] : lines)
            if (line == what) return static_cast<int64_t>(frame);
        return -1;
    }
    std::vector<std::string> Order() const {
        std::vector<std::string> out;
        for (const auto& line : lines)
            out.push_back(line.first);
        return out;
    }
};

// The machine scene with its effects, the game's sound on a headless audio
// system, and a player (loaded from nothing: a new player) whose record holds
// the blast meter and whose inventory sets the abilities.
class EffectsFixture : public machine_test::Machine3Fixture {
protected:
    using AudioManager = TavrelGame::GameShuvel::Audio::AudioManager;
    using SfxName = TavrelGame::GameShuvel::Audio::SfxName;

    void SetUp() override {
        Machine3Fixture::SetUp();
        TavrelGame::GameShuvel::Ability::DataDef::SetInstance(
            std::make_shared<TavrelGame::GameShuvel::Ability::DataDef>());
        audio = std::make_unique<engine::AudioSystem>(true);
        engine->AddSystem(audio.get());
        {
            engine::BuildScope scope;
            TavrelGame::GameShuvel::GameAudio::Build(parts.root, parts.camera->GetNode());
            engine::Node* node = MakeNode("Player");
            inventory = node->AddComponent<TavrelGame::GameShuvel::Inventory>();
            abilities = node->AddComponent<TavrelGame::GameShuvel::AbilityManager>();
            player = node->AddComponent<TavrelGame::GameShuvel::Player>();
            player->m_inventory = inventory;
        }
        player->Load();
        abilities->LoadAllAbility();
        Frames(1);
        audio->ClearRecords();  // the music's start
    }
    void TearDown() override {
        engine->RemoveSystem(audio.get());
        engine->DestroyAllScenes();
        audio.reset();
        TavrelGame::GameShuvel::Ability::DataDef::SetInstance(nullptr);
        Machine3Fixture::TearDown();
    }

    size_t Posted(SfxName name) const {
        return audio->CountPosted(AudioManager::SfxSoundTypeToEventName(name));
    }
    int Live(TavrelGame::EntityName name) const {
        auto counts = parts.effects->LiveEffectCounts();
        auto it = counts.find(name);
        return it == counts.end() ? 0 : it->second;
    }
    float Meter() const { return player->m_playerData()->blastLevel; }
    // Steps until `done` holds, at most `limit` frames; whether it held.
    template <typename F>
    bool FramesUntil(F done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i)
            Frames(1);
        return done();
    }
    // Sets an ability's level by complete colour sets of its prize in the inventory.
    void SetAbilityLevel(TavrelGame::GameShuvel::AbilityType type, int level) {
        int prize = static_cast<int>(type) + 1;
        for (int colour = 0; colour < 4; ++colour) {
            std::string name = engine::Str("Prize_", prize, "#", colour);
            inventory->ChangeItem(name, level - inventory->GetItemCount(name),
                                  TavrelGame::GameShuvel::InventoryItemReasonType::Collected);
        }
        abilities->UpdateAbility(type);
    }
    // Follows a task item's two events into the journal.
    void Follow(const std::shared_ptr<TavrelGame::TaskItem>& item, const std::string& name) {
        item->OnAnimationStarted.Subscribe(nullptr, [this, name] { journal.Add(name + " started"); });
        item->OnAnimationEnded.Subscribe(nullptr, [this, name] { journal.Add(name + " ended"); });
    }

    std::unique_ptr<engine::AudioSystem> audio;
    TavrelGame::GameShuvel::Inventory* inventory = nullptr;
    TavrelGame::GameShuvel::AbilityManager* abilities = nullptr;
    TavrelGame::GameShuvel::Player* player = nullptr;
    Journal journal;
};

}  // namespace effects_test
