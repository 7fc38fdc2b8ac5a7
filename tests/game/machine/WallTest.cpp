/*
 * Checks the wall's cycle from closed through rising, up and sinking, together with the stay time
 * that is counted down in whole ticks while it is up. Tests call OpenWall or CloseWall, let time
 * run, and read the state, the mover's height and the time left. Waits run slightly past a whole
 * second so that a move or tick due then has surely happened.
 */
#include "game/machine/Wall.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "tests/support/EngineTest.h"

namespace TavrelGame::GameShuvel {
namespace {

// A wall whose mover travels one unit between down (-1) and up (0): each move takes one second.
class WallTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::BuildScope scope;
        engine::Node* root = MakeNode("Wall");
        mover = MakeNode("Mover", root);
        wall = root->AddComponent<Wall>();
        wall->m_wallMoverTr = mover;
        wall->m_openHeight = 0;
        wall->m_closeHeight = -1;
    }
    float Height() const { return mover->GetLocalPosition().y; }

    engine::Node* mover = nullptr;
    Wall* wall = nullptr;
};

TEST_F(WallTest, StartsClosedWithTheMoverDownAndHidden) {
    EXPECT_EQ(wall->m_state(), PanelState::Closed);
    EXPECT_FALSE(mover->ActiveSelf());
    EXPECT_FLOAT_EQ(Height(), -1);
}

TEST_F(WallTest, RisesAtOneUnitASecondStaysFiveWholeTicksThenSinks) {
    wall->OpenWall(5);
    EXPECT_EQ(wall->m_state(), PanelState::Openning);
    EXPECT_TRUE(mover->ActiveSelf());
    EXPECT_FLOAT_EQ(wall->m_wallStayTime(), 5);
    Seconds(0.5);
    EXPECT_NEAR(Height(), -0.5f, 0.02f);
    // 0.5 + 0.52 = 1.02 s, just over the one second that the move takes.
    Seconds(0.52);
    EXPECT_EQ(wall->m_state(), PanelState::Openned);
    EXPECT_FLOAT_EQ(Height(), 0);
    // The countdown starts once the wall is fully up: a tick a second.
    Seconds(4.5);
    EXPECT_EQ(wall->m_state(), PanelState::Openned);
    // About 4.52 s after the wall came up four ticks have passed, so 5 - 4 = 1 is left; the fifth
    // tick starts the closing.
    EXPECT_FLOAT_EQ(wall->m_wallStayTime(), 1);
    Seconds(0.55);
    EXPECT_EQ(wall->m_state(), PanelState::Closing);
    EXPECT_FLOAT_EQ(wall->m_wallStayTime(), 0);
    Seconds(1.05);
    EXPECT_EQ(wall->m_state(), PanelState::Closed);
    EXPECT_FALSE(mover->ActiveSelf());
    EXPECT_FLOAT_EQ(Height(), -1);
}

TEST_F(WallTest, AZeroStayTimeTakesTheAbilitiesWallTime) {
    // No ability levels in this scene: the level-0 time of the ability table.
    wall->OpenWall(0);
    EXPECT_FLOAT_EQ(wall->m_wallStayTime(), 20);
}

TEST_F(WallTest, ASecondWallCoinWhileUpAddsToWhatIsLeft) {
    wall->OpenWall(10);
    Seconds(1.02);
    ASSERT_EQ(wall->m_state(), PanelState::Openned);
    Seconds(3.02);
    // Up at 1 s and read at 4.04 s, so three ticks are gone: 10 - 3 = 7. The second coin makes it
    // 7 + 10 = 17.
    EXPECT_FLOAT_EQ(wall->m_wallStayTime(), 7);
    wall->OpenWall(10);
    EXPECT_EQ(wall->m_state(), PanelState::Openned);
    EXPECT_FLOAT_EQ(wall->m_wallStayTime(), 17);
}

TEST_F(WallTest, AWallCoinWhileRisingAddsItsTimeAndDoesNotRestartTheMove) {
    wall->OpenWall(3);
    Seconds(0.5);
    wall->OpenWall(4);
    EXPECT_EQ(wall->m_state(), PanelState::Openning);
    // The times add up, 3 + 4 = 7, while the rise still ends about one second after the first
    // call.
    EXPECT_FLOAT_EQ(wall->m_wallStayTime(), 7);
    Seconds(0.52);
    EXPECT_EQ(wall->m_state(), PanelState::Openned);
}

TEST_F(WallTest, AWallCoinWhileClosingRisesAgainFromWhereItIsWithTheNewTime) {
    wall->OpenWall(1);
    Seconds(2.02);  // up after 1 s, the one tick after another
    ASSERT_EQ(wall->m_state(), PanelState::Closing);
    Seconds(0.5);
    float from = Height();
    EXPECT_NEAR(from, -0.5f, 0.08f);
    wall->OpenWall(6);
    EXPECT_EQ(wall->m_state(), PanelState::Openning);
    // The old time had run down to 0, so just the new 6 remains.
    EXPECT_FLOAT_EQ(wall->m_wallStayTime(), 6);
    Frames(1);
    EXPECT_GT(Height(), from);
    // The rest of the way at one unit a second; the closing move never finishes behind it.
    Seconds(-from + 0.05);
    EXPECT_EQ(wall->m_state(), PanelState::Openned);
    EXPECT_TRUE(mover->ActiveSelf());
    // The first tick comes a second after the wall is up, so nothing has been taken off yet.
    EXPECT_FLOAT_EQ(wall->m_wallStayTime(), 6);
}

TEST_F(WallTest, ClosingAClosedWallDoesNothing) {
    wall->CloseWall();
    EXPECT_EQ(wall->m_state(), PanelState::Closed);
    EXPECT_FALSE(mover->ActiveSelf());
}

TEST_F(WallTest, CloseWallWhileUpStopsTheCountdown) {
    wall->OpenWall(10);
    Seconds(2.02);
    wall->CloseWall();
    EXPECT_EQ(wall->m_state(), PanelState::Closing);
    // Zero here means that no tick is pending. The time left keeps its value from then on, even
    // through the full closing move.
    EXPECT_FLOAT_EQ(wall->TimeUntilNextTick(), 0);
    float stay = wall->m_wallStayTime();
    Seconds(3);
    EXPECT_EQ(wall->m_state(), PanelState::Closed);
    EXPECT_FLOAT_EQ(wall->m_wallStayTime(), stay);
}

}  // namespace
}  // namespace TavrelGame::GameShuvel
