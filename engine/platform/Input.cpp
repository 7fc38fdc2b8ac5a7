/*
 * Collects posted input under a mutex and turns it into a steady per-frame picture. Posts go to a
 * waiting list and a back key counter; BeginFrame moves them into the frame's state, which the
 * getters then read. The getters take no lock, so they belong on the thread that runs BeginFrame.
 */
#include "engine/platform/Input.h"

#include <mutex>

namespace engine {

namespace {
struct InputState {
    std::mutex mutex;  // posts may come from another thread (the phone's UI thread)
    std::vector<PointerEvent> posted;
    std::vector<PointerEvent> frame;
    int backPosted = 0;
    bool backThisFrame = false;
    bool down = false;
    Vector2 position;
    Vector3 acceleration{0, 0, -1};
    Vector2 screen{540, 960};
};
// Built at first use, so posting works even during another static object's initialization.
InputState& S() {
    static InputState s;
    return s;
}
}  // namespace

void Input::PostPointer(const PointerEvent& e) {
    std::lock_guard lock(S().mutex);
    S().posted.push_back(e);
}

void Input::PostTap(Vector2 position, int pointerId) {
    PostPointer({PointerEvent::Type::Down, pointerId, position});
    PostPointer({PointerEvent::Type::Up, pointerId, position});
}

void Input::PostBackKey() {
    std::lock_guard lock(S().mutex);
    ++S().backPosted;
}

const std::vector<PointerEvent>& Input::PointerEvents() {
    return S().frame;
}
bool Input::BackKeyReleased() {
    return S().backThisFrame;
}
bool Input::AnyPointerDown() {
    return S().down;
}
Vector2 Input::PointerPosition() {
    return S().position;
}
Vector3 Input::Acceleration() {
    return S().acceleration;
}
void Input::SetAcceleration(const Vector3& a) {
    S().acceleration = a;
}
Vector2 Input::ScreenSize() {
    return S().screen;
}
void Input::SetScreenSize(Vector2 size) {
    S().screen = size;
}

void Input::BeginFrame() {
    InputState& s = S();
    std::lock_guard lock(s.mutex);
    // Swapping hands over the new events without copying and lets the two vectors reuse their
    // storage; the clear then drops the previous frame's events. A reference from PointerEvents
    // shows the new contents from here on.
    s.frame.swap(s.posted);
    s.posted.clear();
    // Replayed in order, so the state is the one after the last event: a tap within one frame
    // leaves down false, though both its events are in the list.
    for (const PointerEvent& e : s.frame) {
        s.position = e.position;
        if (e.type == PointerEvent::Type::Down) s.down = true;
        if (e.type == PointerEvent::Type::Up) s.down = false;
    }
    // One release per frame, so two quick presses read as two frames.
    s.backThisFrame = s.backPosted > 0;
    // Three posted releases make three successive frames report true, as the counter goes 2, 1, 0.
    if (s.backPosted > 0) --s.backPosted;
}

void Input::Reset() {
    InputState& s = S();
    std::lock_guard lock(s.mutex);
    s.posted.clear();
    s.frame.clear();
    s.backPosted = 0;
    s.backThisFrame = false;
    s.down = false;
    // These two values repeat the initializers in InputState and must change along with them.
    s.acceleration = {0, 0, -1};
    s.screen = {540, 960};
}

}  // namespace engine
