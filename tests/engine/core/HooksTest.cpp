#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

class NoHooks : public Component {};
class PublicUpdate : public Component {
public:
    void Update() override {}
};
class ProtectedFixed : public Component {
protected:
    void FixedUpdate() override {}
};
class PrivateLate : public Component {
    void LateUpdate() override {}
};
class InheritsFixed : public ProtectedFixed {};
class AddsUpdate : public ProtectedFixed {
protected:
    void Update() override {}
};

// Which hooks the engine calls follows from which the class overrides,
// whatever the access and however deep the override.
TEST(HooksTest, AClassGetsTheHooksItOverrides) {
    constexpr uint8_t F = Component::FIXED_UPDATE, U = Component::UPDATE, L = Component::LATE_UPDATE;
    struct Case {
        const char* name;
        uint8_t hooks, expected;
    };
    const Case cases[] = {
        {"none", Component::HooksOf<NoHooks>(), 0},
        {"public Update", Component::HooksOf<PublicUpdate>(), U},
        {"protected FixedUpdate", Component::HooksOf<ProtectedFixed>(), F},
        {"private LateUpdate", Component::HooksOf<PrivateLate>(), L},
        {"inherited FixedUpdate", Component::HooksOf<InheritsFixed>(), F},
        {"inherited and own", Component::HooksOf<AddsUpdate>(), static_cast<uint8_t>(F | U)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.hooks, c.expected) << c.name;
}

// Counts its calls; can disable or destroy another component from its Update.
class Counter : public Component {
public:
    Counter(Journal* journal, std::string tag) : m_journal(journal), m_tag(std::move(tag)) {}
    std::function<void()> onUpdate;

protected:
    void Update() override {
        m_journal->push_back(m_tag + ":Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { m_journal->push_back(m_tag + ":LateUpdate"); }

private:
    Journal* m_journal;
    std::string m_tag;
};
class Stepper : public Component {
public:
    explicit Stepper(Journal* journal) : m_journal(journal) {}

protected:
    void FixedUpdate() override { m_journal->push_back("s:FixedUpdate"); }

private:
    Journal* m_journal;
};

class HookListTest : public testing_support::EngineTest {
protected:
    Journal journal;
};

// Components with a hook are called for it in the order they were enabled;
// disabling, destroying and adding during the walk keep the lists right.
TEST_F(HookListTest, HooksFollowEnablingOrderThroughChangesDuringTheWalk) {
    Node* n = MakeNode("n");
    n->AddComponent<NoHooks>();
    auto* a = n->AddComponent<Counter>(&journal, "a");
    auto* b = n->AddComponent<Counter>(&journal, "b");
    n->AddComponent<Stepper>(&journal);
    auto* c = n->AddComponent<Counter>(&journal, "c");
    Frames(2);  // Start, and a physics step in the second frame
    journal.clear();
    a->onUpdate = [&] {
        b->SetEnabled(false);
        Object::Destroy(c);
        n->AddComponent<Counter>(&journal, "d");
    };
    engine->GetTime().fixedDeltaTime = 1.0f / 60.0f;  // one step per frame from here
    Frames(1);
    EXPECT_EQ(journal, (Journal{"s:FixedUpdate", "a:Update", "c:Update", "a:LateUpdate", "c:LateUpdate"}));
    journal.clear();
    a->onUpdate = nullptr;
    b->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(journal, (Journal{"s:FixedUpdate", "a:Update", "d:Update", "b:Update", "a:LateUpdate",
                                "d:LateUpdate", "b:LateUpdate"}));
}

}  // namespace
