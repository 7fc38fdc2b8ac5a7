// The drop tasks as the drop queue plays them on the machine: what each drops,
// where, how it is turned, what follows, and what the queue waits for.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Node.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "game/economy/GameEvents.h"
#include "game/effects/ConvertCoinTask.h"
#include "game/effects/DropCoinTask.h"
#include "game/effects/DropGiantGoldCoinTask.h"
#include "game/effects/DropPrizeTask.h"
#include "game/effects/EarthquakeTask.h"
#include "game/effects/PushAroundTask.h"
#include "game/hud/MainHud.h"
#include "game/machine/DropRegionInfo.h"
#include "game/play/PayoutRules.h"
#include "tests/game/effects/DropsFixture.h"

namespace TavrelGame::GameShuvel {
namespace {

using effects_test::Drop;
using effects_test::DropsFixture;

// Tests queue a drop, step frames until DropsFixture has noted the item in `drops`, then compare
// the note with the regions of the machine's DropRegionInfo.
class DropTasksTest : public DropsFixture {
protected:
    // Sets the prefab name alone; everything else in the build info keeps its default.
    static std::shared_ptr<EntityBuildInfo> Info(EntityName name) {
        auto info = std::make_shared<EntityBuildInfo>();
        info->prefabName = name;
        return info;
    }
    const DropRegionInfo& Regions() const { return *parts.dropRegion; }
};

TEST_F(DropTasksTest, AGiantCoinAtAbilityLevelZeroFallsAloneAndShakesTheBoardOnceItLies) {
    auto task = Followed(queue->DropGiantGoldCoin(), "giant");
    EXPECT_EQ(task->Name, DropGiantGoldCoinTask::TASK_NAME);
    ASSERT_TRUE(FramesUntil([&] { return !drops.empty(); }, 60));
    const Drop& giant = drops.front();
    EXPECT_EQ(giant.type, GameItemType::GiantGoldCoin);
    // The giant coin is let go two units above the centre of the player's region, where a prize or
    // a follow-up coin starts one unit above it.
    engine::Vector3 hang = Regions().GetInputDropCenterPosition() + engine::Vector3{0, 2, 0};
    EXPECT_LT(engine::Vector3::Distance(giant.from, hang), 1e-4f);
    EXPECT_NEAR(giant.tilt, 85, 0.5f);
    EXPECT_EQ(Posted(SfxName::Fall), 1u);

    // The task holds the drop queue until the coin lies; then the earthquake is queued beside it.
    for (int f = 0; f < 400 && !giant.item->m_isOnBoard(); ++f) {
        EXPECT_FALSE(Ended("giant"));
        EXPECT_TRUE(parts.effects->m_effectTask().empty());
        Frames(1);
    }
    ASSERT_TRUE(giant.item->m_isOnBoard());
    // Two frames are allowed for the task to notice the landing and finish.
    ASSERT_TRUE(FramesUntil([&] { return Ended("giant"); }, 2));
    // The earthquake may still be waiting or already have been started by the effect manager in
    // these frames, so either place counts.
    bool quake = !parts.effects->m_effectTask().empty() ||
                 parts.effects->m_runningTask().count(EarthquakeTask::TASK_NAME) > 0;
    EXPECT_TRUE(quake);
    // A second is twice the half-second delay after which follow-up coins come at level nine, so a
    // stray one would have shown up.
    Frames(60);
    EXPECT_EQ(drops.size(), 1u) << "no follow-up coins at level 0";
}

TEST_F(DropTasksTest, AtLevelNineFourGoldCoinsFollowOneAFrameHalfASecondAfterTheGiantCoin) {
    SetAbilityLevel(AbilityType::Ability9, 9);
    ASSERT_EQ(abilities->GetCoinAfterGiantGoldCoinCount(), 4);
    queue->DropGiantGoldCoin();
    // Five drops are the giant coin and its four followers; the notes are in the order of letting
    // go, so index 0 is the giant.
    ASSERT_TRUE(FramesUntil([&] { return drops.size() == 5; }, 120));
    const Drop& giant = drops[0];
    EXPECT_EQ(giant.type, GameItemType::GiantGoldCoin);
    for (size_t i = 1; i < 5; ++i) {
        EXPECT_EQ(drops[i].type, GameItemType::GoldCoin);
        // Frame numbers must be consecutive: drops[3] comes two frames after drops[1].
        EXPECT_EQ(drops[i].frame, drops[1].frame + (i - 1)) << "one a frame";
        // A unit above the player's drop region.
        const engine::Bounds& region = Regions().m_inputDropRegionBounds();
        EXPECT_NEAR(drops[i].from.y, Regions().GetInputDropCenterPosition().y + 1, 1e-4f);
        EXPECT_GE(drops[i].from.x, region.Min().x);
        EXPECT_LE(drops[i].from.x, region.Max().x);
    }
    // `at` is game time, and a task can only act on a frame, so the delay may be off by one frame
    // of 1/60 s, plus rounding.
    EXPECT_NEAR(drops[1].at - giant.at, 0.5, 1.0 / 60 + 1e-6);
}

TEST_F(DropTasksTest, AConversionWithoutAGoldCoinDoesNothingAndWithOneNudgesItsNeighbours) {
    // A coin of another type lies on the board, so this shows that the conversion looks for gold
    // coins and does not take whatever is there.
    Place(EntityName::RainCoin, {0, 0.06f, 1});
    auto task = Followed(queue->ConvertRandomGoldCoinToCoin(Info(EntityName::SilverCoin)), "none");
    EXPECT_EQ(task->Name, ConvertCoinTask::TASK_NAME);
    ASSERT_TRUE(FramesUntil([&] { return Ended("none"); }, 10));
    Frames(3);
    // With nothing to convert, the task ends without queueing or running an effect, and no silver
    // coin appears.
    EXPECT_TRUE(parts.effects->m_effectTask().empty());
    EXPECT_TRUE(parts.effects->m_runningTask().empty());
    EXPECT_EQ(parts.itemManager->GetItemListByItemType(GameItemType::SilverCoin).Count(), 0);

    GameItem* gold = Place(EntityName::GoldCoin, {1, 0.06f, 1});
    // The position is noted before the conversion because the gold coin is gone afterwards. The
    // tolerance below leaves room for the coin to settle during the 30 frames.
    engine::Vector3 where = gold->GetNode()->GetPosition();
    Frames(30);
    queue->ConvertRandomGoldCoinToCoin(Info(EntityName::SilverCoin));
    // The focus ring serves as the sign that the conversion has happened.
    ASSERT_TRUE(FramesUntil([&] { return Live(EntityName::FocusEffect) == 1; }, 60));
    const GameItemList& silver = parts.itemManager->GetItemListByItemType(GameItemType::SilverCoin);
    // One silver coin in the old place and an empty gold list show a replacement, not an added
    // coin.
    ASSERT_EQ(silver.Count(), 1);
    EXPECT_LT(engine::Vector3::Distance(silver.At(0)->GetNode()->GetPosition(), where), 0.05f);
    EXPECT_EQ(parts.itemManager->GetItemListByItemType(GameItemType::GoldCoin).Count(), 0);
}

TEST_F(DropTasksTest, APrizeIntoTheOutputRegionEndsAtOnceAndOneIntoThePlayersRegionSparklesOnceLanded) {
    // Into the output region: let go, and the task is over while the prize still falls.
    size_t mark = LogMark();
    // The first argument picks the region: true is the output region, false the player's.
    Followed(queue->DropRandomPrize(true, false), "out");
    ASSERT_TRUE(FramesUntil([&] { return Ended("out"); }, 30));
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].type, GameItemType::Prize);
    // The task has ended although its prize is still falling, so the queue does not wait for the
    // landing here.
    EXPECT_EQ(drops[0].item->m_state(), GameItem::State::Dropping);
    EXPECT_LT(engine::Vector3::Distance(drops[0].from, Regions().GetOutputDropCenterPosition()), 1e-4f);
    bool told = false;
    // rfind with position 0 matches only at the start of the line, so the prize's number, which is
    // random, stays open.
    for (const std::string& line : LogsSince(mark))
        told = told || line.rfind("Start drop prize Prize_", 0) == 0;
    EXPECT_TRUE(told);
    ASSERT_TRUE(FramesUntil([&] { return drops[0].item->m_isOnBoard(); }, 400));
    // Five frames after the landing are enough for a wrong sparkle to appear.
    Frames(5);
    EXPECT_EQ(Live(EntityName::PrizeDropEffect), 0);

