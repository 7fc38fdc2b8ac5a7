// The free-coin and free-gem popups in the whole game, headless on virtual
// time and the virtual wall clock, over a plugin that records every call: the
// HUD's buttons open them, a watched video pays once and starts that button's
// cool-down, which runs on while the game is closed.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioAutomation.h"
#include "engine/gui/Button.h"
#include "engine/gui/Text.h"
#include "engine/platform/JavaBridgeInbox.h"
#include "engine/platform/WallClock.h"
#include "engine/time/Time.h"
#include "game/content/screens/FreeAdPopupScreen.h"
#include "game/features/FreeAd.h"
#include "game/hud/ADHudButton.h"
#include "game/hud/UIFreeAdPopup.h"
#include "game/platform/GameOnline.h"
#include "tests/game/content/ScreensFixture.h"
#include "tests/game/platform/PlatformFixture.h"

namespace {

using namespace TavrelGame;
using namespace TavrelGame::GameShuvel;
using TavrelGame::UI::UIPopupNameType;
using namespace platform_test;

// The tests drive the popup from its two ends: clicks on the HUD and the popup on one side,
// messages from the recorded plugin on the other. Game time moves with Frames and Seconds, while
// the wall clock moves only when a test advances it, so a test that needs both has to move both.
class FreeAdPopupTest : public screens_test::ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // These durations are static and survive from one test to the next in the same process, so
        // they are zeroed here and again in TearDown. Otherwise time away from an earlier test
        // would leak into the cool-downs.
        GameOnline::m_appDurationFromLastStart = 0;
        GameOnline::m_appPausedDuration = 0;
        int64_t micros = 0;
        ASSERT_TRUE(engine::WallClock::ParseLocal("2027-01-04T10:00:00", micros));
        // Set before any test starts its game, so the first time the game reads is this fixed one
        // and not the machine's.
        engine::WallClock::SetVirtual(micros);
        bridge = RecordingBridge::InstallNew();
        // The default is that a video is ready. A test that wants none changes the answer before
        // StartGame.
        bridge->answers["getVideoAdAvailable"] = true;
    }
    // The base goes first, so calls made while the game is taken down still find the recording
    // bridge. The static parts are put back after it.
    void TearDown() override {
        ScreensTest::TearDown();
        engine::JavaBridge::Install(nullptr);
        AdvertisementProxy::Reset();
        GameOnline::m_appDurationFromLastStart = 0;
        GameOnline::m_appPausedDuration = 0;
    }
    static int Wallet(VirtualItemType type) { return TheInventory()->GetVirtualItem(type); }
    static UIPopupNameType Kind(bool gem) {
        return gem ? UIPopupNameType::FreeGem : UIPopupNameType::FreeCoin;
    }
    // Both popups carry the same component class, so the popup's kind picks the node and the
    // component is then read from it.
    static Popup::UIFreeAdPopup* FreePopup(bool gem) {
        return Popup(Kind(gem))->GetNode()->GetComponent<Popup::UIFreeAdPopup>();
    }
    static const char* CollectPath(bool gem) {
        return gem ? FreeAdPopupScreen::GEM_COLLECT_PATH : FreeAdPopupScreen::COIN_COLLECT_PATH;
    }
    // Opens the popup from the HUD's button, as the player does, and lets it come in.
    static bool OpenFromHud(bool gem) {
        // Fails quietly with false when the button is missing or refuses the tap. The path is
        // asked of the live button, so a change in the HUD's layout needs no change here. The
        // result says the popup is open, not that it has settled: tests that need that wait on
        // their own.
        ADHudButton* button = gem ? Hud()->m_buttonFreeGem.Get() : Hud()->m_buttonFreeCoin.Get();
        if (!button || !Click(button->m_button->GetNode()->GetPath())) return false;
        return IsOpen(Kind(gem));
    }
    // The plugin's word that the video was watched, delivered at the next frame.
    void VideoWatched() {
        // Addressed by node and method name, the way a plugin's message arrives, so the test
        // covers the delivery too and does not call the popup itself.
        engine::JavaBridgeInbox::Post(AdvertisementManager::NODE_NAME, AdvertisementManager::VIDEO_COMPLETED,
                                      "rewarded");
        Frames(1);
    }
    // Waits at most 120 frames and gives up without failing, so a caller that depends on the popup
    // being closed has to check IsOpen itself.
    void CloseSettled(bool gem) {
        for (int i = 0; i < 120 && IsOpen(Kind(gem)); ++i)
            Frames(1);
    }

    // Borrowed: the fixture does not delete it, and it should not be used once TearDown has
    // uninstalled it.
    RecordingBridge* bridge = nullptr;
};

