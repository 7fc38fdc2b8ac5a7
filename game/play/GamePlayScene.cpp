/*
 * Runs one play session on the coin table, from the loading screen to the last save. StartGame
 * restores the board with time stopped, shows its popups one after another, and only then sets
 * m_interactionEnable, which TryDrop tests before it spends a coin. Collected items enter through
 * OnCollectGameItem, wait in the batch handler and come back through OnCollectItem, which pays
 * them and marks a checkpoint as due. Checkpoint, registered with SaveSlot, saves in the
 * background once nothing is in flight or the wait has run out. Pause, quit and the back key go
 * through the same SaveData but wait for the files.
 */
#include "game/play/GamePlayScene.h"

#include "engine/automation/AutomationServer.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/gui/Button.h"
#include "engine/io/KeyValueStore.h"
#include "engine/log/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/debug/BuildDebugDB.h"
#include "game/economy/CoinQueueRecover.h"
#include "game/economy/CoinRegenerationManager.h"
#include "game/economy/GameEvents.h"
#include "game/economy/Inventory.h"
#include "game/economy/Player.h"
#include "game/effects/ItemDropQueue.h"
#include "game/effects/RewardManager.h"
#include "game/features/BeginnerKit.h"
#include "game/features/DailyRewardUtility.h"
#include "game/features/FreeAd.h"
#include "game/features/PushSlot.h"
#include "game/features/RandomPushManager.h"
#include "game/framework/EntityBuilderManager.h"
#include "game/framework/EntityFactory.h"
#include "game/framework/Finder.h"
#include "game/framework/GameState.h"
#include "game/framework/TableCover.h"
#include "game/hud/AppPush.h"
#include "game/hud/BeginnerKitPush.h"
#include "game/hud/MainHud.h"
#include "game/hud/MainHudAnimation.h"
#include "game/hud/UIDailyRewardPopup.h"
#include "game/machine/CameraControl.h"
#include "game/machine/CoinCannon.h"
#include "game/machine/GameItem.h"
#include "game/machine/GameItemCollector.h"
#include "game/machine/ItemManager.h"
#include "game/machine/Machine.h"
#include "game/machine/MachineSerializer.h"
#include "game/machine/PlayerInput.h"
#include "game/machine/Pusher.h"
#include "game/machine/Shuvel.h"
#include "game/platform/AdvertisementManager.h"
#include "game/platform/AdvertisementPolicy.h"
#include "game/platform/AnalyticsProxy.h"
#include "game/platform/GameAnalyticsManager.h"
#include "game/platform/GameOnline.h"
#include "game/platform/GameRankManger.h"
#include "game/play/GameItemBatchHandler.h"
#include "game/play/GameSaves.h"
#include "game/play/LoadingUIManager.h"
#include "game/play/PayoutRules.h"
#include "game/storage/GameData.h"
#include "game/storage/SaveSlot.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPopup.h"

