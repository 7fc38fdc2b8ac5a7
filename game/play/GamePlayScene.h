#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/framework/GameScene.h"

namespace engine {
class Camera;
class Node;
}  // namespace engine

namespace TavrelGame {
class GameState;
}

namespace TavrelGame::GameShuvel {

class BeginnerKit;
class CameraControl;
class CoinCannon;
class CoinRegenerationManager;
class GameItem;
class GameItemBatchHandler;
class ItemManager;
class Machine;
class MachineSerializer;
class PlayerInput;

// The controller of the machine scene: runs a game's start-up (restore the
// board, hide the loading screen, glide the camera in, start the pusher), turns
// touches on the drop area into paid coin drops, pays out what the collector
// hands over, and saves on pause, quit and the back key.
class GamePlayScene : public SM::GameScene {
public:
    static constexpr const char* STATE_SECTION = "interactionEnable";

    static GamePlayScene* Instance() { return s_instance.Get(); }

    // Set with the scene.
    engine::Ref<GameItemBatchHandler> _entityHandler;
    engine::Ref<engine::Node> m_cameraStartPoint;
    engine::Ref<engine::Node> m_cameraMainPoint;
    engine::Ref<CameraControl> _cameraControl;

    // Touches count only while true; false until the start-up ends.
    bool m_interactionEnable = false;

    // What became of a touch on the drop area.
    enum class TouchOutcome {
        Dropped,
        NotRunning,       // the start-up has not ended, or the game is not Running
        DropTaskWaiting,  // a queued drop task holds taps
        WalletEmpty,
        QueueEmpty,  // the coin queue has no ready slot
        NoCoin,      // the coin could not be made
    };
    // The outcome of the last touch and how many touches came so far, so that
    // whoever tapped can tell whether its tap arrived and what it did.
    TouchOutcome m_lastTouchOutcome() const { return m_lastTouch; }
    int m_touchCount() const { return m_touches; }

    CameraControl* m_cameraControl() const;
    MachineSerializer* m_machineSerializer() const;
    ItemManager* m_itemManager() const;
    CoinRegenerationManager* m_coinRegenerationManager() const;
    CoinCannon* m_coinCannon() const;
    PlayerInput* m_dropAreaInputUI() const;
    Machine* m_currentMachine() const;
    engine::Camera* m_mainCamera() const;
    // Running, Paused or Leaving.
    bool m_isGameStarted() const;

    engine::Routine StartGame() override;
    void OnPlayerTouch(engine::Vector3 pos);
    void OnCollectItem(GameItem* gameItem);
    void HandleGameItemInInvalidPos(GameItem* gameItem);
    void SaveData(bool shouldAsync);
    // The promoted app's offer card takes part in its slot's draw exactly while the plugin has an icon ad.
    void UpdateAppPushState();
    // The beginner kit's offer card takes part exactly while the kit is available.
    void UpdateBeginnerPushState();
    // The kit's card slides in at once while the kit is available.
    void ForceShowBeginnerKitPushIfAvailable();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    TouchOutcome TryDrop(engine::Vector3 pos);
    void OnCollectGameItem(GameItem* gameItem);
    void OnSceneQuit();
    // The banner when ads may show, the idle interstitials, and the collected-coin total to the leaderboard.
    void SetupAdsAndRank();
    // After the back key's save: the plugin's exit dialog, unless something covers the table.
    void ShowExitDialogOnBackKey();
    // At the end of a frame, once an item was paid for (and the player saved
    // its record for it): saves the board with the player in the background, so
    // that a kill at any moment finds a wallet and a board from one moment. It
    // waits (holding the player's own snapshot back) for a frame in which no
    // coin is in the air or falling off the table, which neither file holds,
    // for at most SaveSlot::SAVE_INTERVAL. A drop since then is undone by a
    // kill, coin and charge together. True while it holds.
    bool Checkpoint();
    bool AnythingInFlight() const;
    GameState* FindGameState() const;

    static inline engine::Ref<GamePlayScene> s_instance;
    engine::Ref<MachineSerializer> m_serializer;
    engine::Ref<ItemManager> m_items;
    engine::Ref<CoinRegenerationManager> m_regeneration;
    engine::Ref<CoinCannon> m_cannon;
    engine::Ref<PlayerInput> m_input;
    engine::Ref<Machine> m_machine;
    engine::Ref<engine::Camera> m_camera;
    int m_offlineReward = 0;
    TouchOutcome m_lastTouch = TouchOutcome::NotRunning;
    int m_touches = 0;
    bool m_subscribed = false;
    engine::Ref<BeginnerKit> m_kitListened;
    // An item was paid for since the last checkpoint, first at this real time.
    bool m_checkpointDue = false;
    double m_checkpointDueSince = 0;
};

}  // namespace TavrelGame::GameShuvel