// The wallet named by paid must grow by amount, and the one named by other must not move, which
// catches a popup that pays the wrong kind.
struct RewardCase {
    const char* name;
    bool gem;
    VirtualItemType paid, other;
    int amount;
};

class FreeAdRewardTest : public FreeAdPopupTest, public testing::WithParamInterface<RewardCase> {};

TEST_P(FreeAdRewardTest, AWatchedVideoPaysOnceStartsItsOwnCoolDownAndClosesThePopup) {
    const RewardCase& c = GetParam();
    StartGame();
    Frames(2);  // the HUD hears the first ticks: both buttons read "Free"
    ASSERT_TRUE(OpenFromHud(c.gem));
    Seconds(1);
    // Read after the wait and just before the click, so earlier changes to the wallets do not
    // count.
    int paid = Wallet(c.paid), other = Wallet(c.other);
    ASSERT_TRUE(Click(CollectPath(c.gem)));
    EXPECT_EQ(bridge->Count("playVideoAds"), 1u);
    EXPECT_FALSE(FreePopup(c.gem)->m_buttonCollect->IsInteractable()) << "one video at a time";
    EXPECT_EQ(Wallet(c.paid), paid) << "nothing before the video is watched";
    VideoWatched();
    // The balance is compared right after the one frame that delivers the message, so the payment
    // may not wait for the popup to close.
    EXPECT_EQ(Wallet(c.paid), paid + c.amount);
    EXPECT_EQ(Wallet(c.other), other);
    EXPECT_TRUE(Logged(Popup::UIFreeAdPopup::COMPLETED_MESSAGE));
    EXPECT_EQ(engine::AudioAutomation::State()["posted"]["FreeVideoGetReward"], 1);
    EXPECT_EQ(c.gem ? FreeAd::GemTimeLeft() : FreeAd::CoinTimeLeft(), 300);
    EXPECT_EQ(c.gem ? FreeAd::CoinTimeLeft() : FreeAd::GemTimeLeft(), 0) << "the other button stays free";
    ADHudButton* button = c.gem ? Hud()->m_buttonFreeGem.Get() : Hud()->m_buttonFreeCoin.Get();
    // The whole cool-down of 300 s is 5 minutes and 0 seconds.
    EXPECT_EQ(button->m_text->GetText(), "05:00");
    EXPECT_FALSE(button->IsUsable());
    CloseSettled(c.gem);
    EXPECT_FALSE(IsOpen(Kind(c.gem)));
    // A second word from the plugin finds no popup listening.
    VideoWatched();
    EXPECT_EQ(Wallet(c.paid), paid + c.amount) << "paid once";
    Seconds(75);
    // 300 s less the 75 s that have passed leave 225 s, which is 3 minutes and 45 seconds.
    EXPECT_EQ(button->m_text->GetText(), "03:45");
}

// The last argument names each run after its case. GoogleTest wants these names unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rewards, FreeAdRewardTest,
    testing::Values(RewardCase{"Coins", false, VirtualItemType::Coin, VirtualItemType::Gem, 6},
                    RewardCase{"Gems", true, VirtualItemType::Gem, VirtualItemType::Coin, 3}),
    [](const testing::TestParamInfo<RewardCase>& info) { return info.param.name; });

TEST_F(FreeAdPopupTest, AVideoThatIsNotWatchedToTheEndPaysNothingEvenOnceThePopupHasClosed) {
    StartGame();
    Frames(2);
    ASSERT_TRUE(OpenFromHud(false));
    int coins = Wallet(VirtualItemType::Coin);
    ASSERT_TRUE(Click(CollectPath(false)));
    // Five seconds without a word from the plugin: neither the popup nor its button may treat the
    // silence as a finished video.
    Seconds(5);
    EXPECT_TRUE(IsOpen(UIPopupNameType::FreeCoin)) << "the popup waits";
    EXPECT_FALSE(FreePopup(false)->m_buttonCollect->IsInteractable());
    ASSERT_TRUE(Click(std::string(FreeAdPopupScreen::COIN_NAME) + "/Panel/Close"));
    CloseSettled(false);
    VideoWatched();  // too late: the popup has gone
    EXPECT_EQ(Wallet(VirtualItemType::Coin), coins);
    // A video that was not paid for must not cost the player the cool-down either.
    EXPECT_EQ(FreeAd::CoinTimeLeft(), 0);
    // Shows that the late message did arrive, so the unchanged wallet is not simply the result of
    // a message that got lost.
    EXPECT_TRUE(Logged("AdsVideoPlayCompletedCallback:================>called msg =rewarded"));
}

