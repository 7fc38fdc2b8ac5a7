// The earthquake, the push-around and the machine explosion on the machine's
// table: who is pushed, when, how hard, and who is not.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Node.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/effects/EarthquakeTask.h"
#include "game/effects/Machine_Explosion.h"
#include "game/effects/PushAroundTask.h"
#include "game/framework/EntityFactory.h"
#include "game/machine/FollowTarget.h"
#include "tests/game/effects/EffectsFixture.h"

namespace TavrelGame::GameShuvel {
namespace {

using effects_test::EffectsFixture;

// Places coins on the machine's table, starts one of the board's shakes and reads the coins'
// velocities to see who was pushed, when and how hard. The earthquake and the push-around come
// from the effects object, while the explosion is a machine component called directly. Coins are
// usually given some frames to settle first, because leftover motion from placing them would look
// like a push. The earthquake's arrival is timed from its sound, in game time, so results are
// exact only to about one frame.
class BoardShakesTest : public EffectsFixture {
protected:
    engine::Node* StartAt(float z) {
        // A sibling of the item container. Items with a greater z than the start are in front of
        // it, and the wave passes them by.
        engine::Node* start = MakeNode("Start", parts.itemContainer->GetParent());
        start->SetPosition({0, 0, z});
        return start;
    }
    static float Rise(GameItem* item) { return item->m_rigidbody->GetVelocity().y; }
    // Steps frames until the earthquake task has ended, noting the game time at which each item was
    // first thrown up (0 for never).
    std::map<GameItem*, double> PushTimes(const std::vector<GameItem*>& items, int frames) {
        std::map<GameItem*, double> at;
        for (GameItem* item : items)
            at[item] = 0;
        for (int f = 0; f < frames; ++f) {
            Frames(1);
            // Only the first frame above 0.5 is kept, so a later bounce does not overwrite the
            // arrival time.
            for (GameItem* item : items)
                if (at[item] == 0 && Rise(item) > 0.5f) at[item] = engine::Time::GetTime();
            // Sampled once a frame like the pushes, which keeps the difference between the two
            // within a frame.
            if (soundAt == 0 && Posted(SfxName::Earthquake) > 0) soundAt = engine::Time::GetTime();
        }
        return at;
    }
    // Stays 0 until the rumble has been heard. Each test gets a new fixture, so it starts at 0
    // every time.
    double soundAt = 0;
};

TEST_F(BoardShakesTest, TheWaveSkipsWhatLiesInFrontOfItsStartAndReachesEachItemAfterItsDistance) {
    engine::Node* start = StartAt(2);
    GameItem* ahead = Place(EntityName::GoldCoin, {0, 0.06f, 3.5f});
    GameItem* near = Place(EntityName::GoldCoin, {0, 0.06f, 1});  // 1 unit behind
    // 3 across and 4 back from the start at z 2 makes a distance of 5, so sideways distance counts
    // too.
    GameItem* far = Place(EntityName::GoldCoin, {3, 0.06f, -2});  // 5 units behind
    Frames(30);                                                   // at rest
    parts.effects->DoEarthquarkEffect(start, 3);
    auto at = PushTimes({ahead, near, far}, 90);
    ASSERT_GT(soundAt, 0);
    EXPECT_EQ(at[ahead], 0) << "an item in front of the start is left alone";
    ASSERT_GT(at[near], 0);
    ASSERT_GT(at[far], 0);
    // Distance / 10 + 0.1 after the rumble, within a frame.
    EXPECT_NEAR(at[near] - soundAt, 0.2, 1.0 / 60 + 1e-6);
    // 5 / 10 + 0.1 = 0.6 s, against 1 / 10 + 0.1 = 0.2 s for the near coin.
    EXPECT_NEAR(at[far] - soundAt, 0.6, 1.0 / 60 + 1e-6);
}

TEST_F(BoardShakesTest, TheImpulseGrowsWithTheLevelAndThrowsUpAndBack) {
    struct Case {
        int level;
        float power;
    };
    // Levels outside 1 to 3 take the nearest power: 0 pushes like 1, and 7 like 3.
    for (Case c : {Case{0, 0.5f}, Case{1, 0.5f}, Case{2, 0.7f}, Case{3, 0.9f}, Case{7, 0.9f}}) {
        EXPECT_FLOAT_EQ(EarthquakeTask::PowerOfLevel(c.level), c.power) << c.level;
        GameItem* coin = Place(EntityName::GoldCoin, {0, 0.06f, 0});
        Frames(20);
        parts.effects->DoEarthquarkEffect(StartAt(1), c.level);
        // Pushed in a routine after the frame's physics: the frame ends with the impulse's velocity.
        ASSERT_TRUE(FramesUntil([&] { return Rise(coin) > 0.1f; }, 60)) << c.level;
        engine::Vector3 v = coin->m_rigidbody->GetVelocity();
        // The configured vector is an impulse, so the speed it gives is the vector times the
        // power, divided by the coin's mass.
        engine::Vector3 expected =
            parts.effects->_earthquakeVelocity * c.power / coin->m_rigidbody->GetMass();
        EXPECT_NEAR(v.y, expected.y, 0.05f) << c.level;
        EXPECT_NEAR(v.z, expected.z, 0.05f) << c.level;
        parts.itemManager->DestroyGameItem(coin);
        // Time for this earthquake to finish, so that it cannot push the next case's coin.
        Frames(90);
    }
}

TEST_F(BoardShakesTest, AnEarthquakeWithNothingBehindItsStartShakesRumblesAndEndsAtOnce) {
    GameItem* ahead = Place(EntityName::GoldCoin, {0, 0.06f, 4});
    Frames(20);
    auto quake = parts.effects->DoEarthquarkEffect(StartAt(2), 2);
    // Writes "quake started" and "quake ended" to the journal with their frames, from which the
    // length is measured below.
    Follow(quake, "quake");
    EXPECT_TRUE(FramesUntil([&] { return parts.cameraShake->IsShaking(); }, 3));
    ASSERT_TRUE(FramesUntil([&] { return journal.FrameOf("quake ended") >= 0; }, 30));
    // With no item to reach there is no wave to wait for, so the task is over within four frames.
    EXPECT_LE(journal.FrameOf("quake ended") - journal.FrameOf("quake started"), 4);
    EXPECT_EQ(Posted(SfxName::Earthquake), 1u);
    for (const auto& e : audio->PostedEvents())
        EXPECT_TRUE(e.name != "Earthquake" || e.emitter.empty()) << "not attached to a node";
    // Half a second more, to catch a push that arrives late.
    Frames(30);
    EXPECT_LT(std::abs(Rise(ahead)), 0.05f);
}

TEST_F(BoardShakesTest, AnItemRecycledBeforeTheWaveArrivesIsNotPushed) {
    // The mirror image of the doomed coin, at the same distance from the start. Its push proves
    // that the wave did arrive on that side of the table.
    GameItem* control = Place(EntityName::GoldCoin, {-3, 0.06f, -3});
    GameItem* doomed = Place(EntityName::GoldCoin, {3, 0.06f, -3});
    Frames(20);
    // Both coins lie 3 across and 7.5 back, about 8.08 units away, so the push is due roughly 0.91
    // s after the rumble.
    parts.effects->DoEarthquarkEffect(StartAt(4.5f), 3);  // 0.85 s to reach them
    // The coin is recycled only after the rumble, while the wave is already on its way to it.
    ASSERT_TRUE(FramesUntil([&] { return Posted(SfxName::Earthquake) > 0; }, 10));
    int before = doomed->InstanceNum;
    parts.itemManager->DestroyGameItem(doomed);
    // The pool hands the same object straight back, as another coin.
    auto* reborn = dynamic_cast<GameItem*>(EntityFactory::CreateEntity(EntityName::GoldCoin));
    ASSERT_EQ(reborn, doomed);
    // The pointer is the same but the number is not, and that number is what tells the new coin
    // from the one the wave set out for.
    ASSERT_NE(reborn->InstanceNum, before);
    // Put back on the same spot, so its position cannot be why it is spared.
    reborn->GetNode()->SetPosition({3, 0.06f, -3});
    parts.itemManager->AddOnBoardGameItem(reborn);
    // 80 frames are about 1.33 s, well past the moment the wave is due.
    auto at = PushTimes({control, reborn}, 80);
    EXPECT_GT(at[control], 0);
    EXPECT_EQ(at[reborn], 0);
}

TEST_F(BoardShakesTest, APushAroundNudgesWhatLiesOnTheItemButNeverTheItemAndRingsIt) {
    GameItem* coin = Place(EntityName::GoldCoin, {0, 0.06f, 0});
    // Lies partly over the first coin, 0.12 higher, while the next one is 2.5 away and out of
    // reach.
    GameItem* onTop = Place(EntityName::GoldCoin, {0.2f, 0.18f, 0});
    GameItem* beside = Place(EntityName::GoldCoin, {2.5f, 0.06f, 0});
    Frames(30);
    auto push = parts.effects->DoPushAroundEffect(coin->GetNode());
    Follow(push, "push");
    ASSERT_TRUE(FramesUntil([&] { return journal.FrameOf("push ended") >= 0; }, 10));
    EXPECT_GT(onTop->m_rigidbody->GetVelocity().Magnitude(), 0.3f);
    EXPECT_LT(coin->m_rigidbody->GetVelocity().Magnitude(), 0.05f);
    EXPECT_LT(beside->m_rigidbody->GetVelocity().Magnitude(), 0.05f);
    EXPECT_EQ(Live(EntityName::FocusEffect), 1);
}

TEST_F(BoardShakesTest, APushAroundHandlesAtMostTwelveNeighbours) {
    GameItem* coin = Place(EntityName::GoldCoin, {0, 0.06f, 0});
    std::vector<GameItem*> heap;
    // Sixteen coins in a 4 by 4 grid 0.05 apart. The division i / 4 is whole-number division,
    // giving the row from 0 to 3.
    for (int i = 0; i < 16; ++i)
        heap.push_back(
            Place(EntityName::GoldCoin, {0.05f * static_cast<float>(i % 4), 0.1f, 0.05f * (i / 4)}));
    // Run at once, before any physics step separates them.
    engine::Routine routine = parts.effects->m_pushAroundTask()->OnPushAround(coin->GetNode())->Play();
    // Stepped by hand with no frames in between, so the velocities read afterwards come from the
    // pushes alone and not from overlapping coins being forced apart.
    while (routine.MoveNext()) {
    }
    int pushed = 0;
    for (GameItem* item : heap)
        pushed += item->m_rigidbody->GetVelocity().Magnitude() > 0.01f;
    // The limit alone would also hold if no coin were pushed, so at least one is required.
    EXPECT_GT(pushed, 0);
    EXPECT_LE(pushed, PushAroundTask::MAX_NEIGHBOURS);
    EXPECT_LT(coin->m_rigidbody->GetVelocity().Magnitude(), 1e-4f);
}

TEST_F(BoardShakesTest, TheMachineExplosionThrowsTheItemsWithinItsRadiusAwayFromIt) {
    GameItem* close = Place(EntityName::GoldCoin, {1.5f, 0.06f, 0.5f});
    GameItem* outside = Place(EntityName::GoldCoin, {-3.5f, 0.06f, -2.5f});
    Frames(30);
    Machine_Explosion* explosion = parts.explosion;
    ASSERT_NE(explosion, nullptr);
    // One of the two coins is within the radius, and the call returns 1 for it.
    EXPECT_EQ(explosion->StartExplosion(), 1);
    Frames(2);
    // The coin lies on the positive x side of the explosion, so being thrown away from it means a
    // positive x speed.
    EXPECT_GT(close->m_rigidbody->GetVelocity().x, 0.1f) << "away from the centre";
    EXPECT_LT(outside->m_rigidbody->GetVelocity().Magnitude(), 0.05f);
}

}  // namespace
}  // namespace TavrelGame::GameShuvel
