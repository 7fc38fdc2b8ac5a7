#pragma once
#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/content/items/BoardItemTemplates.h"
#include "game/framework/Constants.h"
#include "game/framework/EntityBuilderManager.h"
#include "game/framework/EntityFactory.h"
#include "game/framework/RandomHelper.h"
#include "game/machine/ExpCoinBuilder.h"
#include "game/machine/GameItem.h"
#include "game/machine/ItemManager.h"
#include "game/machine/PrizeItemBuilder.h"
#include "tests/support/EngineTest.h"

namespace board_test {

// A headless engine with a physics world (50 steps a second), the board-item
// templates, the entity builders, a table whose top is at y = 0 and an item
// registry with its container.
class BoardScene : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        TavrelGame::Constants::PersistentDataPath = dataDir;
        TavrelGame::RandomHelper::Seed(1234);
        engine::PhysicsLayers::ResetToDefaults();
        world = std::make_unique<engine::PhysicsWorld>();
        engine->AddSystem(world.get());
        TavrelGame::GameShuvel::Content::BoardItemTemplates::Register();
        engine::BuildScope scope;
        engine::Node* builders = MakeNode("EntityBuilders");
        builders->AddComponent<TavrelGame::EntityBuilderManager>();
        MakeNode("ExpCoinBuilder", builders)->AddComponent<TavrelGame::ExpCoinBuilder>();
        MakeNode("PrizeItemBuilder", builders)->AddComponent<TavrelGame::PrizeItemBuilder>();
        table = StaticBox("Table", {0, -0.25f, 0}, {12, 0.5f, 12});
        engine::Node* registry = MakeNode("ItemManager");
        itemManager = registry->AddComponent<TavrelGame::GameShuvel::ItemManager>();
        container = MakeNode("Items", registry);
        itemManager->m_itemContainerTr = container;
    }
    void TearDown() override {
        TavrelGame::RandomHelper::SetValueSource({});
        EngineTest::TearDown();
        world.reset();
        engine::PhysicsLayers::ResetToDefaults();
    }

    // Whole frames until `n` more physics steps have run.
    void Steps(int n) {
        auto& t = engine->GetTime();
        double target = t.fixedTime + n * static_cast<double>(t.fixedDeltaTime);
        while (t.fixedTime < target - 1e-9)
            Frames(1);
    }
    // Frames until `done` holds, at most `maxFrames`; whether it held.
    template <typename F>
    bool FramesUntil(F done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    engine::Node* StaticBox(const std::string& name, const engine::Vector3& position,
                            const engine::Vector3& size) {
        engine::Node* n = MakeNode(name);
        n->SetPosition(position);
        n->AddComponent<engine::BoxCollider>()->SetSize(size);
        return n;
    }

    template <typename T = TavrelGame::GameShuvel::GameItem>
    T* Create(TavrelGame::EntityName name, TavrelGame::EntityBuildInfo* info = nullptr) {
        return dynamic_cast<T*>(TavrelGame::EntityFactory::CreateEntity(name, info));
    }
    template <typename T = TavrelGame::GameShuvel::GameItem>
    T* Create(const std::string& name, TavrelGame::EntityBuildInfo* info = nullptr) {
        return dynamic_cast<T*>(TavrelGame::EntityFactory::CreateEntity(name, info));
    }
    // Placed directly on the table at `position`.
    template <typename T = TavrelGame::GameShuvel::GameItem>
    T* Place(TavrelGame::EntityName name, const engine::Vector3& position) {
        T* item = Create<T>(name);
        if (!item) return nullptr;
        item->GetNode()->SetPosition(position);
        itemManager->AddOnBoardGameItem(item);
        return item;
    }
    // A player's drop that falls flat and still (an asked tilt of 0 leaves out the hand's wobble), so the
    // fall a test looks at does not hang on the seed.
    TavrelGame::GameShuvel::GameItem* Drop(TavrelGame::EntityName name, const engine::Vector3& from) {
        auto* item = Create(name);
        if (item) itemManager->DropItem(item, from, 0, TavrelGame::GameShuvel::SpawnSourceType::User);
        return item;
    }
    static engine::CollisionDetectionMode Detection(TavrelGame::GameShuvel::GameItem* item) {
        return item->m_rigidbody->GetCollisionDetectionMode();
    }

    std::unique_ptr<engine::PhysicsWorld> world;
    engine::Node* table = nullptr;
    engine::Node* container = nullptr;
    TavrelGame::GameShuvel::ItemManager* itemManager = nullptr;
};

}  // namespace board_test
