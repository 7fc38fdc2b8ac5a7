// The HUD's buttons in the whole game, pressed as the player presses them:
// the settings, the spin button, the buttons whose screens are not in the game yet, and the
// tuning button that only a build with the development tools shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/automation/AutomationServer.h"
#include "engine/gui/Button.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Toggle.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/Camera.h"
#include "game/audio/AudioManager.h"
#include "game/debug/BuildDebugDB.h"
#include "game/framework/PanelState.h"
#include "game/hud/MainHudAnimation.h"
#include "game/hud/UIPrizePanel.h"
#include "game/hud/UISettingsPopup.h"
#include "game/machine/DropRegionInfo.h"
#include "game/machine/PlayerInput.h"
#include "tests/game/content/ScreensFixture.h"

namespace TavrelGame::GameShuvel {
namespace {

using DebugBuild::BuildDebugDB;
using UI::UIPopupNameType;

// The trailing slash lets a test append the rest of a node's path, so "TopBar/Settings" becomes
// "HudCanvas/Hud/TopBar/Settings".
const std::string HUD = "HudCanvas/Hud/";

// Gives the tests two views of the HUD: the button listing that the automation publishes, and the
// animator flag that says whether the HUD is meant to be on screen.
class HudButtonsTest : public screens_test::ScreensTest {
protected:
    // The game goes down first, while the flag it ran with is still in place. The instance is
    // static and outlives a test, so without the reset a development flag set here would leak into
    // the next test.
    void TearDown() override {
        ScreensTest::TearDown();
        BuildDebugDB::SetInstance(nullptr);
    }
    // Returns an object keyed by button name; the tests read "path" and "shown" from its entries.
    // Each call takes the state anew, so call it after the step whose effect is to be seen.
    static engine::AutomationServer::Json Buttons() {
        return engine::AutomationServer::State()[MainHud::STATE_SECTION]["buttons"];
    }
    // Reads the animator's flag and not the picture, so it changes as soon as the HUD is told to
    // go or come, before the movement has ended.
    static bool HudShown() { return Hud()->m_animation()->m_animator->GetBool(MainHudAnimation::IS_SHOW); }
};

TEST_F(HudButtonsTest, TheSettingsButtonOpensTheSettingsShowingWhatIsStored) {
    StartGame();
    // Stored behind the popup's back: only a fresh read shows it.
    engine::KeyValueStore::Default().SetInt(Audio::AudioManager::SFX_MUTE_KEY, 1);
    ASSERT_TRUE(Click(HUD + "TopBar/Settings"));
    Seconds(0.8);
    ASSERT_TRUE(IsOpen(UIPopupNameType::Settings));
    auto* settings = Popup(UIPopupNameType::Settings)->GetNode()->GetComponent<Popup::UISettingsPopup>();
    // The stored value is a mute and the toggle means "on", so a stored 1 has to show as off. The
    // music setting was not touched and shows its default.
    EXPECT_FALSE(settings->m_soundToggle->IsOn());
    EXPECT_TRUE(settings->m_musicToggle->IsOn());
    EXPECT_TRUE(Hud()->HasAnyUIInFront());
}

TEST_F(HudButtonsTest, ButtonsWhoseScreensAreNotInTheGameYetShowAndOpenNothing) {
    StartGame();
    for (const char* path : {"LeftColumn/FreeCoin", "LeftColumn/FreeGem"}) {
        ASSERT_TRUE(NodeAt(HUD + path)->ActiveInHierarchy()) << path;
        // The result of the click is not checked; what counts is the state half a second later,
        // when a screen opened by mistake would show.
        Click(HUD + path);
        Seconds(0.5);
        EXPECT_FALSE(Hud()->HasAnyUIInFront()) << path;
        EXPECT_TRUE(HudShown()) << path << ": the HUD stays";
        EXPECT_EQ(Hud()->m_prizePanel->m_panelState(), PanelState::Closed) << path;
    }
    // Every button is listed where the automation finds it.
    const engine::AutomationServer::Json buttons = Buttons();
    // An exact count, so adding or removing a HUD button means changing this number too.
    EXPECT_EQ(buttons.size(), 11u);
    // The loop walks the named copy on purpose: items() refers to the object it is called on, and
    // one called on a temporary would be left pointing at a destroyed object.
    for (const auto& [name, button] : buttons.items()) {
        ASSERT_TRUE(button.is_object()) << name;
        EXPECT_NE(NodeAt(button["path"].get<std::string>()), nullptr) << name;
    }
}

TEST_F(HudButtonsTest, TheWalletPillsAndTheShopButtonOpenTheShopsAndTheBoostsButtonItsPopup) {
    StartGame();
    // Each row sets one flag, for the screen that has to open; the two left false are checked as
    // well, so a button that opens a second screen fails.
    struct Case {
        const char* path;
        bool coinShop, gemShop, boosts;
    } cases[] = {
        {"TopBar/Coins", true, false, false},
        {"RightColumn/Shop", true, false, false},
        {"TopBar/Gems", false, true, false},
        {"RightColumn/Boosts", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ASSERT_TRUE(Click(HUD + c.path));
        Seconds(0.5);
        EXPECT_EQ(Hud()->m_coinShopPanel->m_panelState() == PanelState::Openned, c.coinShop);
        EXPECT_EQ(Hud()->m_gemShopPanel->m_panelState() == PanelState::Openned, c.gemShop);
        EXPECT_EQ(IsOpen(UIPopupNameType::Boosts), c.boosts);
        EXPECT_TRUE(Hud()->HasAnyUIInFront());
        // The boosts flag doubles as the expected HUD state, because the boosts popup is the one
        // screen of the four cases that leaves the HUD shown.
        EXPECT_EQ(HudShown(), c.boosts) << "a shop takes the HUD's place, a popup lies over it";
        // Both ways of closing run in every case, whichever screen was opened. The next case needs
        // a bare table, which the last check of the loop confirms.
        Hud()->OnPanelBack();
        UI::UIManager::Instance()->HidePopup(UIPopupNameType::Boosts);
        Seconds(0.8);
        EXPECT_FALSE(Hud()->HasAnyUIInFront());
    }
}

TEST_F(HudButtonsTest, TheSpinButtonWithNoSpinOffersTheSpinShop) {
    StartGame();
    // No spin is granted here: the test rests on a freshly started game having none.
    ASSERT_TRUE(Click(HUD + "RightColumn/Spin"));
    Seconds(0.5);
    EXPECT_TRUE(IsOpen(UIPopupNameType::SpinShop));
    EXPECT_TRUE(HudShown()) << "the wheel did not open";
}

// Adds just the parameter to the fixture, which already is a gtest test, and so inherits the
// TearDown that removes the flag.
class TuningButtonTest : public HudButtonsTest, public testing::WithParamInterface<bool> {};

TEST_P(TuningButtonTest, ShowsOnlyInABuildWithTheDevelopmentTools) {
    auto flag = std::make_shared<BuildDebugDB>();
    flag->m_isDebug = GetParam();
    // Installed before the game starts, so whatever reads it during start-up already sees the
    // wanted kind of build.
    BuildDebugDB::SetInstance(flag);
    StartGame();
    // The same fact from two sides: the node in the scene and the entry in the automation's
    // listing must agree with the flag.
    EXPECT_EQ(Hud()->m_buttonMoreSettings->GetNode()->ActiveInHierarchy(), GetParam());
    EXPECT_EQ(Buttons()["moreSettings"]["shown"], GetParam());
}

// A button over the drop area would eat the taps that drop coins there.
TEST_F(HudButtonsTest, NoButtonCoversTheDropArea) {
    auto flag = std::make_shared<BuildDebugDB>();
    flag->m_isDebug = true;  // every button shown
    BuildDebugDB::SetInstance(flag);
    StartGame();
    auto* region = Finder::FindObjectInCached<DropRegionInfo>();
    auto* input = Finder::FindObjectInCached<PlayerInput>();
    // The order matters: the camera is asked for only once the input is known to exist.
    ASSERT_TRUE(region && input && input->m_camera());
    const engine::Bounds& box = region->m_inputDropRegionBounds();
    engine::Vector3 lo = box.Min(), hi = box.Max();
    const engine::AutomationServer::Json buttons = Buttons();
    for (const auto& [name, button] : buttons.items()) {
        engine::Node* node = NodeAt(button["path"].get<std::string>());
        ASSERT_NE(node, nullptr) << name;
        ASSERT_TRUE(node->ActiveInHierarchy()) << name;
        engine::Rect rect = engine::RectTransform::Of(node)->GetScreenRect();
        // Samples 11 places across, 3 in depth and 2 in height, which makes 66 points of the box
        // for each button.
        for (int i = 0; i <= 10; ++i)
            for (float v : {0.0f, 0.5f, 1.0f})
                for (float y : {lo.y, hi.y}) {
                    // Runs from one face to the other: i = 0 gives lo.x, i = 5 the middle and i =
                    // 10 hi.x. The product is already a float when it is divided, so no step is
                    // lost to whole-number division.
                    engine::Vector3 world{lo.x + (hi.x - lo.x) * i / 10.0f, y, lo.z + (hi.z - lo.z) * v};
                    engine::Vector3 at = input->m_camera()->WorldToScreenPoint(world);
                    EXPECT_FALSE(rect.Contains({at.x, at.y}))
                        << name << " covers the drop area at " << i / 10.0f << ", " << v;
                }
    }
}

// The generator turns the parameter into the last part of the test's name, so a failure reads
// "Development" or "Release" instead of a number. gtest wants these names unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(Builds, TuningButtonTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Development" : "Release";
                         });

}  // namespace
}  // namespace TavrelGame::GameShuvel
