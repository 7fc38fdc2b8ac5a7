// The prize panel in the whole game: its rows' counts and stars, the models'
// cameras that draw only the rows in sight, selling a prize and reading about
// one, and the table that holds still while the panel is up.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioAutomation.h"
#include "engine/gui/Button.h"
#include "engine/gui/RawImage.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/ScrollRect.h"
#include "engine/gui/Text.h"
#include "engine/gui/Toggle.h"
#include "engine/gui/UIImage.h"
#include "engine/render/Camera.h"
#include "game/content/screens/PrizePanelScreen.h"
#include "game/economy/GameEvents.h"
#include "game/effects/ItemDropQueue.h"
#include "game/framework/TaskItem.h"
#include "game/hud/MainHudAnimation.h"
#include "game/hud/PrizeModelViewInfo.h"
#include "game/hud/PrizeModelViewSetup.h"
#include "game/hud/UIPrizePanel.h"
#include "game/hud/UIPrizeRowInfo.h"
#include "game/hud/UISellPrizePopup.h"
#include "game/machine/Pusher.h"
#include "tests/game/content/ScreensFixture.h"

namespace TavrelGame::GameShuvel {
namespace {

using Prize::UIPrizeRowInfo;
using UI::UIPopupNameType;

// The rows' parent inside the scroll list; a test appends "Row4/Model1" to reach the second model
// of prize 4.
const std::string LIST = "PanelCanvas/PrizePanel/List/Viewport/Content/";

// Reads a row from both ends: the texts and stars the player sees, and the model cameras that feed
// its picture.
class PrizePanelTest : public screens_test::ScreensTest {
protected:
    // Opens the panel through the HUD's own call and not by a tap, then waits out the opening. The
    // last test goes in by the button instead.
    void OpenPanel() {
        Hud()->ShowPrizePanel();
        Seconds(0.5);
        ASSERT_EQ(Panel()->m_panelState(), PanelState::Openned);
    }
    static UIPanel::UIPrizePanel* Panel() { return Hud()->m_prizePanel.Get(); }
    // Prizes are numbered from 1 and the rows from 0, so prize 4 is entry 3. The prize must be 1
    // to 10; nothing checks it here.
    static UIPrizeRowInfo* Row(int prize) {
        return Panel()->m_uiPrizeRowInfo[static_cast<size_t>(prize - 1)].Get();
    }
    static std::array<std::string, 4> Counts(int prize) {
        std::array<std::string, 4> shown;
        for (size_t c = 0; c < 4; ++c)
            shown[c] = Row(prize)->m_textCount[c]->GetText();
        return shown;
    }
    // A star is lit when it carries the row's "on" sprite. Unlit stars stay in the list with
    // another sprite, so the list's length says nothing about the level.
    static int LitStars(int prize) {
        int lit = 0;
        for (const auto& star : Row(prize)->m_starImageList)
            lit += star->GetSprite() == Row(prize)->m_spriteStarOn ? 1 : 0;
        return lit;
    }
    static Prize::PrizeModelViewSetup* Views() { return Panel()->m_modeViewSetup.Get(); }
    // Counts cameras that really draw: one that is enabled under an inactive parent does not
    // count.
    static int ViewsDrawing() {
        int n = 0;
        for (const auto& view : Views()->m_prizeModeInfoList)
            n += view->m_camera->IsActiveAndEnabled() ? 1 : 0;
        return n;
    }
    static bool Drawing(int prize) {
        return Views()->m_prizeModeInfoList[static_cast<size_t>(prize - 1)]->m_camera->IsActiveAndEnabled();
    }
    // Finds the popup through the manager each time, also when it is closed, so the tests can read
    // it after a sale.
    static Popup::UISellPrizePopup* Sell() {
        return Popup(UIPopupNameType::SellPrize)->GetNode()->GetComponent<Popup::UISellPrizePopup>();
    }
    static int Coins() { return TheInventory()->GetVirtualItem(VirtualItemType::Coin); }
};

TEST_F(PrizePanelTest, ARowShowsTheCountsInColourOrderAndSellingBreaksItsSet) {
    // One of each colour makes a set, so 3, 1, 1 and 2 give min = 1 and one lit star. Selling the
    // single item of colour 1 leaves min(3, 0, 1, 2) = 0 and puts the star out.
    WriteInventory(R"({"Prize_4#0":3,"Prize_4#1":1,"Prize_4#2":1,"Prize_4#3":2})");
    StartGame();
    OpenPanel();
    EXPECT_EQ(Counts(4), (std::array<std::string, 4>{"x3", "x1", "x1", "x2"}));
    EXPECT_EQ(LitStars(4), 1);
    EXPECT_EQ(Row(4)->m_textTitle->GetText(), "Rubber Duck");
    EXPECT_EQ(Row(4)->GetNode()->GetName(), "Row4");
    ASSERT_EQ(Row(4)->m_starImageList.size(), 9u);

    // The purple model opens the offer for it.
    int coins = Coins();
    // The number in the model's name is the colour's index, the same as after the "#" in the
    // inventory key.
    ASSERT_TRUE(Click(LIST + "Row4/Model1"));
    Seconds(0.6);
    ASSERT_TRUE(IsOpen(UIPopupNameType::SellPrize));
    EXPECT_TRUE(Row(4)->m_toggles[1]->IsOn());
    EXPECT_EQ(Sell()->m_textTitle->GetText(), "Sell 1 Rubber Duck for 10 Coins");
    EXPECT_EQ(Sell()->m_textCount->GetText(), "x1");
    EXPECT_TRUE(Sell()->m_buttonSell->IsInteractable());
    // The offer borrows the row's texture and draws no model of its own, so what it shows depends
    // on the row's view being alive.
    EXPECT_EQ(Sell()->m_rawImage->GetTexture(), Row(4)->m_rawImage->GetTexture());
    ASSERT_TRUE(Click("SellPrizePopup/Panel/Sell"));
    Seconds(0.6);
    EXPECT_FALSE(IsOpen(UIPopupNameType::SellPrize));
    EXPECT_EQ(Coins(), coins + 10);
    EXPECT_EQ(TheInventory()->GetItemCount("Prize_4#1"), 0);
    EXPECT_EQ(Counts(4), (std::array<std::string, 4>{"x3", "x0", "x1", "x2"}));
    EXPECT_EQ(LitStars(4), 0) << "the set broke";
    // The exact count shows that one sale posts the sound once.
    EXPECT_EQ(engine::AudioAutomation::State()["posted"]["SalePrizeGetCoin"], 1);

    // The last purple one is gone: the offer for it cannot sell, and a click that still comes sells nothing.
    ASSERT_TRUE(Click(LIST + "Row4/Model1"));
    Seconds(0.6);
    EXPECT_EQ(Sell()->m_textCount->GetText(), "x0");
    EXPECT_FALSE(Sell()->m_buttonSell->IsInteractable());
    // Calls the handler directly, past the disabled button. It still closes the popup, but with
    // none left it must neither pay nor take the count below zero.
    Sell()->OnSellClick();
    Seconds(0.6);
    EXPECT_FALSE(IsOpen(UIPopupNameType::SellPrize));
    EXPECT_EQ(Coins(), coins + 10);
    EXPECT_EQ(TheInventory()->GetItemCount("Prize_4#1"), 0);
}

TEST_F(PrizePanelTest, TheOfferShowsTheChosenColoursModelInItsWindow) {
    WriteInventory(R"({"Prize_2#2":4})");
    StartGame();
    OpenPanel();
    // All four models share the row's picture, so the offer shifts it to bring the chosen one into
    // its window. The shifts mirror around the middle: 190 and 65 one way, -65 and -190 the other.
    const std::array<engine::Vector2, 4> offsets = {engine::Vector2{190, 0}, {65, 0}, {-65, 0}, {-190, 0}};
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        ASSERT_TRUE(Click(LIST + "Row2/Model" + std::to_string(c)));
        Seconds(0.6);
        EXPECT_EQ(Sell()->m_prizeColor, static_cast<PrizeColor>(c));
        EXPECT_EQ(Sell()->m_rawImage->GetRectTransform()->GetAnchoredPosition(),
                  offsets[static_cast<size_t>(c)]);
        // The stock is four of colour 2 and nothing else; the other colours open the offer just
        // the same, with x0.
        EXPECT_EQ(Sell()->m_textCount->GetText(), c == 2 ? "x4" : "x0");
        ASSERT_TRUE(Click("SellPrizePopup/Panel/Close"));
        Seconds(0.6);
        EXPECT_FALSE(IsOpen(UIPopupNameType::SellPrize));
    }
    EXPECT_EQ(TheInventory()->GetItemCount("Prize_2#2"), 4) << "closing sells nothing";
}

TEST_F(PrizePanelTest, AnAbilityChangeRedrawsOnlyTheStarsOfItsOwnPrize) {
    StartGame();
    OpenPanel();
    // Raised by hand with no change to the inventory, so the stars can come from nowhere but the
    // event. Its last value, 3, is the number of stars to light, and the neighbours 4 and 6 would
    // show a row index that is off by one.
    GameEvents::OnPlayerAbilityChange(AbilityType::Ability5, 0, 3);
    EXPECT_EQ(LitStars(5), 3);
    EXPECT_EQ(LitStars(4), 0);
    EXPECT_EQ(LitStars(6), 0);
}

TEST_F(PrizePanelTest, TheStarBarTellsWhatThePrizeIs) {
    StartGame();
    OpenPanel();
    // The star bar is a button of its own, apart from the four models, and leads to the
    // description instead of the offer.
    ASSERT_TRUE(Click(LIST + "Row5/Star"));
    Seconds(0.6);
    ASSERT_TRUE(IsOpen(UIPopupNameType::PrizeInfo));
    engine::Node* info = Popup(UIPopupNameType::PrizeInfo)->GetNode();
    EXPECT_EQ(info->Find("Panel/Ribbon/Title")->GetComponent<engine::Text>()->GetText(), "Pocket Rocket");
    EXPECT_EQ(info->Find("Panel/Description")->GetComponent<engine::Text>()->GetText(),
              "A chunky little rocket with three fins, ready to blast off from the toy box.");
    ASSERT_TRUE(Click("PrizeInfoPopup/Panel/Close"));
    Seconds(0.6);
    EXPECT_FALSE(IsOpen(UIPopupNameType::PrizeInfo));
}

TEST_F(PrizePanelTest, OnlyTheRowsInSightHaveTheirModelsDrawn) {
    StartGame();
    EXPECT_FALSE(Views()->GetNode()->ActiveSelf()) << "closed, nothing of it draws";
    OpenPanel();
    EXPECT_TRUE(Drawing(1));
    EXPECT_FALSE(Drawing(10));
    // A range and not a fixed number, as rows cut by the edge of the list may count. What matters
    // is that far fewer than all ten cameras draw.
    int inSight = ViewsDrawing();
    EXPECT_GE(inSight, 3);
    EXPECT_LE(inSight, 5);
    // Scrolled to the end, the first rows rest and the last ones draw.
    auto* list = NodeAt("PanelCanvas/PrizePanel/List")->GetComponent<engine::ScrollRect>();
    // 0 is the bottom of the list and 1 the top.
    list->SetVerticalNormalizedPosition(0);
    // The scroll has to move the rows and their culling has to reach the cameras before the result
    // can be read.
    Frames(2);
    EXPECT_FALSE(Drawing(1));
    EXPECT_TRUE(Drawing(10));
    EXPECT_LE(ViewsDrawing(), 5);
    for (int prize = 1; prize <= 10; ++prize) {
        SCOPED_TRACE(prize);
        // Row by row, a camera draws exactly when its row's picture is not culled. This catches a
        // wrong pairing that the totals above would miss.
        EXPECT_EQ(Drawing(prize), !Row(prize)->m_rawImage->IsCulled());
    }
    // Closed, the rows let their views go and the views rest.
    Panel()->OnBackClick();
    Seconds(0.5);
    EXPECT_EQ(Panel()->m_panelState(), PanelState::Closed);
    EXPECT_FALSE(Views()->GetNode()->ActiveSelf());
    // The row gives up both the view and its texture, so a closed panel holds on to no picture
    // that is no longer being drawn.
    EXPECT_EQ(Row(10)->m_prizeModeInfo.Get(), nullptr);
    EXPECT_EQ(Row(10)->m_rawImage->GetTexture(), nullptr);
}

TEST_F(PrizePanelTest, WhileThePanelIsUpTheTableRestsAndTheHudStepsAside) {
    StartGame();
    engine::Camera* table = Hud()->m_worldCamera.Get();
    ASSERT_NE(table, nullptr);
    auto* pusher = Finder::FindObjectInCached<Pusher>();
    auto* queue = Finder::FindObjectInCached<ItemDropQueue>();
    ASSERT_NE(pusher, nullptr);
    ASSERT_NE(queue, nullptr);
    EXPECT_FALSE(table->SeesLayer(PrizePanelScreen::ModelLayer())) << "the models never show on the table";

    // The player's way in: the HUD's prizes button.
    ASSERT_TRUE(Click("HudCanvas/Hud/RightColumn/Prizes"));
    // Read straight after the click, with no time stepped: the panel is already opening and the
    // HUD already told to leave.
    EXPECT_EQ(Panel()->m_panelState(), PanelState::Openning);
    EXPECT_FALSE(Hud()->m_animation()->m_animator->GetBool(MainHudAnimation::IS_SHOW));
    // A drop queued now waits, and the pusher stands, in every state but Closed.
    bool ran = false;
    auto task = std::make_shared<TaskItem>();
    task->Name = "Test";
    // The callback does nothing but note that the queue reached the task, so the flag tells
    // waiting from running.
    task->OnAnimationStarted.Subscribe(nullptr, [&ran] { ran = true; });
    queue->AddDropTask(task);
    // Taken after the panel began to open; the pusher must still be at this exact spot through
    // Openning, Openned and Closing.
    engine::Vector3 at = pusher->GetNode()->GetPosition();
    Frames(3);
    EXPECT_FALSE(ran);
    EXPECT_EQ(pusher->GetNode()->GetPosition(), at);
    Seconds(0.5);
    EXPECT_EQ(Panel()->m_panelState(), PanelState::Openned);
    // Checked once the panel is fully up and hides the table, so switching its camera off leaves
    // no gap on the screen.
    EXPECT_FALSE(table->IsEnabled()) << "nothing of the table shows under the panel";
    EXPECT_FALSE(ran);
    EXPECT_EQ(pusher->GetNode()->GetPosition(), at);

    ASSERT_TRUE(Click("PanelCanvas/PrizePanel/TopBar/Back"));
    EXPECT_EQ(Panel()->m_panelState(), PanelState::Closing);
    // The camera comes back at the start of the closing, because the table shows again while the
    // panel leaves. The queue and the pusher wait until it is gone.
    EXPECT_TRUE(table->IsEnabled());
    EXPECT_TRUE(Hud()->m_animation()->m_animator->GetBool(MainHudAnimation::IS_SHOW));
    Frames(3);
    EXPECT_FALSE(ran);
    EXPECT_EQ(pusher->GetNode()->GetPosition(), at);
    Seconds(0.5);
    EXPECT_EQ(Panel()->m_panelState(), PanelState::Closed);
    EXPECT_FALSE(Panel()->GetNode()->ActiveSelf());
    // Closed frees the table but the queue needs time to take its next task, so a second passes
    // before both are expected to have moved on.
    Seconds(1);
    EXPECT_TRUE(ran);
    EXPECT_NE(pusher->GetNode()->GetPosition(), at);
}

}  // namespace
}  // namespace TavrelGame::GameShuvel
