/*
 * Runs the way from the start scene to the machine scene frame by frame, then tries the scene
 * manager's loaders and the loading screen by themselves. The fixture registers builders, so
 * loading a scene by name makes a small node tree in code. GameApp prepares device and data,
 * detaches the start scene and starts a loader; that one loads the machine scene and starts its
 * controller, which hides the loading screen. Some state is static and outlives a test, so it is
 * reset by hand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/automation/AutomationServer.h"
#include "engine/core/Engine.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/gui/Text.h"
#include "engine/io/Resources.h"
#include "engine/platform/Device.h"
#include "engine/time/Time.h"
#include "game/economy/GameEvents.h"
#include "game/economy/Inventory.h"
#include "game/economy/Player.h"
#include "game/framework/Constants.h"
#include "game/framework/Finder.h"
#include "game/framework/GameScene.h"
#include "game/framework/GameState.h"
#include "game/framework/SceneManager.h"
#include "game/platform/GameOnline.h"
#include "game/play/GameApp.h"
#include "game/play/GamePlaySceneLoader.h"
#include "game/play/LoadingAnimation.h"
#include "game/play/LoadingUIManager.h"
#include "game/storage/GameData.h"
#include "tests/support/EngineTest.h"

namespace TavrelGame {
namespace {

// A minimal machine scene controller, under the name the loader looks for.
class GamePlayScene : public SM::GameScene {
public:
    // One entry for each start, holding its frame number. It is static so that tests can read it
    // without finding the controller, and SetUp has to clear it.
    static inline std::vector<uint64_t> s_startFrames;
    engine::Routine StartGame() override {
        s_startFrames.push_back(engine::Time::FrameCount());
        // The loading screen stays up for at least one frame after the start, which lets a test
        // catch it still showing.
        co_yield engine::Wait::Frame();
        if (auto* loading = Finder::FindObjectInCached<LoadingUIManager>()) loading->HideLoading();
    }
};

class SceneFlowTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GamePlayScene::s_startFrames.clear();
        engine->Scenes().Register(GameApp::START_SCENE,
                                  [this](engine::Scene& scene) { BuildStartScene(scene, true); });
        // The same nodes without GameApp, so that nothing moves on to the machine scene while the
        // loading screen is tested.
        engine->Scenes().Register("LoadingOnly",
                                  [this](engine::Scene& scene) { BuildStartScene(scene, false); });
        engine->Scenes().Register(SM::GamePlaySceneLoader::MACHINE_SCENE, [](engine::Scene& scene) {
            scene.CreateRoot("Machine");
            scene.CreateRoot("GamePlayScene")->AddComponent<GamePlayScene>();
        });
    }
    // These settings belong to the process, not to the engine of one test. The cache goes as well,
    // since a test may have filled it from another resources folder.
    void TearDown() override {
        Constants::PersistentDataPath.clear();
        engine::Device::SetTargetFrameRate(60);
        engine::Resources::ClearCache();
        EngineTest::TearDown();
    }
    void BuildStartScene(engine::Scene& scene, bool withApp) {
        scene.CreateRoot("SceneManager")->AddComponent<SM::SceneManager>();
        scene.CreateRoot("GameData")->AddComponent<GameData>();
        engine::Canvas* canvas = engine::Canvas::Create("LoadingCanvas", 100);
        canvas->GetNode()->SetActive(false);  // the manager shows it on creation
        auto* group = canvas->GetNode()->AddComponent<engine::CanvasGroup>();
        engine::Node* label = engine::Node::Create("Label", canvas->GetNode());
        auto* animation = label->AddComponent<LoadingAnimation>();
        // The animation is added before the text it writes to, and linked here while the canvas is
        // still inactive.
        animation->m_text = label->AddComponent<engine::Text>();
        auto* loading = scene.CreateRoot("Loading")->AddComponent<LoadingUIManager>();
        loading->_canvas = canvas;
        loading->_canvasGroup = group;
        // Made last, so the scene manager, the game data and the loading screen exist before it.
        if (withApp) scene.CreateRoot("GameApp")->AddComponent<GameApp>();
    }
    // Looked up at each call; the node lives on after its scene is unloaded, so this works in the
    // later frames too.
    LoadingUIManager* Loading() { return Finder::FindObjectInCached<LoadingUIManager>(); }
};

TEST(FrameRateTest, OneProcessorOrLessThan1000MegabytesRunsAt30) {
    struct Case {
        int processors, memory, fps;
    };
    // The cases sit on the limits: 999 megabytes gives 30 and 1000 gives 60 with the same two
    // processors. A processor count of 0 is not taken for one processor and gives 60.
    for (Case c : {Case{1, 8000, 30}, Case{2, 999, 30}, Case{2, 1000, 60}, Case{8, 4000, 60},
                   Case{1, 500, 30}, Case{0, 1000, 60}})
        EXPECT_EQ(GameApp::FrameRateFor(c.processors, c.memory), c.fps)
            << c.processors << " cpu " << c.memory;
}

TEST_F(SceneFlowTest, StartUpSetsTheFrameRateTheDataFolderAndLoadsTheSettings) {
    // Plenty of memory, so the 30 below can only come from the single processor.
    engine::Device::OverrideHardware(1, 4000);
    engine->Scenes().LoadScene(GameApp::START_SCENE);
    // No frame has run yet: all of this is done by the time LoadScene returns.
    EXPECT_EQ(engine::Device::TargetFrameRate(), 30);
    EXPECT_EQ(Constants::PersistentDataPath, dataDir);
    ASSERT_NE(Finder::FindObjectInCached<GameData>(), nullptr);
    EXPECT_TRUE(Finder::FindObjectInCached<GameData>()->m_isLoaded());
    EXPECT_TRUE(Loading()->IsShowing());  // from the first frame
}

TEST_F(SceneFlowTest, StartUpLoadsThePlayerAfterTheSettings) {
    engine->Scenes().Register("WithPlayer", [this](engine::Scene& scene) {
        // The player's node is made before the GameData node, and its data is still there when
        // LoadScene returns.
        scene.CreateRoot("Player")->AddComponent<GameShuvel::Player>();
        BuildStartScene(scene, true);
    });
    engine->Scenes().LoadScene("WithPlayer");
    ASSERT_NE(GameShuvel::Player::Instance(), nullptr);
    EXPECT_NE(GameShuvel::Player::Instance()->m_playerData(), nullptr);
}

struct AwayListener {
    std::vector<int> seen;
    void OnAway(int seconds) { seen.push_back(seconds); }
};

TEST_F(SceneFlowTest, TheTimeAwayIsAnnouncedOnceBeforeTheMachineSceneLoads) {
    AwayListener listener;
    GameShuvel::GameEvents::m_onAppDurationFromLastStartChangeEvent.Subscribe(&listener,
                                                                              &AwayListener::OnAway);
    engine->Scenes().LoadScene(GameApp::START_SCENE);
    // Loading the scene alone announces nothing; the word comes with the first frame.
    EXPECT_TRUE(listener.seen.empty());
    Frames(1);
    EXPECT_EQ(listener.seen, (std::vector<int>{GameShuvel::GameOnline::m_appDurationFromLastStart}));
    // Thirteen frames in all, which goes past the tenth, by which the machine scene has loaded and
    // its controller started.
    Frames(12);
    EXPECT_EQ(listener.seen.size(), 1u);
    // The listener is a local variable and the event is static, so the subscription must not
    // outlive this test.
    GameShuvel::GameEvents::m_onAppDurationFromLastStartChangeEvent.Clear();
}

// Counted from the load, the start scene is gone after frame 2, the loader becomes current in
// frame 7 and the controller has started by frame 10. A change to any wait in the start-up shifts
// these numbers.
TEST_F(SceneFlowTest, TheStartSceneIsDetachedAndTheGameStartsFiveFramesLater) {
    engine->Scenes().LoadScene(GameApp::START_SCENE);
    Frames(1);  // GameApp starts: it waits a frame
    EXPECT_NE(engine->Scenes().GetSceneByName(GameApp::START_SCENE), nullptr);
    Frames(1);  // the start scene is unloaded, its nodes live on
    EXPECT_EQ(engine->Scenes().GetSceneByName(GameApp::START_SCENE), nullptr);
    EXPECT_NE(engine->Scenes().FindNode("GameApp"), nullptr);
    SM::SceneManager* scenes = SM::SceneManager::Instance();
    ASSERT_NE(scenes, nullptr);
    // Four frames after the unload is one short of the five, so there is no current loader yet.
    Frames(4);
    EXPECT_EQ(scenes->m_currentScene(), nullptr);
    Frames(1);  // five frames after the unload
    ASSERT_NE(scenes->m_currentScene(), nullptr);
    EXPECT_EQ(scenes->m_currentScene()->m_key(), "GamePlayScene");
    Frames(3);  // the machine scene loads, then one more frame
    EXPECT_NE(engine->Scenes().GetSceneByName("Machine3"), nullptr);
    ASSERT_EQ(GamePlayScene::s_startFrames.size(), 1u);
    EXPECT_TRUE(Loading()->IsShowing());
    EXPECT_NE(engine->Scenes().FindNode("GameData"), nullptr);  // the start scene's nodes survived the load
    // Long enough for the controller's one frame of waiting and the fade of three quarters of a
    // second.
    Seconds(1.0);
    EXPECT_FALSE(Loading()->IsShowing());
    EXPECT_EQ(GamePlayScene::s_startFrames.size(), 1u);
}

TEST_F(SceneFlowTest, WithTheMachineSceneAlreadyLoadedTheGameStartsAtOnceWithoutALoad) {
    engine->Scenes().LoadScene(GameApp::START_SCENE);
    // Additive keeps the start scene, and with it the scene manager, loaded next to the machine
    // scene.
    engine->Scenes().LoadScene("Machine3", engine::LoadSceneMode::Additive);
    engine::Scene* machine = engine->Scenes().GetSceneByName("Machine3");
    SM::SceneManager* scenes = SM::SceneManager::Instance();
    scenes->AddScene(std::make_unique<SM::GamePlaySceneLoader>());
    uint64_t frame = engine::Time::FrameCount();
    EXPECT_TRUE(scenes->StartScene<SM::GamePlaySceneLoader>());
    // No frame lies between StartScene and this check, so the loader must reach StartGame within
    // the call itself.
    ASSERT_EQ(GamePlayScene::s_startFrames.size(), 1u);
    EXPECT_EQ(GamePlayScene::s_startFrames[0], frame);
    // A second start of the current loader does nothing.
    EXPECT_TRUE(scenes->StartScene<SM::GamePlaySceneLoader>());
    // Ten frames go past the seventh, in which GameApp starts its loader in the test above; still
    // the controller is not started a second time.
    Frames(10);
    EXPECT_EQ(GamePlayScene::s_startFrames.size(), 1u);
    // The same scene object as before, so it was not loaded anew.
    EXPECT_EQ(engine->Scenes().GetSceneByName("Machine3"), machine);
}

TEST_F(SceneFlowTest, UnknownAndDuplicateLoadersAreErrors) {
    auto* scenes = MakeNode("scenes")->AddComponent<SM::SceneManager>();
    // Nothing has been added yet, so the loader's type is unknown to this manager.
    EXPECT_FALSE(scenes->StartScene<SM::GamePlaySceneLoader>());
    EXPECT_TRUE(Logged("SceneManager: no loader GamePlaySceneLoader"));
    EXPECT_TRUE(scenes->AddScene(std::make_unique<SM::GamePlaySceneLoader>()));
    EXPECT_FALSE(scenes->AddScene(std::make_unique<SM::GamePlaySceneLoader>()));
    EXPECT_TRUE(Logged("SceneManager: a loader GamePlaySceneLoader was added already"));
    // Neither a failed start nor adding a loader makes one current.
    EXPECT_EQ(scenes->m_currentScene(), nullptr);
}

TEST_F(SceneFlowTest, WithoutTheEntityCatalogueTheGameStaysOnTheLoadingScreen) {
    std::filesystem::create_directories(dataDir + "/empty-resources");
    engine::Device::SetResourcesPath(dataDir + "/empty-resources");
    // Without this, a catalogue cached by earlier work could still be served after the change of
    // folder.
    engine::Resources::ClearCache();
    engine->Scenes().LoadScene(GameApp::START_SCENE);
    Frames(12);
    EXPECT_TRUE(Logged("error load prefab db"));
    EXPECT_TRUE(GamePlayScene::s_startFrames.empty());
    // Well beyond the length of the fade, so a hide that had begun would be over by now.
    Seconds(2);
    EXPECT_TRUE(Loading()->IsShowing());
}

TEST_F(SceneFlowTest, AMachineSceneWithoutItsControllerIsAnError) {
    // Takes the place of the builder SetUp registered under this name. The scene loads, but
    // without a controller nobody starts the game or hides the loading screen.
    engine->Scenes().Register("Machine3", [](engine::Scene& scene) { scene.CreateRoot("Machine"); });
    engine->Scenes().LoadScene(GameApp::START_SCENE);
    Frames(12);
    EXPECT_TRUE(Logged("no GamePlayScene in the scene Machine3"));
    EXPECT_TRUE(Loading()->IsShowing());
}

// Two loaders, to see the end of one and the start of the next run side by side.
std::vector<std::string> g_flow;
class MenuLoader : public SM::SceneLoader {
public:
    const std::string& m_key() const override {
        // The key is returned by reference, so the string has to outlive the call.
        static const std::string key = "MenuScene";
        return key;
    }
    engine::Routine OnSceneStart(SceneLoader* from) override {
        // For the first loader started there is none before it, and from is null.
        g_flow.push_back(std::string("menu start from ") + (from ? from->m_key() : "none"));
        co_yield engine::Wait::Frame();
        g_flow.push_back("menu started");
    }
    engine::Routine OnSceneEnd(SceneLoader* to) override {
        // Each routine writes one line before and one after its frame of waiting, so the order of
        // lines in g_flow shows how two routines overlap.
        g_flow.push_back("menu end to " + to->m_key());
        co_yield engine::Wait::Frame();
        g_flow.push_back("menu ended");
    }
};
// Must follow another loader, since it reads the key of from without asking whether there is one.
// It has no OnSceneEnd of its own because no test leaves it.
class ShopLoader : public SM::SceneLoader {
public:
    const std::string& m_key() const override {
        static const std::string key = "ShopScene";
        return key;
    }
    engine::Routine OnSceneStart(SceneLoader* from) override {
        g_flow.push_back("shop start from " + from->m_key());
        co_yield engine::Wait::Frame();
        g_flow.push_back("shop started");
    }
};

TEST_F(SceneFlowTest, TheOldLoaderEndsWhileTheNewOneStarts) {
    g_flow.clear();
    auto* scenes = MakeNode("scenes")->AddComponent<SM::SceneManager>();
    scenes->AddScene(std::make_unique<MenuLoader>());
    scenes->AddScene(std::make_unique<ShopLoader>());
    scenes->StartScene<MenuLoader>();
    // Gives the menu the frame it needs to finish starting; otherwise its last line would mix with
    // those of the switch.
    Frames(1);
    scenes->StartScene<ShopLoader>();
    // The new loader is current at once, while the old one is still ending.
    EXPECT_EQ(scenes->m_currentScene()->m_key(), "ShopScene");
    Frames(1);
    // The switch runs the first half of the end, then the first half of the start; the next frame
    // finishes both in the same order.
    EXPECT_EQ(g_flow,
              (std::vector<std::string>{"menu start from none", "menu started", "menu end to ShopScene",
                                        "shop start from MenuScene", "menu ended", "shop started"}));
}

class LoadingScreenTest : public SceneFlowTest {
protected:
    void SetUp() override {
        SceneFlowTest::SetUp();
        // Without GameApp, only the test itself shows or hides the screen after its creation.
        engine->Scenes().LoadScene("LoadingOnly");
        loading = Loading();
        group = loading->_canvasGroup.Get();
    }
    LoadingUIManager* loading = nullptr;
    engine::CanvasGroup* group = nullptr;
};

TEST_F(LoadingScreenTest, ShowingWhileShownDoesNotRestartTheFade) {
    // An odd value as a marker: a fade that started again would move it within the 30 frames.
    group->SetAlpha(0.4f);
    loading->ShowLoading();
    Frames(30);
    EXPECT_FLOAT_EQ(group->GetAlpha(), 0.4f);
}

TEST_F(LoadingScreenTest, HidingFadesOutOverThreeQuartersOfASecondThenHides) {
    loading->HideLoading();
    // The call only begins the fade; the alpha moves with the frames.
    EXPECT_FLOAT_EQ(group->GetAlpha(), 1.0f);
    // At 60 frames a second the fade takes 45 frames. After 22 it is about half way, and after 22
    // + 24 = 46 it is just over.
    Frames(22);
    EXPECT_TRUE(loading->IsShowing());
    EXPECT_GT(group->GetAlpha(), 0.0f);
    Frames(24);
    EXPECT_FALSE(loading->IsShowing());
    EXPECT_FLOAT_EQ(group->GetAlpha(), 0.0f);
    loading->HideLoading();  // hidden: nothing happens
    Frames(5);
    EXPECT_FALSE(loading->IsShowing());
}

TEST_F(LoadingScreenTest, ShowingFromHiddenFadesInFromZero) {
    loading->HideLoading();
    // One second outlasts the fade, so the screen is fully hidden before it is shown again.
    Seconds(1);
    loading->ShowLoading();
    EXPECT_TRUE(loading->IsShowing());
    EXPECT_FLOAT_EQ(group->GetAlpha(), 0.0f);
    // 20 of the 45 frames leave the alpha between the ends; 46 in all bring it to 1.
    Frames(20);
    EXPECT_GT(group->GetAlpha(), 0.0f);
    EXPECT_LT(group->GetAlpha(), 1.0f);
    Frames(26);
    EXPECT_FLOAT_EQ(group->GetAlpha(), 1.0f);
}

TEST_F(LoadingScreenTest, TheWordCyclesThroughFourTextsAQuarterSecondEach) {
    auto* text = engine->Scenes().FindNode("LoadingCanvas/Label")->GetComponent<engine::Text>();
    std::vector<std::string> seen = {text->GetText()};
    // 120 frames are two seconds, so eight changes of a quarter second each. With the text at the
    // start that makes nine entries, two full rounds and the first word again.
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        if (text->GetText() != seen.back()) seen.push_back(text->GetText());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Loading", "Loading.", "Loading..", "Loading...", "Loading",
                                              "Loading.", "Loading..", "Loading...", "Loading"}));
}

TEST_F(SceneFlowTest, TheAutomationStateReportsTheGame) {
    engine->Scenes().LoadScene(GameApp::START_SCENE);
    // The start scene has no GameState, so the test adds one for the report to read.
    MakeNode("GameState")->AddComponent<GameState>()->ChangeState(GameState::State::Initialize);
    // The loader is current from the seventh frame, and the loading screen is still up in the
    // eighth.
    Frames(8);
    auto state = engine::AutomationServer::State();
    ASSERT_TRUE(state.contains("gameState"));
    const auto& s = state["gameState"];
    EXPECT_EQ(s["state"], "Initialize");
    EXPECT_EQ(s["settingsLoaded"], true);
    // The report gives the loader's type name, not its key, which is GamePlayScene.
    EXPECT_EQ(s["currentScene"], "GamePlaySceneLoader");
    EXPECT_EQ(s["loadingShowing"], true);
}

}  // namespace
}  // namespace TavrelGame
