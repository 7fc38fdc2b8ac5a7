// The debug report on its own: nothing while no game is being played, and
// the flag that decides whether the panel shows at all.
#include <gtest/gtest.h>

#include <memory>

#include "engine/gui/Canvas.h"
#include "engine/gui/Text.h"
#include "engine/gui/UIFactory.h"
#include "game/debug/BuildDebugDB.h"
#include "game/debug/GameDebugPanel.h"
#include "game/framework/GameState.h"
#include "tests/engine/gui/GuiTestSupport.h"

namespace TavrelGame::GameShuvel::DebugBuild {
namespace {

// Builds the debug panel by hand on a canvas, with the tools' flag set in memory instead of read
// from an asset, and lets time run to see when the report text changes. The flag is shared by the
// whole process, so each test installs its own through MakePanel and the teardown takes it away.
// The bool parameter belongs to the TEST_P case alone; the TEST_F cases must not call GetParam.
class GameDebugPanelTest : public gui_test::GuiTest, public testing::WithParamInterface<bool> {
protected:
    void TearDown() override {
        BuildDebugDB::SetInstance(nullptr);
        GuiTest::TearDown();
    }
    GameDebugPanel* MakePanel(bool tools) {
        auto flag = std::make_shared<BuildDebugDB>();
        flag->m_isDebug = tools;
        // Installed before the panel is added, so the panel cannot meet the flag of an earlier
        // setting.
        BuildDebugDB::SetInstance(flag);
        engine::Canvas* canvas = engine::Canvas::Create("Canvas");
        engine::BuildScope scope;
        engine::RectTransform* root = Rect(canvas->GetNode(), "Debug", {720, 1280});
        auto* panel = root->GetNode()->AddComponent<GameDebugPanel>();
        engine::RectTransform* body = Rect(root->GetNode(), "Panel", {700, 300});
        panel->_panel = body->GetNode();
        panel->_text = engine::UIFactory::MakeLabel(body->GetNode(), "Report", "as it was", 16);
        return panel;
    }
};

TEST_F(GameDebugPanelTest, BeforeTheGameStartsTheReportStaysAsItWas) {
    GameState* state = MakeNode("GameState")->AddComponent<GameState>();
    GameDebugPanel* panel = MakePanel(true);
    // Long enough for several refreshes (about 0.1, 0.6, 1.1 and 1.6 seconds in), so an unchanged
    // text does not merely mean that none was due.
    Seconds(2);
    EXPECT_EQ(panel->_text->GetText(), "as it was") << "no game state yet";
    state->ChangeState(GameState::State::Initialize);
    Seconds(1);
    EXPECT_EQ(panel->_text->GetText(), "as it was") << "starting";
    state->ChangeState(GameState::State::Running);
    Seconds(0.5);
    // rfind from position 0 can match only at the very start, so this is a test for the prefix;
    // the rest of the report is left open.
    EXPECT_EQ(panel->_text->GetText().rfind("object count = 0\n", 0), 0u) << panel->_text->GetText();
}

TEST_F(GameDebugPanelTest, TheFirstRefreshComesATenthOfASecondInThenEveryHalfSecond) {
    MakeNode("GameState")->AddComponent<GameState>()->ChangeState(GameState::State::Running);
    GameDebugPanel* panel = MakePanel(true);
    Frames(1);
    const engine::TimerHandle timer = panel->m_refreshTimer();
    ASSERT_TRUE(engine::TimerManager::Main().IsActive(timer));
    // The frame just run has already used up a sixtieth of a second: 0.1 - 0.0167 leaves about
    // 0.083.
    EXPECT_NEAR(engine::TimerManager::Main().TimeUntilNext(timer), GameDebugPanel::FIRST_REFRESH - 1.0f / 60,
                0.001f);
    Seconds(0.1);
    EXPECT_NE(panel->_text->GetText(), "as it was");
    // The refresh falls a frame or so before this point, so slightly less than the full interval
    // is left; two frames of slack cover that.
    EXPECT_NEAR(engine::TimerManager::Main().TimeUntilNext(timer), GameDebugPanel::REFRESH_INTERVAL,
                2.0f / 60);
}

TEST_P(GameDebugPanelTest, ThePanelShowsOnlyInABuildWithTheTools) {
    GameDebugPanel* panel = MakePanel(GetParam());
    Frames(1);
    EXPECT_EQ(panel->GetNode()->ActiveSelf(), GetParam());
    if (GetParam()) {
        // MakePanel gave the body a height of 300, so 640, half of 1280, shows that the panel
        // sized it itself.
        EXPECT_FLOAT_EQ(engine::RectTransform::Of(panel->_panel.Get())->GetHeight(), 640)
            << "half the canvas";
    }
}

INSTANTIATE_TEST_SUITE_P(Builds, GameDebugPanelTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             // These names end the test's full name and so must be unique and free
                             // of spaces.
                             return info.param ? "Development" : "Release";
                         });

}  // namespace
}  // namespace TavrelGame::GameShuvel::DebugBuild
