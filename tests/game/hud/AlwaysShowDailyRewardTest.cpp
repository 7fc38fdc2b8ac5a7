/*
 * Checks that a switch and its stored 0 or 1 agree in both directions. Each round stores a value
 * before building the switch, because the switch must show it at once, then flips it and flips it
 * back: from 0 it stores 1, then 0 again.
 */
#include "game/hud/AlwaysShowDailyReward.h"

#include <gtest/gtest.h>

#include "engine/gui/Toggle.h"
#include "engine/io/KeyValueStore.h"
#include "game/features/DailyRewardUtility.h"
#include "tests/support/EngineTest.h"

namespace TavrelGame::GameShuvel::Popup {
namespace {

class AlwaysShowDailyRewardTest : public testing_support::EngineTest {
protected:
    static int Stored() {
        // The fallback of -1 is neither valid choice, so a missing key cannot pass for a stored 0.
        return engine::KeyValueStore::Default().GetInt(DailyRewardUtility::ALWAYS_SHOW_KEY, -1);
    }
    engine::Toggle* MakeSwitch() {
        engine::Node* node = MakeNode("AlwaysShow");
        auto* toggle = node->AddComponent<engine::Toggle>();
        node->AddComponent<AlwaysShowDailyReward>();
        return toggle;
    }
};

TEST_F(AlwaysShowDailyRewardTest, TheSwitchShowsAndStoresWhetherTheCalendarShowsAtEveryStart) {
    for (int stored : {0, 1}) {
        SCOPED_TRACE(stored);
        engine::KeyValueStore::Default().SetInt(DailyRewardUtility::ALWAYS_SHOW_KEY, stored);
        engine::Toggle* toggle = MakeSwitch();
        EXPECT_EQ(toggle->IsOn(), stored == 1);
        EXPECT_EQ(Stored(), stored) << "showing the stored choice stores nothing";
        toggle->SetIsOn(stored == 0);
        EXPECT_EQ(Stored(), stored == 0 ? 1 : 0);
        toggle->SetIsOn(stored == 1);
        EXPECT_EQ(Stored(), stored);
    }
}

}  // namespace
}  // namespace TavrelGame::GameShuvel::Popup
