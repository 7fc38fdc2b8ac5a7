#pragma once
#include <string>

#include "engine/time/Routine.h"

namespace engine {
class Node;
}

namespace TavrelGame::SM {

class GameScene;

// Brings one scene up and down for the scene manager; one loader per kind of scene.
class SceneLoader {
public:
    virtual ~SceneLoader() = default;

    // The class name of the scene controller that marks the root node of this loader's scene.
    virtual const std::string& m_key() const = 0;
    // Runs when this loader's scene is started; `fromScene` is the previous loader or none.
    virtual engine::Routine OnSceneStart(SceneLoader* fromScene);
    // Runs on the previous loader when another one starts.
    virtual engine::Routine OnSceneEnd(SceneLoader* toScene);
    // The first root node, in scene order then root order, that carries a controller of kind m_key.
    virtual engine::Node* GetSceneRoot();

protected:
    // The controller of kind m_key on `root`, if any.
    GameScene* FindController(engine::Node* root) const;
};

}  // namespace TavrelGame::SM
