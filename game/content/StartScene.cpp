#include "game/content/StartScene.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/SpriteSet.h"
#include "engine/gui/Text.h"
#include "engine/gui/UIFactory.h"
#include "engine/gui/UIImage.h"
#include "game/economy/AbilityManager.h"
#include "game/economy/Inventory.h"
#include "game/economy/Player.h"
#include "game/features/BeginnerKit.h"
#include "game/framework/SceneManager.h"
#include "game/play/GameApp.h"
#include "game/play/LoadingAnimation.h"
#include "game/play/LoadingUIManager.h"
#include "game/storage/GameData.h"

namespace TavrelGame::GameShuvel {

namespace {

// Covers the screen while the machine loads: a deep violet backdrop, a big
// coin and the animated word.
LoadingUIManager* BuildLoadingScreen(engine::Scene& scene) {
    engine::Canvas* canvas = engine::Canvas::Create("LoadingCanvas", 100);
    canvas->GetNode()->SetActive(false);  // the manager shows it when it wakes
    auto* group = canvas->GetNode()->AddComponent<engine::CanvasGroup>();
    engine::Node* root = canvas->GetNode();
    engine::UIImage* backdrop =
        engine::UIFactory::MakeImage(root, "Backdrop", "", {720, 1280}, engine::Color::FromHex(0x3a1f6e));
    // Stretching makes the backdrop follow its parent, so the 720 by 1280 above is only a starting
    // size.
    engine::RectTransform::Of(backdrop->GetNode())->Stretch();
    engine::UIFactory::MakeImage(root, "Glow", engine::SpriteSet::GLOW, {520, 520},
                                 engine::Color::FromHex(0xffd75a, 0.45f), {0, 80});
    engine::UIFactory::MakeImage(root, "Coin", engine::SpriteSet::COIN, {260, 260}, engine::Color::White(),
                                 {0, 80});
    engine::Text* label = engine::UIFactory::MakeLabel(root, "Label", "Loading", 64, engine::Color::White(),
                                                       {600, 100}, {0, -160});
    auto* animation = label->GetNode()->AddComponent<LoadingAnimation>();
    animation->m_text = label;
    // The manager gets a root of its own, because inside the canvas it would be inactive along
    // with it and could not show it.
    auto* loading = scene.CreateRoot("Loading")->AddComponent<LoadingUIManager>();
    loading->_canvas = canvas;
    loading->_canvasGroup = group;
    return loading;
}

}  // namespace

// Only hands over the address of Build; no node is created here.
void StartScene::Register(engine::SceneManager& scenes) {
    scenes.Register(SCENE_NAME, &StartScene::Build);
}

void StartScene::Build(engine::Scene& scene) {
    scene.CreateRoot("SceneManager")->AddComponent<SM::SceneManager>();
    scene.CreateRoot("GameData")->AddComponent<GameData>();
    engine::Node* player = scene.CreateRoot("Player");
    player->AddComponent<Inventory>();
    player->AddComponent<AbilityManager>();
    player->AddComponent<Player>();
    // Beside the player, whose record holds its clock: it hears the time away raised at start-up.
    player->AddComponent<BeginnerKit>();
    BuildLoadingScreen(scene);
    // Last: it loads the settings and the player when it wakes.
    scene.CreateRoot("GameApp")->AddComponent<GameApp>();
}

}  // namespace TavrelGame::GameShuvel
