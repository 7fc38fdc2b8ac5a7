/*
 * Exercises the node tree: sibling order, lookup by path, composed transforms, reparenting,
 * component searches and message delivery. Tests build small trees, change them through the node's
 * methods and compare names, pointers or positions. The rotation cases share one parameterized
 * test, and vectors are compared with a tolerance because composed rotations leave rounding
 * errors. Two empty component types and one that counts messages give the searches and deliveries
 * something to find.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/math/Mathf.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class NodeTest : public testing_support::EngineTest {};

// Compares axis by axis, so a failure tells which one is off.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

std::vector<std::string> ChildNames(const Node* n) {
    std::vector<std::string> out;
    for (size_t i = 0; i < n->GetChildCount(); ++i)
        out.push_back(n->GetChild(i)->GetName());
    return out;
}

TEST_F(NodeTest, SiblingOrderCanBeRearranged) {
    Node* root = MakeNode("root");
    for (const char* name : {"a", "b", "c", "d"})
        MakeNode(name, root);
    root->GetChild(0)->SetAsLastSibling();
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"b", "c", "d", "a"}));
    // The index is the place the node ends up in: d moves from 2 to 0 and the ones before it shift
    // back.
    root->Find("d")->SetSiblingIndex(0);
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"d", "b", "c", "a"}));
    // An index past the end is clamped, so 99 means last.
    root->Find("c")->SetSiblingIndex(99);
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"d", "b", "a", "c"}));
    EXPECT_EQ(root->Find("a")->GetSiblingIndex(), 2);
}

TEST_F(NodeTest, FindFollowsAPathOfChildNames) {
    Node* root = MakeNode("Canvas");
    Node* panel = MakeNode("Panel", root);
    Node* button = MakeNode("Button", panel);
    // The path starts below the node it is asked of, so "Canvas" is not part of it. The scene
    // lookup further down starts with the root's own name.
    EXPECT_EQ(root->Find("Panel/Button"), button);
    EXPECT_EQ(root->Find("Panel/Missing"), nullptr);
    EXPECT_EQ(engine->Scenes().FindNode("Canvas/Panel/Button"), button);
    EXPECT_EQ(engine->Scenes().FindNode("Canvas"), root);
    EXPECT_EQ(button->GetPath(), "Canvas/Panel/Button");
}

struct EulerCase {
    Vector3 euler;
    Vector3 forwardAfter;  // where -Z goes
};
// GoogleTest finds this by argument-dependent lookup to print a parameter, so it must stay in the
// namespace of EulerCase.
void PrintTo(const EulerCase& c, std::ostream* os) {
    *os << c.euler.x << "," << c.euler.y << "," << c.euler.z;
}

class EulerConventionTest : public NodeTest, public ::testing::WithParamInterface<EulerCase> {};

TEST_P(EulerConventionTest, EulerAnglesTurnAsDocumented) {
    const EulerCase& c = GetParam();
    Quaternion q = Quaternion::Euler(c.euler);
    ExpectNear(q * Vector3::Forward(), c.forwardAfter);
    // Reading the angles back gives the same rotation.
    Quaternion back = Quaternion::Euler(q.EulerAngles());
    // Compares rotations, not angles: different triples can describe the same turn, for instance
    // when pitch is 90 degrees.
    EXPECT_LT(Quaternion::Angle(q, back), 0.05f);
}

// The mixed case fixes the order: roll first, which leaves forward alone, then pitch 30, then yaw
// 45. The expected vector is built from the last two turns.
INSTANTIATE_TEST_SUITE_P(
    Convention, EulerConventionTest,
    ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, -1}}, EulerCase{{0, 90, 0}, {-1, 0, 0}},  // yaw left
                      EulerCase{{90, 0, 0}, {0, 1, 0}},                                     // pitch up
                      EulerCase{{0, 0, 90}, {0, 0, -1}},  // roll keeps forward
                      EulerCase{{30, 45, 10},
                                Quaternion::AngleAxis(45, {0, 1, 0}) *
                                    (Quaternion::AngleAxis(30, {1, 0, 0}) * Vector3::Forward())},
                      EulerCase{{-90, 0, 0}, {0, -1, 0}}));

TEST_F(NodeTest, WorldTransformComposesParentAndChild) {
    Node* parent = MakeNode("parent");
    parent->SetLocalPosition({1, 2, 3});
    parent->SetLocalEulerAngles({0, 90, 0});
    parent->SetLocalScale({2, 2, 2});
    Node* child = MakeNode("child", parent);
    // Scale, then turn, then move: (1, 0, 0) becomes (2, 0, 0), then (0, 0, -2), and with the
    // parent's position (1, 2, 1).
    child->SetLocalPosition({1, 0, 0});
    // +X turned 90 degrees about Y points to -Z, scaled by 2.
    ExpectNear(child->GetPosition(), {1, 2, 1});
    // Takes a world position and stores the matching local one, here (1.5, -1, -0.5).
    child->SetPosition({0, 0, 0});
    ExpectNear(child->GetPosition(), {0, 0, 0});
    ExpectNear(parent->InverseTransformPoint({0, 0, 0}), child->GetLocalPosition());
}

TEST_F(NodeTest, ReparentingKeepsTheWorldPoseByDefault) {
    Node* a = MakeNode("a");
    a->SetLocalPosition({5, 0, 0});
    a->SetLocalEulerAngles({0, 45, 0});
    Node* b = MakeNode("b");
    b->SetLocalPosition({0, 1, 0});
    Vector3 before = b->GetPosition();
    uint32_t version = b->TransformVersion();
    // The default keeps the world pose, so the local position and rotation are worked out anew
    // under the moved and turned parent.
    b->SetParent(a);
    ExpectNear(b->GetPosition(), before);
    EXPECT_EQ(b->GetParent(), a);
    a->SetLocalPosition({6, 0, 0});
    EXPECT_GT(b->TransformVersion(), version);  // moving the parent moves the child
    // With false the local values stay as they are, and without a parent they become the world
    // ones.
    b->SetParent(nullptr, false);
    ExpectNear(b->GetPosition(), b->GetLocalPosition());
}

TEST_F(NodeTest, ANodeCannotBecomeItsOwnDescendant) {
    Node* a = MakeNode("a");
    Node* b = MakeNode("b", a);
    // Detached first, as the next line would otherwise already close a loop.
    b->SetParent(nullptr);
    a->SetParent(b);
    // Also refused, without disturbing the parent set just before.
    a->SetParent(a);
    EXPECT_EQ(a->GetParent(), b);
    b->SetParent(a);  // refused: b is a's parent now
    EXPECT_EQ(b->GetParent(), nullptr);
}

class Marker : public Component {};
// Derived so that searches for the base type are seen to find it too.
class SpecialMarker : public Marker {};

TEST_F(NodeTest, ComponentsAreFoundOnTheNodeInChildrenAndInParents) {
    Node* root = MakeNode("root");
    Node* mid = MakeNode("mid", root);
    Node* leaf = MakeNode("leaf", mid);
    auto* special = leaf->AddComponent<SpecialMarker>();
    auto* rootMarker = root->AddComponent<Marker>();
    EXPECT_EQ(root->GetComponent<Marker>(), rootMarker);
    EXPECT_EQ(mid->GetComponentInChildren<SpecialMarker>(), special);
    EXPECT_EQ(leaf->GetComponentInParent<Marker>(), special);  // its own node counts first
    // The middle node has no marker of its own, so the search climbs to the root.
    EXPECT_EQ(mid->GetComponentInParent<Marker>(), rootMarker);

    mid->SetActive(false);
    // Inactive nodes are passed over unless the caller asks for them with true.
    EXPECT_EQ(root->GetComponentInChildren<SpecialMarker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<SpecialMarker>(true), special);
    std::vector<Marker*> all;
    root->GetComponentsInChildren(all, true);
    // The search includes the starting node, and the derived marker counts as a Marker.
    EXPECT_EQ(all.size(), 2u);
}

class Listener : public Component {
public:
    int hits = 0;
    int lastValue = 0;
    Listener() {
        // Registered in the constructor, so the receiver exists before the component is ever
        // awake. The handler holds `this`.
        OnMessage("Ping", [this](const std::any& arg) {
            ++hits;
            // Without an argument the last value stays. An argument must be an int, or any_cast
            // throws.
            if (arg.has_value()) lastValue = std::any_cast<int>(arg);
        });
    }
};

TEST_F(NodeTest, MessagesReachReceiversOnTheNodeAndItsActiveDescendants) {
    Node* root = MakeNode("root");
    auto* top = root->AddComponent<Listener>();
    root->AddComponent<Marker>();  // no receiver: skipped
    Node* child = MakeNode("child", root);
    auto* below = child->AddComponent<Listener>();
    Node* hidden = MakeNode("hidden", root);
    hidden->SetActive(false);
    auto* asleep = hidden->AddComponent<Listener>();

    // The result is the number of receivers reached, and SendMessage does not go down to the
    // children.
    EXPECT_EQ(root->SendMessage("Ping", 7), 1);
    EXPECT_EQ(top->lastValue, 7);
    EXPECT_EQ(below->hits, 0);
    // Root and child make 2; the hidden node is left out although its component has a receiver.
    EXPECT_EQ(root->BroadcastMessage("Ping"), 2);
    EXPECT_EQ(top->hits, 2);
    EXPECT_EQ(below->hits, 1);
    EXPECT_EQ(asleep->hits, 0);
    EXPECT_EQ(root->BroadcastMessage("Unknown"), 0);
}

}  // namespace
