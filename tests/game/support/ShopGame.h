#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/gui/Button.h"
#include "engine/io/Files.h"
#include "engine/io/WorkQueue.h"
#include "engine/platform/WallClock.h"
#include "game/content/GameContent.h"
#include "game/economy/Inventory.h"
#include "game/economy/Player.h"
#include "game/features/BeginnerKit.h"
#include "game/features/GameShopManager.h"
#include "game/features/ShopDataDef.h"
#include "game/framework/Finder.h"
#include "game/hud/MainHud.h"
#include "game/play/GamePlayScene.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPopup.h"
#include "tests/game/support/DailyRewardClaimed.h"
#include "tests/support/EngineTest.h"

namespace game_test {

// The whole game in process, headless, for the shop and the beginner kit: a
// start that stops at the kit's offer as well as at the first tap taken, and
// restarts after time away on the virtual wall clock.
class ShopGame : public testing_support::EngineTest {
protected:
    using UIPopupNameType = TavrelGame::UI::UIPopupNameType;

    void TearDown() override {
        content.reset();
        engine::WorkQueue::Shared().WaitIdle();
        EngineTest::TearDown();
    }
    // The player's record before the first start: `fields` are its JSON members.
    void WriteRecord(const std::string& fields) {
        ASSERT_TRUE(
            engine::Files::WriteAllText(engine::Files::Join(dataDir, "PlayerDB.bin"), "{" + fields + "}"));
    }
    // Boots the game on the data folder as it stands, up to the first tap taken or the kit's offer.
    void StartGame() {
        content.reset();
        engine::WorkQueue::Shared().WaitIdle();
        ClaimTodaysDailyReward(dataDir);
        content = std::make_unique<TavrelGame::GameShuvel::GameContent>(*engine, true);
        content->Start();
        for (int i = 0; i < 1200 && !Playable() && !PopupShown(UIPopupNameType::BeginnerKit); ++i)
            Frames(1);
        ASSERT_TRUE(Playable() || PopupShown(UIPopupNameType::BeginnerKit));
    }
    // Saves as a pause would, closes the game, lets `away` seconds pass on the wall clock and starts again.
    void RestartAfter(double away) {
        if (auto* scene = TavrelGame::GameShuvel::GamePlayScene::Instance()) scene->SaveData(false);
        content.reset();
        engine::WorkQueue::Shared().WaitIdle();
        engine::WallClock::AdvanceVirtual(away);
        StartGame();
    }
    // Closes the kit's offer and steps until the game takes taps.
    void CloseKitOffer() {
        TavrelGame::UI::UIManager::Instance()->HidePopup(UIPopupNameType::BeginnerKit);
        for (int i = 0; i < 300 && !Playable(); ++i)
            Frames(1);
        ASSERT_TRUE(Playable());
    }
    static bool Playable() {
        auto* scene = TavrelGame::GameShuvel::GamePlayScene::Instance();
        return scene && scene->m_interactionEnable;
    }
    static bool PopupShown(UIPopupNameType kind) {
        auto* ui = TavrelGame::UI::UIManager::Instance();
        TavrelGame::UI::UIPopup* popup = ui ? ui->GetPopupByName(kind) : nullptr;
        return popup && popup->GetNode()->ActiveSelf();
    }
    template <typename T>
    static T* PopupOf(UIPopupNameType kind) {
        TavrelGame::UI::UIPopup* popup = TavrelGame::UI::UIManager::Instance()->GetPopupByName(kind);
        return popup ? popup->GetNode()->GetComponent<T>() : nullptr;
    }
    static TavrelGame::GameShuvel::Inventory* Wallet() {
        return TavrelGame::GameShuvel::Player::Instance()->GetInventory();
    }
    static int Coins() { return Wallet()->GetVirtualItem(TavrelGame::GameShuvel::VirtualItemType::Coin); }
    static int Gems() { return Wallet()->GetVirtualItem(TavrelGame::GameShuvel::VirtualItemType::Gem); }
    static TavrelGame::GameShuvel::MainHud* Hud() {
        return TavrelGame::Finder::FindObjectInCached<TavrelGame::GameShuvel::MainHud>();
    }
    static TavrelGame::GameShuvel::BeginnerKit* Kit() {
        return TavrelGame::GameShuvel::BeginnerKit::Instance();
    }
    static TavrelGame::GameShuvel::Shop::GameShopManager* ShopManager() {
        return TavrelGame::GameShuvel::Shop::GameShopManager::Instance();
    }
    static void Click(const engine::Ref<engine::Button>& button) {
        ASSERT_TRUE(button.Get());
        button.Get()->OnClick().Invoke();
    }

    std::unique_ptr<TavrelGame::GameShuvel::GameContent> content;
};

}  // namespace game_test
