/*
 * Checks the effect manager on a running machine: that queued effect tasks play strictly one after
 * another, that spawned effects appear in the right place and return to their pools after their
 * time, and that collected items get their splash or sparkle. Tasks are followed under a name, and
 * the journal's order and frame numbers then show when each started and ended. Live counts tell
 * how many effects of a kind exist, so tests step frames and compare counts.
 */
#include "game/effects/EffectManager.h"

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/time/Time.h"
#include "game/effects/EarthquakeTask.h"
#include "game/machine/FollowTarget.h"
#include "game/play/GameItemBatchHandler.h"
#include "tests/game/effects/EffectsFixture.h"

namespace TavrelGame::GameShuvel {
namespace {

using effects_test::EffectsFixture;

class EffectManagerTest : public EffectsFixture {
protected:
    EffectManager* effects() const { return parts.effects; }
    // The node from which the blast effect starts also serves as the origin of the earthquake's
    // wave.
    engine::Node* Start() const { return parts.blast->m_blastEffectStartPoint.Get(); }
    // A task with a default routine has no steps of its own, so what the journal shows is the
    // manager's own timing.
    std::shared_ptr<TaskItem> Empty(const std::string& name) {
        auto item = TaskItem::Create(name, engine::Routine());
        Follow(item, name);
        return item;
    }
};

TEST_F(EffectManagerTest, TwoEarthquakesQueuedInOneFrameRunOneAfterTheOther) {
    // Coins up to 6.5 units behind the start: the wave takes about 0.75 s to reach the last.
    for (float z : {4.0f, 1.0f, -2.0f})
        Place(EntityName::GoldCoin, {0, 0.06f, z});
    auto first = effects()->DoEarthquarkEffect(Start(), 3);
    auto second = effects()->DoEarthquarkEffect(Start(), 1);
    Follow(first, "first");
    Follow(second, "second");
    EXPECT_EQ(effects()->m_effectTask().size(), 2u);
    // One frame moves the first earthquake from the queue to the running tasks, while the second
    // stays queued.
    Frames(1);
    EXPECT_EQ(effects()->m_runningTask().count(EarthquakeTask::TASK_NAME), 1u);
    EXPECT_EQ(effects()->m_effectTask().size(), 1u) << "the second waits";

    ASSERT_TRUE(FramesUntil([&] { return journal.FrameOf("second ended") >= 0; }, 300));
    EXPECT_EQ(journal.Order(),
              (std::vector<std::string>{"first started", "first ended", "second started", "second ended"}));
    // The first lasted as long as its wave took to reach the last coin.
    EXPECT_GE(journal.FrameOf("first ended") - journal.FrameOf("first started"), 40);
    // The second starts in the first check after the first finished: no pause between shakes.
    EXPECT_LE(journal.FrameOf("second started") - journal.FrameOf("first ended"), 1);
    EXPECT_TRUE(effects()->m_effectTask().empty());
    EXPECT_TRUE(effects()->m_runningTask().empty());
    EXPECT_TRUE(effects()->m_isStarted());
}

TEST_F(EffectManagerTest, AnItemWithoutStepsStillTakesTheTasksFrameAndTheNextFollowsAtTheNextCheck) {
    effects()->AddEffectTask(Empty("a"));
    // Two items of one name still run one after the other.
    effects()->AddEffectTask(Empty("b"));
    effects()->AddEffectTask(Empty("b"));
    // Eight frames are enough for all three tasks at about two frames each.
    Frames(8);
    ASSERT_EQ(journal.Order(), (std::vector<std::string>{"a started", "a ended", "b started", "b ended",
                                                         "b started", "b ended"}));
    int64_t played = journal.FrameOf("a started");
    // If `a` starts in frame f it ends in f + 1, and `b` must start by f + 2. An empty task still
    // costs a frame.
    EXPECT_EQ(journal.FrameOf("a ended"), played + 1);
    EXPECT_LE(journal.FrameOf("b started"), played + 2);
    EXPECT_TRUE(effects()->m_runningTask().empty());
}

TEST_F(EffectManagerTest, EffectsGoBackToTheirPoolsAfterTheirTimeAndStayWhileGameTimeStandsStill) {
    GameItem* coin = Place(EntityName::GoldCoin, {1, 0.06f, 2});
    engine::Node* splash = effects()->SpawnSplash(coin);
    engine::Node* collect = effects()->CreateCollectEffect(coin);
    effects()->CreateFocusEffect(coin->GetNode());
    ASSERT_TRUE(splash && collect);
    // The splash, the sparkle and the ring. Only the ring is looked up by its FollowTarget
    // component.
    EXPECT_EQ(effects()->GetEffectCount(), 3);
    EXPECT_TRUE(effects()->IsEffectRunning<FollowTarget>());

    // While the game stands still, so do they.
    engine::Time::SetTimeScale(0);
    Seconds(5);
    EXPECT_EQ(effects()->GetEffectCount(), 3);
    engine::Time::SetTimeScale(1);

    struct Case {
        double at;  // seconds of game time after they were made
        int splashes, collects, rings;
    };
    double begun = engine::Time::GetTime();
    // The times lie close around the ends of the lives: the splash goes between 0.9 and 1.1 s, the
    // sparkle by 2.1 s and the ring by 3.1 s.
    for (Case c : {Case{0.9, 1, 1, 1}, Case{1.1, 0, 1, 1}, Case{2.1, 0, 0, 1}, Case{3.1, 0, 0, 0}}) {
        while (engine::Time::GetTime() - begun < c.at)
            Frames(1);
        EXPECT_EQ(Live(EntityName::ParticleSplash), c.splashes) << c.at;
        EXPECT_EQ(Live(EntityName::CollectEffect), c.collects) << c.at;
        EXPECT_EQ(Live(EntityName::FocusEffect), c.rings) << c.at;
        // Those given back leave the manager's node for their pools.
        EXPECT_EQ(effects()->GetEffectCount(), c.splashes + c.collects + c.rings) << c.at;
    }
    EXPECT_FALSE(effects()->IsEffectRunning<FollowTarget>());
    // The pooled node still exists and can be asked; it has only been switched off.
    EXPECT_FALSE(splash->ActiveInHierarchy());
}

TEST_F(EffectManagerTest, EachEffectAppearsWhereItsItemIs) {
    GameItem* coin = Place(EntityName::GoldCoin, {-2, 0.06f, 1.5f});
    // The place on the board is kept because the coin is moved out over the water for the splash
    // and put back for the checks that follow.
    engine::Vector3 at = coin->GetNode()->GetLocalPosition();

    // A splash lies on the water under the item, wherever the item is in its fall.
    coin->GetNode()->SetPosition({-5.5f, -1.2f, 3});
    engine::Vector3 splash = effects()->SpawnSplash(coin)->GetPosition();
    EXPECT_NEAR(splash.x, -5.5f, 1e-4f);
    EXPECT_NEAR(splash.y, parts.machine->m_waterTr->GetPosition().y, 1e-4f);
    EXPECT_NEAR(splash.z, 3, 1e-4f);
    coin->GetNode()->SetLocalPosition(at);

    // A collect sparkle at the item's x, on the front rim's marker.
    engine::Vector3 collect = effects()->CreateCollectEffect(coin)->GetLocalPosition();
    // Only x comes from the item; y and z are those of the marker.
    engine::Vector3 rim = effects()->m_collectEffectPos->GetLocalPosition();
    EXPECT_LT(engine::Vector3::Distance(collect, {at.x, rim.y, rim.z}), 1e-4f);

    engine::Node* prize = effects()->CreatePrizeDropEffect(coin);
    EXPECT_LT(engine::Vector3::Distance(prize->GetLocalPosition(), at), 1e-4f);
    // Emitting along its +Z, it sparkles upwards.
    EXPECT_GT(prize->TransformDirection({0, 0, 1}).y, 0.99f);

    engine::Node* burst = effects()->CreatePrizeCollectedEffect();
    // This burst belongs to its own marker node and sits at that node's origin, so it takes no
    // item.
    EXPECT_EQ(burst->GetParent(), effects()->m_prizeCollectedEffectPos.Get());
    EXPECT_LT(burst->GetLocalPosition().Magnitude(), 1e-4f);
    EXPECT_GT(burst->TransformDirection({0, 0, 1}).y, 0.99f);

    // The ring follows its coin as it moves.
    effects()->CreateFocusEffect(coin->GetNode());
    coin->GetNode()->SetPosition({2, 0.06f, -1});
    // Two frames give the ring time to catch up with the moved coin.
    Frames(2);
    engine::Node* ring = nullptr;
    // The ring is found among the manager's children by its FollowTarget component.
    for (size_t i = 0; i < effects()->GetNode()->GetChildCount(); ++i)
        if (effects()->GetNode()->GetChild(i)->GetComponent<FollowTarget>())
            ring = effects()->GetNode()->GetChild(i);
    ASSERT_NE(ring, nullptr);
    EXPECT_LT(engine::Vector3::Distance(ring->GetPosition(), coin->GetNode()->GetPosition()), 0.05f);
}

TEST_F(EffectManagerTest, AnEffectIsMadeOnlyFromAnEffectTemplate) {
    size_t mark = LogMark();
    // Gold coins are in the catalogue but are no effect, so the manager returns null, logs one
    // line and leaves no child behind.
    EXPECT_EQ(effects()->CreateEffect(EntityName::GoldCoin), nullptr);
    EXPECT_EQ(effects()->CreateEffect(EntityName::EarthquakeEffect), nullptr);  // not in the catalogue
    auto logs = LogsSince(mark);
    EXPECT_EQ(std::count(logs.begin(), logs.end(), "CreateEffect: the catalogue has no effect GoldCoin"), 1);
    EXPECT_EQ(effects()->GetEffectCount(), 0);
    BaseEffect* splash = effects()->CreateEffect(EntityName::ParticleSplash);
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->GetNode()->GetParent(), effects()->GetNode());
    EXPECT_EQ(splash->m_entityName(), EntityName::ParticleSplash);
}

TEST_F(EffectManagerTest, ShakesGoToTheCameraRig) {
    EXPECT_FALSE(parts.cameraShake->IsShaking());
    effects()->ShakeCamera(2);
    EXPECT_TRUE(parts.cameraShake->IsShaking());
}

TEST_F(EffectManagerTest, TheBatchHandlerSplashesSideLossesAndSparklesEveryFrontCollection) {
    GameItemBatchHandler* batch = nullptr;
    {
        // The component is added inside a build scope, which is closed again before the handler
        // receives its first item.
        engine::BuildScope scope;
        batch = MakeNode("Batch")->AddComponent<GameItemBatchHandler>();
    }
    for (int i = 0; i < 10; ++i) {
        // The coins stand side by side from x = -4.5 to 4.5, all marked as collected at the front.
        GameItem* item = Place(EntityName::GoldCoin, {i - 4.5f, 0.06f, 3});
        item->SetCollectSite(GameItem::CollectSiteType::Front);
        item->OnCollected();
        batch->AddToQueue(item);
    }
    // No collect site is set, so this coin counts as lost over the side and gets a splash in place
    // of a sparkle.
    GameItem* side = Place(EntityName::GoldCoin, {5.4f, 0.06f, 1});
    side->OnCollected();
    batch->AddToQueue(side);
    // One frame handles the whole queue of eleven items.
    Frames(1);
    EXPECT_EQ(Live(EntityName::CollectEffect), 10);
    EXPECT_EQ(Live(EntityName::ParticleSplash), 1);
    // Every front coin has its own sparkle, but the ten share a single sound.
    EXPECT_EQ(Posted(SfxName::CoinCollected), 1u);
    EXPECT_EQ(Posted(SfxName::Splash), 1u);
}

}  // namespace
}  // namespace TavrelGame::GameShuvel
