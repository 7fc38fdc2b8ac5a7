// The shop and the beginner kit in the whole game, headless, on virtual time
// and the virtual wall clock: the kit's offer across restarts, the boosts for
// gems, what each grant pays, and the empty wallet's popup.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/gui/Text.h"
#include "engine/time/Timer.h"
#include "game/economy/CoinRegenerationManager.h"
#include "game/effects/ItemDropQueue.h"
#include "game/hud/UIBasePanel.h"
#include "game/hud/UIBoostsPopup.h"
#include "game/hud/UIGemShopPanel.h"
#include "game/hud/UINoMoreCoinPopup.h"
#include "game/platform/AdvertisementProxy.h"
#include "tests/game/support/ShopGame.h"

using namespace TavrelGame;
using namespace TavrelGame::GameShuvel;
using Shop::DataDef;
using Shop::ProductDescType;

namespace {

// In seconds, the same length as the beginnerKitRemainTime of 86400 in the records below, so being
// away for DAY + 60 always outlasts one full phase.
constexpr double DAY = 86400;

class ShopGameTest : public game_test::ShopGame {};

// A level-3 player whose kit has never been offered, with the default record's phase.
constexpr const char* LEVEL_3 =
    R"("level": 3, "virtualItems": [100, 10, 0, 0], "beginnerKitIsVisible": true,
       "beginnerKitRemainTime": 86400, "isBeginnerKitUnlocked": false, "hideBeginnerKitForever": false)";

// Walks one player through the kit's phases: offered on reaching the level, withdrawn after a day,
// offered again after another, then taken. Each restart reads back what the run before it saved,
// so the steps depend on their order.
TEST_F(ShopGameTest, TheKitIsOfferedAtLevelThreeAlternatesByTheDayAndNeverComesBackOnceTaken) {
    WriteRecord(LEVEL_3);
    StartGame();
    ASSERT_TRUE(PopupShown(UIPopupNameType::BeginnerKit)) << "the start waits on the offer";
    // The open offer holds the start back, so play begins only once CloseKitOffer has dismissed
    // it.
    EXPECT_FALSE(Playable());
    EXPECT_TRUE(Kit()->IsUnlocked());
    EXPECT_TRUE(Kit()->IsTimerRunning());
    CloseKitOffer();

    RestartAfter(DAY + 60);
    EXPECT_TRUE(Playable()) << "withdrawn: no offer";
    EXPECT_FALSE(PopupShown(UIPopupNameType::BeginnerKit));
    EXPECT_FALSE(Kit()->IsVisible());
    // The 60 s beyond the end of the first phase are not taken from the next one: 86340 would miss
    // the tolerance of 5.
    EXPECT_NEAR(Kit()->RemainTime(), DAY, 5) << "the withdrawn phase starts in full";

    RestartAfter(DAY + 60);
    // (Which popup a start shows is left to the process-per-start test: in one process the popups of
    // a second game do not come back from a hide of the first one's.)
    ASSERT_TRUE(Kit()->IsAvailable()) << "back a day later";
    EXPECT_TRUE(Kit()->IsTimerRunning()) << "the start found it on offer";
    Kit()->HideForever();  // as its offer does when the store grants it (below)

    // Each absence is longer than a phase and would turn an untaken kit's visibility over. Several
    // in a row, one of them of three days, show that taking the kit wins over the clock whichever
    // phase it would be in.
    for (double away : {DAY + 60, DAY + 60, 3 * DAY}) {
        RestartAfter(away);
        EXPECT_TRUE(Playable());
        EXPECT_FALSE(PopupShown(UIPopupNameType::BeginnerKit));
        EXPECT_TRUE(Kit()->IsTaken());
        EXPECT_FALSE(Kit()->IsAvailable());
    }
}

// Grants the kit through the shop manager, as the store would, while the popup is still waiting.
// The popup has to notice this by itself, for the test never closes it.
TEST_F(ShopGameTest, TheKitGrantedWhileItsOfferIsOpenPaysOnceTakesItAndClosesTheOffer) {
    WriteRecord(LEVEL_3);
    StartGame();
    ASSERT_TRUE(PopupShown(UIPopupNameType::BeginnerKit));
    Frames(30);
    // Balances are read just before the grant and compared as differences, so coins that came
    // earlier do not matter.
    int coins = Coins(), gems = Gems();
    ShopManager()->OnProductGranted(DataDef::ProductId(ProductDescType::BuyedBeginnerLuckyKit));
    EXPECT_EQ(Coins(), coins + 500);
    EXPECT_EQ(Gems(), gems + 50);
    EXPECT_TRUE(Kit()->IsTaken());
    EXPECT_TRUE(ShopManager()->m_isBuyedBeginnerKitForever);
    // The kit includes the removal of the ads, so one grant sets both flags.
    EXPECT_TRUE(ShopManager()->m_isBuyedAdsRemove);
    // A second grant of the kit pays nothing more.
    ShopManager()->OnProductGranted(DataDef::ProductId(ProductDescType::BuyedBeginnerLuckyKit));
    EXPECT_EQ(Coins(), coins + 500);
    EXPECT_EQ(Gems(), gems + 50);
    // Up to 300 frames for the popup to close and the start to finish, leaving at the first
    // playable frame.
    for (int i = 0; i < 300 && !Playable(); ++i)
        Frames(1);
    EXPECT_TRUE(Playable()) << "the offer closed itself and the start went on";
    EXPECT_FALSE(PopupShown(UIPopupNameType::BeginnerKit));
}

