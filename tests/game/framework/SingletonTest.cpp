/*
 * Checks two ways of reaching a single shared component: the cached lookup of Finder, which only
 * searches, and Singleton, which makes its own node when the scene has none. The tests build nodes
 * through the engine fixture, call the lookup repeatedly and compare both the pointers and the
 * log. Destroying an object and quitting the application are played through as well, since each
 * changes what a later call returns. The last test covers the ObjectID counter, which begins again
 * at zero.
 */
#include <gtest/gtest.h>

#include "game/framework/Finder.h"
#include "game/framework/ObjectID.h"
#include "game/framework/Singleton.h"
#include "tests/support/EngineTest.h"

namespace TavrelGame {
namespace {

// A plain component without the Singleton base, so nothing creates it on demand: Finder returns
// null until a test adds one.
class ItemRegistry : public engine::Component {};
class PopupRegistry : public Singleton<PopupRegistry> {};

class SingletonTest : public testing_support::EngineTest {};

TEST_F(SingletonTest, TheCachedLookupSearchesUntilFoundThenLogsOnceAndCaches) {
    size_t mark = LogMark();
    // A miss must not be remembered: if the first null were cached, the lookup after the component
    // is added would still return nothing.
    EXPECT_EQ(Finder::FindObjectInCached<ItemRegistry>(), nullptr);
    EXPECT_EQ(Finder::FindObjectInCached<ItemRegistry>(), nullptr);
    auto* registry = MakeNode("ItemManager")->AddComponent<ItemRegistry>();
    EXPECT_EQ(Finder::FindObjectInCached<ItemRegistry>(), registry);
    EXPECT_EQ(Finder::FindObjectInCached<ItemRegistry>(registry->GetNode()), registry);
    EXPECT_EQ(Finder::FindObjectInCached<ItemRegistry>(static_cast<engine::Component*>(registry)), registry);
    // Five lookups leave exactly one line. The two misses log nothing, the first hit logs, and the
    // two calls with an argument are answered without logging again.
    EXPECT_EQ(LogsSince(mark),
              (std::vector<std::string>{"[Singleton] Using instance already created: ItemRegistry"}));
}

TEST_F(SingletonTest, AfterItsObjectIsDestroyedTheLookupFindsTheNextOne) {
    auto* first = MakeNode("a")->AddComponent<ItemRegistry>();
    EXPECT_EQ(Finder::FindObjectInCached<ItemRegistry>(), first);
    engine::Object::Destroy(first->GetNode());
    // Destroy is followed by a frame so that the destruction has gone through before the lookup is
    // asked again.
    Frames(1);
    EXPECT_EQ(Finder::FindObjectInCached<ItemRegistry>(), nullptr);
    auto* second = MakeNode("b")->AddComponent<ItemRegistry>();
    EXPECT_EQ(Finder::FindObjectInCached<ItemRegistry>(), second);
}

TEST_F(SingletonTest, TwoObjectsOfTheKindAreAnErrorAndTheFirstIsUsed) {
    auto* first = MakeNode("a")->AddComponent<ItemRegistry>();
    MakeNode("b")->AddComponent<ItemRegistry>();
    EXPECT_EQ(Finder::FindObjectInCached<ItemRegistry>(), first);
    EXPECT_TRUE(
        Logged("[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
               "Reopening the scene might fix it."));
}

TEST_F(SingletonTest, TheSelfMadeSingleComponentIsMadeOnceOnANodeNamedAfterIt) {
    EXPECT_TRUE(PopupRegistry::IsDestroyed());
    PopupRegistry* made = PopupRegistry::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetNode()->GetName(), "PopupRegistry");
    EXPECT_EQ(PopupRegistry::Instance(), made);
    EXPECT_TRUE(PopupRegistry::HasInstance());
}

TEST_F(SingletonTest, TheSelfMadeSingleComponentUsesOneThatIsInTheScene) {
    auto* placed = MakeNode("UI")->AddComponent<PopupRegistry>();
    EXPECT_EQ(PopupRegistry::Instance(), placed);
}

TEST_F(SingletonTest, AfterTheAppBeganQuittingItIsNoneWithAWarning) {
    PopupRegistry::Instance();
    engine->SendApplicationQuit();
    EXPECT_EQ(PopupRegistry::Instance(), nullptr);
    EXPECT_TRUE(PopupRegistry::IsDestroyed());
    EXPECT_TRUE(Logged(
        "PopupRegistry [Singleton] is already destroyed. Returning null. Please check HasInstance first "
        "before accessing instance in destructor."));
}

TEST_F(SingletonTest, ANewRunStartsWithoutTheQuittingFlagOfTheLastOne) {
    // The test above quit in its own engine; this one is a fresh run.
    EXPECT_NE(PopupRegistry::Instance(), nullptr);
}

TEST_F(SingletonTest, SpawnNumbersCountFromZeroEachRun) {
    EXPECT_EQ(ObjectID::NextID(), 0);
    EXPECT_EQ(ObjectID::NextID(), 1);
    EXPECT_EQ(ObjectID::NextID(), 2);
    // The counter holds the next number to hand out, so after 0, 1 and 2 it stands at 3.
    EXPECT_EQ(ObjectID::m_currentId(), 3);
}

}  // namespace
}  // namespace TavrelGame
