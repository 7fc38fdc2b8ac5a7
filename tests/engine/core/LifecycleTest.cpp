/*
 * Pins down when components wake, start, update and die, and what happens when nodes, components
 * or systems change while the engine is walking them. Recorders append tagged entries to a journal
 * owned by the fixture, so the order across several components shows in one list; their counters
 * tell how many updates ran. Tests change the tree, step frames and compare. The last part does
 * the same for engine systems, using a counter whose hook can add or remove systems in the middle
 * of a walk.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Writes every life-cycle call it receives into a shared journal.
class Recorder : public Component {
public:
    // The journal is borrowed and must outlive the recorder, which still writes to it from
    // OnDestroy.
    explicit Recorder(std::vector<std::string>* journal, std::string tag = "r")
        : m_journal(journal), m_tag(tag) {}
    // Called at the end of Update, after the count has gone up, so a test can change the scene
    // from inside the engine's walk.
    std::function<void()> onUpdate;
    int updates = 0, fixedUpdates = 0;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        // Just the first call is noted, so the journal keeps its length however many frames run.
        // The counter holds the total.
        if (updates++ == 0) Note("Update");
        if (onUpdate) onUpdate();
    }
    void FixedUpdate() override {
        if (fixedUpdates++ == 0) Note("FixedUpdate");
    }
    void LateUpdate() override {}
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }

private:
    // Entries read "tag:call", such as "child:Awake".
    void Note(const std::string& what) { m_journal->push_back(m_tag + ":" + what); }
    std::vector<std::string>* m_journal;
    std::string m_tag;
};

class LifecycleTest : public testing_support::EngineTest {
protected:
    std::vector<std::string> journal;
};

TEST_F(LifecycleTest, AwakeAndEnableAtOnceThenStartBeforeTheFirstUpdate) {
    Node* n = MakeNode("a");
    n->AddComponent<Recorder>(&journal);
    // No frame has run yet: both calls come from within AddComponent.
    EXPECT_EQ(journal, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    // Two frames add up to about 0.033 s, which covers one 0.02 s physics step, in the second
    // frame.
    Frames(2);
    // 1/60 s frames: the first frame has no physics step yet, so Update follows Start.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:Start", "r:Update", "r:FixedUpdate"}));
}

TEST_F(LifecycleTest, StartComesBeforeTheFirstFixedUpdateToo) {
    Node* n = MakeNode("a");
    n->AddComponent<Recorder>(&journal);
    engine->Step(0.05);  // long enough for two physics steps in the first frame
    // Stops here if entries are missing, since the lines below index up to 3.
    ASSERT_GE(journal.size(), 4u);
    EXPECT_EQ(journal[2], "r:Start");
    EXPECT_EQ(journal[3], "r:FixedUpdate");
}

TEST_F(LifecycleTest, ComponentsUnderAnInactiveParentWakeWhenTheParentActivates) {
    Node* parent = MakeNode("parent");
    parent->SetActive(false);
    Node* child = MakeNode("child", parent);
    // The child's own flag is on, but waking depends on the whole chain of parents, so even Awake
    // is held back.
    auto* r = child->AddComponent<Recorder>(&journal);
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(journal.empty());
    Frames(3);
    EXPECT_EQ(r->updates, 0);

    parent->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    Frames(1);
    EXPECT_EQ(r->updates, 1);

    parent->SetActive(false);
    // OnDisable arrives during the SetActive call, not with the next frame.
    EXPECT_EQ(journal.back(), "r:OnDisable");
    Frames(2);
    EXPECT_EQ(r->updates, 1);

    // A child that is itself inactive stays asleep when the parent comes back.
    child->SetActive(false);
    parent->SetActive(true);
    // The last entry is still the earlier OnDisable, so the parent's return added nothing.
    EXPECT_EQ(journal.back(), "r:OnDisable");
    child->SetActive(true);
    EXPECT_EQ(journal.back(), "r:OnEnable");
    // Awake and Start happen once in a component's life, though this one has been enabled twice.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r:Awake"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r:Start"), 1);
}

TEST_F(LifecycleTest, DisablingAComponentStopsItsUpdatesButNotOthers) {
    Node* n = MakeNode("a");
    auto* a = n->AddComponent<Recorder>(&journal, "a");
    auto* b = n->AddComponent<Recorder>(&journal, "b");
    Frames(1);
    a->SetEnabled(false);
    Frames(3);
    EXPECT_EQ(a->updates, 1);
    // One frame before the switch-off and three during it: b reaches 4 while a stays at 1.
    EXPECT_EQ(b->updates, 4);
    a->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(a->updates, 2);
    // Enabling it again resumes updates without a second Start.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:Start"), 1);
}

TEST_F(LifecycleTest, BuildScopeWakesEverythingTogetherWhenItEnds) {
    {
        BuildScope scope;
        Node* root = MakeNode("root");
        root->AddComponent<Recorder>(&journal, "root");
        Node* child = MakeNode("child", root);
        child->AddComponent<Recorder>(&journal, "child");
        // Inside the scope even an active node's components stay asleep.
        EXPECT_TRUE(journal.empty());
    }
    // Waking goes node by node, parent first: a node gets both Awake and OnEnable before the next
    // one gets its Awake. Code in an Awake therefore can't count on nodes further down being
    // awake.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"root:Awake", "root:OnEnable", "child:Awake", "child:OnEnable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndNullsRefs) {
    Node* n = MakeNode("doomed");
    Node* child = MakeNode("child", n);
    auto* r = child->AddComponent<Recorder>(&journal);
    // The refs cover the node, its child and a component on that child, because destroying the
    // node has to clear all three.
    Ref<Node> node(n), childRef(child);
    Ref<Recorder> rec(r);
    Frames(1);

    bool seenAliveAfterDestroy = false;
    Node* killer = MakeNode("killer");
    auto* k = killer->AddComponent<Recorder>(&journal, "k");
    k->onUpdate = [&] {
        if (!node) return;
        Object::Destroy(node.Get());
        // Destroy just marks the node. For the rest of this frame the ref still resolves, and code
        // can ask whether the end is coming.
        seenAliveAfterDestroy = static_cast<bool>(node) && node->IsDestroyRequested();
    };
    Frames(1);
    EXPECT_TRUE(seenAliveAfterDestroy);
    EXPECT_FALSE(node);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(rec);
    EXPECT_EQ(rec.Get(), nullptr);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "r:OnDisable"), journal.end());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "r:OnDestroy"), journal.end());
}

TEST_F(LifecycleTest, ARefToAReusedSlotStaysNull) {
    Ref<Node> old(MakeNode("first"));
    // Takes effect within the call, with no frame needed, so the slot is free before the next node
    // is made.
    Object::DestroyImmediate(old.Get());
    EXPECT_FALSE(old);
    Node* second = MakeNode("second");  // likely takes the freed slot
    // A ref that compared nothing but the slot would now point at the second node.
    EXPECT_FALSE(old);
    EXPECT_EQ(Ref<Node>(second).Get(), second);
}

// From the second node's Update, the handler destroys a node still to come, adds a component to
// one already passed, wakes a sleeping node and puts the next one to sleep. The walk must survive
// this and still reach the last node.
TEST_F(LifecycleTest, UpdateHandlersMayDestroyAddAndActivateWhileTheEngineWalks) {
    std::vector<Node*> nodes;
    std::vector<Recorder*> recs;
    for (int i = 0; i < 6; ++i) {
        nodes.push_back(MakeNode("n" + std::to_string(i)));
        recs.push_back(nodes.back()->AddComponent<Recorder>(&journal, "n" + std::to_string(i)));
    }
    Frames(1);
    // Held as a ref because the recorder is deleted during the frame, after which recs[4] dangles.
    Ref<Recorder> victim(recs[4]);
    Node* sleeper = MakeNode("sleeper");
    sleeper->SetActive(false);
    auto* sleeperRec = sleeper->AddComponent<Recorder>(&journal, "sleeper");
    recs[1]->onUpdate = [&] {
        if (victim) Object::DestroyImmediate(victim->GetNode());  // one further down the list
        nodes[0]->AddComponent<Recorder>(&journal, "late");
        sleeper->SetActive(true);
        nodes[2]->SetActive(false);
        // Makes the changes happen once. It has to stay last: clearing the handler destroys the
        // running lambda and its captures.
        recs[1]->onUpdate = nullptr;
    };
    Frames(1);
    EXPECT_FALSE(victim);
    EXPECT_EQ(recs[2]->updates, 1);  // deactivated before its turn
    // The destroyed node came just before this one, and the gap must not cost it its turn: one
    // update per frame gives 2.
    EXPECT_EQ(recs[5]->updates, 2);
    EXPECT_EQ(sleeperRec->updates, 0);  // starts next frame
    Frames(1);
    EXPECT_EQ(sleeperRec->updates, 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "late:Start"), 1);
}

TEST_F(LifecycleTest, ApplicationEventsReachEveryEnabledComponent) {
    Node* a = MakeNode("a");
    a->AddComponent<Recorder>(&journal, "a");
    Node* b = MakeNode("b");
    b->AddComponent<Recorder>(&journal, "b")->SetEnabled(false);
    // Drops the waking entries and b's OnDisable, so that just the application events are
    // compared.
    journal.clear();
    engine->SendApplicationPause(true);
    engine->SendApplicationPause(false);
    engine->SendApplicationQuit();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Pause", "a:Resume", "a:Quit"}));
    EXPECT_TRUE(engine->QuitRequested());
}

TEST_F(LifecycleTest, EngineTeardownDisablesAndDestroysEverything) {
    Node* a = MakeNode("a");
    a->AddComponent<Recorder>(&journal, "a");
    engine.reset();
    // There is no Start entry because no frame ran between adding the component and the teardown.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:OnDisable", "a:OnDestroy"}));
    // Gives the fixture an engine again for its own teardown.
    engine = std::make_unique<Engine>();
}

}  // namespace

namespace {

// Counts hook calls; can add or remove another system from inside a hook.
class CountingSystem : public engine::EngineSystem {
public:
    explicit CountingSystem(int order = 0) : m_order(order) {}
    int Order() const override { return m_order; }
    void Animate() override {
        // Counted before the callback, so a call that changes the system list is itself included.
        ++animates;
        if (onAnimate) onAnimate();
    }
    std::function<void()> onAnimate;
    int animates = 0;

private:
    int m_order;
};

class SystemsTest : public testing_support::EngineTest {};

TEST_F(SystemsTest, SystemsAddedOrRemovedInsideAHookTakeEffectAfterTheWalk) {
    // The orders put `first` ahead of the others, so its hook makes the changes before their turn
    // in that walk.
    CountingSystem first(-5), late(0), removed(5);
    engine->AddSystem(&removed);
    engine->AddSystem(&first);
    first.onAnimate = [&] {
        engine->AddSystem(&late);  // joins from the next frame
        engine->RemoveSystem(&removed);
        engine->AddSystem(&first);  // already there: ignored
    };
    Frames(1);
    EXPECT_EQ(first.animates, 1);
    EXPECT_EQ(late.animates, 0);
    // Removal counts at once for systems still to come: this one was due later in the same walk
    // and is skipped, whereas an added one waits for the next frame.
    EXPECT_EQ(removed.animates, 0);
    first.onAnimate = nullptr;
    Frames(2);
    // One frame and then two. Had the repeated AddSystem registered it twice, the count would be
    // 5.
    EXPECT_EQ(first.animates, 3);
    EXPECT_EQ(late.animates, 2);
    EXPECT_EQ(engine->FindSystem<CountingSystem>(), &first);  // lowest Order first
    // The systems live on this function's stack and the engine outlives it, so they must be
    // unregistered before returning.
    engine->RemoveSystem(&first);
    engine->RemoveSystem(&late);
}

}  // namespace
