/*
 * Checks the way from a catalogue file to a finished entity. The catalogue ties templates to keys
 * and makes pools for some of them; the factory picks a template by key or by node name, spawns or
 * clones it, and lets a builder apply the build information before the caller gets the entity.
 * Giving an entity back returns it to its pool or destroys its node. The catalogue is read at the
 * first request for its instance, so templates, file and builders must be in place before that.
 */
#include "game/framework/EntityFactory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/io/Resources.h"
#include "engine/io/Templates.h"
#include "engine/platform/Device.h"
#include "engine/pool/NodePool.h"
#include "game/framework/Entity.h"
#include "game/framework/EntityBuilderManager.h"
#include "game/framework/EntityPrefabDB.h"
#include "game/framework/ObjectID.h"
#include "game/machine/ExpCoinBuildInfo.h"
#include "game/machine/ExpCoinBuilder.h"
#include "game/machine/PrizeEntityBuild.h"
#include "game/machine/PrizeItemBuilder.h"
#include "tests/support/EngineTest.h"

namespace TavrelGame {
namespace {

using GameShuvel::ExpType;
using GameShuvel::PrizeColor;

class Coin : public Entity {};
// The builder reaches this class through its Target interface. The type starts as Invalid, so a
// test can tell whether the builder has run.
class ExperienceCoin : public Entity, public ExpCoinBuilder::Target {
public:
    ExpType m_expType = ExpType::Invalid;
    void SetExpType(ExpType expType) override { m_expType = expType; }
};
class Prize : public Entity, public PrizeItemBuilder::Target {
public:
    PrizeColor m_color = PrizeColor::Random;
    // Counts the calls of SetPrize, to show that the builder runs once and not twice.
    int painted = 0;
    void SetPrize(PrizeColor color) override {
        m_color = color;
        ++painted;
    }
};

// A catalogue of small templates in a resources folder of the test's own.
class EntityFactoryTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The templates are registered first, because the catalogue refers to them by path.
        Register<Coin>("Test/Entities/GoldCoin");
        Register<ExperienceCoin>("Test/Entities/ExpCoin");
        Register<Coin>("Test/Entities/CollectEffect");
        Register<Prize>("Test/Prizes/Prize_3");
        Register<Coin>("Test/Other/GoldCoin");  // the same node name as the first
        // Keys may be numbers or names: 1 is GoldCoin and 16 is CollectEffect. The entries cover a
        // preloaded pool, a capacity of 0 that makes no pool, a prize without a key, a second
        // template under a used key and node name, and a path that no template has.
        WriteCatalogue(R"({"m_allEntityPrefabs": [
            {"template": "Test/Entities/GoldCoin", "_entityName": 1, "_preloadCount": 2, "_capacity": 50},
            {"template": "Test/Entities/ExpCoin", "_entityName": "ExpCoin", "_preloadCount": 0, "_capacity": 10},
            {"template": "Test/Entities/CollectEffect", "_entityName": 16, "_capacity": 0},
            {"template": "Test/Prizes/Prize_3", "_preloadCount": 1, "_capacity": 5},
            {"template": "Test/Other/GoldCoin", "_entityName": 1, "_capacity": 5},
            {"template": "Test/Missing/Thing", "_entityName": 2}
        ]})");
        engine::BuildScope scope;
        // The builders sit on child nodes below the manager's node.
        engine::Node* builders = MakeNode("Builders");
        builders->AddComponent<EntityBuilderManager>();
        MakeNode("Exp", builders)->AddComponent<ExpCoinBuilder>();
        MakeNode("Prize", builders)->AddComponent<PrizeItemBuilder>();
    }
    void TearDown() override {
        // Template registrations outlive a test, so each path noted by Register is taken out
        // again. The cache is cleared too, or the next test could be given this catalogue.
        for (const auto& path : registered)
            engine::Templates::Unregister(path);
        engine::Resources::ClearCache();
        EngineTest::TearDown();
    }
    template <typename T>
    void Register(const std::string& path) {
        engine::Templates::Register(path, [](engine::Node& root) { root.AddComponent<T>(); });
        registered.push_back(path);
    }
    // Writes the catalogue below the test's data folder and points the resources path there. The
    // cache must be cleared afterwards, since a catalogue read earlier would otherwise be served
    // in place of the new file.
    void WriteCatalogue(const std::string& json) {
        std::string folder = dataDir + "/resources";
        std::filesystem::create_directories(folder + "/DB");
        std::ofstream(folder + "/DB/EntityPrefabDB.json") << json;
        engine::Device::SetResourcesPath(folder);
        engine::Resources::ClearCache();
    }
    std::vector<std::string> registered;
};

