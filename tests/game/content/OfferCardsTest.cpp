// The offer cards in the whole game, in process on virtual time: the promoted
// app's card follows the plugin's icon ad at start and on every resume, a tap
// on it reaches the plugin, and no card ever covers the drop area.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/gui/RectTransform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/JavaBridge.h"
#include "engine/render/Camera.h"
#include "game/features/PushSlot.h"
#include "game/features/RandomPushManager.h"
#include "game/hud/AppPush.h"
#include "game/hud/GameItemPush.h"
#include "game/hud/UIBasePanel.h"
#include "game/hud/UIPrizePanel.h"
#include "game/machine/DropRegionInfo.h"
#include "game/platform/AdvertisementProxy.h"
#include "tests/game/content/ScreensFixture.h"
#include "tests/game/platform/RecordingBridge.h"

using namespace TavrelGame;
using namespace TavrelGame::GameShuvel;

namespace {

// Has to match, letter for letter, the name under which the game asks the bridge; another spelling
// would set an answer that nobody reads.
constexpr const char* ICON_AD = "getDevAdSwtich";

// Runs the game against a recording bridge: a test sets the plugin's answers before the start or a
// resume, then counts the calls that came back.
class OfferCardsTest : public screens_test::ScreensTest {
protected:
    // The bridge goes in after the base set-up but before any StartGame, so a test can choose the
    // answer the game gets when it first asks.
    void SetUp() override {
        ScreensTest::SetUp();
        bridge = platform_test::RecordingBridge::InstallNew();
    }
    // The game is torn down while the bridge is still there to take its calls. The bridge and the
    // proxy's static state are then cleared so that the next test starts without them.
    void TearDown() override {
        ScreensTest::TearDown();
        engine::JavaBridge::Install(nullptr);
        Advertisement::AdvertisementProxy::Reset();
    }
    // Looked up on every call and not kept, because a test that drops the game and starts another
    // would be left with a stale pointer.
    static RandomPushManager* Column() { return RandomPushManager::Instance(); }
    static AppPush* App() { return Column()->FindPush<AppPush>(); }
    // The answer is set before the pause, so it is in place by the time the resume makes the game
    // ask again. Each half gets a frame to take effect.
    void Resume(bool iconAd) {
        bridge->answers[ICON_AD] = iconAd;
        engine->SendApplicationPause(true);
        Frames(1);
        engine->SendApplicationPause(false);
        Frames(1);
    }
    // Steps until the card has slid in, at most two seconds.
    void UntilIn(PushItem* card) {
        for (int i = 0; i < 120 && card->m_state() != PanelState::Openned; ++i)
            Frames(1);
        // A failed ASSERT in a helper returns from the helper alone; the calling test goes on,
        // with the failure recorded.
        ASSERT_EQ(card->m_state(), PanelState::Openned);
    }

