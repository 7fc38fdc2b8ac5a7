#pragma once
#include <SDL.h>

#include <map>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Engine;
class Window;

// Turns SDL events into the engine's: the left mouse button and fingers into
// pointers (mouse 0, fingers from 1) in drawable pixels from the top-left;
// Escape (and Android's back) released into the back key; focus, minimise and
// restore, and going to and from the background into the application's focus,
// pause and resume; closing into quit. Arrow keys tilt the accelerometer
// stand-in away from its rest reading while they are held. Platform code
// only: the game never sees SDL.
class SdlPlatformEvents {
public:
    static constexpr float TILT_DEGREES = 30;         // how far a held arrow key tilts
    static constexpr float TILT_SPEED = 120;          // degrees per second toward the tilt
    static constexpr Vector3 REST_READING{0, 0, -1};  // flat on a table

    explicit SdlPlatformEvents(Engine& engine, Window* window = nullptr);

    // Drawable pixels per window unit, for mouse positions (the window's scale when there is one).
    void SetPixelScale(float scale) { m_scale = scale; }
    // True when the event meant something to the game.
    bool Handle(const SDL_Event& event);
    // Moves the accelerometer stand-in toward the held arrow keys by `dt` seconds.
    void Update(float dt);
    Vector2 Tilt() const { return m_tilt; }

private:
    Vector2 MousePosition(int x, int y) const;
    Vector2 FingerPosition(float x, float y) const;
    void Pause(bool paused);

    Engine& m_engine;
    Window* m_window;
    float m_scale = 1;
    bool m_mouseDown = false;
    std::map<SDL_FingerID, int> m_fingers;
    bool m_left = false, m_right = false, m_up = false, m_down = false;
    Vector2 m_tilt;  // degrees: x tips toward the right edge, y toward the top edge
    bool m_paused = false;
};

}  // namespace engine
