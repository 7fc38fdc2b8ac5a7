/*
 * Sets up a player and the platform services over a bridge that records calls instead of reaching
 * a Java plugin. SetUp installs the bridge first, then builds the nodes, loads the player, sets
 * the level and starts play, so calls made from creation on are in the record. Tests drive the
 * services through the raw pointers and compare what the bridge recorded, often clearing it first.
 * TearDown runs the base teardown before it removes the bridge, then resets the proxies' static
 * state, which would otherwise reach the next test.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/JavaBridge.h"
#include "game/economy/Inventory.h"
#include "game/economy/Player.h"
#include "game/machine/GameItem.h"
#include "game/machine/PlayerInput.h"
#include "game/platform/AdvertisementManager.h"
#include "game/platform/AdvertisementPolicy.h"
#include "game/platform/AdvertisementProxy.h"
#include "game/platform/AnalyticsProxy.h"
#include "game/platform/GameAnalyticsManager.h"
#include "game/platform/GameRankManger.h"
#include "game/platform/LeaderboardsProxy.h"
#include "tests/game/platform/RecordingBridge.h"
#include "tests/game/support/PlayerFixture.h"
#include "tests/game/support/TestTableCover.h"

namespace platform_test {

using TavrelGame::GameShuvel::GameItem;
using TavrelGame::GameShuvel::GameItemGroup;
using TavrelGame::GameShuvel::Inventory;
using TavrelGame::GameShuvel::InventoryItemReasonType;
using TavrelGame::GameShuvel::VirtualItemType;
using TavrelGame::GameShuvel::Advertisement::AdvertisementManager;
using TavrelGame::GameShuvel::Advertisement::AdvertisementPolicy;
using TavrelGame::GameShuvel::Advertisement::AdvertisementProxy;
using TavrelGame::GameShuvel::Analytics::AnalyticsProxy;
using TavrelGame::GameShuvel::Analytics::GameAnalyticsManager;
using TavrelGame::GameShuvel::Rank::GameRankManger;
using TavrelGame::GameShuvel::Rank::LeaderboardsProxy;

// The Java classes by full name. Tests filter recorded calls by these, so they must equal the
// names the proxies pass to the bridge.
constexpr const char* ADS = "com.tavrel.main.lib.GameAdvertisement";
constexpr const char* ANALYTICS = "com.tavrel.main.lib.GameDataAnalytics";
constexpr const char* BOARDS = "com.tavrel.games.leaderboards.GameLeaderboards";
constexpr const char* PUSH = "com.tavrel.games.push.msg.GamePushReceiver";

// The player of the start scene with the platform services of the machine
// scene (ads with their policy, analytics, leaderboard), the tap surface's
// input and a stand-in for the HUD's cover, over a plugin that records every
// call. The player plays at level 5 unless a test says otherwise.
class PlatformFixture : public game_test::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        engine::JavaBridge::Install(MakeBridge());
        AnalyticsProxy::ClearRecentReports();
        {
            engine::BuildScope scope;
            MakePlayerAndState();
            cover = MakeNode("Cover")->AddComponent<TavrelGame::GameShuvel::game_test::TestTableCover>();
            input = MakeNode("DropArea")->AddComponent<TavrelGame::GameShuvel::PlayerInput>();
            // Messages from the plugin are addressed by node name, so the ads and analytics nodes
            // take theirs from the managers' constants. The manager and its policy share one node.
            engine::Node* ads = MakeNode(AdvertisementManager::NODE_NAME);
            manager = ads->AddComponent<AdvertisementManager>();
            policy = ads->AddComponent<AdvertisementPolicy>();
            analytics = MakeNode(GameAnalyticsManager::NODE_NAME)->AddComponent<GameAnalyticsManager>();
            rank = MakeNode("GameRankManger")->AddComponent<GameRankManger>();
        }
        LoadPlayer();
        // Written after the load, which would otherwise decide the level, and before play starts,
        // so that the services start with level 5.
        player->m_playerData()->level = 5;
        StartPlay();
    }
    void TearDown() override {
        PlayerFixture::TearDown();
        engine::JavaBridge::Install(nullptr);
        AdvertisementProxy::Reset();
        AnalyticsProxy::ClearRecentReports();
    }

    // The plugin the services talk to from their creation on.
    virtual std::unique_ptr<engine::JavaBridge> MakeBridge() {
        auto made = std::make_unique<RecordingBridge>();
        // Ownership passes to the caller and on to the installed bridge; this pointer only borrows
        // it and is stale once another bridge is installed. An override that makes a different
        // bridge leaves it null.
        bridge = made.get();
        return made;
    }
    // An item the player drops, of a group.
    GameItem* Dropped(GameItemGroup group) {
        auto* item = MakeNode("Dropped")->AddComponent<GameItem>();
        item->_itemGroup = group;
        return item;
    }
    // Counts since the record was last cleared, and gives 0 when a test runs without a recording
    // bridge.
    size_t Interstitials() const { return bridge ? bridge->Count("showGameAd") : 0; }

    // None of these pointers own anything: the bridge belongs to the engine's installed slot and
    // the components to their nodes, so they must not be used after TearDown.
    RecordingBridge* bridge = nullptr;
    TavrelGame::GameShuvel::game_test::TestTableCover* cover = nullptr;
    TavrelGame::GameShuvel::PlayerInput* input = nullptr;
    AdvertisementManager* manager = nullptr;
    AdvertisementPolicy* policy = nullptr;
    GameAnalyticsManager* analytics = nullptr;
    GameRankManger* rank = nullptr;
};

}  // namespace platform_test