    // Into the player's region: a unit higher, and a sparkle as it lands.
    Followed(queue->DropRandomPrize(false, false), "in");
    ASSERT_TRUE(FramesUntil([&] { return drops.size() == 2; }, 120));
    const Drop& in = drops[1];
    EXPECT_LT(
        engine::Vector3::Distance(in.from, Regions().GetInputDropCenterPosition() + engine::Vector3{0, 1, 0}),
        1e-4f);
    // Until the prize leaves the Dropping state no sparkle may exist. The Ended check stops the
    // loop if the task finishes early, and the asserts below then judge the result.
    while (in.item->m_state() == GameItem::State::Dropping && !Ended("in")) {
        EXPECT_EQ(Live(EntityName::PrizeDropEffect), 0);
        Frames(1);
    }
    ASSERT_TRUE(FramesUntil([&] { return Ended("in"); }, 3));
    EXPECT_EQ(Live(EntityName::PrizeDropEffect), 1);
    // The count runs over the whole test: one fall sound for each of the two prizes.
    EXPECT_EQ(Posted(SfxName::Fall), 2u);
}

TEST_F(DropTasksTest, ACoinIntoTheOutputRegionLeansAGemOneWayAndAnyOtherCoinTheOther) {
    struct Case {
        EntityName coin;
        bool output;
        float tilt;
    };
    // Tilts are signed degrees, so the lean of ordinary coins reads -60, not 300. Into the
    // player's region both a gem and a wall coin fall flat.
    for (Case c : {Case{EntityName::GemCoin, true, 30}, Case{EntityName::WallCoin, true, -60},
                   Case{EntityName::GoldCoin, true, -60}, Case{EntityName::GemCoin, false, 0},
                   Case{EntityName::WallCoin, false, 0}}) {
        // The notes are cleared so that drops[0] belongs to this case.
        drops.clear();
        auto task = queue->DropNormalCoin(Info(c.coin), c.output, false);
        EXPECT_EQ(task->Name, DropCoinTask::TASK_NAME);
        ASSERT_TRUE(FramesUntil([&] { return !drops.empty(); }, 60));
        EXPECT_NEAR(drops[0].tilt, c.tilt, 0.5f) << static_cast<int>(c.coin) << " " << c.output;
        EXPECT_LT(engine::Vector3::Distance(drops[0].from, Regions().GetDropCenterPosition(c.output)), 1e-4f);
        // Waiting until nothing is falling keeps one case's coin out of the next one's drop.
        FramesUntil([&] { return parts.itemManager->m_droppingList().empty(); });
    }
}

