#pragma once
#include <functional>

// The parts' own headers, so that whoever takes the parts can hold them.
#include "engine/render/Camera.h"
#include "game/effects/Blast.h"
#include "game/effects/EffectManager.h"
#include "game/effects/ItemDropQueue.h"
#include "game/effects/Machine_Explosion.h"
#include "game/machine/CameraControl.h"
#include "game/machine/CameraShake.h"
#include "game/machine/CoinCannon.h"
#include "game/machine/DropRegionInfo.h"
#include "game/machine/GameItemCollector.h"
#include "game/machine/ItemManager.h"
#include "game/machine/Machine.h"
#include "game/machine/MachineSerializer.h"
#include "game/machine/PlayerInput.h"
#include "game/machine/Pusher.h"
#include "game/machine/Wall.h"

namespace engine {
class AutomationServer;
class Node;
class Scene;
class SceneManager;
}  // namespace engine

namespace TavrelGame::GameShuvel {

class MainHud;
class GameItemBatchHandler;
class ComboManager;
class ExtraReward;
class PraisePopupManager;

// The builder of the machine scene "Machine3": a bright arcade coin pusher
// seen from the front and above. The root node "Machine3" carries the
// Machine; the game-play controller is added to it by the root hook, inside
// the scene's build scope, so that everything wakes together.
class Machine3Scene {
public:
    static constexpr const char* SCENE_NAME = "Machine3";
    // The physics layer of the drop area's tap surface: taps are cast against it alone.
    static constexpr const char* DROP_AREA_LAYER_NAME = "DropArea";

    // What the builder made, for the root hook, tools and tests. Valid while the scene lives.
    struct Parts {
        engine::Node* root = nullptr;
        Machine* machine = nullptr;
        Pusher* pusher = nullptr;
        Wall* wall = nullptr;
        GameItemCollector* collector = nullptr;
        ItemManager* itemManager = nullptr;
        // Left to the game-play side, which pays the items it hands over; null from the builder.
        GameItemBatchHandler* batchHandler = nullptr;
        MachineSerializer* serializer = nullptr;
        ItemDropQueue* dropQueue = nullptr;
        DropRegionInfo* dropRegion = nullptr;
        PlayerInput* playerInput = nullptr;
        CoinCannon* cannon = nullptr;
        CameraControl* cameraControl = nullptr;
        CameraShake* cameraShake = nullptr;
        engine::Camera* camera = nullptr;
        engine::Node* cameraStartPoint = nullptr;
        engine::Node* cameraMainPoint = nullptr;
        engine::Node* itemContainer = nullptr;
        engine::Node* tapSurface = nullptr;
        MainHud* hud = nullptr;
        EffectManager* effects = nullptr;
        Blast* blast = nullptr;
        Machine_Explosion* explosion = nullptr;
        ComboManager* combo = nullptr;
        ExtraReward* extraReward = nullptr;
        PraisePopupManager* praise = nullptr;
    };
    using RootHook = std::function<void(const Parts& parts)>;

    // Registers the builder under SCENE_NAME.
    static void Register(engine::SceneManager& scenes);
    // Called with the parts inside the build scope of every build (the game-play controller's place).
    static void SetRootHook(RootHook hook);
    // Builds the machine into `scene` (the active scene when null).
    static Parts Build(engine::Scene* scene = nullptr);
    // The parts of the machine scene that was built last, while it lives; a null root otherwise.
    static Parts Current();

    // The layer of the tap surface, named on first use.
    static int DropAreaLayer();

    // {"cmd":"drop","at":[u,v]}: taps the screen over the input drop region at
    // fractions u, v of its width (left to right) and depth (back to front).
    static void RegisterAutomation(engine::AutomationServer& server);
};

}  // namespace TavrelGame::GameShuvel
