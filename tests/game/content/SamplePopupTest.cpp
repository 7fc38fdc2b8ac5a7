// The sample popup as the player meets it: it covers the table while open
// and closes by its close button, by its button and by a tap beside it.
#include "game/content/SamplePopup.h"

#include <gtest/gtest.h>

#include "engine/gui/CanvasGroup.h"
#include "engine/io/Templates.h"
#include "game/hud/MainHud.h"
#include "game/ui/UIInOutAnimation.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPopup.h"
#include "tests/game/support/UiFixture.h"

namespace TavrelGame::GameShuvel {
namespace {

class SamplePopupTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SamplePopup::Register();
        engine::Node* made = engine::Templates::Instantiate(SamplePopup::TEMPLATE_PATH);
        ASSERT_NE(made, nullptr);
        popup = made->GetComponent<UI::UIPopup>();
        ASSERT_NE(popup, nullptr);
        Frames(1);
    }
    engine::Node* Root() const { return popup->GetNode(); }
    engine::RectTransform* Part(const char* path) const {
        return engine::RectTransform::Of(Root()->Find(path));
    }
    void Show() {
        popup->Show(false, false);
        Seconds(1.5);
    }

    UI::UIPopup* popup = nullptr;
};

TEST_F(SamplePopupTest, ItWaitsHiddenAndCoversTheTableWhileOpen) {
    EXPECT_FALSE(Root()->ActiveSelf());
    EXPECT_FALSE(MainHud::HasAnyUIInFront());
    // It belongs to no kind, so the registry does not hold it.
    EXPECT_TRUE(Logged("UIPopupNameType.Other cannot be added to list SamplePopup (UIPopup)"));
    EXPECT_FALSE(UI::UIManager::Instance()->HasPopupActive());
    Show();
    EXPECT_TRUE(MainHud::HasAnyUIInFront());
    // At rest: the panel where it was built, whole and opaque.
    engine::RectTransform* panel = Part("Panel");
    EXPECT_EQ(panel->GetAnchoredPosition(), engine::Vector2(0, 30));
    EXPECT_EQ(panel->GetLocalScale(), engine::Vector3::One());
    EXPECT_EQ(panel->GetNode()->GetComponent<engine::CanvasGroup>()->GetAlpha(), 1);
}

TEST_F(SamplePopupTest, ATapOnThePanelKeepsItOpenAndATapBesideItClosesIt) {
    Show();
    Tap(Part("Panel/Hint")->GetScreenRect().Center());
    Seconds(1);
    EXPECT_TRUE(Root()->ActiveSelf());
    Tap({10, 10});
    EXPECT_TRUE(Root()->ActiveSelf());  // while it plays its way out
    Seconds(0.5);
    EXPECT_FALSE(Root()->ActiveSelf());
    EXPECT_FALSE(MainHud::HasAnyUIInFront());
}

TEST_F(SamplePopupTest, ItsButtonsPunchAndThenCloseIt) {
    for (const char* button : {"Panel/Close", "Panel/Ok"}) {
        SCOPED_TRACE(button);
        Show();
        Tap(Part(button)->GetScreenRect().Center());
        Frames(6);
        // The punch plays first; the popup starts to go once it has.
        EXPECT_FALSE(popup->m_mainAnimation->IsAnimating(UI::InOut::UIAnimationType::Out));
        Seconds(0.4);
        EXPECT_TRUE(popup->m_mainAnimation->IsAnimating(UI::InOut::UIAnimationType::Out));
        Seconds(1);
        EXPECT_FALSE(Root()->ActiveSelf());
    }
}

}  // namespace
}  // namespace TavrelGame::GameShuvel
