/*
 * Exercises the registry that maps a path to a factory, which fills in a root node made for it.
 * The fixture empties the registry before and after each test, so several tests can register the
 * same path without meeting each other's factories. The tests register, instantiate and then
 * inspect the tree that comes back, its active state, lookup by full path or last path segment,
 * and what stays in the scene when a factory throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/io/Templates.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

struct Counter : Component {
    int awakes = 0;
    int value = 0;
    void Awake() override { ++awakes; }
};

class TemplatesTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Templates::Clear();
    }
    void TearDown() override {
        // Cleared while the engine is still up, in the reverse order of SetUp.
        Templates::Clear();
        EngineTest::TearDown();
    }
};

void BuildCoin(Node& root) {
    root.AddComponent<Counter>()->value = 5;
    Node* child = Node::Create("Mesh", &root);
    child->SetLocalPosition({0, 1, 0});
}

}  // namespace

TEST_F(TemplatesTest, EachInstanceIsAFreshTreeBuiltByTheFactory) {
    Templates::Register("Prefabs/Items/GoldCoin", BuildCoin);
    Node* a = Templates::Instantiate("Prefabs/Items/GoldCoin");
    // The last path segment is enough here because no other registered path ends in it.
    Node* b = Templates::Instantiate("GoldCoin");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->GetName(), "GoldCoin");
    ASSERT_TRUE(a->GetComponent<Counter>());
    EXPECT_EQ(a->GetComponent<Counter>()->awakes, 1);
    EXPECT_EQ(a->GetComponent<Counter>()->value, 5);
    a->GetComponent<Counter>()->value = 9;  // a change to one instance is not seen by the next
    EXPECT_EQ(Templates::Instantiate("GoldCoin")->GetComponent<Counter>()->value, 5);
    ASSERT_TRUE(a->Find("Mesh"));
    EXPECT_NE(a->Find("Mesh"), b->Find("Mesh"));
}

TEST_F(TemplatesTest, AnInactiveInstanceWakesWhenFirstActivated) {
    auto t = Templates::Register("Prefabs/Items/GoldCoin", BuildCoin);
    Node* parent = MakeNode("Board");
    Node* n = t->Instantiate(parent, false);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->GetParent(), parent);
    EXPECT_FALSE(n->ActiveSelf());
    // The factory has already run, but the node has not been active yet, so Awake is held back
    // until SetActive(true).
    EXPECT_EQ(n->GetComponent<Counter>()->awakes, 0);
    n->SetActive(true);
    EXPECT_EQ(n->GetComponent<Counter>()->awakes, 1);
}

TEST_F(TemplatesTest, LookupsByPathOrUniqueName) {
    Templates::Register("Prefabs/Windows/Shop", nullptr);
    Templates::Register("Prefabs/Dialogs/Shop", nullptr);
    Templates::Register("Prefabs/Dialogs/Confirm", nullptr);
    EXPECT_EQ(Templates::Find("Prefabs/Windows/Shop")->GetPath(), "Prefabs/Windows/Shop");
    EXPECT_EQ(Templates::Find("Confirm")->GetPath(), "Prefabs/Dialogs/Confirm");
    EXPECT_FALSE(Templates::Find("Shop"));  // two share the name
    EXPECT_FALSE(Templates::Find("Nothing"));
    size_t mark = LogMark();
    EXPECT_FALSE(Templates::Instantiate("Nothing"));
    EXPECT_EQ(LogsSince(mark), std::vector<std::string>{"no template Nothing"});
}

TEST_F(TemplatesTest, AFailingFactoryGivesNoneAndLeavesNoHalfBuiltNodes) {
    // Throws after adding a child, so both the root and "Part" exist when the build fails.
    auto t = Templates::Register("Prefabs/Bad", [](Node& root) {
        Node::Create("Part", &root);
        throw std::runtime_error("missing mesh");
    });
    // Counted before the attempt, so a root left behind by the failed build would show as one
    // more.
    size_t roots = engine->Scenes().GetActiveScene()->GetRootCount();
    size_t mark = LogMark();
    EXPECT_FALSE(t->Instantiate());
    EXPECT_EQ(engine->Scenes().GetActiveScene()->GetRootCount(), roots);
    EXPECT_EQ(LogsSince(mark),
              std::vector<std::string>{"template Prefabs/Bad failed to build: missing mesh"});
}
