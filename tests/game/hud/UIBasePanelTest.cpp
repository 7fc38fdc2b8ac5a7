// The full-screen panels' open/close cycle: its four states, its fades, the
// backdrop the panels share, and the table held back while a panel is not
// closed.
#include "game/hud/UIBasePanel.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/gui/CanvasGroup.h"
#include "engine/gui/RectTransform.h"
#include "game/framework/TableCover.h"
#include "game/hud/MainHud.h"
#include "game/hud/UIPanelShareBackground.h"
#include "game/hud/UIPrizePanel.h"
#include "tests/game/support/UiFixture.h"

namespace TavrelGame::GameShuvel::UIPanel {
namespace {

// Builds bare panels that share one backdrop, so that the open/close cycle and the count of
// holders can be tested without the game's real screens.
class UIBasePanelTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::BuildScope scope;
        background = Element("Backdrop", {720, 1280})->GetNode()->AddComponent<UIPanelShareBackground>();
        // The backdrop starts hidden, which matches a count of no holders.
        background->GetNode()->SetActive(false);
    }
    template <typename T = UIBasePanel>
    T* MakePanel(const char* name) {
        engine::BuildScope scope;
        // The panel is placed off the origin on purpose: the first test expects it at zero, which
        // shows that the panel moves itself to its place.
        engine::RectTransform* rt = Element(name, {720, 1280}, {30, 40});
        auto* group = rt->GetNode()->AddComponent<engine::CanvasGroup>();
        T* panel = rt->GetNode()->template AddComponent<T>();
        panel->m_canvasGroup = group;
        panel->m_panelShareBackground = background;
        return panel;
    }
    static float Alpha(const UIBasePanel* panel) { return panel->m_canvasGroup->GetAlpha(); }
    // Brings a closed panel fully open. The 0.3 s outlast the quarter-second fade, and a panel in
    // another state would ignore the Show.
    void Open(UIBasePanel* panel) {
        panel->Show();
        Seconds(0.3);
        ASSERT_EQ(panel->m_panelState(), PanelState::Openned);
    }

    UIPanelShareBackground* background = nullptr;
};

TEST_F(UIBasePanelTest, APanelWaitsClosedAndHiddenAtItsPlace) {
    UIBasePanel* panel = MakePanel("Panel");
    // The panel closes and hides itself as it starts up, so a frame has to run before its state is
    // read.
    Frames(1);
    EXPECT_EQ(panel->m_panelState(), PanelState::Closed);
    EXPECT_FALSE(panel->GetNode()->ActiveSelf());
    EXPECT_EQ(panel->m_rectTransform->GetAnchoredPosition3D(), engine::Vector3(0, 0, 0));
}