TEST_F(EntityFactoryTest, TheCatalogueRegistersEveryTemplateOnceAndPoolsThoseThatAskForIt) {
    // The mark comes before the first Instance call because the setup messages are logged during
    // that call.
    size_t mark = LogMark();
    DB::EntityPrefabDB* db = DB::EntityPrefabDB::Instance();
    ASSERT_NE(db, nullptr);
    auto logs = LogsSince(mark);
    for (const char* line :
         {"Setup GoldCoin,GoldCoin", "Setup ExpCoin,ExpCoin", "Setup CollectEffect,CollectEffect",
          "Setup None,Prize_3", "duplicate entity name = GoldCoin"})
        EXPECT_NE(std::find(logs.begin(), logs.end(), line), logs.end()) << line;
    // Two templates share the node name GoldCoin. The first one keeps it, and the later one is
    // only reported as a duplicate.
    EXPECT_EQ(db->GetPrefab("GoldCoin")->GetTemplate()->GetPath(), "Test/Entities/GoldCoin");
    // Key and node name lead to the same prefab object, not to two equal ones.
    EXPECT_EQ(db->GetPrefab(EntityName::GoldCoin), db->GetPrefab("GoldCoin"));
    EXPECT_EQ(db->GetPrefab(EntityName::GiantGoldCoin), nullptr);
    EXPECT_EQ(db->GetPrefab("Nothing"), nullptr);
    EXPECT_EQ(db->GetPrefab(EntityName::End), nullptr);
    ASSERT_NE(db->GetPrefab("GoldCoin")->GetPool(), nullptr);
    // Both idle instances come from the preload count of 2, before anything has been spawned.
    EXPECT_EQ(db->GetPrefab("GoldCoin")->GetPool()->IdleCount(), 2u);
    EXPECT_EQ(db->GetPrefab("CollectEffect")->GetPool(), nullptr);
    EXPECT_EQ(DB::EntityPrefabDB::Instance(), db);
}

TEST_F(EntityFactoryTest, AKeyWithoutBuildInformationRunsNoBuilder) {
    // Without build information no builder runs, yet the entity is still fully set up: key,
    // capacity and flags come from the catalogue entry and the spawn.
    Entity* coin = EntityFactory::CreateEntity(EntityName::GoldCoin, nullptr);
    ASSERT_NE(coin, nullptr);
    EXPECT_NE(dynamic_cast<Coin*>(coin), nullptr);
    EXPECT_EQ(coin->m_entityName(), EntityName::GoldCoin);
    EXPECT_TRUE(coin->m_isEntityInit());
    EXPECT_FALSE(coin->m_isEntityDestroy());
    EXPECT_EQ(coin->m_capacity(), 50);
    EXPECT_TRUE(coin->IsSpawned);
}

TEST_F(EntityFactoryTest, AnExperienceCoinIsBuiltBeforeTheCallerSeesIt) {
    ExpCoinBuildInfo info;
    info.expType = ExpType::Exp50;
    auto* coin = dynamic_cast<ExperienceCoin*>(EntityFactory::CreateEntity(EntityName::ExpCoin, &info));
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->m_expType, ExpType::Exp50);
    // The caller set only expType. The factory wrote the key it was asked for into the
    // information.
    EXPECT_EQ(info.prefabName, EntityName::ExpCoin);
}

TEST_F(EntityFactoryTest, APrizeIsFoundByTheNodeNameInItsBuildInformation) {
    PrizeEntityBuild info;
    info.name = "Prize_3";
    info.prizeColor = PrizeColor::Green;
    // The key None selects nothing, so the name in the information picks the template.
    auto* prize = dynamic_cast<Prize*>(EntityFactory::CreateEntity(EntityName::None, &info));
    ASSERT_NE(prize, nullptr);
    EXPECT_EQ(prize->m_color, PrizeColor::Green);
    EXPECT_EQ(prize->painted, 1);
    // The catalogue gives this prize no key, so the entity carries None.
    EXPECT_EQ(prize->m_entityName(), EntityName::None);
}

