#pragma once
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// A pointer (mouse button or finger) event in screen pixels, origin at the
// top-left corner, y growing downward.
struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type = Type::Down;
    int pointerId = 0;
    Vector2 position;
};

// The input of one frame. Platform back ends (the window, the automation
// protocol) post events at any time; they become this frame's events when the
// frame begins, so every reader of a frame sees the same events.
class Input {
public:
    static void PostPointer(const PointerEvent& e);
    // A tap: down and up at one point, in the same frame.
    static void PostTap(Vector2 position, int pointerId = 0);
    static void PostBackKey();

    // This frame's pointer events, in order.
    static const std::vector<PointerEvent>& PointerEvents();
    // True in the frame in which the back key was released.
    static bool BackKeyReleased();
    static bool AnyPointerDown();
    static Vector2 PointerPosition();

    // A tilt reading in units of g; flat on a table reads (0, 0, -1).
    static Vector3 Acceleration();
    static void SetAcceleration(const Vector3& a);

    static Vector2 ScreenSize();
    static void SetScreenSize(Vector2 size);

    // Called at the start of a frame by InputSystem.
    static void BeginFrame();
    static void Reset();
};

// Latches posted input at the start of each frame.
class InputSystem : public EngineSystem {
public:
    int Order() const override { return -1000; }
    void PlatformEvents() override { Input::BeginFrame(); }
};

}  // namespace engine
