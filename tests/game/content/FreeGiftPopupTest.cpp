// The free gift box of the game's start in the whole game, headless on virtual
// time, over a plugin that records every call: offered only when the plugin
// has a gift box and ads may show, it waits for the player, opens once, pays
// one gift from the gift box table and then asks for a full-screen ad.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioAutomation.h"
#include "engine/core/Node.h"
#include "engine/gui/Button.h"
#include "engine/gui/Text.h"
#include "engine/io/KeyValueStore.h"
#include "game/content/screens/FreeGiftPopupScreen.h"
#include "game/features/SpinDataDef.h"
#include "game/hud/UIFreeGiftAwardProp.h"
#include "game/hud/UIFreeGiftPopup.h"
#include "game/hud/UIGiftboxAnimControler.h"
#include "tests/game/content/ScreensFixture.h"
#include "tests/game/platform/PlatformFixture.h"
#include "tests/game/support/DailyRewardClaimed.h"

namespace {

using namespace TavrelGame;
using namespace TavrelGame::GameShuvel;
using TavrelGame::UI::UIPopupNameType;
using namespace platform_test;

// Level 5 and no removeAd, because either a first-level player or removed ads would keep the box
// from being offered.
constexpr const char* ADS_ALLOWED = R"({"level":5,"virtualItems":[100,10,0,0]})";

// The box appears during the game's start and holds it up, so these tests set their conditions
// first and boot the game themselves. Boot then stops at whichever comes first: the open popup or
// a playable game.
class FreeGiftPopupTest : public screens_test::ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        bridge = RecordingBridge::InstallNew();
        bridge->answers["isGiftboxAdsAvailabled"] = true;
        // One gift in the table: three gems by its amount, of which the box gives one.
        auto table = std::make_shared<Spin::DataDef>();
        RewardData gems;
        gems.m_name = "GiftboxGem";
        // As the only entry it is drawn every time, so the tests need no control over chance.
        gems.m_weight = 1;
        // Different from the one gem the box pays, so that a payment by the table's amount would
        // show up as 3 instead of 1.
        gems.m_numOfReward = 3;
        gems.m_object.m_rewardType = RewardType::AddGem;
        gems.m_object.m_name = "Gem";
        gems.m_object.m_icon = "Gem";
        table->m_allRewardDataList = {gems};
        // Installed before Boot. The instance is static, so TearDown clears it again.
        Spin::DataDef::SetInstance(table);
    }
    void TearDown() override {
        ScreensTest::TearDown();
        Spin::DataDef::SetInstance(nullptr);
        engine::JavaBridge::Install(nullptr);
        AdvertisementProxy::Reset();
    }
    // The order matters: the record and the claimed daily reward have to be on disk before the
    // content starts and reads them. The loop runs for at most 1200 frames and does not fail by
    // itself, so the tests check which of the two outcomes they got.
    void Boot(const std::string& record = ADS_ALLOWED) {
        ASSERT_TRUE(engine::Files::WriteAllText(engine::Files::Join(dataDir, "PlayerDB.bin"), record));
        ::game_test::ClaimTodaysDailyReward(dataDir);
        content = std::make_unique<GameContent>(*engine, true);
        content->Start();
        for (int i = 0; i < 1200 && !GiftOpen() && !Playable(); ++i)
            Frames(1);
    }
    static bool GiftOpen() { return IsOpen(UIPopupNameType::FreeGiftbox); }
    static Popup::UIFreeGiftPopup* Gift() {
        return Popup(UIPopupNameType::FreeGiftbox)->GetNode()->GetComponent<Popup::UIFreeGiftPopup>();
    }
    // Goes through the popup's node, so it is for use while the popup exists.
    static Popup::UIGiftboxAnimControler* Box() { return Gift()->m_giftboxAnimCtr.Get(); }
    static bool BoxTappable() { return Box()->m_giftboxBtn->IsInteractable(); }
    static std::string Playing() { return std::string(Box()->m_animation->GetCurrentAnimation()); }
    static int Gems() { return TheInventory()->GetVirtualItem(VirtualItemType::Gem); }
    // Gives up silently after 240 frames. The callers check Playable afterwards.
    void UntilPlayable() {
        for (int i = 0; i < 240 && !Playable(); ++i)
            Frames(1);
    }

    RecordingBridge* bridge = nullptr;
};

