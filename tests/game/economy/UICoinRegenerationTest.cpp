#include "game/economy/UICoinRegeneration.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/gui/Text.h"
#include "engine/gui/UIImage.h"
#include "engine/io/Files.h"
#include "game/core/Constants.h"
#include "game/core/GameState.h"
#include "game/economy/AbilityDataDef.h"
#include "game/economy/AbilityManager.h"
#include "game/economy/CoinRegenerationManager.h"
#include "game/economy/Inventory.h"
#include "game/economy/Player.h"
#include "tests/support/EngineTest.h"

namespace TavrelGame::GameShuvel {
namespace {

class UICoinRegenerationTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Constants::PersistentDataPath = dataDir;
        Ability::DataDef::SetInstance(std::make_shared<Ability::DataDef>());
        ASSERT_TRUE(engine::Files::WriteAllText(engine::Files::Join(dataDir, "PlayerDB.bin"),
                                                R"({"level":1,"virtualItems":[10,0,0,0]})"));
        {
            engine::BuildScope scope;
            engine::Node* node = MakeNode("Player");
            inventory = node->AddComponent<Inventory>();
            node->AddComponent<AbilityManager>();
            player = node->AddComponent<Player>();
            player->m_inventory = inventory;
            state = MakeNode("GameState")->AddComponent<GameState>();
            MakeNode("Regeneration")->AddComponent<CoinRegenerationManager>();
            engine::Node* hud = MakeNode("Countdown");
            countdown = hud->AddComponent<UICoinRegeneration>();
            text = MakeNode("Text", hud)->AddComponent<engine::Text>();
            image = MakeNode("NextIn", hud)->AddComponent<engine::UIImage>();
            countdown->m_text = text;
            countdown->m_imageNextIn = image;
        }
        player->Load();
        Frames(1);
    }
    void TearDown() override {
        EngineTest::TearDown();
        Ability::DataDef::SetInstance(nullptr);
        Constants::PersistentDataPath.clear();
    }

    Inventory* inventory = nullptr;
    Player* player = nullptr;
    GameState* state = nullptr;
    UICoinRegeneration* countdown = nullptr;
    engine::Text* text = nullptr;
    engine::UIImage* image = nullptr;
};

TEST_F(UICoinRegenerationTest, TheDisplayIsLeftAloneUntilTheGameRuns) {
    text->SetText("before");
    Frames(5);
    EXPECT_EQ(text->GetText(), "before");
    EXPECT_TRUE(text->IsEnabled());
}

TEST_F(UICoinRegenerationTest, WhileRegeneratingItShowsTheSecondsLeftRoundedUp) {
    state->ChangeState(GameState::State::Initialize);
    state->ChangeState(GameState::State::Running);
    Frames(1);
    EXPECT_TRUE(text->IsEnabled());
    EXPECT_TRUE(image->IsEnabled());
    EXPECT_EQ(text->GetText(), "30");
    Seconds(10.5);
    EXPECT_EQ(text->GetText(), "20");
}

TEST_F(UICoinRegenerationTest, WithoutRegenerationBothAreHidden) {
    state->ChangeState(GameState::State::Initialize);
    state->ChangeState(GameState::State::Running);
    inventory->ChangeVirtualItem(VirtualItemType::Coin, 100, InventoryItemReasonType::BuyFromShop);
    Frames(1);
    EXPECT_FALSE(text->IsEnabled());
    EXPECT_FALSE(image->IsEnabled());
}

}  // namespace
}  // namespace TavrelGame::GameShuvel