// The level decides whether the kit unlocks, and only unlocking starts its clock. Two days away
// would end a running phase twice over, yet the visibility and the full 86400 s must be unchanged.
TEST_F(ShopGameTest, ALevelTwoPlayerIsNotOfferedTheKitAndItsClockDoesNotStart) {
    WriteRecord(R"("level": 2, "beginnerKitIsVisible": true, "beginnerKitRemainTime": 86400)");
    StartGame();
    EXPECT_TRUE(Playable());
    EXPECT_FALSE(Kit()->IsUnlocked());
    RestartAfter(2 * DAY);
    EXPECT_TRUE(Kit()->IsVisible()) << "an unstarted clock stays where it is";
    EXPECT_FLOAT_EQ(Kit()->RemainTime(), 86400);
}

// The two cases sit on either side of the price of 6 gems: 5 is refused and left untouched, 6 is
// accepted and leaves exactly 0.
TEST_F(ShopGameTest, ABoostWithTooFewGemsOpensTheGemShopAndWithEnoughPaysAndDrops) {
    struct Case {
        int gems;
        bool paid;
    } cases[] = {{5, false}, {6, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::Str(c.gems, " gems"));
        // Both cases share one test body, so the fixture is taken down and set up by hand to give
        // each a fresh game. The framework's own SetUp and TearDown cover only the outer ends.
        TearDown();
        SetUp();
        // Gems are the second entry of virtualItems, after the coins.
        WriteRecord(engine::Str(R"("virtualItems": [100, )", c.gems, ", 0, 0]"));
        StartGame();
        ASSERT_TRUE(Playable());
        Hud()->ShowBoosts();
        ASSERT_TRUE(PopupShown(UIPopupNameType::Boosts));
        auto* boosts = PopupOf<Shop::UIBoostsPopup>(UIPopupNameType::Boosts);
        ASSERT_TRUE(boosts);
        auto* drops = Finder::FindObjectInCached<ItemDropQueue>();
        // Waiting and running tasks are added together because a drop may leave the queue for the
        // running list during the 30 frames below.
        auto tasks = [drops] { return drops->m_dropTasks().size() + drops->m_runningTask().size(); };
        size_t queued = tasks();
        Click(boosts->m_buttonPrize);
        Frames(30);
        // The boosts popup goes away in both cases, whether to let the prizes fall or to make room
        // for the gem shop.
        EXPECT_FALSE(PopupShown(UIPopupNameType::Boosts));
        UIPanel::UIBasePanel* gemShop = Hud()->m_gemShopPanel.Get();
        ASSERT_TRUE(gemShop);
        if (c.paid) {
            EXPECT_EQ(Gems(), 0);
            EXPECT_EQ(gemShop->m_panelState(), PanelState::Closed);
            EXPECT_EQ(tasks(), queued + 3) << "three prize drops, waiting or under way";
        } else {
            EXPECT_EQ(Gems(), 5);
            // Compared with Closed and not with an open state, so a panel still on its way in also
            // passes.
            EXPECT_NE(gemShop->m_panelState(), PanelState::Closed);
            EXPECT_TRUE(MainHud::HasAnyUIInFront());
        }
    }
}

// Each grant is checked with one shop panel open, the gem shop if gemShop is set and the coin shop
// otherwise. The ads go for any identifier, even one that matches no product and pays nothing.
TEST_F(ShopGameTest, EveryGrantRemovesTheAdsAndPaysItsProductOnceWhetherOrNotItsScreenIsOpen) {
    struct Case {
        const char* id;
        bool gemShop;  // the panel open while the grant arrives
        int coins;
        int gems;
    } cases[] = {
        {"coinpusher.coin300", false, 300, 0},      {"coinpusher.gem120", true, 0, 120},
        {"coinpusher.gem120", false, 0, 120},        // no card of it is enabled: the store's grant still pays
        {"coinpusher.beginnerkit", false, 500, 50},  // the kit's offer is closed
        {"coinpusher.noads", false, 0, 0},          {"no.such.product", false, 0, 0},
        {"COINPUSHER.COIN300", false, 0, 0},  // identifiers are compared exactly
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        TearDown();
        SetUp();
        WriteRecord(R"("level": 5, "virtualItems": [100, 10, 0, 0])");
        StartGame();
        ASSERT_TRUE(Playable());
        // The banner has to be up first, or finding it gone after the grant would prove nothing.
        ASSERT_TRUE(Advertisement::AdvertisementProxy::m_bannerShown());
        if (c.gemShop)
            Hud()->ShowGemShop();
        else
            Hud()->ShowCoinShop();
        Frames(30);
        int coins = Coins(), gems = Gems();
        ShopManager()->OnProductGranted(c.id);
        EXPECT_EQ(Coins(), coins + c.coins);
        EXPECT_EQ(Gems(), gems + c.gems);
        EXPECT_TRUE(ShopManager()->m_isBuyedAdsRemove);
        EXPECT_TRUE(Player::Instance()->m_isAdRemoved());
        EXPECT_FALSE(Advertisement::AdvertisementProxy::m_bannerShown());
        if (std::string(c.id) == "coinpusher.beginnerkit") {
            // Only the kit is granted twice. The balances must still show a single payment of 500
            // coins and 50 gems.
            ShopManager()->OnProductGranted(c.id);
            EXPECT_EQ(Coins(), coins + c.coins) << "the kit is paid once";
            EXPECT_EQ(Gems(), gems + c.gems);
        }
    }
}

