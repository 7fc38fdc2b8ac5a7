// The platform services in the game: what the start of play asks of them, the
// back key's exit dialog, and taps holding the idle interstitial back.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "engine/platform/Input.h"
#include "engine/platform/JavaBridgeInbox.h"
#include "game/content/GameContent.h"
#include "game/economy/AbilityManager.h"
#include "game/economy/GameEvents.h"
#include "game/hud/MainHud.h"
#include "game/play/GamePlayScene.h"
#include "tests/game/machine/Machine3Fixture.h"
#include "tests/game/platform/PlatformFixture.h"
#include "tests/game/support/DailyRewardClaimed.h"

using namespace platform_test;
using namespace TavrelGame::GameShuvel;

namespace {

// The whole game in process over a plugin that records every call.
class GameServicesTest : public testing_support::EngineTest {
protected:
    // The bridge goes in before a test builds its game, so that even the first calls made by the
    // start of play are recorded. The raw pointer stays valid until TearDown installs nullptr,
    // since JavaBridge owns the object.
    void SetUp() override {
        EngineTest::SetUp();
        bridge = RecordingBridge::InstallNew();
    }
    // The game goes first, while the engine and the bridge are still in place for whatever it
    // calls on its way out. AdvertisementProxy keeps its state in statics, so without the reset a
    // banner shown in one test would still count as shown in the next.
    void TearDown() override {
        content.reset();
        EngineTest::TearDown();
        engine::JavaBridge::Install(nullptr);
        AdvertisementProxy::Reset();
    }
    // The record must be on disk before GameContent is built. An empty string writes no file,
    // which is how a test gets a new player. A failed ASSERT here leaves only this helper, and the
    // test body goes on.
    void Start(const std::string& playerRecord = "") {
        if (!playerRecord.empty()) {
            ASSERT_TRUE(
                engine::Files::WriteAllText(engine::Files::Join(dataDir, "PlayerDB.bin"), playerRecord));
        }
        ::game_test::ClaimTodaysDailyReward(dataDir);
        content = std::make_unique<GameContent>(*engine, true);
        content->Start();
        // Stops at the first playable frame, and gives up after 1200 so that a start that hangs
        // fails at the ASSERT below.
        for (int i = 0; i < 1200 && !Playable(); ++i)
            Frames(1);
        ASSERT_TRUE(Playable());
    }
    // The instance is tested first because the scene does not exist for the first part of the
    // start.
    static bool Playable() {
        return GamePlayScene::Instance() && GamePlayScene::Instance()->m_interactionEnable;
    }

