#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/io/Files.h"
#include "game/economy/AbilityDataDef.h"
#include "game/economy/AbilityManager.h"
#include "game/economy/Inventory.h"
#include "game/economy/Player.h"
#include "game/framework/Constants.h"
#include "game/framework/GameState.h"
#include "tests/support/EngineTest.h"

namespace game_test {

// The player of the start scene (inventory, abilities and player on one
// node, the class-default ability tables) with its save files in the test's
// data folder, and the game state a machine scene adds.
class PlayerFixture : public testing_support::EngineTest {
protected:
    using GameState = TavrelGame::GameState;

    void SetUp() override {
        EngineTest::SetUp();
        TavrelGame::Constants::PersistentDataPath = dataDir;
        TavrelGame::GameShuvel::Ability::DataDef::SetInstance(
            std::make_shared<TavrelGame::GameShuvel::Ability::DataDef>());
    }
    void TearDown() override {
        EngineTest::TearDown();
        TavrelGame::GameShuvel::Ability::DataDef::SetInstance(nullptr);
        TavrelGame::Constants::PersistentDataPath.clear();
    }

    // The player's stored record, read by LoadPlayer.
    void WritePlayerRecord(const std::string& json) {
        ASSERT_TRUE(engine::Files::WriteAllText(engine::Files::Join(dataDir, "PlayerDB.bin"), json));
    }
    // Inside the caller's build scope: the player's node and the game state.
    void MakePlayerAndState() {
        engine::Node* node = MakeNode("Player");
        inventory = node->AddComponent<TavrelGame::GameShuvel::Inventory>();
        abilities = node->AddComponent<TavrelGame::GameShuvel::AbilityManager>();
        player = node->AddComponent<TavrelGame::GameShuvel::Player>();
        player->m_inventory = inventory;
        state = MakeNode("GameState")->AddComponent<GameState>();
    }
    // Loads the record and lets everything built start.
    void LoadPlayer() {
        player->Load();
        Frames(1);
    }
    // The game-play start: Initialize, then Running.
    void StartPlay() {
        state->ChangeState(GameState::State::Initialize);
        state->ChangeState(GameState::State::Running);
    }

    TavrelGame::GameShuvel::Inventory* inventory = nullptr;
    TavrelGame::GameShuvel::AbilityManager* abilities = nullptr;
    TavrelGame::GameShuvel::Player* player = nullptr;
    GameState* state = nullptr;
};

}  // namespace game_test
