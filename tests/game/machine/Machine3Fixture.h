/*
 * Builds the complete machine scene for each test and gives access to its parts, so that tests can
 * drive one part and watch the others. SetUp prepares shared state and templates before building
 * the scene, and TearDown undoes the global settings that could reach the next test.
 */
#pragma once
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Input.h"
#include "engine/tween/TweenSystem.h"
#include "game/content/Machine3Scene.h"
#include "game/content/effects/EffectTemplates.h"
#include "game/content/items/BoardItemTemplates.h"
#include "game/framework/Constants.h"
#include "game/framework/EntityFactory.h"
#include "game/framework/RandomHelper.h"
#include "game/machine/GameItem.h"
#include "tests/support/EngineTest.h"

namespace machine_test {

// The machine scene "Machine3" on a headless engine with physics and the
// board-item and effect templates, on a 540 x 960 screen.
class Machine3Fixture : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        TavrelGame::Constants::PersistentDataPath = dataDir;
        // A fixed seed makes the random choices the same on every run.
        TavrelGame::RandomHelper::Seed(99);
        engine::PhysicsLayers::ResetToDefaults();
        engine::Input::SetScreenSize({540, 960});
        engine->AddSystem(&world);
        engine::EnsureTweenSystem(*engine);
        TavrelGame::GameShuvel::Content::BoardItemTemplates::Register();
        TavrelGame::GameShuvel::Content::EffectTemplates::Register();
        parts = TavrelGame::GameShuvel::Machine3Scene::Build();
        // Lets the new scene run briefly, so that tests find it started; the cannon tests expect
        // the idle aim at once.
        Frames(2);
    }
    void TearDown() override {
        TavrelGame::RandomHelper::SetValueSource({});
        // Detached while the engine still exists; the world itself is a member and lives until the
        // fixture is destroyed.
        engine->RemoveSystem(&world);
        EngineTest::TearDown();
        engine::PhysicsLayers::ResetToDefaults();
    }

    // Puts an item on the table without a fall. Returns null if the factory yields no GameItem.
    TavrelGame::GameShuvel::GameItem* Place(TavrelGame::EntityName name, const engine::Vector3& at) {
        auto* item =
            dynamic_cast<TavrelGame::GameShuvel::GameItem*>(TavrelGame::EntityFactory::CreateEntity(name));
        if (!item) return nullptr;
        item->GetNode()->SetPosition(at);
        parts.itemManager->AddOnBoardGameItem(item);
        return item;
    }
    int OnBoardCount() const { return parts.itemManager->GetOnBoardItemList().Count(); }

    engine::PhysicsWorld world;
    TavrelGame::GameShuvel::Machine3Scene::Parts parts;
};

}  // namespace machine_test