    RecordingBridge* bridge = nullptr;
    std::unique_ptr<GameContent> content;
};

TEST_F(GameServicesTest, PlayStartsWithTheLevelReportedTheBannerTheIdleTimerAndTheCollectedTotalSubmitted) {
    // The record's level 5 appears in two forms: the player level is reported one higher, as 6,
    // while the level entered keeps the number 5. The 321 collected coins come back unchanged as
    // the leaderboard total.
    Start(R"({"level":5,"coinFromCollected":321,"virtualItems":[100,10,0,0]})");
    std::vector<std::string> analytics = bridge->Shown(ANALYTICS);
    ASSERT_GE(analytics.size(), 2u);
    EXPECT_EQ(analytics[0], "SetPlayerLevel(6)");
    EXPECT_EQ(analytics[1], "EntryLevel(level-5)");
    EXPECT_EQ(bridge->Count("showBanner"), 1u);
    // Comparing the whole list also fixes the order, the board object before the score, and rules
    // out further calls on that class.
    EXPECT_EQ(bridge->Shown(BOARDS),
              (std::vector<std::string>{"getLeaderboardsObj()", "updateLeaderboards(321)"}));
    EXPECT_TRUE(AdvertisementPolicy::Instance()->IsIdleTimerRunning());
    EXPECT_TRUE(AdvertisementProxy::m_bannerShown());
}

TEST_F(GameServicesTest, ANewPlayerPlaysItsFirstLevelWithoutTheBannerAndHasNoTotalToSubmit) {
    Start();
    EXPECT_FALSE(AdvertisementPolicy::Instance()->CanShowAds());
    EXPECT_EQ(bridge->Count("showBanner"), 0u);
    EXPECT_EQ(bridge->Count("updateLeaderboards"), 0u);
    EXPECT_TRUE(AdvertisementPolicy::Instance()->IsIdleTimerRunning()) << "the timer runs all the same";
    // The same step of one as above: a new player is at level 1 and is reported as 2.
    EXPECT_EQ(bridge->Shown(ANALYTICS).front(), "SetPlayerLevel(2)");
}

TEST_F(GameServicesTest, TheBackKeyAsksThePluginsExitDialogUnlessSomethingCoversTheTable) {
    Start();
    engine::Input::PostBackKey();
    // Posting only queues the key, and the next frame handles it.
    Frames(1);
    EXPECT_EQ(bridge->Count("showExitDialog"), 1u);

    engine::Node* popup = engine::Node::Create("Popup");
    MainHud::RegisterUIInFront(popup);
    int saves = 0;
    // The lambda holds a reference to the local counter, so the subscription has to end before
    // this test returns.
    GameEvents::m_onSaveDataEvent.Subscribe(this, [&saves](bool) { ++saves; });
    engine::Input::PostBackKey();
    Frames(1);
    GameEvents::m_onSaveDataEvent.Unsubscribe(this);
    // The count runs from the start of the test, so a total still at 1 means the second press
    // asked for no dialog.
    EXPECT_EQ(bridge->Count("showExitDialog"), 1u);
    EXPECT_EQ(saves, 1) << "the back key still saves";
    MainHud::UnregisterUIInFront(popup);
}

// Messages are addressed by node name and method name, as the plugin sends them. The first must
// reach the reward listener exactly once, and the second must end the level in the analytics, with
// the record's level 9 in the text.
TEST_F(GameServicesTest, ThePluginsMessagesReachTheServicesByTheirNodesNames) {
    Start(R"({"level":9,"virtualItems":[100,10,0,0]})");
    int paid = 0;
    AdvertisementManager::Instance()->SetRewardListener([&paid] { ++paid; });
    engine::JavaBridgeInbox::Post(AdvertisementManager::NODE_NAME, AdvertisementManager::VIDEO_COMPLETED,
                                  "ok");
    engine::JavaBridgeInbox::Post(GameAnalyticsManager::NODE_NAME, GameAnalyticsManager::EXIT_GAME_PLAY,
                                  "bye");
    // The inbox holds both messages until this frame delivers them.
    Frames(1);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(bridge->Shown(ANALYTICS).back(), "FailLevel(level-9)");
}

// The machine alone, with a player above the no-ads level and the policy, so
// that minutes of play stay quick: a tap on the drop area restarts the idle wait.
class IdleTapTest : public machine_test::Machine3Fixture {
protected:
    // Builds only the player and advertisement nodes that the idle timer needs on top of the
    // machine.
    void SetUp() override {
        Machine3Fixture::SetUp();
        bridge = RecordingBridge::InstallNew();
        {
            engine::BuildScope scope;
            engine::Node* node = MakeNode("Player");
            auto* inventory = node->AddComponent<Inventory>();
            node->AddComponent<AbilityManager>();
            player = node->AddComponent<Player>();
            player->m_inventory = inventory;
            engine::Node* ads = MakeNode(AdvertisementManager::NODE_NAME);
            ads->AddComponent<AdvertisementManager>();
            policy = ads->AddComponent<AdvertisementPolicy>();
        }
        player->Load();
        // Set after Load, which would otherwise replace it with the stored level.
        player->m_playerData()->level = 5;
        parts.playerInput->SetCamera(parts.camera);
        Frames(1);
    }
    void TearDown() override {
        Machine3Fixture::TearDown();
        engine::JavaBridge::Install(nullptr);
        AdvertisementProxy::Reset();
    }
    // Takes the middle of the drop region, lowers it to the height of the tap surface and projects
    // it to the screen. The tap then points at a spot on that surface whatever the camera's angle.
    void Tap() {
        engine::Vector3 at = parts.dropRegion->GetInputDropCenterPosition();
        at.y = parts.tapSurface->GetPosition().y;
        engine::Vector3 screen = parts.camera->WorldToScreenPoint(at);
        engine::Input::PostTap({screen.x, screen.y});
        Frames(1);
    }

    RecordingBridge* bridge = nullptr;
    Player* player = nullptr;
    AdvertisementPolicy* policy = nullptr;
};

TEST_F(IdleTapTest, EveryTapRestartsTheIdleWait) {
    policy->ScheduleInterstitialAds();
    Seconds(100);
    // Read before Tap, because Tap runs a frame and moves the clock on.
    double tapped = engine::Time::GetTime();
    Tap();
    ASSERT_NEAR(parts.playerInput->m_lastTouchTime(), tapped, 0.05) << "the tap did not reach the drop area";
    // The two checks put the end of the wait between 159 and about 161 s after the tap. A wait
    // still counted from the schedule would have ended long before 259 s, so the zero here proves
    // the restart.
    Seconds(159);  // 259 s from the start, 159 s from the tap
    EXPECT_EQ(bridge->Count("showGameAd"), 0u);
    Seconds(2.1);
    EXPECT_EQ(bridge->Count("showGameAd"), 1u);
}

}  // namespace
