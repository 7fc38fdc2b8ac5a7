#pragma once
#include "game/framework/SceneSingleton.h"

namespace engine {
class Node;
class Component;
}  // namespace engine

namespace TavrelGame {

// The one way the game reaches its scene-wide managers.
class Finder {
public:
    template <typename T>
    static T* FindObjectInCached() {
        return SceneSingleton<T>::Instance();
    }
    // The node or component given is not needed: there is one object of the kind.
    template <typename T>
    static T* FindObjectInCached(const engine::Node*) {
        return SceneSingleton<T>::Instance();
    }
    template <typename T>
    static T* FindObjectInCached(const engine::Component*) {
        return SceneSingleton<T>::Instance();
    }
};

}  // namespace TavrelGame
