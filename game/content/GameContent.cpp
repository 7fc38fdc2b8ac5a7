#include "game/content/GameContent.h"

#include "engine/audio/AudioAutomation.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/GuiSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/JavaBridgeInbox.h"
#include "game/content/DailyRewardCommands.h"
#include "game/content/DebugCommands.h"
#include "game/content/EffectCommands.h"
#include "game/content/FreeAdCommands.h"
#include "game/content/GameAudio.h"
#include "game/content/Machine3Scene.h"
#include "game/content/PanelCommands.h"
#include "game/content/PopupCommands.h"
#include "game/content/PushCommands.h"
#include "game/content/PuzzleEpisodes.h"
#include "game/content/SamplePopup.h"
#include "game/content/SpinCommands.h"
#include "game/content/StartScene.h"
#include "game/content/effects/EffectTemplates.h"
#include "game/content/items/BoardItemTemplates.h"
#include "game/content/screens/GameScreens.h"
#include "game/economy/CoinQueueRecover.h"
#include "game/economy/CoinRegenerationManager.h"
#include "game/features/FreeAd.h"
#include "game/features/GameShopManager.h"
#include "game/framework/GameState.h"
#include "game/machine/CameraControl.h"
#include "game/machine/Shuvel.h"
#include "game/platform/AdvertisementManager.h"
#include "game/platform/AdvertisementPolicy.h"
#include "game/platform/GameAnalyticsManager.h"
#include "game/platform/GameRankManger.h"
#include "game/platform/PlatformAutomation.h"
#include "game/play/GameItemBatchHandler.h"
#include "game/play/GamePlayScene.h"

namespace TavrelGame::GameShuvel {

namespace {

// Ads, analytics and the leaderboard. The plugin addresses its messages to
// the first two by their nodes' names.
void AddPlatformServices(engine::Node* parent) {
    engine::Node* ads = engine::Node::Create(Advertisement::AdvertisementManager::NODE_NAME, parent);
    ads->AddComponent<Advertisement::AdvertisementManager>();
    auto* policy = ads->AddComponent<Advertisement::AdvertisementPolicy>();
    // A new player's first level is free of ads.
    policy->m_noAdsMaxLevel = 1;
    // The plugin's store addresses its grants to the shop by its node's name; every grant removes the ads.
    auto* shop =
        engine::Node::Create(Shop::GameShopManager::NODE_NAME, parent)->AddComponent<Shop::GameShopManager>();
    shop->m_onBuyNoAdsCompleted.Subscribe(policy, &Advertisement::AdvertisementPolicy::OnBuyNoAdsCompleted);
    engine::Node::Create(Analytics::GameAnalyticsManager::NODE_NAME, parent)
        ->AddComponent<Analytics::GameAnalyticsManager>();
    engine::Node::Create("GameRankManger", parent)->AddComponent<Rank::GameRankManger>();
}

// The game-play side of the machine scene: the game's root component, its sound, the
// state the features watch, the economy's per-game managers and the
// controller. They are made before the controller so that it finds them when
// it wakes.
void AddGamePlay(const Machine3Scene::Parts& parts) {
    engine::Node* root = parts.root;
    root->AddComponent<Shuvel>();
    GameAudio::Build(root, parts.camera ? parts.camera->GetNode() : nullptr);
    engine::Node* managers = engine::Node::Create("GamePlay", root);
    managers->AddComponent<GameState>();
    managers->AddComponent<CoinRegenerationManager>();
    managers->AddComponent<CoinQueueRecover>();
    managers->AddComponent<FreeAd>();
    GameItemBatchHandler* batch =
        parts.batchHandler ? parts.batchHandler : managers->AddComponent<GameItemBatchHandler>();
    AddPlatformServices(managers);
    PuzzleEpisodes::Add(managers);
    auto* scene = root->AddComponent<GamePlayScene>();
    scene->_entityHandler = batch;
    scene->_cameraControl = parts.cameraControl;
    scene->m_cameraStartPoint = parts.cameraStartPoint;
    scene->m_cameraMainPoint = parts.cameraMainPoint;
}

// The table's physics. A heap pushed at 0.65 units a second must slide as a
// whole: with the default wake speed (0.3) resting coins woke only for a
// neighbour faster than the push that reaches them through the heap, so the
// front rows held still like a wall and about 5 coins in 60 s went over the
// edge. Waking for any neighbour faster than 0.02 lets the push travel: about
// 65 coins in the same minute, at 9.5 times real time for 300 coins
// (coinpusher-bench game).
engine::PhysicsSettings MachinePhysics() {
    engine::PhysicsSettings s;
    s.wakeLinearSpeed = 0.02f;
    return s;
}

}  // namespace

GameContent::GameContent(engine::Engine& engine, bool headless) : m_engine(engine) {
    m_physics = std::make_unique<engine::PhysicsWorld>(MachinePhysics());
    m_events = std::make_unique<engine::EventSystem>();
    m_gui = std::make_unique<engine::GuiSystem>();
    m_audio = std::make_unique<engine::AudioSystem>(headless);
    m_pluginMessages = std::make_unique<engine::JavaBridgeInbox>();
    engine.AddSystem(m_physics.get());
    engine.AddSystem(m_events.get());
    engine.AddSystem(m_gui.get());
    engine.AddSystem(m_audio.get());
    engine.AddSystem(m_pluginMessages.get());
    Content::BoardItemTemplates::Register();
    Content::EffectTemplates::Register();
    SamplePopup::Register();
    GameScreens::Register();
    StartScene::Register(engine.Scenes());
    Machine3Scene::Register(engine.Scenes());
    Machine3Scene::SetRootHook(&AddGamePlay);
}

GameContent::~GameContent() {
    // The scenes' bodies and sounds go while the systems they live in still run.
    m_engine.DestroyAllScenes();
    Machine3Scene::SetRootHook(nullptr);
    PopupCommands::Unregister();
    PanelCommands::Unregister();
    SpinCommands::Unregister();
    DailyRewardCommands::Unregister();
    DebugCommands::Unregister();
    FreeAdCommands::Unregister();
    PuzzleEpisodes::Unregister();
    m_engine.RemoveSystem(m_pluginMessages.get());
    m_engine.RemoveSystem(m_audio.get());
    m_engine.RemoveSystem(m_gui.get());
    m_engine.RemoveSystem(m_events.get());
    m_engine.RemoveSystem(m_physics.get());
}

void GameContent::RegisterAutomation(engine::AutomationServer& server) {
    Machine3Scene::RegisterAutomation(server);
    engine::AudioAutomation::Register(server);
    PopupCommands::Register(server);
    PanelCommands::Register(server);
    PuzzleEpisodes::Register(server);
    PlatformAutomation::Register(server);
    FreeAdCommands::Register(server);
    EffectCommands::Register(server);
    PushCommands::Register(server);
    SpinCommands::Register(server);
    DailyRewardCommands::Register();
    DebugCommands::Register();
}

void GameContent::Start() {
    m_engine.Scenes().LoadScene(StartScene::SCENE_NAME);
}

}  // namespace TavrelGame::GameShuvel
