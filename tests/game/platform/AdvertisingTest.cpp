// The advertising: when the policy asks for an interstitial, what the no-ads
// rules hold back, and the rewarded video's one callback.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/gui/RectTransform.h"
#include "engine/io/Files.h"
#include "engine/io/KeyValueStore.h"
#include "engine/time/Time.h"
#include "game/economy/GameEvents.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPopup.h"
#include "tests/game/platform/PlatformFixture.h"

using namespace platform_test;
using TavrelGame::GameShuvel::GameEvents;

namespace {

class AdvertisingTest : public PlatformFixture {
protected:
    // Raises the shared game event instead of calling the policy, so it can also be used after the
    // policy has been destroyed. OpenSettings calls the policy directly and needs it alive.
    void DropCoins(int n) {
        for (int i = 0; i < n; ++i)
            GameEvents::OnPlayerDropItem(Dropped(GameItemGroup::Coin));
    }
    void OpenSettings(int n) {
        for (int i = 0; i < n; ++i)
            policy->OnPopupShow(1, true);
    }
    void SetLevel(int level) { player->m_playerData()->level = level; }
};

TEST_F(AdvertisingTest, TheManagerTellsThePluginAtOnceThatTheGameNeverQuitsByItself) {
    ASSERT_FALSE(bridge->calls.empty());
    const RecordingBridge::Entry& first = bridge->calls.front();
    EXPECT_EQ(first.way, RecordingBridge::Way::Direct);
    // Comparing the whole list also shows that nothing else was sent to PUSH.
    EXPECT_EQ(bridge->Shown(PUSH), std::vector<std::string>{"AllowGameQuit(false)"});
}

TEST_F(AdvertisingTest, AdsShowOnlyAboveTheNoAdsLevelAndWhileNotRemoved) {
    struct Case {
        int level, noAdsMaxLevel;
        bool removeAd, expected;
    };
    // Ads need a level strictly above the limit: level 2 with limit 1 shows them, level 5 with
    // limit 5 does not. A removed-ads record overrules the level, as the last case shows.
    for (Case c : {Case{5, 0, false, true}, Case{1, 1, false, false}, Case{2, 1, false, true},
                   Case{0, 0, false, false}, Case{5, 5, false, false}, Case{5, 0, true, false}}) {
        SetLevel(c.level);
        policy->m_noAdsMaxLevel = c.noAdsMaxLevel;
        player->m_playerData()->removeAd = c.removeAd;
        EXPECT_EQ(policy->CanShowAds(), c.expected)
            << "level " << c.level << ", no ads to " << c.noAdsMaxLevel << ", removed " << c.removeAd;
    }
}

TEST_F(AdvertisingTest, TheSixtiethCoinThePlayerDropsRequestsAnInterstitialAndOtherItemsDoNotCount) {
    DropCoins(59);
    // With 59 coins counted, any one of these items would bring the total to 60 and request an ad
    // if it were counted.
    for (GameItemGroup other : {GameItemGroup::Prize, GameItemGroup::Puzzle, GameItemGroup::Misc})
        GameEvents::OnPlayerDropItem(Dropped(other));
    EXPECT_EQ(Interstitials(), 0u);
    EXPECT_EQ(policy->m_dropedCoinTotal(), 59);
    DropCoins(1);
    EXPECT_EQ(bridge->Shown(ADS).back(), "showGameAd(-1)");
    EXPECT_EQ(Interstitials(), 1u);
    EXPECT_EQ(policy->m_dropedCoinTotal(), 0);
    // A full sixty are needed again, because the request set the total back to 0.
    DropCoins(60);
    EXPECT_EQ(Interstitials(), 2u);
}

TEST_F(AdvertisingTest, APlayerWithoutAdsGetsNoneWhileTheCountersRunAndResetAsUsual) {
    for (bool removed : {false, true}) {
        // The first pass withholds ads through a level right at the limit, the second through the
        // removeAd flag. Both counters must still return to 0 although no ad is shown.
        SetLevel(removed ? 5 : policy->m_noAdsMaxLevel);
        player->m_playerData()->removeAd = removed;
        DropCoins(60);
        OpenSettings(3);
        EXPECT_EQ(policy->m_dropedCoinTotal(), 0);
        EXPECT_EQ(policy->m_showSettingPopupCount(), 0);
        policy->ShowOnceGameFullAds(0);
    }
    policy->ScheduleInterstitialAds();
    // Long enough for two idle waits of 160 s, so a timer that ignored the removed ads would show
    // up here.
    Seconds(400);
    EXPECT_EQ(Interstitials(), 0u);
}

TEST_F(AdvertisingTest, TheThirdSettingsOpeningRequestsAnInterstitialAndOtherPopupsAreIgnored) {
    // Kind 1, which OpenSettings passes, is left out of this list; the others must leave the count
    // untouched.
    for (int kind : {0, 2, 3, 4, 5, 6})
        policy->OnPopupShow(kind, false);
    OpenSettings(2);
    EXPECT_EQ(Interstitials(), 0u);
    EXPECT_EQ(policy->m_showSettingPopupCount(), 2);
    OpenSettings(1);
    EXPECT_EQ(Interstitials(), 1u);
    EXPECT_EQ(policy->m_showSettingPopupCount(), 0);
}

// Through the popup registry itself: the policy hears every popup shown by kind.
TEST_F(AdvertisingTest, ThePopupRegistrysShowEventCountsTheSettingsOpenings) {
    using TavrelGame::UI::UIManager;
    using TavrelGame::UI::UIPopup;
    using TavrelGame::UI::UIPopupNameType;
    {
        // The scope ends with this block, so both popups have their names set before the next
        // frame runs.
        engine::BuildScope scope;
        for (UIPopupNameType kind : {UIPopupNameType::Settings, UIPopupNameType::FreeCoin}) {
            engine::Node* node =
                MakeNode(kind == UIPopupNameType::Settings ? "SettingsPopup" : "FreeCoinPopup");
            node->AddComponent<engine::RectTransform>();
            node->AddComponent<UIPopup>()->m_popupName = kind;
        }
    }
    Frames(1);
    UIManager* popups = UIManager::Instance();
    for (int i = 0; i < 3; ++i) {
        popups->ShowPopup(UIPopupNameType::FreeCoin, true);
        // Hidden again each time, so that the next ShowPopup is a new opening and not a call on a
        // popup already shown.
        popups->HidePopup(UIPopupNameType::FreeCoin, true);
    }
    EXPECT_EQ(policy->m_showSettingPopupCount(), 0);
    for (int i = 0; i < 3; ++i) {
        popups->ShowPopup(UIPopupNameType::Settings, true);
        popups->HidePopup(UIPopupNameType::Settings, true);
    }
    EXPECT_EQ(Interstitials(), 1u);
}

TEST_F(AdvertisingTest, AnUntouchedTableGetsAnInterstitialWithinASecondOf160SecondsAndThenEvery160) {
    double start = engine::Time::GetTime();
    policy->ScheduleInterstitialAds();
    EXPECT_TRUE(policy->IsIdleTimerRunning());
    Seconds(159.9 - (engine::Time::GetTime() - start));
    EXPECT_EQ(Interstitials(), 0u);
    Seconds(1.1);
    EXPECT_EQ(Interstitials(), 1u);
    // The first ad came between 159.9 and 161 s. After 158 s more, at most 159.1 s have passed
    // since it, still under 160; the 3 s that follow take the wait past 161 s.
    Seconds(158);
    EXPECT_EQ(Interstitials(), 1u) << "the wait starts again at the ad";
    Seconds(3);
    EXPECT_EQ(Interstitials(), 2u);
}

TEST_F(AdvertisingTest, WhileAPopupOrPanelCoversTheTableTheIdleTimerWaits) {
    cover->m_covered = true;
    policy->ScheduleInterstitialAds();
    Seconds(300);
    EXPECT_EQ(Interstitials(), 0u);
    // Time went on counting under the cover and only the ad was held back, so it comes within
    // about a second and not after another 160 s.
    cover->m_covered = false;
    Seconds(1.05);
    EXPECT_EQ(Interstitials(), 1u);
}

TEST_F(AdvertisingTest, ARequestWhenTheIdleAdIsAboutDueIsDroppedAndOneBeforeRestartsTheIdleWait) {
    policy->ScheduleInterstitialAds();
    Seconds(100);
    // Without a restart the idle ad would come 60 s from here. The count is still 1 after 158.5 s,
    // so this ad did start the wait again.
    policy->ShowOnceGameFullAds(0);
    EXPECT_EQ(Interstitials(), 1u);
    Seconds(158.5);  // 158.5 s after that ad: the idle ad is due within two seconds
    // Each of these two would normally bring an ad of its own; with 1.5 s left to the idle ad both
    // are dropped, yet their counters are cleared.
    OpenSettings(3);
    DropCoins(60);
    EXPECT_EQ(Interstitials(), 1u);
    EXPECT_EQ(policy->m_showSettingPopupCount(), 0) << "the request is used up all the same";
    EXPECT_EQ(policy->m_dropedCoinTotal(), 0);
    Seconds(2.6);
    EXPECT_EQ(Interstitials(), 2u) << "the idle ad, 160 s after the last";
}

TEST_F(AdvertisingTest, ADelayedRequestDecidesWhenItIsMadeNotWhenItIsAsked) {
    policy->ShowOnceGameFullAds(0.8f);
    Seconds(0.75);
    EXPECT_EQ(Interstitials(), 0u);
    // 0.75 + 0.1 = 0.85 s, just past the delay of 0.8 s.
    Seconds(0.1);
    EXPECT_EQ(Interstitials(), 1u);

    policy->ShowOnceGameFullAds(0.8f);
    // Ads were allowed when the request was made. The rule is applied when the delay ends, so this
    // change still stops the ad.
    player->m_playerData()->removeAd = true;  // meanwhile the player bought the ads away
    Seconds(1);
    EXPECT_EQ(Interstitials(), 1u);
}

TEST_F(AdvertisingTest, AWatchedVideoPaysTheWaitingRewardOnceAndALateWordOnlyLeavesItsLine) {
    auto* node = manager->GetNode();
    int paid = 0, earlier = 0;
    manager->SetRewardListener([&earlier] { ++earlier; });
    manager->SetRewardListener([&paid] { ++paid; });  // the later one replaces it
    size_t mark = LogMark();
    EXPECT_EQ(node->SendMessage(AdvertisementManager::VIDEO_COMPLETED, std::any(std::string("done"))), 1);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(earlier, 0);
    // The first message used the listener up, so this one pays nothing and merely logs its text.
    node->SendMessage(AdvertisementManager::VIDEO_COMPLETED, std::any(std::string("again")));
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(LogsSince(mark),
              (std::vector<std::string>{"AdsVideoPlayCompletedCallback:================>called msg =done",
                                        "AdsVideoPlayCompletedCallback:================>called msg =again"}));

    manager->SetRewardListener([&paid] { ++paid; });
    // A null listener cancels the waiting reward. It also leaves the manager without a lambda that
    // refers to this test's local counter.
    manager->SetRewardListener(nullptr);  // the popup closed before the video ended
    manager->AdsVideoPlayCompletedCallback("late");
    EXPECT_EQ(paid, 1);
}

TEST_F(AdvertisingTest, BuyingTheAdsAwayKeepsThemAwayInTheSavedRecordAndHidesTheBannerAndNativeAd) {
    ASSERT_TRUE(policy->CanShowAds());
    policy->OnBuyNoAdsCompleted();
    EXPECT_FALSE(policy->CanShowAds());
    EXPECT_EQ(bridge->Names(ADS), (std::vector<std::string>{"hideBanner", "nativeAdHide"}));
    // The save may still be under way when the purchase call returns, so the file is read only
    // after it has finished.
    player->WaitSave();
    std::optional<std::string> saved = engine::Files::ReadAllText(player->SaveFilePath());
    ASSERT_TRUE(saved);
    EXPECT_NE(saved->find("\"removeAd\":true"), std::string::npos) << *saved;
    // A second grant (the beginner kit) hides them again and changes nothing else.
    policy->OnBuyNoAdsCompleted();
    EXPECT_EQ(bridge->Count("hideBanner"), 2u);
    EXPECT_TRUE(player->m_isAdRemoved());
}

TEST_F(AdvertisingTest, TheFreeGiftBoxNeedsThePluginsOfferAndAdsThatMayShow) {
    struct Case {
        bool offered, removed, expected;
    };
    for (Case c : {Case{true, false, true}, Case{false, false, false}, Case{true, true, false}}) {
        // Sets the plugin's reply. The offer alone is not enough: with ads removed the gift box
        // stays away even when one is offered.
        bridge->answers["isGiftboxAdsAvailabled"] = c.offered;
        player->m_playerData()->removeAd = c.removed;
        EXPECT_EQ(policy->CanShowFreeAdGiftbox(), c.expected) << c.offered << " " << c.removed;
    }
}

TEST_F(AdvertisingTest, TheGiftBoxCountsAsNeverOpenedUntilMarkedAndTheMarkIsKept) {
    EXPECT_TRUE(policy->IsFirstOpenGiftbox());
    policy->MarkFirstOpenedGiftbox();
    EXPECT_FALSE(policy->IsFirstOpenGiftbox());
    // The fallback is 1, so a missing key would fail here; reading 0 proves that the mark was
    // really stored.
    EXPECT_EQ(engine::KeyValueStore::Default().GetInt(AdvertisementPolicy::FIRST_OPEN_GIFTBOX_KEY, 1), 0);
}

TEST_F(AdvertisingTest, APolicyThatIsGoneNoLongerCountsOrWaits) {
    policy->ScheduleInterstitialAds();
    policy->ShowOnceGameFullAds(0.5f);
    // An idle timer and a delayed request are both pending here, and the pointer must not be used
    // afterwards. Then 120 coins, enough for two ads, and 200 s, past both waits, must bring
    // nothing.
    engine::Object::DestroyImmediate(policy);
    DropCoins(120);
    Seconds(200);
    EXPECT_EQ(Interstitials(), 0u);
    EXPECT_EQ(AdvertisementPolicy::Instance(), nullptr);
}

}  // namespace
