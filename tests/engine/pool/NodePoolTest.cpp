/*
 * Checks a pool that builds instances from a template, lends them out and takes them back for
 * reuse. Idle instances hang inactive under the pool's holder node; spawning moves one under the
 * wanted parent, or builds a new one when none is idle. A component that counts its lifecycle
 * calls shows when an instance really wakes. The pools belong to a process-wide manager, so they
 * are cleared after each test, while the engine still exists.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Component.h"
#include "engine/io/ObjectTemplate.h"
#include "engine/pool/NodePool.h"
#include "engine/pool/PoolManager.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Counts lifecycle calls, which tells a reused instance (one awake, several enables) from a newly
// built one.
struct Life : Component {
    int awakes = 0, enables = 0, disables = 0;
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

class PoolTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The builder sets a position other than zero, so a test can tell the template's placement
        // from a plain reset to the origin.
        coin = std::make_shared<ObjectTemplate>("Prefabs/GoldCoin", [](Node& root) {
            root.AddComponent<Life>();
            root.SetLocalPosition({0, 2, 0});
            Node::Create("Mesh", &root);
        });
    }
    void TearDown() override {
        // The manager outlives the test, so its pools must go before the engine whose nodes they
        // hold.
        PoolManager::Get().Clear();
        EngineTest::TearDown();
    }
    size_t ErrorsSince(size_t mark) const {
        size_t n = 0;
        // The comparison adds 1 for an error and 0 for other levels.
        for (auto& e : Log::Memory().Entries(mark))
            n += e.level == LogLevel::Error;
        return n;
    }

    std::shared_ptr<ObjectTemplate> coin;
};

}  // namespace

TEST_F(PoolTest, PreloadedInstancesWaitIdleAndInactiveUnderTheHolder) {
    // The numbers are the preload count and the idle capacity; a capacity of 0 sets no limit,
    // since all three stay idle.
    NodePool* pool = PoolManager::Get().CreatePool(coin, 3, 0);
    ASSERT_TRUE(pool);
    EXPECT_EQ(pool->IdleCount(), 3u);
    EXPECT_EQ(pool->BuiltCount(), 3u);
    Node* holder = pool->Holder();
    ASSERT_TRUE(holder);
    ASSERT_EQ(holder->GetChildCount(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        Node* idle = holder->GetChild(i);
        EXPECT_FALSE(idle->ActiveSelf());
        EXPECT_EQ(idle->GetComponent<Life>()->awakes, 0);  // nothing wakes before it is used
    }
}

TEST_F(PoolTest, AnInstanceGivenBackIsHandedOutAgainInsteadOfANewOne) {
    NodePool* pool = PoolManager::Get().CreatePool(coin, 0, 0);
    Node* board = MakeNode("Board");
    Node* first = pool->Spawn(board);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetParent(), board);
    EXPECT_TRUE(first->ActiveInHierarchy());
    // Moved and scaled on purpose: without a reset on reuse, these values would show up in the
    // next spawn.
    first->SetLocalPosition({5, 5, 5});
    first->SetLocalScale({3, 3, 3});

    ASSERT_TRUE(pool->Despawn(first));
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(first->GetParent(), pool->Holder());
    EXPECT_EQ(first->GetComponent<Life>()->disables, 1);

    Node* again = pool->Spawn(board);
    EXPECT_EQ(again, first);
    EXPECT_EQ(pool->BuiltCount(), 1u);
    // It comes back as a fresh one would: the template's own placement.
    EXPECT_EQ(again->GetLocalPosition(), Vector3(0, 2, 0));
    EXPECT_EQ(again->GetLocalScale(), Vector3::One());
    Life* life = again->GetComponent<Life>();
    // Waking happens once in an instance's life, enabling at each active spawn, hence 1 and 2.
    EXPECT_EQ(life->awakes, 1);
    EXPECT_EQ(life->enables, 2);

    // The first instance is out again, so the pool has nothing idle and must build.
    Node* second = pool->Spawn(board);
    EXPECT_NE(second, first);
    EXPECT_EQ(pool->BuiltCount(), 2u);
    EXPECT_EQ(pool->SpawnedCount(), 2u);
}

TEST_F(PoolTest, SpawnedInactiveOrWithoutParent) {
    NodePool* pool = PoolManager::Get().CreatePool(coin, 1, 0);
    Node* board = MakeNode("Board");
    Node* hidden = pool->Spawn(board, false);  // the preloaded one
    ASSERT_TRUE(hidden);
    EXPECT_EQ(hidden->GetParent(), board);
    EXPECT_FALSE(hidden->ActiveSelf());
    // An instance spawned inactive has not woken yet; that waits until it is first activated.
    EXPECT_EQ(hidden->GetComponent<Life>()->awakes, 0);
    Node* fresh = pool->Spawn(board, false);  // a new one, built inactive
    EXPECT_FALSE(fresh->ActiveSelf());
    EXPECT_EQ(fresh->GetComponent<Life>()->awakes, 0);

    pool->Despawn(hidden);
    // The returned instance is the only idle one, so it must come back. Without a parent it
    // becomes a root of the active scene.
    Node* loose = pool->Spawn(nullptr);
    EXPECT_EQ(loose, hidden);
    EXPECT_EQ(loose->GetParent(), nullptr);
    EXPECT_EQ(loose->GetScene(), engine->Scenes().GetActiveScene());
    EXPECT_TRUE(loose->ActiveInHierarchy());
}

TEST_F(PoolTest, GivingBackAnIdleInstanceIsRefusedWithAnErrorAndNeverSharesIt) {
    NodePool* pool = PoolManager::Get().CreatePool(coin, 0, 0);
    Node* a = pool->Spawn();
    ASSERT_TRUE(pool->Despawn(a));
    // Marked after the valid return, so only the second one is counted.
    size_t mark = LogMark();
    EXPECT_FALSE(pool->Despawn(a));
    ASSERT_EQ(ErrorsSince(mark), 1u);
    EXPECT_EQ(LogsSince(mark).front(),
              "pool Prefabs/GoldCoin: GoldCoin given back twice; it is idle already and stays so");
    EXPECT_EQ(pool->IdleCount(), 1u);
    // Had the second return been stored, both spawns would receive the same node. With one idle
    // entry, the second spawn has to build another.
    Node* x = pool->Spawn();
    Node* y = pool->Spawn();
    EXPECT_NE(x, y);
}

TEST_F(PoolTest, NodesNotFromThePoolAreRefused) {
    NodePool* pool = PoolManager::Get().CreatePool(coin, 0, 0);
    Node* stranger = MakeNode("Stranger");
    size_t mark = LogMark();
    EXPECT_FALSE(pool->Despawn(stranger));
    EXPECT_FALSE(PoolManager::Get().Despawn(stranger));
    // One error from the pool and one from the manager; the node itself stays untouched.
    EXPECT_EQ(ErrorsSince(mark), 2u);
    EXPECT_TRUE(stranger->ActiveSelf());
    EXPECT_EQ(stranger->GetParent(), nullptr);
}

TEST_F(PoolTest, BeyondCapacityGivenBackInstancesAreDestroyed) {
    // The capacity limits idle instances, not those in use: four can be out at once. On return the
    // first two fill the pool and the other two are destroyed, though each return still succeeds.
    NodePool* pool = PoolManager::Get().CreatePool(coin, 0, 2);
    std::vector<Node*> out;
    for (int i = 0; i < 4; ++i)
        out.push_back(pool->Spawn());
    Ref<Node> last(out[3]);
    for (Node* n : out)
        EXPECT_TRUE(pool->Despawn(n));
    // Destruction takes effect with the frame, after which the reference to the last one reads as
    // empty.
    Frames(1);
    EXPECT_EQ(pool->IdleCount(), 2u);
    EXPECT_FALSE(last);
}

TEST_F(PoolTest, InstancesDestroyedByOthersAreForgotten) {
    NodePool* pool = PoolManager::Get().CreatePool(coin, 2, 0);
    Node* a = pool->Spawn();
    Object::Destroy(a);
    // Of the two preloaded, one is spawned, so the holder's first child is the remaining idle one.
    Object::Destroy(pool->Holder()->GetChild(0));  // an idle one
    Frames(1);
    EXPECT_EQ(pool->SpawnedCount(), 0u);
    EXPECT_EQ(pool->IdleCount(), 0u);
    // The pool must build here; handing out a remembered pointer would give a destroyed node.
    Node* b = pool->Spawn();
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->ActiveInHierarchy());
}

TEST_F(PoolTest, TheManagerKeepsOnePoolPerTemplateAndFindsAnInstancesPool) {
    PoolManager& pools = PoolManager::Get();
    EXPECT_EQ(pools.FindPool(*coin), nullptr);
    Node* n = pools.Spawn(coin);  // makes the pool on first use
    NodePool* pool = pools.FindPool(*coin);
    ASSERT_TRUE(pool);
    // An existing pool is returned as it is, and the new numbers are ignored: its preload count
    // stays 0.
    EXPECT_EQ(pools.CreatePool(coin, 5, 5), pool);
    EXPECT_EQ(pool->PreloadCount(), 0);
    EXPECT_EQ(pools.PoolOf(n), pool);
    EXPECT_TRUE(pools.Despawn(n));
    // An idle instance still belongs to its pool.
    EXPECT_EQ(pools.PoolOf(n), pool);

    auto gem = std::make_shared<ObjectTemplate>("Prefabs/Gem", nullptr);
    Node* g = pools.Spawn(gem);
    EXPECT_NE(pools.PoolOf(g), pool);
    EXPECT_EQ(pools.PoolCount(), 2u);
}

TEST_F(PoolTest, PoolsSurviveSceneLoadsButNotTheirEngine) {
    PoolManager& pools = PoolManager::Get();
    pools.CreatePool(coin, 2, 0);
    engine->Scenes().Register("Level2", [](Scene&) {});
    engine->Scenes().LoadScene("Level2");
    Frames(1);
    ASSERT_TRUE(pools.FindPool(*coin));
    // The idle instances outlast the old scene, so the holder must not be unloaded with it.
    EXPECT_EQ(pools.FindPool(*coin)->IdleCount(), 2u);
    Node* n = pools.Spawn(coin);
    EXPECT_EQ(n->GetScene()->GetName(), "Level2");

    // The old engine is destroyed before the next is made, so that two never exist together. The
    // manager must then have dropped its pools by itself.
    engine.reset();
    engine = std::make_unique<Engine>();
    EXPECT_EQ(pools.FindPool(*coin), nullptr);
    EXPECT_EQ(pools.PoolCount(), 0u);
}