TEST_F(DropTasksTest, ARandomDropLandsAnywhereInItsRegion) {
    for (int i = 0; i < 6; ++i) {
        queue->DropNormalCoin(Info(EntityName::GoldCoin), true, true);
        // Each coin must be let go before the next is queued, so the number of notes is i + 1.
        ASSERT_TRUE(FramesUntil([&] { return drops.size() == static_cast<size_t>(i + 1); }, 120));
    }
    const engine::Bounds& region = Regions().m_outputDropRegionBounds();
    // Six coins from one fixed point would also lie within the bounds, so at least one must start
    // more than 0.2 units from the first.
    bool apart = false;
    for (const Drop& d : drops) {
        EXPECT_GE(d.from.x, region.Min().x);
        EXPECT_LE(d.from.x, region.Max().x);
        EXPECT_GE(d.from.z, region.Min().z);
        EXPECT_LE(d.from.z, region.Max().z);
        apart = apart || engine::Vector3::Distance(d.from, drops[0].from) > 0.2f;
    }
    EXPECT_TRUE(apart);
}

// Only the names of the returned tasks are compared: the kind of task is settled when the drop is
// asked for, before any frame runs.
TEST_F(DropTasksTest, AGiantCoinAskedOfTheNormalDropIntoThePlayersRegionIsTheGiantCoinsOwnDrop) {
    EXPECT_EQ(queue->DropNormalCoin(Info(EntityName::GiantGoldCoin), false, false)->Name,
              DropGiantGoldCoinTask::TASK_NAME);
    EXPECT_EQ(queue->DropNormalCoin(Info(EntityName::GiantGoldCoin), true, false)->Name,
              DropCoinTask::TASK_NAME);
}

