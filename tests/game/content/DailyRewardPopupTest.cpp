/*
 * Runs the whole game at a fixed date and checks the daily reward calendar from its opening to the
 * saved claims. Tests first write a claim history to the save file, then boot the game until the
 * calendar or play appears, and then click tiles or buttons by scene path. Results are read from
 * the wallet, the table, the live effects and the file on disk. The history and any settings must
 * be written before the boot, and the helpers that reach into the calendar need it to be open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioAutomation.h"
#include "engine/gui/Button.h"
#include "engine/gui/RectTransform.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/KeyValueStore.h"
#include "engine/platform/WallClock.h"
#include "game/content/screens/DailyRewardPopupScreen.h"
#include "game/effects/EffectManager.h"
#include "game/effects/ItemDropQueue.h"
#include "game/features/DailyRewardUtility.h"
#include "game/framework/Finder.h"
#include "game/hud/DailyItem.h"
#include "game/hud/DailyRewardFocusEffect.h"
#include "game/hud/UIDailyRewardPopup.h"
#include "game/machine/GameItem.h"
#include "game/machine/ItemManager.h"
#include "game/storage/DateTime.h"
#include "tests/game/content/ScreensFixture.h"

namespace {

using namespace TavrelGame;
using namespace TavrelGame::GameShuvel;
using TavrelGame::UI::UIPopupNameType;

// Path of the calendar's panel; tests append the name of a child, such as /Day4 or /Close, to
// click it.
constexpr const char* CALENDAR = "DailyRewardPopup/Panel";

// The whole game started on 2027-01-04 10:00 local time with `claims` claims made
// on the days before, up to the moment the start waits for the calendar (or play).
class DailyRewardPopupTest : public screens_test::ScreensTest {
protected:
    // The virtual clock is set here, ahead of any history or boot, because the claim dates are
    // worked out from the current time.
    void SetUp() override {
        ScreensTest::SetUp();
        int64_t micros = 0;
        ASSERT_TRUE(engine::WallClock::ParseLocal("2027-01-04T10:00:00", micros));
        engine::WallClock::SetVirtual(micros);
    }
    // Writes one timestamp per claim, oldest first, each a day apart. Three claims give 1, 2 and 3
    // January, leaving the 4th due; two claims with lastToday give the 3rd and the 4th, so today
    // is already taken.
    void WriteClaims(int claims, bool lastToday = false) const {
        engine::Json j = engine::Json::array();
        for (int i = claims; i > 0; --i)
            j.push_back(DateTime::Now().AddDays(lastToday ? 1 - i : -i).ToBinary());
        ASSERT_TRUE(engine::Files::WriteAllText(dataDir + "/si.bin", engine::JsonWrite(j)));
    }
    // Steps frames until the calendar opens or play begins, 1200 at most. Running out of frames is
    // not reported here, so each test asserts the state it expects afterwards.
    void Boot() {
        content = std::make_unique<GameContent>(*engine, true);
        content->Start();
        for (int i = 0; i < 1200 && !CalendarOpen() && !Playable(); ++i)
            Frames(1);
    }
    static bool CalendarOpen() { return IsOpen(UIPopupNameType::DailyReward); }
    // Dereferences the popup without a check, so call it only after the calendar is known to be
    // open.
    static Popup::UIDailyRewardPopup* Calendar() {
        return Popup(UIPopupNameType::DailyReward)->GetNode()->GetComponent<Popup::UIDailyRewardPopup>();
    }
    // Tiles count from 0 here but from 1 in the scene: Tile(3) is the one clicked as Day4.
    static Popup::DailyItem* Tile(int index) {
        return Calendar()->m_dailyItems[static_cast<size_t>(index)].Get();
    }
    static int Coins() { return TheInventory()->GetVirtualItem(VirtualItemType::Coin); }
    // The claims on the disk once the saves asked for so far have landed.
    static std::vector<int64_t> FileClaims(const std::string& dir) {
        // Saves finish in the background, so the file is read only after the pending ones are
        // done. A missing file, broken JSON or anything but an array gives an empty list.
        DailyRewardUtility::WaitSave();
        engine::Json j;
        auto text = engine::Files::ReadAllText(dir + "/si.bin");
        if (!text || !engine::JsonParse(*text, j) || !j.is_array()) return {};
        return j.get<std::vector<int64_t>>();
    }
    // Items of `type` on the table or falling onto it.
    static int OnTable(GameItemType type) {
        // Counts landed and falling items together, so the result does not depend on how far a
        // drop has got. Empty entries in either list are skipped.
        ItemManager* items = Finder::FindObjectInCached<ItemManager>();
        int n = 0;
        for (GameItem* item : items->GetOnBoardItemList())
            n += item && item->m_itemType() == type;
        for (const engine::Ref<GameItem>& item : items->m_droppingList())
            n += item && item->m_itemType() == type;
        return n;
    }
};

TEST_F(DailyRewardPopupTest, TheCalendarTicksTheClaimedTilesAndOnlyTodaysTileTakesAClick) {
    WriteClaims(3);
    Boot();
    ASSERT_TRUE(CalendarOpen()) << "a claim is due";
    EXPECT_FALSE(Playable()) << "the start waits for the player";
    // With three claims made, tiles 0 to 2 are ticked, and tile 3 alone takes a click and carries
    // the today mark.
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Tile(i)->IsClaimed(), i < 3);
        EXPECT_EQ(Tile(i)->m_button->IsInteractable(), i == 3);
        EXPECT_EQ(Tile(i)->m_todayMark->ActiveSelf(), i == 3);
    }
    // The spark runs round today's tile once the calendar has come in.
    Frames(60);
    Popup::DailyRewardFocusEffect* spark = Calendar()->m_effect.Get();
    EXPECT_EQ(spark->GetNode()->GetParent(), Tile(3)->m_contentTr->GetNode());
    EXPECT_TRUE(spark->IsPlaying());
    int coins = Coins();
    // Tomorrow's tile pays nothing today.
    Click(std::string(CALENDAR) + "/Day5");
    // The click's result is not asserted, as the tile is disabled; two frames give any wrong
    // reaction time to show before the checks.
    Frames(2);
    EXPECT_TRUE(CalendarOpen());
    EXPECT_EQ(Coins(), coins);
    ASSERT_TRUE(Click(std::string(CALENDAR) + "/Day4"));
    EXPECT_EQ(Coins(), coins + 15);
    EXPECT_EQ(engine::AudioAutomation::State()["posted"]["DailyRewardCoin"], 1);
    EXPECT_TRUE(Logged("Reward to user 3"));
    EXPECT_FALSE(spark->IsPlaying()) << "the spark stops as the calendar leaves";
    for (int i = 0; i < 120 && !Playable(); ++i)
        Frames(1);
    EXPECT_TRUE(Playable()) << "the start goes on once the calendar has closed";
    // The three claims written beforehand plus the one just made.
    EXPECT_EQ(FileClaims(dataDir).size(), 4u);
}

// Starts with no save file at all, so the check at the end also proves that closing the calendar
// does not create one.
TEST_F(DailyRewardPopupTest, ClosingTheCalendarUnclaimedPaysAndRecordsNothing) {
    Boot();
    ASSERT_TRUE(CalendarOpen());
    int coins = Coins();
    ASSERT_TRUE(Click(std::string(CALENDAR) + "/Close"));
    for (int i = 0; i < 120 && !Playable(); ++i)
        Frames(1);
    EXPECT_TRUE(Playable());
    EXPECT_EQ(Coins(), coins);
    EXPECT_TRUE(DailyRewardUtility::GetSignInTime().empty());
    EXPECT_FALSE(engine::Files::Exists(dataDir + "/si.bin"));
    EXPECT_TRUE(DailyRewardUtility::HasDailyReward()) << "still due";
}

TEST_F(DailyRewardPopupTest, AfterSevenClaimsTheCalendarStartsAgainAtTileOne) {
    WriteClaims(7);
    Boot();
    ASSERT_TRUE(CalendarOpen());
    for (int i = 0; i < 7; ++i) {
        // A full round of seven clears every tick and makes tile 0 claimable again.
        SCOPED_TRACE(i);
        EXPECT_FALSE(Tile(i)->IsClaimed());
        EXPECT_EQ(Tile(i)->m_button->IsInteractable(), i == 0);
    }
    ASSERT_TRUE(Click(DailyRewardPopupScreen::CLAIM_PATH));
    // Claiming in a new round replaces the old seven entries instead of growing the list to eight.
    EXPECT_EQ(FileClaims(dataDir).size(), 1u) << "the new round's first claim alone";
}

TEST_F(DailyRewardPopupTest, WithAlwaysShowTheCalendarOpensEvenWhenTodayIsClaimed) {
    WriteClaims(2, true);
    // Stored before the boot, since the start decides whether to open the calendar.
    engine::KeyValueStore::Default().SetInt(DailyRewardUtility::ALWAYS_SHOW_KEY, 1);
    Boot();
    ASSERT_TRUE(CalendarOpen());
    EXPECT_FALSE(DailyRewardUtility::HasDailyReward());
    EXPECT_EQ(Calendar()->ClaimableTile(), 2) << "the next tile, again the same day";
}

// Each tile's reward, claimed from the calendar's claim button.
struct TileCase {
    // Also the index of the tile being claimed, counted from 0: after 3 claims it is tile 3.
    int claims;  // before: the tile claimed is the next one
    int coins;   // into the wallet
    // Empty for tiles that pay coins and drop nothing.
    std::optional<GameItemType> dropped;
};

// Joins the calendar fixture with a table of cases, so each tile gets a freshly booted game with
// its own history.
class DailyRewardTileTest : public DailyRewardPopupTest, public testing::WithParamInterface<TileCase> {};

TEST_P(DailyRewardTileTest, EachTilePaysItsReward) {
    const TileCase& c = GetParam();
    WriteClaims(c.claims);
    Boot();
    ASSERT_TRUE(CalendarOpen());
    int coins = Coins();
    // The default board's own item of that kind may be pushed off while the drop waits and falls:
    // take it away so that only the drop counts.
    if (c.dropped) {
        ItemManager* items = Finder::FindObjectInCached<ItemManager>();
        // The items are collected first and destroyed in a second loop, so that the board's list
        // is not walked while items are being removed from it.
        std::vector<GameItem*> own;
        for (GameItem* item : items->GetOnBoardItemList())
            if (item && item->m_itemType() == *c.dropped) own.push_back(item);
        for (GameItem* item : own)
            items->DestroyGameItem(item);
    }
    int before = c.dropped ? OnTable(*c.dropped) : 0;
    EffectManager* effects = Finder::FindObjectInCached<EffectManager>();
    // Counted before the click, so flights already in the air do not blur the result: a coin tile
    // must add exactly one, any other tile none.
    int flights = effects->LiveEffectCounts()[EntityName::GemCoinCollectEffect];
    ASSERT_TRUE(Click(DailyRewardPopupScreen::CLAIM_PATH));
    EXPECT_EQ(Coins(), coins + c.coins);
    // Coins fly from the tile to the HUD's counter.
    EXPECT_EQ(effects->LiveEffectCounts()[EntityName::GemCoinCollectEffect], flights + (c.coins > 0 ? 1 : 0));
    // The drops wait for the calendar to leave the table free, then fall.
    Seconds(4);
    ASSERT_TRUE(Playable());
    if (c.dropped) {
        EXPECT_EQ(OnTable(*c.dropped), before + 1);
    }
    // An empty queue shows that no drop is still waiting and that nothing extra was lined up.
    EXPECT_TRUE(Finder::FindObjectInCached<ItemDropQueue>()->m_dropTasks().empty());
}

// One case for each of the seven tiles: three pay 5, 15 and 50 coins, the other four drop one item
// each and leave the wallet unchanged.
INSTANTIATE_TEST_SUITE_P(Tiles, DailyRewardTileTest,
                         testing::Values(TileCase{0, 5, std::nullopt}, TileCase{1, 0, GameItemType::WallCoin},
                                         TileCase{2, 0, GameItemType::Prize}, TileCase{3, 15, std::nullopt},
                                         TileCase{4, 0, GameItemType::SilverBurstCoin},
                                         TileCase{5, 0, GameItemType::RedCoin},
                                         TileCase{6, 50, std::nullopt}),
                         [](const testing::TestParamInfo<TileCase>& info) {
                             // Test names count from 1, so the case with 3 earlier claims runs as
                             // Tile4.
                             return "Tile" + std::to_string(info.param.claims + 1);
                         });

}  // namespace
