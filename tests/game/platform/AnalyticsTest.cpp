// The analytics: level progression, the wallet's ad and prize-sale events,
// and the player leaving through the exit dialog.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/economy/GameEvents.h"
#include "game/platform/EventName.h"
#include "tests/game/platform/PlatformFixture.h"

using namespace platform_test;
using TavrelGame::GameShuvel::GameEvents;
using TavrelGame::GameShuvel::Analytics::EventName;
using TavrelGame::GameShuvel::Analytics::EventNameToString;

namespace {

using Reports = std::vector<std::string>;

// Narrows the shared platform fixture to the calls made on the analytics class, read back as text
// in the order they were sent.
class AnalyticsTest : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        // Starting play in the base SetUp may already have sent reports, so the record is emptied
        // to let each test compare the whole list.
        bridge->calls.clear();
    }
    Reports Sent() const { return bridge->Shown(ANALYTICS); }
    void Credit(VirtualItemType type, int amount, InventoryItemReasonType reason) {
        inventory->ChangeVirtualItem(type, amount, reason);
    }
};

TEST_F(AnalyticsTest, ALevelUpSendsThePluginLevelThenPassesTheOldAndEntersTheNew) {
    GameEvents::OnPlayerLevelUp(4, 5);
    // The plugin counts levels one higher than the game, so new level 5 goes out as 6, while the
    // level keys carry the game's own numbers 4 and 5.
    EXPECT_EQ(Sent(), (Reports{"SetPlayerLevel(6)", "PassLevel(level-4)", "EntryLevel(level-5)"}));
}

TEST_F(AnalyticsTest, ExperienceForTwoLevelsReportsEachLevelInTurn) {
    player->m_playerData()->level = 1;
    player->m_playerData()->curLevelExp = 0;
    player->SetRecord(*player->m_playerData());  // the next level's requirement follows the level
    // The sum is exactly what levels 2 and 3 cost together, so a single AddExp carries the player
    // from 1 to 3. Each step must send its own three reports, with plugin levels 2 + 1 = 3 and
    // then 3 + 1 = 4.
    player->AddExp(TavrelGame::GameShuvel::Player::GetLevelRequireExp(2) +
                   TavrelGame::GameShuvel::Player::GetLevelRequireExp(3));
    EXPECT_EQ(Sent(), (Reports{"SetPlayerLevel(3)", "PassLevel(level-1)", "EntryLevel(level-2)",
                               "SetPlayerLevel(4)", "PassLevel(level-2)", "EntryLevel(level-3)"}));
}

TEST_F(AnalyticsTest, LeavingThroughTheExitDialogFailsTheCurrentLevel) {
    player->m_playerData()->level = 9;
    size_t mark = LogMark();
    // std::any keeps the exact type it was given, so the text is wrapped in a std::string; a bare
    // literal would arrive as a const char*.
    EXPECT_EQ(
        analytics->GetNode()->SendMessage(GameAnalyticsManager::EXIT_GAME_PLAY, std::any(std::string("bye"))),
        1);
    // The level was written straight into the record, so no level-up reports come first, and the
    // key uses 9 as it stands, not the plugin's 10.
    EXPECT_EQ(Sent(), Reports{"FailLevel(level-9)"});
    EXPECT_EQ(LogsSince(mark).front(), "ExitGamePlay:================>called from android msg =bye");
}

TEST_F(AnalyticsTest, OnlyAdCreditsAndPrizeSalesInTheWalletAreReportedOncePerCredit) {
    using R = InventoryItemReasonType;
    struct Case {
        VirtualItemType type;
        int amount;
        R reason;
        Reports expected;
    };
    const Reports ad{"OnUserEvent(event_click_Ad)"};
    // An ad credit is reported for coins and gems alike, but a sale is reported for coins only: 40
    // coins from SellItem send the prize event, 2 gems from SellItem send nothing. The other
    // reasons stay silent whatever their amount or sign.
    const std::vector<Case> cases = {
        {VirtualItemType::Coin, 6, R::AD, ad},
        {VirtualItemType::Gem, 3, R::AD, ad},
        {VirtualItemType::Coin, 40, R::SellItem, {"OnUserEvent(event_click_Prize)"}},
        {VirtualItemType::Gem, 2, R::SellItem, {}},
        {VirtualItemType::Coin, 5, R::Regeneration, {}},
        {VirtualItemType::Coin, 5, R::Collected, {}},
        {VirtualItemType::Gem, 1, R::Collected, {}},
        {VirtualItemType::Coin, -1, R::PlayerDrop, {}},
        {VirtualItemType::Coin, 100, R::Cheat, {}},
        {VirtualItemType::Coin, 50, R::BuyFromShop, {}},
    };
    for (const Case& c : cases) {
        // Without this the reports of earlier rows would still be in the list and a silent row
        // would seem to have sent something.
        bridge->calls.clear();
        Credit(c.type, c.amount, c.reason);
        EXPECT_EQ(Sent(), c.expected)
            << TavrelGame::GameShuvel::InventoryItemReasonTypeName(c.reason) << " " << c.amount;
    }
}

TEST_F(AnalyticsTest, WithoutTheManagerNothingIsReported) {
    // The node goes at once, so the analytics pointer must not be used after this line. The credit
    // and level-up below are ones that do send reports while the manager lives.
    engine::Object::DestroyImmediate(analytics->GetNode());
    Credit(VirtualItemType::Coin, 6, InventoryItemReasonType::AD);
    GameEvents::OnPlayerLevelUp(4, 5);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(AnalyticsTest, LosingFocusSendsThePluginLevel) {
    player->m_playerData()->level = 7;
    // Gaining focus must send nothing; only the loss that follows sends the level, 7 + 1 = 8.
    engine->SendApplicationFocus(true);
    EXPECT_TRUE(Sent().empty());
    engine->SendApplicationFocus(false);
    EXPECT_EQ(Sent(), Reports{"SetPlayerLevel(8)"});
}

TEST_F(AnalyticsTest, EventsGoOutUnderTheirNamesAndLevelsUnderTheirKeys) {
    // The expected texts are written out rather than taken from EventNameToString, so a change to
    // an event's text fails here.
    for (auto [name, id] : std::vector<std::pair<EventName, std::string>>{
             {EventName::event_click_Ad, "event_click_Ad"},
             {EventName::event_click_Prize, "event_click_Prize"},
             {EventName::event_click_daily, "event_click_daily"},
             {EventName::event_click_freeGiftbox, "event_click_freeGiftbox"},
             {EventName::event_click_spin, "event_click_spin"},
             {EventName::event_spin_winning, "event_spin_winning"}}) {
        bridge->calls.clear();
        analytics->OnEvent(name);
        EXPECT_EQ(Sent(), Reports{"OnUserEvent(" + id + ")"});
    }
    bridge->calls.clear();
    analytics->EntryLevel(7);
    analytics->PassLevel(0);
    analytics->FailLevel(12);
    // The same 7 that gives level-7 as a key goes out here as 8.
    analytics->SetPlayerMaxLevel(7);
    EXPECT_EQ(Sent(), (Reports{"EntryLevel(level-7)", "PassLevel(level-0)", "FailLevel(level-12)",
                               "SetPlayerLevel(8)"}));
    // The proxy's own list of recent reports uses the same text form as the recorded calls, with
    // the newest at the back.
    EXPECT_EQ(AnalyticsProxy::RecentReports().back(), "SetPlayerLevel(8)");
}

}  // namespace
