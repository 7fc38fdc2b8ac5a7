/*
 * Checks how objects are taken from pools and given back. An entity whose template has a pool is
 * reused and gets a fresh number at every spawn; one without a pool is cloned and its node
 * destroyed on despawn. Plain nodes without an entity go through NormalPools, which takes back
 * only what it gave out. A despawned entity forgets its pool, and that decides what a second
 * despawn does.
 */
#include <gtest/gtest.h>

#include "engine/io/Templates.h"
#include "engine/pool/PoolManager.h"
#include "game/framework/NormalPools.h"
#include "game/framework/PoolExtensions.h"
#include "tests/support/EngineTest.h"

namespace TavrelGame {
namespace {

// Counts its spawns and despawns. The base methods are called first, so the object's own spawn
// handling still takes place.
class Spark : public RecyclableObject {
public:
    int spawns = 0, despawns = 0;
    void OnSpawn() override {
        RecyclableObject::OnSpawn();
        ++spawns;
    }
    void OnDespawn() override {
        RecyclableObject::OnDespawn();
        ++despawns;
    }
};

class PoolsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        sparkTemplate = engine::Templates::Register("Test/Pools/Spark",
                                                    [](engine::Node& root) { root.AddComponent<Spark>(); });
        // The prefab only describes a pool of 2 preloaded and 10 at most. The pool itself exists
        // once a test calls CreatePool, which lets each test choose its own counts.
        pooled = EntityPrefab(sparkTemplate, EntityName::CollectEffect, 2, 10);
        cloned =
            EntityPrefab(engine::Templates::Register("Test/Pools/Splash",
                                                     [](engine::Node& root) { root.AddComponent<Spark>(); }),
                         EntityName::ParticleSplash, 0, 0);
    }
    void TearDown() override {
        // Registrations are shared by the whole program, so both paths are freed for the next
        // test's SetUp.
        engine::Templates::Unregister("Test/Pools/Spark");
        engine::Templates::Unregister("Test/Pools/Splash");
        EngineTest::TearDown();
    }
    std::shared_ptr<const engine::ObjectTemplate> sparkTemplate;
    EntityPrefab pooled, cloned;
};

TEST_F(PoolsTest, CreatingAPoolTwiceIsAnErrorAndGivesTheExistingPool) {
    engine::NodePool* pool = PoolExtensions::CreatePool(pooled, 2, 10);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->IdleCount(), 2u);
    EXPECT_EQ(pooled.GetPool(), pool);
    // The existing pool is returned unchanged: the 5 asked for here are ignored and 2 stay idle.
    EXPECT_EQ(PoolExtensions::CreatePool(sparkTemplate, 5, 5), pool);
    EXPECT_TRUE(Logged("CreatePool fail, pool is exit for Spark"));
    EXPECT_EQ(pool->IdleCount(), 2u);
}

TEST_F(PoolsTest, APooledEntitySpawnsWithItsPoolAndAFreshNumberAndGoesBack) {
    engine::NodePool* pool = PoolExtensions::CreatePool(pooled, 1, 10);
    int spawnEvents = 0, despawnEvents = 0;
    Spark* spark = PoolExtensions::SpawnEntity<Spark>(pooled);
    ASSERT_NE(spark, nullptr);
    // Subscribed after the first spawn, so spawnEvents ends at 1, from the second spawn alone. The
    // address of the counter serves as the subscriber's identity.
    spark->m_onSpawnEvent.Subscribe(&spawnEvents, [&] { ++spawnEvents; });
    spark->m_onDespawnEvent.Subscribe(&despawnEvents, [&] { ++despawnEvents; });
    EXPECT_EQ(spark->GetPool(), pool);
    EXPECT_TRUE(spark->IsSpawned);
    EXPECT_TRUE(spark->GetNode()->ActiveInHierarchy());
    EXPECT_EQ(spark->m_cachedTr(), spark->GetNode());
    // The number is copied now because the second spawn returns the same object and overwrites it.
    int first = spark->InstanceNum;
    PoolExtensions::Despawn(spark);
    EXPECT_FALSE(spark->IsSpawned);
    EXPECT_EQ(spark->GetPool(), nullptr);
    EXPECT_EQ(despawnEvents, 1);
    EXPECT_EQ(pool->IdleCount(), 1u);
    Spark* again = PoolExtensions::SpawnEntity<Spark>(pooled);
    EXPECT_EQ(again, spark);  // the idle instance is reused, not rebuilt
    EXPECT_EQ(spawnEvents, 1);
    EXPECT_GT(again->InstanceNum, first);
    // Two spawns needed only one built instance, the one preloaded by CreatePool.
    EXPECT_EQ(pool->BuiltCount(), 1u);
}

TEST_F(PoolsTest, ATemplateWithoutAPoolIsClonedAndStillSpawnsProperly) {
    Spark* a = PoolExtensions::SpawnEntity<Spark>(cloned);
    Spark* b = PoolExtensions::SpawnEntity<Spark>(cloned);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->GetNode()->GetName(), "Splash");
    // A clone gets the same spawn callback and number as a pooled object; it only has no pool to
    // return to.
    EXPECT_EQ(a->spawns, 1);
    EXPECT_TRUE(a->IsSpawned);
    EXPECT_EQ(a->GetPool(), nullptr);
    EXPECT_NE(a->InstanceNum, b->InstanceNum);
    engine::Ref<engine::Node> node = a->GetNode();
    PoolExtensions::Despawn(a);
    Frames(1);
    EXPECT_FALSE(node);
}

TEST_F(PoolsTest, DespawningTwiceDestroysTheNodeTheSecondTime) {
    PoolExtensions::CreatePool(pooled, 0, 10);
    Spark* spark = PoolExtensions::SpawnEntity<Spark>(pooled);
    engine::Ref<engine::Node> node = spark->GetNode();
    PoolExtensions::Despawn(spark);
    EXPECT_TRUE(pooled.GetPool()->IsIdle(node.Get()));
    // After the first despawn the entity no longer names a pool, so this call treats it like a
    // clone and destroys the node, even though it was lying idle in the pool.
    PoolExtensions::Despawn(spark);
    Frames(1);
    EXPECT_FALSE(node);
}

TEST_F(PoolsTest, PlainNodesComeFromNormalPoolsAndOnlyTheirsGoBack) {
    // Put in place before the first plain spawn, since the template below carries no component to
    // spawn it as an entity.
    MakeNode("NormalPools")->AddComponent<NormalPools>();
    auto plain = engine::Templates::Register("Test/Pools/Plain", [](engine::Node&) {});
    engine::Node* parent = MakeNode("parent");
    // The last argument leaves the node inactive, as the check on ActiveSelf shows.
    engine::Node* node = PoolExtensions::SpawnFromPool(plain, parent, false);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetParent(), parent);
    EXPECT_FALSE(node->ActiveSelf());
    PoolExtensions::Despawn(node);
    EXPECT_TRUE(engine::PoolManager::Get().FindPool(*plain)->IsIdle(node));
    engine::Node* stranger = MakeNode("Stranger");
    // A node that came from no pool is reported and left active. Unlike an entity without a pool,
    // it is not destroyed.
    PoolExtensions::Despawn(stranger);
    EXPECT_TRUE(Logged("Cannot Despawn ins Stranger"));
    EXPECT_TRUE(stranger->ActiveSelf());
    engine::Templates::Unregister("Test/Pools/Plain");
}

}  // namespace
}  // namespace TavrelGame
