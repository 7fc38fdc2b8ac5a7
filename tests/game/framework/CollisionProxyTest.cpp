/*
 * Checks that a trigger entry on one node is passed on to a handler on that node or on one above
 * it. A real physics world drives it: a ball falls through a trigger box, the proxy beside the box
 * hears of it and calls the handler with both colliders. The handler is looked for from the
 * proxy's own node upwards, and having none is allowed.
 */
#include "game/framework/CollisionProxy.h"

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/framework/ICollision.h"
#include "tests/support/EngineTest.h"

namespace TavrelGame {
namespace {

// Handler that records each call in order, with the proxy's collider first and the one that
// entered second.
class Collector : public engine::Component, public ICollision {
public:
    std::vector<std::pair<engine::Collider*, engine::Collider*>> entries;
    void OnTriggerEnterEx(engine::Collider* from, engine::Collider* other) override {
        entries.emplace_back(from, other);
    }
};

class CollisionProxyTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        world = std::make_unique<engine::PhysicsWorld>();
        engine->AddSystem(world.get());
    }
    void TearDown() override {
        // The engine was given a bare pointer to the world, so it is shut down first and the world
        // freed after it.
        EngineTest::TearDown();
        world.reset();
    }
    // A trigger volume below a handler, and a ball that falls through it.
    CollisionProxy* Build(engine::Node* handlerNode) {
        engine::BuildScope scope;
        engine::Node* front = MakeNode("FrontTrigger", handlerNode);
        front->SetPosition({0, 0, 0});
        auto* box = front->AddComponent<engine::BoxCollider>();
        box->SetSize({4, 0.5f, 4});
        box->SetIsTrigger(true);
        auto* proxy = front->AddComponent<CollisionProxy>();
        // This collider is what the handler receives as its first argument.
        proxy->_collider = box;
        engine::Node* ball = MakeNode("Coin");
        ball->SetPosition({0, 2, 0});
        ball->AddComponent<engine::Rigidbody>();
        coin = ball->AddComponent<engine::SphereCollider>();
        trigger = box;
        return proxy;
    }
    std::unique_ptr<engine::PhysicsWorld> world;
    engine::Collider* coin = nullptr;
    engine::Collider* trigger = nullptr;
};

TEST_F(CollisionProxyTest, ATriggerEntryReachesTheHandlerAboveWithBothColliders) {
    engine::Node* machine = MakeNode("Machine");
    auto* collector = machine->AddComponent<Collector>();
    CollisionProxy* proxy = Build(machine);
    EXPECT_EQ(proxy->GetHandler(), collector);
    // The ball starts 2 above the box centre, a fall of roughly 0.64 seconds under earth gravity,
    // so 1.5 seconds leaves time to pass right through. One entry is expected for the whole
    // passage, not one per step.
    Seconds(1.5);
    ASSERT_EQ(collector->entries.size(), 1u);
    EXPECT_EQ(collector->entries[0].first, trigger);
    EXPECT_EQ(collector->entries[0].second, coin);
}

TEST_F(CollisionProxyTest, TheHandlerOnItsOwnNodeComesFirstAndNoHandlerMeansNothing) {
    engine::Node* machine = MakeNode("Machine");
    machine->AddComponent<Collector>();
    engine::Node* holder = MakeNode("Holder", machine);
    auto* near = holder->AddComponent<Collector>();
    auto* proxy = holder->AddComponent<CollisionProxy>();
    // Both nodes carry a Collector. The search stops at the nearer one, so the outer one is not
    // chosen.
    EXPECT_EQ(proxy->GetHandler(), near);

    CollisionProxy* orphan = Build(MakeNode("Lone"));
    EXPECT_EQ(orphan->GetHandler(), nullptr);
    Seconds(1.5);  // the coin enters a trigger whose proxy has nobody to tell
    EXPECT_TRUE(near->entries.empty());
}

TEST_F(CollisionProxyTest, AHandlerThatIsGoneIsNotCalled) {
    engine::Node* machine = MakeNode("Machine");
    auto* collector = machine->AddComponent<Collector>();
    CollisionProxy* proxy = Build(machine);
    engine::Object::Destroy(collector);
    // A frame is run so that the destruction has taken effect before the proxy is asked. It must
    // then report no handler instead of keeping the old pointer.
    Frames(1);
    EXPECT_EQ(proxy->GetHandler(), nullptr);
    Seconds(1.5);  // the coin falls through; nobody is called
}

}  // namespace
}  // namespace TavrelGame