TEST_F(DropTasksTest, PuzzlePiecesAndBonusBoxesFallFromTheMiddleOfThePlayersRegion) {
    size_t mark = LogMark();
    auto puzzle = queue->DropPuzzle("PuzzleItem_1_3");
    EXPECT_FLOAT_EQ(puzzle->WaitDuration, 0.5f);
    queue->DropBonusBox();
    // The queue plays in the order of asking, so the puzzle piece is first and the box second.
    ASSERT_TRUE(FramesUntil([&] { return drops.size() == 2; }, 200));
    EXPECT_EQ(drops[0].type, GameItemType::Puzzle);
    EXPECT_EQ(drops[0].item->GetNode()->GetName(), "PuzzleItem_1_3");
    EXPECT_EQ(drops[1].type, GameItemType::BonusBox);
    for (const Drop& d : drops)
        EXPECT_NEAR(engine::Vector3::Distance(d.from, Regions().GetInputDropCenterPosition()), 0, 1e-4f);
    auto logs = LogsSince(mark);
    // The whole log line must match, and exactly once.
    EXPECT_EQ(std::count(logs.begin(), logs.end(), "Drop puzzle PuzzleItem_1_3"), 1);
}

TEST_F(DropTasksTest, TheDropQueueHoldsADropWhileAPopupCoversTheTable) {
    engine::Node* panel = MakeNode("Panel");
    MainHud::RegisterUIInFront(panel);
    queue->DropBonusBox();
    Seconds(2);
    EXPECT_TRUE(drops.empty());
    // The drop is held, not discarded: after two seconds its task is still in the queue.
    EXPECT_EQ(queue->m_dropTasks().size(), 1u);
    // Hiding the panel is enough to release the queue; it need not be unregistered.
    panel->SetActive(false);
    // Started within a frame of the uncovering; the task's frame and the routine's own follow.
    ASSERT_TRUE(FramesUntil([&] { return !drops.empty(); }, 4));
}

TEST_F(DropTasksTest, EachBonusCoinPaidAtTheFrontQueuesItsBonusAndNoneLostOverASide) {
    struct Case {
        EntityName coin;
        const char* task;
    } cases[] = {
        {EntityName::RedCoin, DropGiantGoldCoinTask::TASK_NAME},
        {EntityName::GiftCoin, "GiftEffect"},
        {EntityName::RainCoin, "CoinShowerEffect"},
        {EntityName::SilverBurstCoin, "SilverBurstEffect"},
    };
    for (const Case& c : cases) {
        // Each coin is paid twice, once with the front site set and once without, which stands for
        // a loss over a side.
        for (bool front : {true, false}) {
            // No frame is stepped in this test, so queued tasks pile up over the cases. Each
            // payment is therefore measured against the size just before it, and the newest task
            // is at the back.
            size_t before = queue->m_dropTasks().size();
            GameItem* coin = Place(c.coin, {0, 0.06f, 4});
            if (front) coin->SetCollectSite(GameItem::CollectSiteType::Front);
            coin->OnCollected();
            PayoutRules::Pay(coin, parts.machine);
            if (!front) {
                EXPECT_EQ(queue->m_dropTasks().size(), before) << c.task << " lost over a side";
                continue;
            }
            ASSERT_EQ(queue->m_dropTasks().size(), before + 1) << c.task;
            EXPECT_EQ(queue->m_dropTasks().back()->Name, c.task);
        }
    }
}

}  // namespace
}  // namespace TavrelGame::GameShuvel