TEST_F(FreeAdPopupTest, WithoutAVideoTheHudButtonTakesNoTapAndThePopupCannotPlayOne) {
    // Changed before the game starts, so the HUD's first question already gets this answer.
    bridge->answers["getVideoAdAvailable"] = false;
    StartGame();
    Frames(2);
    EXPECT_FALSE(Hud()->m_buttonFreeCoin->IsUsable());
    // The label follows the cool-down alone, so it still reads "Free" on a button that cannot be
    // used for want of a video.
    EXPECT_EQ(Hud()->m_buttonFreeCoin->m_text->GetText(), "Free");
    // Opened all the same (the tuning panel can), its watch button does nothing.
    UI::UIManager::Instance()->ShowPopup(UIPopupNameType::FreeCoin);
    Frames(1);
    EXPECT_FALSE(FreePopup(false)->m_buttonCollect->IsInteractable());
    // The result is left aside because a refused tap is fine here. What matters is that no video
    // is asked for.
    Click(CollectPath(false));
    EXPECT_EQ(bridge->Count("playVideoAds"), 0u);
}

// The record is the player's saved file as JSON text, and ads is how many requests the opened
// popup must add.
struct InterstitialCase {
    const char* name;
    const char* record;
    size_t ads;
};

class FreeAdInterstitialTest : public FreeAdPopupTest,
                               public testing::WithParamInterface<InterstitialCase> {};

TEST_P(FreeAdInterstitialTest, APopupThatHasComeInAsksForOneInterstitialWhenAdsMayShow) {
    const InterstitialCase& c = GetParam();
    // Has to be on disk before StartGame, which is when the game loads the player.
    ASSERT_TRUE(engine::Files::WriteAllText(engine::Files::Join(dataDir, "PlayerDB.bin"), c.record));
    StartGame();
    Frames(2);
    // The start may have asked for ads of its own, so the test counts the difference and not the
    // total.
    size_t before = bridge->Count("showGameAd");
    ASSERT_TRUE(OpenFromHud(false));
    EXPECT_EQ(bridge->Count("showGameAd"), before) << "not before it has come in";
    Seconds(1);
    EXPECT_EQ(bridge->Count("showGameAd"), before + c.ads);
}

// Both records are at level 5 and differ only in removeAd, so that setting alone explains the
// different counts.
INSTANTIATE_TEST_SUITE_P(Ads, FreeAdInterstitialTest,
                         testing::Values(InterstitialCase{"AdsShow", R"({"level":5})", 1},
                                         InterstitialCase{"AdsRemoved", R"({"level":5,"removeAd":true})", 0}),
                         [](const testing::TestParamInfo<InterstitialCase>& info) {
                             return info.param.name;
                         });

TEST_F(FreeAdPopupTest, ACoolDownRunsOnWhileTheGameIsClosedAndEndsOnTimeAfterTheRestart) {
    StartGame();
    Frames(2);
    ASSERT_TRUE(OpenFromHud(false));
    ASSERT_TRUE(Click(CollectPath(false)));
    VideoWatched();
    ASSERT_EQ(FreeAd::CoinTimeLeft(), 300);
    Seconds(20);
    // Seconds does not move the wall clock, so it is advanced by the same 20 s to keep the two in
    // step before the save takes its time stamp.
    engine::WallClock::AdvanceVirtual(20);
    EXPECT_EQ(FreeAd::CoinTimeLeft(), 280);
    // Closed: the save stamps the time; 200 s later the game starts again.
    GamePlayScene::Instance()->SaveData(false);
    // Ends the first game while the virtual clock and the saved files stay, which is what the
    // second start picks up.
    content.reset();
    engine::WallClock::AdvanceVirtual(200);
    // Stays at -1 if play never starts, which the check after the restart catches.
    double running = -1;
    // Subscribed before the restart, because play begins inside StartGame and the moment would
    // otherwise be missed. The handler writes to a local variable, so it is removed before the
    // test ends.
    GameState::m_onStateChangedEvent.Subscribe(this, [&running](GameState::State, GameState::State to) {
        if (to == GameState::State::Running) running = engine::Time::GetTime();
    });
    StartGame();
    GameState::m_onStateChangedEvent.Unsubscribe(this);
    // Away time counts in whole minutes: 200 s are 180, so 100 s are left when play starts again.
    EXPECT_EQ(GameOnline::m_appDurationFromLastStart, 180);
    ASSERT_GE(running, 0);
    // The limit of 200 s of game time turns a cool-down that never ends into a failed check
    // instead of an endless loop.
    while (FreeAd::CoinTimeLeft() > 0 && engine::Time::GetTime() - running < 200)
        Frames(1);
    // The first second counts as play starts, the last one 99 s later.
    EXPECT_NEAR(engine::Time::GetTime() - running, 99, 0.05);
    EXPECT_EQ(Hud()->m_buttonFreeCoin->m_text->GetText(), "Free");
    EXPECT_TRUE(Hud()->m_buttonFreeCoin->IsUsable());
}

}  // namespace