// Visits without a sale count in pairs: the first asks for no ad, the second for one, the third
// for none. The fourth would be due but contains a sale, and from then on the total stays where it
// is.
TEST_F(ShopGameTest, EverySecondVisitToAShopWithoutASaleEndsWithAnInterstitialAndNoneAfterASale) {
    WriteRecord(R"("level": 5, "virtualItems": [100, 10, 0, 0])");
    StartGame();
    ASSERT_TRUE(Playable());
    // Opens the coin shop, buys if told to, and goes back. It returns the running total of
    // requests, not those of this visit, so the calls below compare with the total before them.
    auto visit = [this](bool buy) {
        Hud()->ShowCoinShop();
        Frames(30);
        if (buy) ShopManager()->OnProductGranted(DataDef::ProductId(ProductDescType::Coin50));
        Hud()->OnPanelBack();
        Frames(30);
        return Advertisement::AdvertisementProxy::m_interstitialsRequested();
    };
    int before = Advertisement::AdvertisementProxy::m_interstitialsRequested();
    EXPECT_EQ(visit(false), before);
    EXPECT_EQ(visit(false), before + 1) << "the second close";
    EXPECT_EQ(visit(false), before + 1);
    EXPECT_EQ(visit(true), before + 1) << "a sale on the second visit";
    EXPECT_EQ(visit(false), before + 1);
    EXPECT_EQ(visit(false), before + 1) << "never after a sale";
}

// The touch is given straight to the scene at a world position, so neither camera nor input takes
// part. With no coin to drop, the outcome is WalletEmpty and the popup appears.
TEST_F(ShopGameTest, TappingWithAnEmptyWalletShowsTheCountdownToTheNextCoinAndSpendsNothing) {
    WriteRecord(R"("virtualItems": [0, 10, 0, 0])");
    StartGame();
    ASSERT_TRUE(Playable());
    // What came while away goes too.
    Wallet()->ChangeVirtualItem(VirtualItemType::Coin, -Coins(), InventoryItemReasonType::PlayerDrop);
    GamePlayScene::Instance()->OnPlayerTouch({0, 5, 0});
    EXPECT_EQ(GamePlayScene::Instance()->m_lastTouchOutcome(), GamePlayScene::TouchOutcome::WalletEmpty);
    ASSERT_TRUE(PopupShown(UIPopupNameType::NoMoreCoin));
    auto* regeneration = Finder::FindObjectInCached<CoinRegenerationManager>();
    // The handle is asserted because the loop asks the timer for the time left on it.
    ASSERT_TRUE(regeneration->m_coinRegenerationHandle().IsValid());
    auto* popup = PopupOf<Shop::UINoMoreCoinPopup>(UIPopupNameType::NoMoreCoin);
    for (int second = 0; second < 3; ++second) {
        Frames(60);
        // The expected text is worked out from the timer itself and rounded up, so 12.3 s left
        // must read 00:13. The minutes are a fixed 00, so this holds while the next coin is less
        // than a minute away.
        double left = engine::TimerManager::Main().TimeUntilNext(regeneration->m_coinRegenerationHandle());
        char expected[16];
        std::snprintf(expected, sizeof expected, "00:%02d", static_cast<int>(std::ceil(left)));
        EXPECT_EQ(popup->m_textTime.Get()->GetText(), expected) << left << " s to the next coin";
    }
    // The countdown was watched for 180 frames, and in that time the balance neither rose nor went
    // below zero.
    EXPECT_EQ(Coins(), 0);
    // Its way to the shop: the coin shop opens and the popup goes.
    Click(popup->m_buttonOk);
    Frames(30);
    EXPECT_FALSE(PopupShown(UIPopupNameType::NoMoreCoin));
    EXPECT_NE(Hud()->m_coinShopPanel.Get()->m_panelState(), PanelState::Closed);
}

}  // namespace