TEST_F(FreeGiftPopupTest, TheFirstBoxShakesItsLockOffAndTheNextGoesStraightToItsIdleLoop) {
    // Without the stored key the game takes this for the player's first box, even if an earlier
    // test has written it.
    engine::KeyValueStore::Default().DeleteKey(AdvertisementPolicy::FIRST_OPEN_GIFTBOX_KEY);
    Boot();
    ASSERT_TRUE(GiftOpen()) << "the plugin offers a box and ads may show";
    EXPECT_FALSE(Playable()) << "the start waits for the player";
    Seconds(0.7);  // the popup comes in
    EXPECT_EQ(Playing(), "Unlock");
    EXPECT_FALSE(BoxTappable());
    EXPECT_FALSE(Box()->IsFingerShown());
    // The fallback of 1 tells a missing key from a stored 0, so this passes only if showing the
    // box has written the key.
    EXPECT_EQ(engine::KeyValueStore::Default().GetInt(AdvertisementPolicy::FIRST_OPEN_GIFTBOX_KEY, 1), 0);
    // By now the lock animation has run out. Only then may the box take a tap and the finger point
    // at it.
    Seconds(1.2);
    EXPECT_EQ(Playing(), "Idle");
    EXPECT_TRUE(BoxTappable());
    EXPECT_TRUE(Box()->IsFingerShown());

    // Put away unopened and shown again in the same run, with the key now at 0.
    UI::UIManager::Instance()->HidePopup(UIPopupNameType::FreeGiftbox, true);
    UI::UIManager::Instance()->ShowPopup(UIPopupNameType::FreeGiftbox);
    Seconds(0.7);
    EXPECT_EQ(Playing(), "Idle") << "no lock the second time";
    EXPECT_TRUE(BoxTappable());
}

// Tapping the box leaves the popup open with the award; tapping the get-gift button first closes it by
// itself once the award has been shown. Either way one box opens and one gift is paid, then an ad.
struct OpenCase {
    const char* name;
    const char* tap;
    bool closesItself;
};

class FreeGiftOpenTest : public FreeGiftPopupTest, public testing::WithParamInterface<OpenCase> {};

// The checks follow a timeline from the tap: after 1.0 s the gift is paid and no ad asked for,
// after 2.5 s there is one ad, and after 3.0 s the popup has closed or stayed, depending on what
// was tapped.
TEST_P(FreeGiftOpenTest, OneTapOpensTheBoxOncePaysOneGiftAndThenShowsAnAd) {
    const OpenCase& c = GetParam();
    // Marks the first box as already seen, so there is no lock animation and 0.7 s are enough for
    // the box to take a tap.
    engine::KeyValueStore::Default().SetInt(AdvertisementPolicy::FIRST_OPEN_GIFTBOX_KEY, 0);
    Boot();
    ASSERT_TRUE(GiftOpen());
    Seconds(0.7);
    int gems = Gems();
    // Counted before the tap, so that only ads asked for by the opening are judged.
    size_t adsBefore = bridge->Count("showGameAd");
    ASSERT_TRUE(Click(c.tap));
    EXPECT_EQ(Playing(), "Open");
    EXPECT_FALSE(Gift()->m_buttonGetGift->IsInteractable());
    EXPECT_EQ(engine::AudioAutomation::State()["posted"]["GemFromAd"], 1);
    // More taps while it bursts open nothing more.
    Click(FreeGiftPopupScreen::BOX_PATH);
    // The results of both taps are left aside: they may be refused or swallowed, as long as the
    // gem and ad counts below do not move twice.
    Click(FreeGiftPopupScreen::GET_GIFT_PATH);
    Seconds(1.0);
    EXPECT_FALSE(Box()->m_animation->GetNode()->ActiveSelf()) << "the box has burst";
    EXPECT_EQ(Gems(), gems + 1) << "one gift, whatever its amount in the table";
    EXPECT_EQ(bridge->Count("showGameAd"), adsBefore) << "the ad waits for the award to be seen";
    Seconds(1.5);
    EXPECT_EQ(bridge->Count("showGameAd"), adsBefore + 1);
    EXPECT_EQ(Gems(), gems + 1);
    Seconds(0.5);
    // One check serves both cases: the popup must be gone if it closes itself and still there if
    // it does not.
    EXPECT_EQ(GiftOpen(), !c.closesItself);
    if (!c.closesItself) {
        EXPECT_TRUE(Gift()->m_buttonGetGift->IsInteractable());
        EXPECT_EQ(Gift()->m_getGiftLabel->GetText(), Popup::UIFreeGiftPopup::CLAIM_TEXT);
        EXPECT_FALSE(Playable()) << "the start still waits";
        // The same button that could have opened the box now takes the player out of the popup,
        // and that lets the start go on.
        ASSERT_TRUE(Click(FreeGiftPopupScreen::GET_GIFT_PATH));
    }
    UntilPlayable();
    EXPECT_TRUE(Playable());
    // Checked again at the end, because the extra tap on the button must not pay or ask for an ad
    // a second time.
    EXPECT_EQ(Gems(), gems + 1);
    EXPECT_EQ(bridge->Count("showGameAd"), adsBefore + 1);
}