TEST_F(UIBasePanelTest, OpeningFadesFromHalfToWholeInAQuarterSecond) {
    UIBasePanel* panel = MakePanel("Panel");
    std::vector<UIBasePanel*> shown;
    panel->m_onShowEvent.Subscribe(nullptr, [&shown](UIBasePanel* p) { shown.push_back(p); });
    panel->Show();
    EXPECT_EQ(panel->m_panelState(), PanelState::Openning);
    EXPECT_TRUE(panel->GetNode()->ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(panel), UIBasePanel::SHOW_START_ALPHA);
    // The show event is raised inside Show, before the fade has moved, and names the panel that
    // opens.
    EXPECT_EQ(shown, std::vector<UIBasePanel*>{panel});
    // Half of the fade: an even one from 0.5 to 1 would stand at 0.75, and the limits leave room
    // for easing.
    Seconds(0.125);
    EXPECT_GT(Alpha(panel), 0.6f);
    EXPECT_LT(Alpha(panel), 0.9f);
    EXPECT_EQ(panel->m_panelState(), PanelState::Openning);
    Seconds(0.15);
    EXPECT_EQ(panel->m_panelState(), PanelState::Openned);
    EXPECT_FLOAT_EQ(Alpha(panel), 1);
    panel->Show();  // already open: nothing
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(UIBasePanelTest, AHideDuringTheOpeningFadeIsIgnoredAndThePanelEndsOpen) {
    UIBasePanel* panel = MakePanel("Panel");
    int hidden = 0;
    panel->m_onHideEvent.Subscribe(nullptr, [&hidden](UIBasePanel*) { ++hidden; });
    panel->Show();
    // One Hide comes in the same frame as the Show and another 0.1 s into the fade. Both are
    // dropped, not kept for later: the panel ends open and no hide event is raised.
    panel->Hide();
    Seconds(0.1);
    panel->Hide();
    EXPECT_EQ(panel->m_panelState(), PanelState::Openning);
    Seconds(0.2);
    EXPECT_EQ(panel->m_panelState(), PanelState::Openned);
    EXPECT_TRUE(panel->GetNode()->ActiveSelf());
    EXPECT_EQ(hidden, 0);
}

TEST_F(UIBasePanelTest, ClosingFadesOutThenHidesThePanelAndIgnoresAShowMeanwhile) {
    UIBasePanel* panel = MakePanel("Panel");
    Open(panel);
    // The counters are attached after the panel has opened, so that opening does not count.
    int shown = 0, hidden = 0;
    panel->m_onShowEvent.Subscribe(nullptr, [&shown](UIBasePanel*) { ++shown; });
    panel->m_onHideEvent.Subscribe(nullptr, [&hidden](UIBasePanel*) { ++hidden; });
    panel->Hide();
    EXPECT_EQ(panel->m_panelState(), PanelState::Closing);
    // The hide event marks the start of the closing fade, not its end, so a listener is told while
    // the panel is still visible.
    EXPECT_EQ(hidden, 1);
    Seconds(0.1);
    panel->Show();
    EXPECT_EQ(panel->m_panelState(), PanelState::Closing);
    EXPECT_EQ(shown, 0);
    EXPECT_LT(Alpha(panel), 1);
    EXPECT_TRUE(panel->GetNode()->ActiveSelf());
    Seconds(0.2);
    EXPECT_EQ(panel->m_panelState(), PanelState::Closed);
    EXPECT_FALSE(panel->GetNode()->ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(panel), 0);
    // Closed, it opens again from half-visible.
    panel->Show();
    EXPECT_EQ(panel->m_panelState(), PanelState::Openning);
    // The fade out ended at an alpha of 0, but the next opening sets its own starting value and
    // does not go on from there.
    EXPECT_FLOAT_EQ(Alpha(panel), UIBasePanel::SHOW_START_ALPHA);
}

TEST_F(UIBasePanelTest, TheBackdropShowsWhileAnyPanelHoldsItAndThroughAHandOver) {
    UIBasePanel* coins = MakePanel("CoinShop");
    UIBasePanel* gems = MakePanel("GemShop");
    Frames(1);
    EXPECT_FALSE(background->GetNode()->ActiveSelf());
    Open(coins);
    EXPECT_EQ(background->m_refCount, 1);
    EXPECT_TRUE(background->GetNode()->ActiveSelf());
    gems->Show();
    // A panel takes its hold as it begins to open, so the count is already 2 while the second
    // panel is still fading in.
    EXPECT_EQ(background->m_refCount, 2);
    Seconds(0.3);
    coins->Hide();
    gems->Hide();
    // The holds are given back as the panels begin to close, so the backdrop goes at once while
    // both are still fading out.
    EXPECT_EQ(background->m_refCount, 0);
    EXPECT_FALSE(background->GetNode()->ActiveSelf());
    // One hands over to the other within a frame: the backdrop never goes.
    Seconds(0.3);
    Open(coins);
    coins->Hide();
    gems->Show();
    // The count goes from 1 to 0 and back to 1 with no frame between, so the backdrop is active
    // again before anything is drawn.
    EXPECT_EQ(background->m_refCount, 1);
    EXPECT_TRUE(background->GetNode()->ActiveSelf());
    // Letting go more often than it was held leaves it at nothing, not below.
    background->Release();
    background->Release();
    EXPECT_EQ(background->m_refCount, 0);
    EXPECT_FALSE(background->GetNode()->ActiveSelf());
}

TEST_F(UIBasePanelTest, ThePrizePanelCoversTheTableFromItsOpeningUntilItHasClosed) {
    MainHud* hud;
    {
        engine::BuildScope scope;
        hud = MakeNode("Hud")->AddComponent<MainHud>();
    }
    UIPrizePanel* prizes = MakePanel<UIPrizePanel>("PrizePanel");
    // The hud finds the panel through this field, so it has to be set before the hud is asked what
    // stands in front of the table.
    hud->m_prizePanel = prizes;
    Frames(1);
    struct Moment {
        double after;  // seconds after the last step
        PanelState state;
    };
    EXPECT_FALSE(TableCover::IsTableCovered());
    prizes->Show();
    // The looks fall 0, 0.1 and 0.3 s after the Show. The table is covered from the first one,
    // before a frame has run.
    for (Moment m : {Moment{0, PanelState::Openning}, Moment{0.1, PanelState::Openning},
                     Moment{0.2, PanelState::Openned}}) {
        Seconds(m.after);
        EXPECT_EQ(prizes->m_panelState(), m.state);
        EXPECT_TRUE(MainHud::HasAnyUIInFront());
        EXPECT_TRUE(TableCover::IsTableCovered());
    }
    prizes->Hide();
    Seconds(0.1);
    EXPECT_EQ(prizes->m_panelState(), PanelState::Closing);
    // The cover lasts through the closing fade and is lifted with the Closed state, so a panel
    // that is still visible does not let the table run.
    EXPECT_TRUE(TableCover::IsTableCovered());
    Seconds(0.2);
    EXPECT_EQ(prizes->m_panelState(), PanelState::Closed);
    EXPECT_FALSE(TableCover::IsTableCovered());
}

}  // namespace
}  // namespace TavrelGame::GameShuvel::UIPanel
