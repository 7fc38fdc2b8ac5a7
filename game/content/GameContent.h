#pragma once
#include <memory>

namespace engine {
class AudioSystem;
class AutomationServer;
class Engine;
class EventSystem;
class GuiSystem;
class JavaBridgeInbox;
class PhysicsWorld;
}  // namespace engine

namespace TavrelGame::GameShuvel {

// Everything the game adds to a running engine: the engine systems it plays
// on (physics, pointer routing, UI, audio, the plugin's messages), its scenes and their wiring. The
// app makes one, then calls Start to load the start scene.
class GameContent {
public:
    GameContent(engine::Engine& engine, bool headless);
    ~GameContent();
    GameContent(const GameContent&) = delete;
    GameContent& operator=(const GameContent&) = delete;

    void RegisterAutomation(engine::AutomationServer& server);
    // Loads the start scene; the game runs from there on its own.
    void Start();

private:
    engine::Engine& m_engine;
    std::unique_ptr<engine::PhysicsWorld> m_physics;
    std::unique_ptr<engine::EventSystem> m_events;
    std::unique_ptr<engine::GuiSystem> m_gui;
    std::unique_ptr<engine::AudioSystem> m_audio;
    std::unique_ptr<engine::JavaBridgeInbox> m_pluginMessages;
};

}  // namespace TavrelGame::GameShuvel
