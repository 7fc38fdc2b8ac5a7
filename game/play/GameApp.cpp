/*
 * Prepares the process in Awake, then carries the launch through two routines chained from Start.
 * StartUp measures and announces the time away, waits a frame, registers the game-play loader and
 * detaches the start scene; StartGamePlay lets some frames pass and starts that loader. The player
 * is loaded in Awake because the time away is read from the stamp in its record. Between Awake and
 * OnDestroy the launch state can also be read as an automation section.
 */
#include "game/play/GameApp.h"

#include "engine/automation/AutomationServer.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/Device.h"
#include "engine/tween/TweenSystem.h"
#include "game/economy/GameEvents.h"
#include "game/economy/Inventory.h"  // Player.h holds a Ref to it
#include "game/economy/Player.h"
#include "game/features/DailyRewardUtility.h"
#include "game/framework/Constants.h"
#include "game/framework/Finder.h"
#include "game/framework/GameState.h"
#include "game/framework/SceneManager.h"
#include "game/platform/GameOnline.h"
#include "game/play/GamePlaySceneLoader.h"
#include "game/play/LoadingUIManager.h"
#include "game/storage/GameData.h"

namespace TavrelGame {

namespace {
constexpr const char* STATE_SECTION = "gameState";
// Tweens the loading screen and the first popups need, made before play rather than during it.
constexpr size_t TWEENS_AT_START = 64;

// Looks everything up afresh on each call. An object that does not exist yet gives null, false or
// 0 instead of an error, so the section can be read at any stage of the launch.
engine::AutomationServer::Json GameStateSection() {
    engine::AutomationServer::Json s = engine::AutomationServer::Json::object();
    auto* state = Finder::FindObjectInCached<GameState>();
    // Before the machine scene there is no GameState: its state reads null.
    s["state"] = state ? engine::AutomationServer::Json(GameState::StateName(state->m_state()))
                       : engine::AutomationServer::Json(nullptr);
    auto* data = Finder::FindObjectInCached<GameData>();
    s["settingsLoaded"] = data && data->m_isLoaded();
    s["settingsDirty"] = data && data->m_isDirty();
    s["settingsCount"] = data ? data->GetValueCount() : 0;
    SM::SceneManager* scenes = SM::SceneManager::Instance();
    std::string current = scenes ? scenes->CurrentSceneName() : std::string();
    s["currentScene"] =
        current.empty() ? engine::AutomationServer::Json(nullptr) : engine::AutomationServer::Json(current);
    auto* loading = Finder::FindObjectInCached<LoadingUIManager>();
    s["loadingShowing"] = loading && loading->IsShowing();
    s["targetFrameRate"] = engine::Device::TargetFrameRate();
    return s;
}
}  // namespace

int GameApp::FrameRateFor(int processorCount, int systemMemoryMB) {
    // Either condition alone lowers the rate: 1 processor with 4096 MB gives 30, 4 processors with
    // 999 MB give 30, and 4 with 1000 MB give 60.
    return processorCount == 1 || systemMemoryMB < 1000 ? 30 : 60;
}

void GameApp::Awake() {
    engine::Device::SetTargetFrameRate(
        FrameRateFor(engine::Device::ProcessorCount(), engine::Device::SystemMemoryMB()));
    // Tweens are pooled and recycled by the tween system itself.
    engine::EnsureTweenSystem(engine::Engine::Get()).Reserve(TWEENS_AT_START);
    // Set before the settings and the player load, so that code reading the constant during those
    // loads finds it filled in.
    Constants::PersistentDataPath = engine::Device::PersistentDataPath();
    engine::Device::EnsureDirectory(Constants::PersistentDataPath);
    if (auto* data = Finder::FindObjectInCached<GameData>())
        data->Load();
    else
        engine::Log::Error("GameApp: no GameData in the scene");
    if (auto* player = GameShuvel::Player::Instance()) player->Load();
    engine::AutomationServer::SetStateSection(STATE_SECTION, &GameStateSection);
}

void GameApp::OnDestroy() {
    engine::AutomationServer::RemoveStateSection(STATE_SECTION);
}

void GameApp::Start() {
    StartRoutine(StartUp());
}

engine::Routine GameApp::StartUp() {
    // Measured before play begins, since a save renews the stamp and the time away would then
    // count from that save. Only whole minutes count: 150 seconds away become 120.
    GameShuvel::GameOnline::UpdateAppDurationFromLastStart();
    GameShuvel::GameEvents::OnAppDurationFromLastStartChange(
        GameShuvel::GameOnline::m_appDurationFromLastStart);
    GameShuvel::DailyRewardUtility::GetSignInTime();
    co_yield engine::Wait::Frame();
    InitSceneLoader();
    DetachScene();
    StartRoutine(StartGamePlay());
}

void GameApp::InitSceneLoader() {
    SM::SceneManager* scenes = SM::SceneManager::Instance();
    if (!scenes) {
        engine::Log::Error("GameApp: no SceneManager");
        return;
    }
    // The scene manager takes ownership of the loader. StartGamePlay later asks for it by type
    // alone, so it has to be added first.
    scenes->AddScene(std::make_unique<SM::GamePlaySceneLoader>());
}

void GameApp::DetachScene() {
    engine::SceneManager& scenes = engine::Engine::Get().Scenes();
    engine::Scene* start = scenes.GetSceneByName(START_SCENE);
    if (!start) return;
    // The roots are moved out before the unload, which would otherwise take them along with the
    // scene.
    for (engine::Node* root : start->GetRootNodes())
        scenes.KeepAcrossLoads(root);
    scenes.UnloadScene(START_SCENE);
}

engine::Routine GameApp::StartGamePlay() {
    for (int i = 0; i < FRAMES_BEFORE_GAME_PLAY; ++i)
        co_yield engine::Wait::Frame();
    // Looked up again after the wait rather than held across frames, during which the manager
    // could have gone.
    if (SM::SceneManager* scenes = SM::SceneManager::Instance())
        scenes->StartScene<SM::GamePlaySceneLoader>();
    else
        engine::Log::Error("GameApp: no SceneManager");
}

}  // namespace TavrelGame
