#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/tween/Tween.h"

namespace engine {

// What a tween does with its time.
enum class TweenKind : uint8_t {
    Value,  // from a start value to an end value
    Punch,  // out to rest + punch and back to rest, oscillating
    Shake,  // random offsets around rest, within a strength
    Path,   // along straight segments through points
};

// How the four floats of a tween value are read.
enum class TweenValueKind : uint8_t { Float, Vector2, Vector3, Quaternion, Color, Euler };

// Where a tween writes: a node's transform, or the tween's own setter.
enum class TweenProperty : uint8_t {
    Custom,
    Position,
    LocalPosition,
    PositionAxis,
    LocalPositionAxis,
    LocalScale,
    Rotation,
    LocalRotation,
    EulerAngles,
    LocalEulerAngles,
};

enum class TweenState : uint8_t { Free, Alive, Completing, Dead };

// One tween in the pool. Internal to the tween module: game code holds Tween handles.
struct TweenRecord {
    uint64_t id = 0;  // 0 while free or dead: handles then read as inactive
    TweenState state = TweenState::Free;
    bool paused = false;
    bool started = false;
    bool relative = false;
    bool speedBased = false;
    bool snapping = false;
    bool fadeOut = true;
    bool closed = false;
    bool linked = false;  // `link` was set: its death ends the tween
    UpdateType update = UpdateType::Normal;
    TweenKind kind = TweenKind::Value;
    TweenValueKind valueKind = TweenValueKind::Float;
    TweenProperty property = TweenProperty::Custom;
    uint8_t axis = 0;
    uint8_t listed = 0;  // bit per UpdateType: which clock lists hold this record
    Ease ease = Easing::DEFAULT;
    RotateMode rotateMode = RotateMode::Shortest;
    LoopType loopType = LoopType::Restart;

    float overshoot = Easing::BACK_OVERSHOOT;
    float duration = 0;  // of one cycle; the speed until a speed-based tween starts
    float delay = 0;
    double delayElapsed = 0;
    double position = 0;  // seconds into the current cycle
    int loops = 1;        // -1 endless
    int completedLoops = 0;

    // Read every frame: kept together at the front.
    Ref<Node> node;
    Ref<Object> link;
    Vector4 start;   // the value at start (rest for punches and shakes)
    Vector4 change;  // end - start, by the rotate mode for Euler angles
    TweenCallback onUpdate;
    InlineFunction<void(const Vector4&)> setter;

    Vector4 end;  // the end value; the punch vector; the shake strength
    int vibrato = 10;
    float elasticity = 1;
    float randomness = 90;
    float pathLength = 0;
    uint32_t pathHint = 0;
    TweenTarget target;

    std::vector<Vector3> points;  // path points, or shake offsets (0, w1 .. wn, 0)
    std::vector<float> lengths;   // path: distance from the first point to each point

    InlineFunction<Vector4()> getter;
    TweenCallback onStart, onStepComplete, onComplete, onKill;

    bool IsAlive() const { return state == TweenState::Alive || state == TweenState::Completing; }
};

// Conversions between the value types a tween can animate and its four floats.
template <typename T>
struct TweenValueTraits;

template <>
struct TweenValueTraits<float> {
    static constexpr TweenValueKind KIND = TweenValueKind::Float;
    static Vector4 To(float v) { return {v, 0, 0, 0}; }
    static float From(const Vector4& v) { return v.x; }
};
template <>
struct TweenValueTraits<Vector2> {
    static constexpr TweenValueKind KIND = TweenValueKind::Vector2;
    static Vector4 To(const Vector2& v) { return {v.x, v.y, 0, 0}; }
    static Vector2 From(const Vector4& v) { return {v.x, v.y}; }
};
template <>
struct TweenValueTraits<Vector3> {
    static constexpr TweenValueKind KIND = TweenValueKind::Vector3;
    static Vector4 To(const Vector3& v) { return {v.x, v.y, v.z, 0}; }
    static Vector3 From(const Vector4& v) { return {v.x, v.y, v.z}; }
};
template <>
struct TweenValueTraits<Quaternion> {
    static constexpr TweenValueKind KIND = TweenValueKind::Quaternion;
    static Vector4 To(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
    static Quaternion From(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }
};
template <>
struct TweenValueTraits<Color> {
    static constexpr TweenValueKind KIND = TweenValueKind::Color;
    static Vector4 To(const Color& c) { return {c.r, c.g, c.b, c.a}; }
    static Color From(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }
};

}  // namespace engine