    // Borrowed: nothing here deletes it, and it is not used after TearDown installs nullptr.
    platform_test::RecordingBridge* bridge = nullptr;
};

TEST_F(OfferCardsTest, TheAppCardTakesPartOnlyWhileThePluginHasAnIconAdAskedAtStartAndOnEveryResume) {
    struct Case {
        const char* name;
        bool atStart;
        std::vector<bool> onResume;
    };
    // The first case goes out, in, out; the second in, out, in, in. Between them they cover
    // gaining the ad, losing it and keeping it over a resume.
    for (const Case& c : {Case{"none at start, one later", false, {true, false}},
                          Case{"one at start, gone later", true, {false, true, true}}}) {
        SCOPED_TRACE(c.name);
        bridge->answers[ICON_AD] = c.atStart;
        StartGame();
        ASSERT_NE(App(), nullptr);
        EXPECT_EQ(App()->m_excludeFromPush, !c.atStart);
        // With an app to show, its slot waits to show it; without, the slot is idle.
        EXPECT_EQ(App()->m_slot->m_timerHandle().IsValid(), c.atStart);
        for (bool ad : c.onResume) {
            // Taken before the resume, which may change the very flag it reads.
            bool wasIn = !App()->m_excludeFromPush;
            if (wasIn) {
                // Puts the card on the table first, so that losing the ad is tried with the card
                // in full view and not merely waiting for its turn.
                App()->m_slot->ForceToShowPushItem(App(), true);
                UntilIn(App());
            }
            Resume(ad);
            EXPECT_EQ(App()->m_excludeFromPush, !ad);
            if (wasIn && !ad) {
                // The card that may no longer show leaves the table, and nothing takes its turn.
                EXPECT_EQ(App()->m_slot->m_curPushItem(), nullptr);
                // The slot has already let go of the card although the card is still sliding out,
                // so an empty slot does not mean an empty place on the screen.
                EXPECT_EQ(App()->m_state(), PanelState::Closing);
                EXPECT_FALSE(App()->m_slot->m_timerHandle().IsValid());
            }
            if (ad) {
                // A slot with something to show is either showing it or has a timer running
                // towards it. Which one depends on whether the card was out before the resume.
                EXPECT_TRUE(App()->m_slot->m_curPushItem() || App()->m_slot->m_timerHandle().IsValid());
            }
        }
        // Ends this game so that the next case asks the plugin at a start of its own. The
        // fixture's bridge stays installed, and only its answer changes.
        content.reset();
        Frames(1);
    }
}

TEST_F(OfferCardsTest, TappingTheAppCardReportsTheClickToThePlugin) {
    bridge->answers[ICON_AD] = true;
    StartGame();
    App()->m_slot->ForceToShowPushItem(App(), true);
    UntilIn(App());
    const std::string path = App()->ClickTarget()->GetNode()->GetPath();
    // Zero before the tap proves that starting the game and showing the card do not count as
    // clicks; the tap must then add exactly one.
    EXPECT_EQ(bridge->Count("devAdClick"), 0u);
    ASSERT_TRUE(Click(path)) << path;
    Frames(1);
    EXPECT_EQ(bridge->Count("devAdClick"), 1u);
}

TEST_F(OfferCardsTest, TappingTheSpecialCoinCardOpensItsOfferWithSixGemsAndTheGemShopWithFewer) {
    StartGame();
    UIPanel::UIBasePanel* shop = Hud()->m_gemShopPanel.Get();
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(Popup(UI::UIPopupNameType::ActivateCoin), nullptr);
    Frames(1);

    auto* offer = Column()->FindPush<GameItemPush>();
    struct Case {
        int gems;
        bool offerOpens, shopOpens;
    };
    // 5 is one gem short and 6 just enough, so the pair pins the border; 0 and 40 stand for the
    // far ends.
    for (Case c : {Case{5, false, true}, Case{0, false, true}, Case{6, true, false}, Case{40, true, false}}) {
        SCOPED_TRACE(c.gems);
        Inventory* wallet = TheInventory();
        // The call takes a change and not a new amount, so the difference is worked out from what
        // the last case left: going from 5 to 0 asks for -5.
        wallet->ChangeVirtualItem(VirtualItemType::Gem, c.gems - wallet->GetVirtualItem(VirtualItemType::Gem),
                                  InventoryItemReasonType::Collected);
        offer->m_slot->ForceToShowPushItem(offer, true);
        UntilIn(offer);
        EXPECT_TRUE(offer->m_currentSelectItem().spriteIcon);
        ASSERT_TRUE(Click(offer->ClickTarget()->GetNode()->GetPath()));
        Frames(30);
        EXPECT_EQ(IsOpen(UI::UIPopupNameType::ActivateCoin), c.offerOpens);
        // Anything but Closed counts as opened, so a shop still sliding in after 30 frames passes
        // too.
        EXPECT_EQ(shop->m_panelState() != PanelState::Closed, c.shopOpens);
        if (c.offerOpens) {
            // The trade takes the price, and the card that led to it leaves for its slot's next draw.
            ASSERT_TRUE(Click("ActivateCoinPopup/Panel/Ok"));
            Frames(1);
            EXPECT_EQ(wallet->GetVirtualItem(VirtualItemType::Gem), c.gems - GameItemPush::GEM_PRICE);
            EXPECT_EQ(offer->m_slot->m_curPushItem(), nullptr);
            // Unlike the app card that lost its ad, this card may come again, so its slot is empty
            // but waiting.
            EXPECT_TRUE(offer->m_slot->m_timerHandle().IsValid());
        }
        // Back to the table for the next case.
        UI::UIManager::Instance()->HidePopup(UI::UIPopupNameType::ActivateCoin);
        Hud()->OnPanelBack();
        // Runs in every case: after a trade the slot is already empty, but when the gem shop
        // opened instead the card may still be out.
        offer->m_slot->FinishCurrentPushItem();
        Frames(60);
    }
}

TEST_F(OfferCardsTest, NoCardAtAnyPlaceOfTheColumnCoversTheDropAreaOnTallAndWideScreens) {
    bridge->answers[ICON_AD] = true;
    for (engine::Vector2 screen : {engine::Vector2{720, 1280}, engine::Vector2{720, 1560},
                                   engine::Vector2{1080, 2400}, engine::Vector2{768, 1024}}) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + " x " + std::to_string(int(screen.y)));
        // Set before the start, so that the whole layout is built for this screen.
        engine::Input::SetScreenSize(screen);
        StartGame();
        Frames(120);  // the camera has glided into its playing pose
        engine::Node* tap = Finder::FindObjectInCached<DropRegionInfo>()->GetNode()->Find("TapSurface");
        ASSERT_NE(tap, nullptr);
        // Half the box's size, to step from its middle to each of the four corners with the signs
        // below. This holds while the surface is neither turned nor scaled.
        engine::Vector3 half = tap->GetComponent<engine::BoxCollider>()->GetSize() * 0.5f;
        engine::Camera* camera = engine::Camera::Main();
        // Starts inside out, so the first corner replaces all four values.
        float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
        for (float sx : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f}) {
                engine::Vector3 at = camera->WorldToScreenPoint(tap->GetPosition() +
                                                                engine::Vector3{sx * half.x, 0, sz * half.z});
                left = std::min(left, at.x), right = std::max(right, at.x);
                top = std::min(top, at.y), bottom = std::max(bottom, at.y);
            }
        // An upright rectangle around the four projected corners. In perspective the area itself
        // is narrower at the far side, so the check is a little stricter than the area needs.
        engine::Rect dropArea{left, top, right - left, bottom - top};
        // An area squeezed to nothing would overlap no card, and the test would pass without
        // testing anything.
        ASSERT_GT(dropArea.width, 100);

        // Every card in turn at every place it can hold, the column's extra place too.
        std::vector<PushSlot*> slots;
        for (const auto& slot : Column()->m_slotList)
            slots.push_back(slot.Get());
        for (PushSlot* slot : slots)
            for (const auto& card : slot->m_itemList()) {
                slot->ForceToShowPushItem(card.Get(), true);
                UntilIn(card.Get());
                for (const RandomPushManager::SlotState& place : Column()->m_slotStateLayout()) {
                    // The slot is moved by hand to every place, so the result does not hang on the
                    // draw. No frame runs between the move and the reading, so the game cannot
                    // move it back first.
                    slot->GetNode()->SetLocalPosition(place.position);
                    engine::Rect cardRect = card->m_containerTransform->GetScreenRect();
                    EXPECT_FALSE(cardRect.Overlaps(dropArea))
                        << card->KindName() << " at place " << place.index << ": card " << cardRect.y
                        << " to " << cardRect.y + cardRect.height << ", drop area " << dropArea.y << " to "
                        << dropArea.y + dropArea.height;
                    // A card pushed off the left edge would also clear the drop area, so that way
                    // out is closed here.
                    EXPECT_GE(cardRect.x, 0);
                }
                // Empties the slot and gives the card a second to leave before the next one is
                // forced in.
                slot->FinishCurrentPushItem();
                Frames(60);
            }
        content.reset();
        Frames(1);
    }
}

}  // namespace
