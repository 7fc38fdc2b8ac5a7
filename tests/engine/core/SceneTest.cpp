/*
 * Checks how the scene manager loads, replaces, keeps and searches scenes, using two small scenes
 * whose builders SetUp registers by name. Loading a scene runs its builder, and the tests then
 * look at scene counts, node paths and components found by type. Manager counts its destructions,
 * which shows whether a load or unload really removed the old nodes, and Loader records the stages
 * of an asynchronous load from inside a coroutine.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class Manager : public Component {
public:
    static inline int destroyed = 0;

protected:
    void OnDestroy() override { ++destroyed; }
};

class SceneController : public Component {};

class Loader : public Component {
public:
    std::vector<std::string> steps;
    // Each step is logged on one side of a suspension point, so the size of steps tells how far
    // the routine got: two entries before the load completes, a third once it has, a fourth one
    // frame later.
    Routine LoadMachine() {
        steps.push_back("start");
        auto op = Engine::Get().Scenes().LoadSceneAsync("Machine", LoadSceneMode::Single);
        steps.push_back(op->IsDone() ? "done at once" : "pending");
        co_yield Wait::For(op);
        steps.push_back("loaded at frame " + std::to_string(Time::FrameCount()));
        co_yield Wait::Frame();
        steps.push_back("after one more frame");
    }
};

class SceneTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The counter is static and outlives the fixture, so a count left by an earlier test would
        // spoil the checks.
        Manager::destroyed = 0;
        engine->Scenes().Register("Game", [](Scene& s) {
            s.CreateRoot("Managers")->AddComponent<Manager>();
            s.CreateRoot("LoadingScreen");
        });
        engine->Scenes().Register("Machine", [](Scene& s) {
            s.CreateRoot("Lights");
            Node* root = s.CreateRoot("Machine3");
            root->AddComponent<SceneController>();
            Node::Create("Pusher", root);  // made while the scene builds: lands in it
        });
    }
};

TEST_F(SceneTest, SingleLoadReplacesTheLoadedScenes) {
    engine->Scenes().LoadScene("Game");
    ASSERT_EQ(engine->Scenes().SceneCount(), 1u);
    EXPECT_EQ(engine->Scenes().GetSceneAt(0)->GetName(), "Game");
    engine->Scenes().LoadScene("Machine");
    ASSERT_EQ(engine->Scenes().SceneCount(), 1u);
    // Read with no frame run in between: the single load has destroyed the old scene's components
    // by the time it returns.
    EXPECT_EQ(Manager::destroyed, 1);
    Scene* machine = engine->Scenes().GetSceneAt(0);
    // Lights and Machine3; Pusher is a child of Machine3 and does not count as a root.
    EXPECT_EQ(machine->GetRootCount(), 2u);
    EXPECT_NE(engine->Scenes().FindNode("Machine3/Pusher"), nullptr);
}

TEST_F(SceneTest, AsynchronousSingleLoadKeepsSurvivingNodes) {
    engine->Scenes().LoadScene("Game");
    Scene* game = engine->Scenes().GetSceneByName("Game");
    // Every root is kept, so the unload below leaves no scene loaded yet destroys no Manager.
    for (Node* root : game->GetRootNodes())
        engine->Scenes().KeepAcrossLoads(root);
    EXPECT_TRUE(engine->Scenes().UnloadScene("Game"));
    EXPECT_EQ(engine->Scenes().SceneCount(), 0u);
    EXPECT_EQ(Manager::destroyed, 0);

    Node* loaderNode = engine->Scenes().FindNode("Managers");
    ASSERT_NE(loaderNode, nullptr);
    auto* loader = loaderNode->AddComponent<Loader>();
    loader->StartRoutine(loader->LoadMachine());
    // StartRoutine runs the coroutine up to its first co_yield at once, hence two steps before any
    // frame has passed.
    EXPECT_EQ(loader->steps, (std::vector<std::string>{"start", "pending"}));
    EXPECT_EQ(engine->Scenes().GetSceneByName("Machine"), nullptr);
    Frames(1);
    ASSERT_EQ(loader->steps.size(), 3u);
    EXPECT_EQ(loader->steps[2], "loaded at frame 1");
    Frames(1);
    EXPECT_EQ(loader->steps.back(), "after one more frame");

    // The survivors are still there and still found by kind.
    EXPECT_EQ(Manager::destroyed, 0);
    EXPECT_NE(engine->Scenes().FindObjectOfType<Manager>(), nullptr);
    EXPECT_NE(engine->Scenes().FindObjectOfType<SceneController>(), nullptr);
    EXPECT_EQ(engine->Scenes().SceneCount(), 1u);
}

TEST_F(SceneTest, FindByKindCoversLoadedScenesAndCanIncludeInactive) {
    engine->Scenes().LoadScene("Game");
    engine->Scenes().LoadScene("Machine", LoadSceneMode::Additive);
    EXPECT_EQ(engine->Scenes().SceneCount(), 2u);
    // One Manager and one SceneController; the other nodes of both scenes were given no component.
    EXPECT_EQ(engine->Scenes().FindObjectsOfType<Component>().size(), 2u);
    engine->Scenes().FindNode("Machine3")->SetActive(false);
    EXPECT_EQ(engine->Scenes().FindObjectOfType<SceneController>(), nullptr);
    EXPECT_NE(engine->Scenes().FindObjectOfType<SceneController>(true), nullptr);
}

TEST_F(SceneTest, UnknownScenesAreRefusedWithAnError) {
    size_t mark = LogMark();
    EXPECT_EQ(engine->Scenes().LoadScene("Nowhere"), nullptr);
    auto op = engine->Scenes().LoadSceneAsync("Nowhere");
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(engine->Scenes().UnloadScene("Nowhere"));
    // One error for each refused call: the load, the asynchronous load and the unload.
    EXPECT_EQ(LogsSince(mark).size(), 3u);
    EXPECT_EQ(engine->Scenes().SceneCount(), 1u);  // the start-up scene is untouched
}

TEST_F(SceneTest, SceneComponentsWakeAfterTheWholeSceneIsBuilt) {
    // Static because a local class such as Probe cannot use the automatic variables of its
    // enclosing function; cleared because it would keep its contents if the test ran again in the
    // same process.
    static std::vector<std::string> seen;
    seen.clear();
    struct Probe : Component {
        void Awake() override {
            seen.push_back(Engine::Get().Scenes().FindNode("Late") ? "late exists" : "late missing");
        }
    };
    engine->Scenes().Register("Order", [](Scene& s) {
        // Probe is added before Late exists, so waking it on the spot would record "late missing".
        s.CreateRoot("Early")->AddComponent<Probe>();
        s.CreateRoot("Late");
    });
    engine->Scenes().LoadScene("Order");
    EXPECT_EQ(seen, (std::vector<std::string>{"late exists"}));
}

}  // namespace
