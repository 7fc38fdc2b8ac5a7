// What the reward lists show: every reward's icon is a picture the running
// game has (a missing one would show the fallback star, or no badge at all on
// the HUD), and the special coins are shown as themselves, round.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/gui/SpriteSet.h"
#include "game/content/items/BoardItemLooks.h"
#include "game/economy/RewardDB.h"
#include "game/features/SpinDataDef.h"
#include "tests/game/content/ScreensFixture.h"

namespace {

using namespace TavrelGame::GameShuvel;
using Content::BoardItemLooks;

class RewardIconsTest : public screens_test::ScreensTest {};

TEST_F(RewardIconsTest, EveryRewardShowsAPictureTheGameHas) {
    StartGame();
    struct List {
        const char* name;
        const std::vector<RewardData>* rewards;
    };
    RewardDB& db = RewardDB::Instance();
    Spin::DataDef& wheel = Spin::DataDef::Instance();
    const List lists[] = {{"coin attack", &db.m_coinAttackReward.m_rewardList},
                          {"gift coin", &db.m_giftReward.m_rewardList},
                          {"level up", &db.m_levelUpReward.m_rewardList},
                          {"wheel", &wheel.m_spinsDataList},
                          {"gift box", &wheel.m_allRewardDataList}};
    std::set<std::string> icons;
    for (const List& list : lists) {
        SCOPED_TRACE(list.name);
        EXPECT_FALSE(list.rewards->empty());
        for (const RewardData& reward : *list.rewards) {
            EXPECT_TRUE(engine::SpriteSet::Default().Has(reward.m_object.m_icon))
                << reward.m_name << ": no picture " << reward.m_object.m_icon;
            icons.insert(reward.m_object.m_icon);
        }
    }
    // The wall coin of the gift box table, for one, is not drawn as a plain gold coin.
    EXPECT_TRUE(icons.count(BoardItemLooks::CoinIconName(BoardItemLooks::CoinLook::Wall)));
}

TEST(CoinIconTest, EachLookIsARoundPictureOfItsOwn) {
    std::set<std::string> seen;
    for (int i = 0; i < static_cast<int>(BoardItemLooks::CoinLook::Count); ++i) {
        const auto look = static_cast<BoardItemLooks::CoinLook>(i);
        SCOPED_TRACE(BoardItemLooks::CoinIconName(look));
        engine::Image icon = BoardItemLooks::CoinIcon(look);
        ASSERT_GT(icon.Width(), 0);
        const int w = icon.Width(), h = icon.Height();
        EXPECT_EQ(icon.GetPixel(0, 0).a, 0.0f) << "the corners are clear";
        EXPECT_EQ(icon.GetPixel(w - 1, h - 1).a, 0.0f);
        EXPECT_EQ(icon.GetPixel(w / 2, h / 2).a, 1.0f) << "the face is solid";
        EXPECT_EQ(icon.GetPixel(w / 2, 4).a, 1.0f) << "up to its rim";
        EXPECT_TRUE(seen.insert(std::string(icon.Pixels().begin(), icon.Pixels().end())).second)
            << "two looks share a picture";
    }
}

}  // namespace