INSTANTIATE_TEST_SUITE_P(Taps, FreeGiftOpenTest,
                         testing::Values(OpenCase{"TheBox", FreeGiftPopupScreen::BOX_PATH, false},
                                         OpenCase{"TheGetGiftButton", FreeGiftPopupScreen::GET_GIFT_PATH,
                                                  true}),
                         [](const testing::TestParamInfo<OpenCase>& info) { return info.param.name; });

TEST_F(FreeGiftPopupTest, ClosedUnopenedItPaysNothingAndAsksNoAd) {
    Boot();
    ASSERT_TRUE(GiftOpen());
    int gems = Gems();
    ASSERT_TRUE(Click(FreeGiftPopupScreen::CLOSE_PATH));
    UntilPlayable();
    EXPECT_TRUE(Playable());
    // Longer than the 2.5 s within which an opened box has asked for its ad, so a delayed request
    // would have come by now.
    Seconds(3);
    EXPECT_EQ(Gems(), gems);
    // A total and not a difference: it also shows that the start asks for no ad of its own on this
    // path.
    EXPECT_EQ(bridge->Count("showGameAd"), 0u);
}

struct OfferCase {
    const char* name;
    bool pluginHasBox;
    const char* record;
    bool offered;
};

class FreeGiftOfferTest : public FreeGiftPopupTest, public testing::WithParamInterface<OfferCase> {};

TEST_P(FreeGiftOfferTest, TheBoxIsOfferedOnlyWhenThePluginHasOneAndAdsMayShow) {
    const OfferCase& c = GetParam();
    // Replaces the fixture's default answer, and has to do so before Boot, where the offer is
    // decided.
    bridge->answers["isGiftboxAdsAvailabled"] = c.pluginHasBox;
    Boot(c.record);
    EXPECT_EQ(GiftOpen(), c.offered);
    // The opposite of the line above: an offered box holds the start and a refused one lets it
    // finish. A boot that ran out of frames with neither would fail here or there.
    EXPECT_EQ(Playable(), !c.offered);
}

// The first row meets the conditions and each of the others breaks one of them: no box from the
// plugin, ads removed, or a player still at level 1.
INSTANTIATE_TEST_SUITE_P(Offers, FreeGiftOfferTest,
                         testing::Values(OfferCase{"Offered", true, ADS_ALLOWED, true},
                                         OfferCase{"NoBoxFromThePlugin", false, ADS_ALLOWED, false},
                                         OfferCase{"AdsRemoved", true, R"({"level":5,"removeAd":true})",
                                                   false},
                                         OfferCase{"FirstLevelWithoutAds", true, R"({"level":1})", false}),
                         [](const testing::TestParamInfo<OfferCase>& info) { return info.param.name; });

}  // namespace
