#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/io/Files.h"
#include "engine/platform/Input.h"
#include "game/content/GameContent.h"
#include "game/economy/Inventory.h"
#include "game/economy/Player.h"
#include "game/framework/Finder.h"
#include "game/hud/MainHud.h"
#include "game/play/GamePlayScene.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPopup.h"
#include "tests/game/support/DailyRewardClaimed.h"
#include "tests/support/EngineTest.h"

namespace screens_test {

// The whole game in process, headless, on a 720 x 1280 screen, played up to
// the moment taps are taken; the screens over the table are reached as the
// player reaches them, by clicking their buttons.
class ScreensTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Input::SetScreenSize({720, 1280});
    }
    void TearDown() override {
        content.reset();
        EngineTest::TearDown();
    }
    // The inventory file the game finds when it starts.
    void WriteInventory(const std::string& json) {
        ASSERT_TRUE(engine::Files::WriteAllText(engine::Files::Join(dataDir, "inventory.bin"), json));
    }
    void StartGame() {
        ::game_test::ClaimTodaysDailyReward(dataDir);
        content = std::make_unique<TavrelGame::GameShuvel::GameContent>(*engine, true);
        content->Start();
        for (int i = 0; i < 1200 && !Playable(); ++i)
            Frames(1);
        ASSERT_TRUE(Playable());
    }
    static bool Playable() {
        auto* scene = TavrelGame::GameShuvel::GamePlayScene::Instance();
        return scene && scene->m_interactionEnable;
    }
    static engine::Node* NodeAt(const std::string& path) {
        return engine::Engine::Get().Scenes().FindNode(path);
    }
    // A click as the automation gives it: false when the node is missing, inactive or takes none.
    static bool Click(const std::string& path) {
        engine::Node* node = NodeAt(path);
        return node && node->ActiveInHierarchy() && node->SendMessage("AutomationClick") > 0;
    }
    static TavrelGame::GameShuvel::MainHud* Hud() {
        return TavrelGame::Finder::FindObjectInCached<TavrelGame::GameShuvel::MainHud>();
    }
    static TavrelGame::GameShuvel::Inventory* TheInventory() {
        return TavrelGame::GameShuvel::Player::Instance()->GetInventory();
    }
    static TavrelGame::UI::UIPopup* Popup(TavrelGame::UI::UIPopupNameType kind) {
        return TavrelGame::UI::UIManager::Instance()->GetPopupByName(kind);
    }
    static bool IsOpen(TavrelGame::UI::UIPopupNameType kind) {
        TavrelGame::UI::UIPopup* popup = Popup(kind);
        return popup && popup->GetNode()->ActiveSelf();
    }

    std::unique_ptr<TavrelGame::GameShuvel::GameContent> content;
};

}  // namespace screens_test