namespace TavrelGame::GameShuvel {

using engine::Wait;

namespace {
// Null while there is no player, so callers test the result before they touch the wallet.
Inventory* TheInventory() {
    Player* player = Player::Instance();
    return player ? player->GetInventory() : nullptr;
}
}  // namespace

CameraControl* GamePlayScene::m_cameraControl() const {
    return _cameraControl.Get();
}
MachineSerializer* GamePlayScene::m_machineSerializer() const {
    return m_serializer.Get();
}
ItemManager* GamePlayScene::m_itemManager() const {
    return m_items.Get();
}
CoinRegenerationManager* GamePlayScene::m_coinRegenerationManager() const {
    return m_regeneration.Get();
}
CoinCannon* GamePlayScene::m_coinCannon() const {
    return m_cannon.Get();
}
PlayerInput* GamePlayScene::m_dropAreaInputUI() const {
    return m_input.Get();
}
// Null until step 3 of StartGame has found the machine, which is why pause, quit and the back key
// test it before they save.
Machine* GamePlayScene::m_currentMachine() const {
    return m_machine.Get();
}
engine::Camera* GamePlayScene::m_mainCamera() const {
    return m_camera.Get();
}

void GamePlayScene::Awake() {
    s_instance = this;
    m_camera = engine::Camera::Main();
    m_items = Finder::FindObjectInCached<ItemManager>();
    if (ItemManager* items = m_items.Get(); items && items->m_itemContainerTr) {
        items->m_itemContainerTr->SetActive(false);  // nothing shows or moves before the board is restored
    }
    m_regeneration = Finder::FindObjectInCached<CoinRegenerationManager>();
    m_cannon = Finder::FindObjectInCached<CoinCannon>();
    m_input = Finder::FindObjectInCached<PlayerInput>();
    m_serializer = Finder::FindObjectInCached<MachineSerializer>();
    // Goes through Instance() on each call and captures nothing, so with no scene the section
    // reads false and does not reach into a destroyed object.
    engine::AutomationServer::SetStateSection(STATE_SECTION, [] {
        GamePlayScene* scene = Instance();
        return engine::AutomationServer::Json(scene && scene->m_interactionEnable);
    });
}

void GamePlayScene::OnDestroy() {
    // m_kitListened holds the very kit that was subscribed to, so the handler comes off that
    // object whatever BeginnerKit::Instance() returns by now.
    if (BeginnerKit* kit = m_kitListened.Get())
        kit->m_onVisibleChangeEvent.Unsubscribe(this, &GamePlayScene::UpdateBeginnerPushState);
    m_kitListened = nullptr;
    // Set in step 4 of StartGame, so a scene destroyed earlier has nothing to undo here. The input
    // and the machine are tested because they may already be gone.
    if (m_subscribed) {
        if (PlayerInput* input = m_input.Get())
            input->m_onPlayerTouchEvent.Unsubscribe(this, &GamePlayScene::OnPlayerTouch);
        if (Machine* machine = m_machine.Get(); machine && machine->m_itemCollector)
            machine->m_itemCollector->m_onCollectGameItemEvent.Unsubscribe(this,
                                                                           &GamePlayScene::OnCollectGameItem);
        m_subscribed = false;
    }
    // Only the scene that is still the current instance clears the shared hooks. If another
    // scene's Awake has already taken s_instance, the checkpoint and the state section are left to
    // that scene.
    if (s_instance.Get() == this) {
        SaveSlot::SetCheckpoint(nullptr);
        s_instance = nullptr;
        engine::AutomationServer::RemoveStateSection(STATE_SECTION);
    }
}

GameState* GamePlayScene::FindGameState() const {
    return Finder::FindObjectInCached<GameState>();
}

// False during Initialize, so a pause, quit or back key while the board is being restored cannot
// save a half-built board. Paused and Leaving count as started, because the game still has
// progress worth saving then.
bool GamePlayScene::m_isGameStarted() const {
    GameState* state = FindGameState();
    if (!state) return false;
    GameState::State s = state->m_state();
    return s == GameState::State::Running || s == GameState::State::Paused || s == GameState::State::Leaving;
}

// A coroutine that gives up control at each co_yield, so objects can come and go between its
// steps; that is why references are tested at each use and not once at the top. The state turns
// Running only in step 7, after the board is complete.
engine::Routine GamePlayScene::StartGame() {
    // 1.
    if (GameState* state = FindGameState()) state->ChangeState(GameState::State::Initialize);
    co_yield Wait::Frame();
    co_yield Wait::Frame();
    // 2. The settings table must be there before anything reads it.
    for (;;) {
        // Looked up anew on each pass, so the loop also waits for a GameData that does not exist
        // yet. There is no time limit: the start-up stays here until the table is loaded.
        GameData* data = Finder::FindObjectInCached<GameData>();
        if (data && data->m_isLoaded()) break;
        co_yield Wait::Frame();
    }
    // 3.
    m_machine = engine::Engine::Get().Scenes().FindObjectOfType<Machine>();
    co_yield Wait::Frame();

    // 4. Offline reward and the board.
    if (CoinRegenerationManager* regeneration = m_regeneration.Get()) {
        regeneration->UpdateOfflineReward(GameOnline::m_appDurationFromLastStart);
        // Kept in a field for now and added to the wallet in step 9, after the camera glide and
        // not behind the loading screen.
        m_offlineReward = regeneration->GetCoinGainWhileOffline();
    }
    // The free videos' cool-downs ran on while the game was closed.
    if (FreeAd* freeAd = FreeAd::Instance())
        freeAd->OnAppDurationFromLastStartChange(GameOnline::m_appDurationFromLastStart);
    if (CameraControl* camera = m_cameraControl()) camera->SetCamera(m_camera.Get());
    if (PlayerInput* input = m_input.Get()) input->SetCamera(m_camera.Get());
    // The flag keeps a second run of StartGame from subscribing the handlers again, and tells
    // OnDestroy that there is something to undo.
    if (!m_subscribed) {
        if (PlayerInput* input = m_input.Get())
            input->m_onPlayerTouchEvent.Subscribe(this, &GamePlayScene::OnPlayerTouch);
        // The collector hangs on the machine, so this must come after step 3.
        if (Machine* machine = m_machine.Get(); machine && machine->m_itemCollector)
            machine->m_itemCollector->m_onCollectGameItemEvent.Subscribe(this,
                                                                         &GamePlayScene::OnCollectGameItem);
        m_subscribed = true;
    }
    if (MachineSerializer* serializer = m_serializer.Get()) {
        // The data must be loaded before the board can be rebuilt from it. The item container is
        // still inactive at this point, and step 5 turns it on.
        serializer->LoadData();
        serializer->RestoreMachineFromSavedata();
    }
    engine::Time::SetTimeScale(0);  // the restored board stands still behind the loading screen
    co_yield Wait::Frame();

    // 5.
    if (ItemManager* items = m_items.Get(); items && items->m_itemContainerTr)
        items->m_itemContainerTr->SetActive(true);
    // The items are active from here, but the time scale stays 0 until step 7.
    co_yield Wait::Frame();

    // 6. Warm the cached lookups the game reaches later, then tidy memory once before play.
    Finder::FindObjectInCached<EntityBuilderManager>();
    Finder::FindObjectInCached<Shuvel>();
    Finder::FindObjectInCached<ItemDropQueue>();
    Finder::FindObjectInCached<RandomPushManager>();
    // Settles whether the card is in the draw well before step 13 schedules the pushes.
    UpdateAppPushState();
    if (Player* player = Player::Instance(); player && player->m_playerData()) {
        // The two analytics calls count levels differently: with m_level() at 4, the player level
        // is sent as 5 and EntryLevel gets 4.
        Analytics::AnalyticsProxy::SetPlayerLevel(player->m_level() + 1);
        if (auto* analytics = Analytics::GameAnalyticsManager::Instance())
            analytics->EntryLevel(player->m_level());
    }
    engine::Device::CollectMemory();
    co_yield Wait::Frame();

    // 7.
    if (RewardManager* rewards = RewardManager::Instance()) rewards->UpdatePlayerLevelUpReward(false);
    if (LoadingUIManager* loading = Finder::FindObjectInCached<LoadingUIManager>()) loading->HideLoading();
    // Running is set before the clock starts again, so saves are allowed from the first moving
    // frame on. Touches are still refused until m_interactionEnable is set in step 13.
    if (GameState* state = FindGameState()) state->ChangeState(GameState::State::Running);
    engine::Time::SetTimeScale(1);
    if (CameraControl* camera = m_cameraControl()) {
        // Jumps to the start point first, so that the glide to the main point begins there
        // wherever the camera stood.
        camera->MoveCameraToWithNoAnim(m_cameraStartPoint.Get());
        camera->MoveCameraTo(m_cameraMainPoint.Get(), true);
    }
    if (MainHud* hud = Finder::FindObjectInCached<MainHud>()) {
        if (MainHudAnimation* animation = hud->m_animation()) animation->Show();
        // Set in both directions, so a button left active in the scene is hidden when m_isDebug is
        // false.
        if (engine::Button* more = hud->m_buttonMoreSettings.Get())
            more->GetNode()->SetActive(DebugBuild::BuildDebugDB::Instance().m_isDebug);
    }
    // 8. Tested at once, in the frame the glide starts.
    while (m_cameraControl() && m_cameraControl()->m_isMovingCamera())
        co_yield Wait::Frame();

    // 9.
    SetupAdsAndRank();
    if (m_offlineReward > 0) {
        if (Inventory* inventory = TheInventory())
            inventory->ChangeVirtualItem(VirtualItemType::Coin, m_offlineReward,
                                         InventoryItemReasonType::Regeneration);
    }

    // 10. The daily calendar waits for the player.
    if (DailyRewardUtility::HasDailyReward() ||
        engine::KeyValueStore::Default().GetInt(DailyRewardUtility::ALWAYS_SHOW_KEY) == 1) {
        UI::UIManager* popups = UI::UIManager::Instance();
        engine::Ref<UI::UIPopup> daily =
            popups ? popups->ShowPopup(UI::UIPopupNameType::DailyReward) : nullptr;
        if (UI::UIPopup* popup = daily.Get())
            if (auto* calendar = popup->GetNode()->GetComponent<Popup::UIDailyRewardPopup>())
                calendar->UpdateUI();
        // The popup counts as closed once it is gone or its node is inactive. With no UIManager
        // the reference is empty and the wait ends at once. The waits in steps 11 and 12 work the
        // same way.
        while (daily.Get() && daily.Get()->GetNode()->ActiveSelf())
            co_yield Wait::Frame();
    }

    // 11. The beginner kit's offer, its clock started the first time it is found on offer.
    if (BeginnerKit* kit = BeginnerKit::Instance(); kit && kit->IsAvailable()) {
        kit->StartTimer();
        UI::UIManager* popups = UI::UIManager::Instance();
        engine::Ref<UI::UIPopup> offer =
            popups ? popups->ShowPopup(UI::UIPopupNameType::BeginnerKit) : nullptr;
        while (offer.Get() && offer.Get()->GetNode()->ActiveSelf())
            co_yield Wait::Frame();
    }
    // Listens even when the kit is not available now, because the card must follow later changes.
    // The test on m_kitListened keeps it to one subscription.
    if (BeginnerKit* kit = BeginnerKit::Instance(); kit && !m_kitListened) {
        kit->m_onVisibleChangeEvent.Subscribe(this, &GamePlayScene::UpdateBeginnerPushState);
        m_kitListened = kit;
    }
    // Called once directly, so the card's state is right now and does not depend on a first event.
    UpdateBeginnerPushState();

    // 12. The free gift box, when the plugin offers one, waits for the player too.
    if (auto* policy = Advertisement::AdvertisementPolicy::Instance();
        policy && policy->CanShowFreeAdGiftbox()) {
        UI::UIManager* popups = UI::UIManager::Instance();
        engine::Ref<UI::UIPopup> gift =
            popups ? popups->ShowPopup(UI::UIPopupNameType::FreeGiftbox) : nullptr;
        while (gift.Get() && gift.Get()->GetNode()->ActiveSelf())
            co_yield Wait::Frame();
    }

    // 13.
    if (Machine* machine = m_machine.Get(); machine && machine->m_pusher) machine->m_pusher->StartAnim();
    // Comes after the popups: while one of them was being waited for, TryDrop answered NotRunning
    // and no tap could spend a coin.
    m_interactionEnable = true;
    if (RandomPushManager* push = Finder::FindObjectInCached<RandomPushManager>()) push->SchedulePush();
    ForceShowBeginnerKitPushIfAvailable();
    // The callback stays registered after this routine has ended, so it holds a Ref and not a bare
    // pointer. If the scene is gone it returns false, which holds nothing back.
    engine::Ref<GamePlayScene> self(this);
    SaveSlot::SetCheckpoint([self] {
        GamePlayScene* scene = self.Get();
        return scene && scene->Checkpoint();
    });
}

// A missing advertisement manager counts as having no icon ad, so the card is excluded. Runs at
// start-up and again on each return from a pause in a started game, since the ad may have come or
// gone meanwhile.
void GamePlayScene::UpdateAppPushState() {
    RandomPushManager* push = Finder::FindObjectInCached<RandomPushManager>();
    AppPush* card = push ? push->FindPush<AppPush>() : nullptr;
    if (!card || !card->m_slot) return;
    auto* ads = Advertisement::AdvertisementManager::Instance();
    card->m_slot->SetExcluded(card, !(ads && ads->HaveIconAd()));
}

// Called by the kit's visible-change event and once by StartGame. A missing kit counts as not
// available and excludes the card.
void GamePlayScene::UpdateBeginnerPushState() {
    RandomPushManager* push = Finder::FindObjectInCached<RandomPushManager>();
    BeginnerKitPush* card = push ? push->FindPush<BeginnerKitPush>() : nullptr;
    if (!card || !card->m_slot) return;
    BeginnerKit* kit = BeginnerKit::Instance();
    card->m_slot->SetExcluded(card, !(kit && kit->IsAvailable()));
}

// Unlike UpdateBeginnerPushState, this leaves the slot untouched when the kit is not available.
// StartGame calls it after that method, so the card is no longer excluded when it is forced in.
void GamePlayScene::ForceShowBeginnerKitPushIfAvailable() {
    BeginnerKit* kit = BeginnerKit::Instance();
    if (!kit || !kit->IsAvailable()) return;
    RandomPushManager* push = Finder::FindObjectInCached<RandomPushManager>();
    BeginnerKitPush* card = push ? push->FindPush<BeginnerKitPush>() : nullptr;
    if (card && card->m_slot) card->m_slot->ForceToShowPushItem(card, true);
}

void GamePlayScene::SetupAdsAndRank() {
    Advertisement::AdvertisementPolicy* policy = Advertisement::AdvertisementPolicy::Instance();
    if (policy && policy->CanShowAds())
        if (auto* ads = Advertisement::AdvertisementManager::Instance()) ads->ShowBanner();
    if (policy) policy->ScheduleInterstitialAds();
    Player* player = Player::Instance();
    if (auto* rank = Rank::GameRankManger::Instance(); rank && player && player->m_playerData())
        rank->UploadCoinToLeaderboard(player->m_playerData()->coinFromCollected);
}

bool GamePlayScene::Checkpoint() {
    if (!m_checkpointDue) return false;
    if (!m_isGameStarted()) {
        // The mark is dropped, not kept, so a payment from before cannot trigger a save once a
        // game is started again.
        m_checkpointDue = false;
        return false;
    }
    // Measured in real time from the first payment since the last checkpoint, so a time scale of 0
    // does not stretch the wait.
    double waited = engine::Time::RealtimeSinceStartup() - m_checkpointDueSince;
    // Both conditions must hold to wait. If the interval were 10 s, a coin still falling after 9.9
    // s would return true, while at 10 s the save goes ahead even with coins in the air.
    if (AnythingInFlight() && waited < SaveSlot::SAVE_INTERVAL) return true;
    m_checkpointDue = false;
    SaveData(true);
    return false;
}

// Looks for two cases: items on the dropping list, and board items whose node lies below the
// table's flat height, so are falling off it. With the table at y = 2, an item at 1.9 counts and
// one at exactly 2 does not. Without an item manager or a flat-height node the answer falls back
// to false, so a checkpoint is not held up by what cannot be measured.
bool GamePlayScene::AnythingInFlight() const {
    ItemManager* items = m_items.Get();
    if (!items) return false;
    if (!items->m_droppingList().empty()) return true;
    Machine* machine = m_machine.Get();
    const engine::Node* flat = machine ? machine->m_flatHeightTr.Get() : nullptr;
    if (!flat) return false;
    float table = flat->GetPosition().y;
    for (const GameItem* item : items->GetOnBoardItemList())
        if (item->GetNode()->GetPosition().y < table) return true;
    return false;
}

// Counts refused touches too, and stores the outcome in the same call, so a rise in m_touchCount()
// comes with the matching m_lastTouchOutcome().
void GamePlayScene::OnPlayerTouch(engine::Vector3 pos) {
    ++m_touches;
    m_lastTouch = TryDrop(pos);
}

// The checks run in a fixed order and the first that fails names the outcome. The wallet is
// charged last, once the coin exists. With one coin left, a touch that gets through leaves 0, and
// the next one opens the NoMoreCoin popup and returns WalletEmpty.
GamePlayScene::TouchOutcome GamePlayScene::TryDrop(engine::Vector3 pos) {
    GameState* state = FindGameState();
    if (!m_interactionEnable || !state || state->m_state() != GameState::State::Running)
        return TouchOutcome::NotRunning;
    ItemDropQueue* dropQueue = Finder::FindObjectInCached<ItemDropQueue>();
    if (dropQueue && !dropQueue->m_dropTasks().empty()) return TouchOutcome::DropTaskWaiting;
    Inventory* inventory = TheInventory();
    if (!inventory) return TouchOutcome::WalletEmpty;
    if (inventory->GetVirtualItem(VirtualItemType::Coin) <= 0) {
        if (UI::UIManager* popups = UI::UIManager::Instance())
            popups->ShowPopup(UI::UIPopupNameType::NoMoreCoin);
        return TouchOutcome::WalletEmpty;
    }
    // UseCoinQueue() takes a ready slot as well as testing for one, so it comes after the wallet
    // check; asked earlier, a touch with an empty wallet would use up a slot.
    CoinQueueRecover* queue = Finder::FindObjectInCached<CoinQueueRecover>();
    if (!queue || !queue->UseCoinQueue()) return TouchOutcome::QueueEmpty;
    // The cast gives null both when nothing was created and when the entity is not a GameItem, so
    // one test covers both.
    auto* coin = dynamic_cast<GameItem*>(EntityFactory::CreateEntity(EntityName::GoldCoin));
    if (!coin) {
        engine::Log::Error("GoldCoin could not be made");
        return TouchOutcome::NoCoin;
    }
    if (ItemManager* items = m_items.Get())
        items->DropItem(coin, pos, ItemManager::KEEP_TILT, SpawnSourceType::User);
    // Listeners hear of the drop before the charge, so one that reads the wallet here still sees
    // the amount from before it.
    GameEvents::OnPlayerDropItem(coin);
    inventory->ChangeVirtualItem(VirtualItemType::Coin, -1, InventoryItemReasonType::PlayerDrop);
    return TouchOutcome::Dropped;
}

// Queued and not paid on the spot: the handler passes the item to OnCollectItem after the frame's
// updates, so payments come in one ordered batch.
void GamePlayScene::OnCollectGameItem(GameItem* gameItem) {
    if (GameItemBatchHandler* handler = _entityHandler.Get()) handler->AddToQueue(gameItem);
}

// Pays before it raises the event, so listeners find the wallet and the experience already
// updated.
void GamePlayScene::OnCollectItem(GameItem* gameItem) {
    if (!gameItem) return;
    PayoutRules::Pay(gameItem, m_machine.Get());
    GameEvents::OnGameItemCollected(gameItem);
    // The time is taken only for the first payment after a checkpoint. Items paid at 3 s, 5 s and
    // 8 s leave it at 3 s; if each one restarted it, a steady stream of items could put the save
    // off without end.
    if (!m_checkpointDue) m_checkpointDueSince = engine::Time::RealtimeSinceStartup();
    m_checkpointDue = true;
}

// Hands the item to the collector's water path and does not remove it here, so the collector stays
// in charge of how items leave the board.
void GamePlayScene::HandleGameItemInInvalidPos(GameItem* gameItem) {
    if (Machine* machine = m_machine.Get(); machine && machine->m_itemCollector)
        machine->m_itemCollector->CollectInWater(gameItem);
}

// With true the files are written in the background. With false the call returns only after the
// savers' waits are done, which pause and quit need because the process may be stopped right after
// them.
void GamePlayScene::SaveData(bool shouldAsync) {
    GameSaves::SaveAll(shouldAsync);
}

void GamePlayScene::OnApplicationPause(bool paused) {
    engine::Log::Info(engine::Str("GamePlayScene OnApplicationPause ", paused ? "true" : "false"));
    // Covers both directions: before the game has started, a pause saves nothing and a resume
    // reports no paused time.
    if (!m_machine || !m_isGameStarted()) return;
    if (paused) {
        SaveData(false);
        return;
    }
    UpdateAppPushState();
    // Brought up to date before it is read below. A duration of 0 is not passed on to the
    // listeners.
    GameOnline::UpdateAppPausedDuration();
    if (GameOnline::m_appPausedDuration != 0)
        GameEvents::OnAppPausedDurationChange(GameOnline::m_appPausedDuration);
    GameOnline::TouchOnlineTime();
}

void GamePlayScene::OnApplicationQuit() {
    engine::Log::Info("GamePlayScene OnApplicationQuit");
    OnSceneQuit();
}

void GamePlayScene::OnSceneQuit() {
    engine::Log::Info("OnSceneQuit");
    if (!m_isGameStarted()) {
        engine::Log::Error("Game is not inited");
        return;
    }
    if (!m_machine) {
        engine::Log::Error("No machine");
        return;
    }
    // Leaving makes TryDrop refuse touches, so no further drop changes the wallet or the board.
    // m_isGameStarted() stays true in this state.
    if (GameState* state = FindGameState()) state->ChangeState(GameState::State::Leaving);
    SaveData(false);
    engine::Log::Info("Exit");
}

void GamePlayScene::Update() {
    // The back key's one reader during play: it saves. The popup stack is not asked
    // (UIManager::BackKeyPressed), so one press never acts twice.
    if (m_machine && m_isGameStarted() && engine::Input::BackKeyReleased()) SaveData(false);
    // Runs after the blocking save above, so the progress is already written when the exit dialog
    // comes up.
    ShowExitDialogOnBackKey();
}

void GamePlayScene::ShowExitDialogOnBackKey() {
    if (!m_machine || !m_isGameStarted() || !engine::Input::BackKeyReleased()) return;
    // A popup or panel takes the back key for itself; so does the prize wheel
    // until it has closed (its panel counts among the nodes in front of the table).
    if (TableCover::IsTableCovered()) return;
    // Without an advertisement manager there is no dialog, and the back key has only saved.
    if (auto* ads = Advertisement::AdvertisementManager::Instance()) ads->ShowExitDialog();
}

}  // namespace TavrelGame::GameShuvel
