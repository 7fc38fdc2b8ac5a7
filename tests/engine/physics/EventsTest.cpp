/*
 * Builds small scenes and checks who hears trigger and collision events, how often and with what
 * data. A recording component notes what the callbacks deliver, and another drives a kinematic
 * body along a scripted path. Each test puts the recorder on one or both sides, runs physics steps
 * and then compares the recorded lists with the expected entries.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/physics/SphereCollider.h"
#include "engine/time/Time.h"
#include "tests/engine/physics/PhysicsTest.h"

using namespace engine;
using physics_test::COIN_HEIGHT;
using physics_test::PhysicsTest;

namespace {

// Notes every physics event its node hears.
class Listener : public Component, public PhysicsListener {
public:
    // Values taken during the callback, so a test can still compare them after the bodies have
    // moved on. otherBody is a bare pointer and is null when the other side has no body.
    struct Contact {
        std::string other;
        Rigidbody* otherBody;
        uint64_t frame;
        Vector3 myPosition;
        Vector3 normal;
    };
    std::vector<std::string> triggers;
    std::vector<Contact> contacts;
    std::function<void(Collider*)> onTrigger;

    void OnTriggerEnter(Collider* other) override {
        // The name is recorded before the hook runs, because the hook may destroy the other
        // collider's node.
        triggers.push_back(other->GetNode()->GetName());
        if (onTrigger) onTrigger(other);
    }
    void OnCollisionEnter(const Collision& c) override {
        // Without contact points there is no contacts[0] to read, so a default vector stands in
        // for the normal.
        contacts.push_back({c.node->GetName(), c.rigidbody, Time::FrameCount(), GetNode()->GetPosition(),
                            c.contactCount > 0 ? c.contacts[0].normal : Vector3()});
    }
};

// Moves its kinematic body along a list of positions, one per physics step.
class Mover : public Component {
public:
    std::vector<Vector3> path;
    size_t next = 0;

protected:
    void FixedUpdate() override {
        // Once the path is used up no further move is asked for. The node must also carry a
        // Rigidbody.
        if (next < path.size()) GetNode()->GetComponent<Rigidbody>()->MovePosition(path[next++]);
    }
};

TEST_F(PhysicsTest, ATriggerEntryIsReportedOncePerEntryToBothSides) {
    Node* zone = MakeNode("Zone");
    zone->SetPosition({0, 0, 0});
    auto* box = zone->AddComponent<BoxCollider>();
    box->SetSize({2, 2, 2});
    box->SetIsTrigger(true);
    auto* zoneEars = zone->AddComponent<Listener>();

    Node* probe = MakeNode("Probe");
    probe->SetPosition({-3, 0, 0});
    probe->AddComponent<SphereCollider>()->SetRadius(0.25f);
    Rigidbody* rb = probe->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    auto* probeEars = probe->AddComponent<Listener>();
    // In, a while inside, out, and in again.
    auto* mover = probe->AddComponent<Mover>();
    // The zone ends at x = -1 and x = 1 and the probe has radius 0.25, so they overlap while x is
    // between -1.25 and 1.25. This leg gives 13 positions; 0.25 is exact in binary, so x = 0 is
    // included.
    for (float x = -3; x <= 0; x += 0.25f)
        mover->path.push_back({x, 0, 0});
    // Moves between 0, 0.1 and 0.2, well inside the zone, so these 30 steps must add no entry.
    for (int i = 0; i < 30; ++i)
        mover->path.push_back({0.1f * (i % 3), 0, 0});
    for (float x = 0; x <= 3; x += 0.25f)
        mover->path.push_back({x, 0, 0});
    for (float x = 3; x >= 0; x -= 0.25f)
        mover->path.push_back({x, 0, 0});
    // 13 + 30 + 13 + 13 = 69 positions, plus 5 steps to let the last events arrive.
    Steps(static_cast<int>(mover->path.size()) + 5);

    EXPECT_EQ(zoneEars->triggers, (std::vector<std::string>{"Probe", "Probe"}));
    EXPECT_EQ(probeEars->triggers, (std::vector<std::string>{"Zone", "Zone"}));
    EXPECT_TRUE(zoneEars->contacts.empty()) << "a trigger makes no contacts";
}

TEST_F(PhysicsTest, ABodyComingToRestInATriggerEntersItOnce) {
    Table();
    Node* zone = MakeNode("Zone");
    // The zone fills y = 0 to 1 above the table. The coin starts above it at y = 2 and comes to
    // rest wholly inside.
    zone->SetPosition({0, 0.5f, 0});
    auto* box = zone->AddComponent<BoxCollider>();
    box->SetSize({4, 1, 4});
    box->SetIsTrigger(true);
    auto* ears = zone->AddComponent<Listener>();
    Node* coin = Coin("Coin", {0, 2, 0});
    Seconds(6);  // falls in, lands, rests and sleeps there
    EXPECT_TRUE(Body(coin)->IsSleeping());
    EXPECT_EQ(ears->triggers, (std::vector<std::string>{"Coin"}));
}

TEST_F(PhysicsTest, CollisionEnterReachesTheFallingBodyOnItsFirstContact) {
    Node* table = Table();
    auto* tableEars = table->AddComponent<Listener>();
    Node* coin = Coin("Coin", {0, 1, 0});
    auto* coinEars = coin->AddComponent<Listener>();
    Body(coin)->SetCollisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
    float lastY = coin->GetPosition().y;
    uint64_t firstTouch = 0;
    // Goes one step at a time to find the frame in which the coin's centre first drops below
    // 0.085, which is 0.01 above its rest height of 0.075. Zero stands for not found yet.
    for (int i = 0; i < 100 && !firstTouch; ++i) {
        Steps(1);
        if (coin->GetPosition().y < COIN_HEIGHT / 2 + 0.01f && lastY >= COIN_HEIGHT / 2 + 0.01f)
            firstTouch = Time::FrameCount();
        lastY = coin->GetPosition().y;
    }
    Seconds(3);
    ASSERT_EQ(coinEars->contacts.size(), 1u);
    EXPECT_EQ(coinEars->contacts[0].other, "Table");
    // The table is a static collider without a Rigidbody, so the coin is told of no other body.
    EXPECT_EQ(coinEars->contacts[0].otherBody, nullptr);
    EXPECT_EQ(coinEars->contacts[0].frame, firstTouch) << "in the step it reached the table";
    EXPECT_NEAR(coinEars->contacts[0].normal.y, 1, 1e-3f) << "pointing from the table to the coin";
    ASSERT_EQ(tableEars->contacts.size(), 1u);
    EXPECT_EQ(tableEars->contacts[0].other, "Coin");
    EXPECT_EQ(tableEars->contacts[0].otherBody, Body(coin));
    // The normal points towards the listener's own side, so the table sees the coin's upward
    // normal turned round.
    EXPECT_NEAR(tableEars->contacts[0].normal.y, -1, 1e-3f);
}

TEST_F(PhysicsTest, EventsOfAChildColliderReachItsBodysNodeToo) {
    Table();
    Node* item = MakeNode("Item");
    item->SetPosition({0, 1, 0});
    Node* part = MakeNode("Part", item);
    // The item has no collider of its own; its only shape is this child's box, which hangs below
    // it and touches the table first.
    part->SetLocalPosition({0, -0.2f, 0});
    part->AddComponent<BoxCollider>()->SetSize({0.5f, 0.2f, 0.5f});
    Rigidbody* rb = item->AddComponent<Rigidbody>();
    auto* itemEars = item->AddComponent<Listener>();
    auto* partEars = part->AddComponent<Listener>();
    Seconds(2);
    // The body was added to the parent after the child had its collider, and the collider is
    // attached to it all the same.
    EXPECT_EQ(part->GetComponent<BoxCollider>()->GetAttachedRigidbody(), rb);
    ASSERT_EQ(itemEars->contacts.size(), 1u);
    ASSERT_EQ(partEars->contacts.size(), 1u);
    EXPECT_EQ(itemEars->contacts[0].other, "Table");
}

TEST_F(PhysicsTest, AHandlerMayDestroyTheOtherSideAtOnce) {
    Node* water = MakeNode("Water");
    water->SetPosition({0, -2, 0});
    auto* box = water->AddComponent<BoxCollider>();
    box->SetSize({20, 1, 20});
    box->SetIsTrigger(true);
    auto* ears = water->AddComponent<Listener>();
    // Destroys the coin inside the callback, while the world may still have events of the same
    // step to deliver.
    ears->onTrigger = [](Collider* other) { Object::DestroyImmediate(other->GetNode()); };
    std::vector<Listener*> coinEars;
    for (int i = 0; i < 5; ++i) {
        // Coins 1.5 apart with a radius of 0.5 do not touch, so all five fall alike and can reach
        // the water in the same step.
        Node* c = Coin("Coin" + std::to_string(i), {i * 1.5f, 0, 0});
        coinEars.push_back(c->AddComponent<Listener>());
    }
    Seconds(2);
    EXPECT_EQ(ears->triggers.size(), 5u);
    EXPECT_EQ(world->BodyCount(), 0);
}

TEST_F(PhysicsTest, ADisabledListenerHearsNothing) {
    Table();
    Node* coin = Coin("Coin", {0, 0.5f, 0});
    auto* ears = coin->AddComponent<Listener>();
    ears->SetEnabled(false);
    // Long enough for the coin to land: it falls 0.425 units, which takes about 0.3 s.
    Seconds(1);
    EXPECT_TRUE(ears->contacts.empty());
}

}  // namespace
