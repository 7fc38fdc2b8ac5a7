/*
 * Gives the physics tests a running engine with a physics world in it, along with helpers that
 * build tables, boxes and coins and advance time. The fixture owns the world and lends the engine
 * a bare pointer. Layer settings live outside the world, so they are reset at both ends of a test.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "tests/support/EngineTest.h"

namespace physics_test {

constexpr float COIN_RADIUS = 0.5f;
// A coin lying flat has its centre at half of this, 0.075 above the surface.
constexpr float COIN_HEIGHT = 0.15f;

// An engine with a physics world, 50 physics steps per second.
class PhysicsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::PhysicsLayers::ResetToDefaults();
        world = std::make_unique<engine::PhysicsWorld>(Settings());
        engine->AddSystem(world.get());
    }
    void TearDown() override {
        // The engine shuts down first, while the world it points to still exists.
        EngineTest::TearDown();
        world.reset();
        engine::PhysicsLayers::ResetToDefaults();
    }
    // Called from SetUp rather than a constructor, so an override in a derived fixture takes
    // effect.
    virtual engine::PhysicsSettings Settings() const { return engine::PhysicsSettings(); }

    // Whole frames until `n` more physics steps have run.
    void Steps(int n) {
        auto& t = engine->GetTime();
        double target = t.fixedTime + n * static_cast<double>(t.fixedDeltaTime);
        // The small slack absorbs rounding in the summed step times, which could otherwise cost an
        // extra frame. The loop ends only if frames advance fixedTime.
        while (t.fixedTime < target - 1e-9)
            Frames(1);
    }

    engine::Node* StaticBox(const std::string& name, const engine::Vector3& position,
                            const engine::Vector3& size, engine::Node* parent = nullptr) {
        engine::Node* n = MakeNode(name, parent);
        n->SetPosition(position);
        // No Rigidbody is added, so the box stays static until a test gives it one.
        n->AddComponent<engine::BoxCollider>()->SetSize(size);
        return n;
    }
    // A table whose top is at y = 0.
    engine::Node* Table(float width = 9, float depth = 12, float thickness = 0.5f) {
        return StaticBox("Table", {0, -thickness / 2, 0}, {width, thickness, depth});
    }
    engine::Node* Coin(const std::string& name, const engine::Vector3& position,
                       const engine::Quaternion& rotation = engine::Quaternion::Identity(),
                       engine::Node* parent = nullptr) {
        engine::Node* n = MakeNode(name, parent);
        n->SetPositionAndRotation(position, rotation);
        auto* c = n->AddComponent<engine::CylinderCollider>();
        c->SetRadius(COIN_RADIUS);
        c->SetHeight(COIN_HEIGHT);
        // Added last, when pose and shape are already in place.
        n->AddComponent<engine::Rigidbody>();
        return n;
    }
    static engine::Rigidbody* Body(engine::Node* n) { return n->GetComponent<engine::Rigidbody>(); }

    std::unique_ptr<engine::PhysicsWorld> world;
};

}  // namespace physics_test
