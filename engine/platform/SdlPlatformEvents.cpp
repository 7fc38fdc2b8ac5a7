/*
 * Translates one SDL event at a time into pointer posts, back-key posts and application notices,
 * and keeps the state needed to make the stream consistent: which fingers are down, whether the
 * mouse button is held, whether the application is paused. Handle only records the arrow keys;
 * Update, called once the events are drained, moves the tilt toward them and publishes the
 * acceleration. Mouse and finger positions reach the same drawable-pixel space by different
 * routes, the mouse through a cached scale and fingers through the screen size.
 */
#include "engine/platform/SdlPlatformEvents.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"

namespace engine {

SdlPlatformEvents::SdlPlatformEvents(Engine& engine, Window* window) : m_engine(engine), m_window(window) {
    if (window) m_scale = window->PixelScale();
}

Vector2 SdlPlatformEvents::MousePosition(int x, int y) const {
    return {x * m_scale, y * m_scale};
}

Vector2 SdlPlatformEvents::FingerPosition(float x, float y) const {
    // SDL gives finger positions as fractions of the window, 0 to 1, so they are stretched by the
    // screen size instead of m_scale: 0.5 across a 1080-pixel screen is 540.
    Vector2 screen = Input::ScreenSize();
    return {x * screen.x, y * screen.y};
}

void SdlPlatformEvents::Pause(bool paused) {
    // Minimising and going to the background can both ask for a pause; only a change of state
    // reaches the engine, so it gets one notice per transition.
    if (paused == m_paused) return;
    m_paused = paused;
    m_engine.SendApplicationPause(paused);
}

bool SdlPlatformEvents::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            m_engine.SendApplicationQuit();
            return true;
        case SDL_APP_WILLENTERBACKGROUND:
            Pause(true);
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            Pause(false);
            return true;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    m_engine.SendApplicationFocus(true);
                    return true;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    m_engine.SendApplicationFocus(false);
                    return true;
                case SDL_WINDOWEVENT_MINIMIZED:
                    Pause(true);
                    return true;
                case SDL_WINDOWEVENT_RESTORED:
                    Pause(false);
                    return true;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    if (m_window) {
                        // UpdateSize recomputes the window's pixel scale, so it has to run before
                        // the scale is copied; otherwise mouse positions would keep using the old
                        // ratio.
                        m_window->UpdateSize();
                        m_scale = m_window->PixelScale();
                    }
                    return true;
                default:
                    return false;
            }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches come as finger events; SDL's copies of them as mouse clicks would count twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // A release without a press, or a second press, is dropped, so downs and ups of
            // pointer 0 strictly alternate.
            if (down == m_mouseDown) return false;
            m_mouseDown = down;
            Input::PostPointer({down ? PointerEvent::Type::Down : PointerEvent::Type::Up, 0,
                                MousePosition(e.button.x, e.button.y)});
            return true;
        }
        case SDL_MOUSEMOTION:
            // A finger on a phone only moves while it touches; the mouse plays the same part.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !m_mouseDown) return false;
            Input::PostPointer({PointerEvent::Type::Move, 0, MousePosition(e.motion.x, e.motion.y)});
            return true;
        case SDL_FINGERDOWN: {
            // Takes the lowest number from 1 that no held finger uses: with 1 and 3 down, the new
            // finger becomes 2. The break leaves before the loop's increment, so id is still the
            // free number.
            int id = 1;
            for (bool taken = true; taken; ++id) {
                taken = false;
                for (auto& [finger, pointer] : m_fingers)
                    taken = taken || pointer == id;
                if (!taken) break;
            }
            m_fingers[e.tfinger.fingerId] = id;
            Input::PostPointer({PointerEvent::Type::Down, id, FingerPosition(e.tfinger.x, e.tfinger.y)});
            return true;
        }
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            auto it = m_fingers.find(e.tfinger.fingerId);
            // Motion or release of a finger whose press was not seen has no pointer number, and is
            // ignored.
            if (it == m_fingers.end()) return false;
            bool up = e.type == SDL_FINGERUP;
            Input::PostPointer({up ? PointerEvent::Type::Up : PointerEvent::Type::Move, it->second,
                                FingerPosition(e.tfinger.x, e.tfinger.y)});
            // Erased after the post, which still reads the number through the iterator; from here
            // on the next finger may reuse it.
            if (up) m_fingers.erase(it);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = e.type == SDL_KEYDOWN;
            SDL_Scancode key = e.key.keysym.scancode;
            switch (key) {
                // Arrows only set flags here. Key repeats set the same flag again and do no harm.
                case SDL_SCANCODE_LEFT:
                    m_left = down;
                    return true;
                case SDL_SCANCODE_RIGHT:
                    m_right = down;
                    return true;
                case SDL_SCANCODE_UP:
                    m_up = down;
                    return true;
                case SDL_SCANCODE_DOWN:
                    m_down = down;
                    return true;
                case SDL_SCANCODE_ESCAPE:
                case SDL_SCANCODE_AC_BACK:
                    // The back key acts on release, so holding it down posts nothing until it is
                    // let go.
                    if (down || e.key.repeat) return false;
                    Input::PostBackKey();
                    return true;
                case SDL_SCANCODE_F11:
                case SDL_SCANCODE_RETURN:
                    // Unlike the back key this acts on the first press, and repeats are dropped so
                    // that a held key does not flip the mode back and forth. Return counts only
                    // together with Alt.
                    if (!down || e.key.repeat || !m_window) return false;
                    if (key == SDL_SCANCODE_RETURN && !(e.key.keysym.mod & KMOD_ALT)) return false;
                    m_window->ToggleFullscreen();
                    // The ratio of drawable pixels to window units may differ in the new mode, so
                    // the cached copy is refreshed at once.
                    m_scale = m_window->PixelScale();
                    return true;
                default:
                    return false;
            }
        }
        default:
            return false;
    }
}

void SdlPlatformEvents::Update(float dt) {
    // Opposite arrows held together cancel out, giving a target of 0 on that axis.
    Vector2 target((m_right ? TILT_DEGREES : 0) - (m_left ? TILT_DEGREES : 0),
                   (m_up ? TILT_DEGREES : 0) - (m_down ? TILT_DEGREES : 0));
    // At 60 frames a second a step is 2 degrees, so a full tilt of 30 takes 15 frames. A negative
    // dt counts as zero, which keeps the tilt from moving away from its target.
    float step = TILT_SPEED * std::max(dt, 0.0f);
    Vector2 tilt(Mathf::MoveTowards(m_tilt.x, target.x, step), Mathf::MoveTowards(m_tilt.y, target.y, step));
    if (tilt == m_tilt) return;  // nothing moved: leave the reading to whoever set it last
    m_tilt = tilt;
    // Gravity seen by a phone lying face up, tipped by the two angles: toward the
    // right edge gravity gains +x, toward the top edge +y.
    float ax = m_tilt.x * Mathf::DEG2RAD, ay = m_tilt.y * Mathf::DEG2RAD;
    // The vector keeps length 1 whatever the angles. Tipped 30 degrees right and 0 up it is about
    // (0.5, 0, -0.87); with both at 0 it is the rest reading.
    Vector3 g(std::sin(ax), std::sin(ay) * std::cos(ax), -std::cos(ax) * std::cos(ay));
    Input::SetAcceleration(g);
}

}  // namespace engine