TEST_F(EntityFactoryTest, TheFiveFormsChooseTheTemplateByKeyOrName) {
    struct Case {
        const char* what;
        std::function<Entity*()> create;
        const char* expectedNode;  // none for no entity
    };
    // One information each with only a name, only a key, neither, and both. The last two values
    // disagree on purpose, to show that the key wins: GoldCoin is made and not Prize_3.
    EntityBuildInfo byName, byKey, empty, keyAndName;
    byName.name = "ExpCoin";
    byKey.prefabName = EntityName::CollectEffect;
    keyAndName.prefabName = EntityName::GoldCoin;
    keyAndName.name = "Prize_3";
    // Each row is one way of asking. A key is tried before a name, an empty name falls back to the
    // information, and a request that finds no template gives null. The casts on nullptr choose
    // the overload, which a bare nullptr would leave open.
    std::vector<Case> cases = {
        {"name", [] { return EntityFactory::CreateEntity(std::string("Prize_3")); }, "Prize_3"},
        {"unknown name", [] { return EntityFactory::CreateEntity(std::string("Prize_9")); }, nullptr},
        {"empty name, key in info", [&] { return EntityFactory::CreateEntity(std::string(), &byKey); },
         "CollectEffect"},
        {"info by key", [&] { return EntityFactory::CreateEntity(&keyAndName); }, "GoldCoin"},
        {"info by name", [&] { return EntityFactory::CreateEntity(&byName); }, "ExpCoin"},
        {"info with neither", [&] { return EntityFactory::CreateEntity(&empty); }, nullptr},
        {"no info", [] { return EntityFactory::CreateEntity(static_cast<EntityBuildInfo*>(nullptr)); },
         nullptr},
        {"key before name",
         [] { return EntityFactory::CreateEntity(EntityName::CollectEffect, "Prize_3", nullptr); },
         "CollectEffect"},
        {"name when no key", [] { return EntityFactory::CreateEntity(EntityName::None, "Prize_3", nullptr); },
         "Prize_3"},
        {"key without template", [] { return EntityFactory::CreateEntity(EntityName::RainCoin); }, nullptr},
        {"no template",
         [] { return EntityFactory::CreateEntity(static_cast<EntityPrefab*>(nullptr), nullptr); }, nullptr},
    };
    for (const Case& c : cases) {
        Entity* e = c.create();
        if (!c.expectedNode) {
            EXPECT_EQ(e, nullptr) << c.what;
        } else {
            // This has to be an assertion, because the next line reads the node through the
            // pointer.
            ASSERT_NE(e, nullptr) << c.what;
            EXPECT_EQ(e->GetNode()->GetName(), c.expectedNode) << c.what;
        }
    }
    EXPECT_EQ(byName.name, "ExpCoin");
    EXPECT_EQ(byKey.name, "");  // the name form writes its (empty) name into the info
}

TEST_F(EntityFactoryTest, ATemplateWithoutAPoolIsClonedEachTimeAndDestroyedWhenGivenBack) {
    Entity* a = EntityFactory::CreateEntity(EntityName::CollectEffect);
    Entity* b = EntityFactory::CreateEntity(EntityName::CollectEffect);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->GetNode(), b->GetNode());
    // The Ref turns false once its node is destroyed, so it can be tested after the frame, when
    // the bare pointer could not.
    engine::Ref<engine::Node> node = a->GetNode();
    EntityFactory::DestroyEntity(a);
    Frames(1);
    EXPECT_FALSE(node);
}

TEST_F(EntityFactoryTest, APooledEntityGoesBackAndDestroyingItAgainIsAnError) {
    Entity* coin = EntityFactory::CreateEntity(EntityName::GoldCoin);
    // The pool is fetched before the entity is given back, since a despawned object no longer
    // names its pool.
    engine::NodePool* pool = coin->GetPool();
    ASSERT_NE(pool, nullptr);
    EntityFactory::DestroyEntity(coin);
    EXPECT_TRUE(coin->m_isEntityDestroy());
    EXPECT_FALSE(coin->m_isEntityInit());
    EXPECT_TRUE(pool->IsIdle(coin->GetNode()));
    // The pointer is still good here because the idle instance stays alive in the pool. The second
    // call logs an error and does not put it back twice.
    EntityFactory::DestroyEntity(coin);
    EXPECT_TRUE(Logged("OnDestroyEntity with no init GoldCoin prefabName = GoldCoin"));
}

TEST_F(EntityFactoryTest, SpawnsAreNumberedFromZeroInTheRun) {
    // The catalogue's preloaded instances are built idle: numbers go to spawns only.
    Entity* a = EntityFactory::CreateEntity(EntityName::GoldCoin);
    Entity* b = EntityFactory::CreateEntity(EntityName::ExpCoin);
    // Three instances were preloaded, two of GoldCoin and one of Prize_3. Had they taken numbers,
    // the first spawn would be 3 and not 0.
    EXPECT_EQ(a->InstanceNum, 0);
    EXPECT_EQ(b->InstanceNum, 1);
    EXPECT_EQ(ObjectID::NextID(), 2);
}

TEST_F(EntityFactoryTest, AMissingCatalogueLeavesNoInstance) {
    // SetUp has written the file but nothing has read it yet, so removing it now is enough to make
    // the load fail. The factory then returns null as well.
    std::filesystem::remove(dataDir + "/resources/DB/EntityPrefabDB.json");
    engine::Resources::ClearCache();
    EXPECT_EQ(DB::EntityPrefabDB::Instance(), nullptr);
    EXPECT_EQ(EntityFactory::CreateEntity(EntityName::GoldCoin), nullptr);
}

// Writes no catalogue of its own, so the game's own file is the one that gets loaded.
class ShippedCatalogueTest : public testing_support::EngineTest {};

TEST_F(ShippedCatalogueTest, TheGamesCatalogueLoads) {
    engine::Resources::ClearCache();
    EXPECT_NE(DB::EntityPrefabDB::Instance(), nullptr);
}

}  // namespace
}  // namespace TavrelGame
