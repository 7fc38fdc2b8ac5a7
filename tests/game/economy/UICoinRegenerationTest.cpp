/*
 * Checks the countdown to the next regenerated coin: a text with the seconds left and an image
 * beside it. The fixture wires both into the component and loads a player with 10 coins, and
 * StartPlay then sets the game running. Until that call the component leaves the display alone;
 * afterwards it shows or hides both parts together.
 */
#include "game/economy/UICoinRegeneration.h"

#include <gtest/gtest.h>

#include "engine/gui/Text.h"
#include "engine/gui/UIImage.h"
#include "game/economy/CoinRegenerationManager.h"
#include "tests/game/support/PlayerFixture.h"

namespace TavrelGame::GameShuvel {
namespace {

class UICoinRegenerationTest : public game_test::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        WritePlayerRecord(R"({"level":1,"virtualItems":[10,0,0,0]})");
        {
            engine::BuildScope scope;
            MakePlayerAndState();
            MakeNode("Regeneration")->AddComponent<CoinRegenerationManager>();
            engine::Node* hud = MakeNode("Countdown");
            countdown = hud->AddComponent<UICoinRegeneration>();
            text = MakeNode("Text", hud)->AddComponent<engine::Text>();
            image = MakeNode("NextIn", hud)->AddComponent<engine::UIImage>();
            // The component is handed its text and image here, before the player is loaded and any
            // frame runs.
            countdown->m_text = text;
            countdown->m_imageNextIn = image;
        }
        LoadPlayer();
    }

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
    StartPlay();
    Frames(1);
    EXPECT_TRUE(text->IsEnabled());
    EXPECT_TRUE(image->IsEnabled());
    EXPECT_EQ(text->GetText(), "30");
    // About 19.5 of the 30 seconds are left, which rounds up to 20.
    Seconds(10.5);
    EXPECT_EQ(text->GetText(), "20");
}

TEST_F(UICoinRegenerationTest, WithoutRegenerationBothAreHidden) {
    StartPlay();
    // The 100 coins added to the 10 in the record stop regeneration, and the next frame hides both
    // parts.
    inventory->ChangeVirtualItem(VirtualItemType::Coin, 100, InventoryItemReasonType::BuyFromShop);
    Frames(1);
    EXPECT_FALSE(text->IsEnabled());
    EXPECT_FALSE(image->IsEnabled());
}

}  // namespace
}  // namespace TavrelGame::GameShuvel
