/*
 * Turns each tween request into a filled-in TweenRecord and returns its handle; no getter or
 * setter is called here, since values are read and written once the system advances. Getter/setter
 * tweens go through Custom and node tweens through OnNode. Both take a fresh record from the
 * system's Spawn and pass it out by reference, so that the caller can add what its kind needs: an
 * axis, a rotate mode, or punch, shake or path settings. The record may be touched only while the
 * returned handle is active, because OnNode makes none without a node.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
// Every value kind travels in one Vector4, so three-component values fill w with 0 while
// quaternions need all four.
Vector4 V4(const Vector3& v) {
    return {v.x, v.y, v.z, 0};
}
Vector4 V4(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
}  // namespace

// Asks for the running engine on each call instead of keeping a reference, so a tween goes to the
// current engine's system even after an earlier engine has gone.
TweenSystem& Tweens::System() {
    return EnsureTweenSystem(Engine::Get());
}

// Fills a record that reads and writes through callables. Unlike OnNode it leaves the target at
// its default, so the caller has to set one before a kill by target can find the tween.
Tween Tweens::Custom(Getter4 getter, Setter4 setter, TweenKind kind, TweenValueKind valueKind,
                     const Vector4& end, float duration, TweenRecord*& record) {
    Tween t = System().Spawn(record);
    record->kind = kind;
    record->valueKind = valueKind;
    record->property = TweenProperty::Custom;
    record->getter = std::move(getter);
    record->setter = std::move(setter);
    record->end = end;
    record->duration = duration;
    if (kind == TweenKind::Punch || kind == TweenKind::Shake) record->ease = Ease::Linear;
    return t;
}

// Without a node it logs, nulls the record and returns an empty handle. Callers therefore test
// IsActive before they write to the record.
Tween Tweens::OnNode(Node* node, TweenKind kind, TweenValueKind valueKind, TweenProperty property,
                     const Vector4& end, float duration, TweenRecord*& record) {
    if (!node) {
        Log::Warning("tween not made: no node to tween");
        record = nullptr;
        return {};
    }
    Tween t = System().Spawn(record);
    record->kind = kind;
    record->valueKind = valueKind;
    record->property = property;
    // The two fields do different jobs: the Ref finds the node to write to and notices when it is
    // gone, while the target is the key that Kill, Pause, Play and IsTweening match.
    record->node = Ref<Node>(node);
    record->target = TweenTarget(node);
    record->end = end;
    record->duration = duration;
    if (kind == TweenKind::Punch || kind == TweenKind::Shake) record->ease = Ease::Linear;
    return t;
}

Tween Tweens::Move(Node* node, const Vector3& end, float duration, bool snapping) {
    TweenRecord* r;
    return OnNode(node, TweenKind::Value, TweenValueKind::Vector3, TweenProperty::Position, V4(end), duration,
                  r)
        .SetSnapping(snapping);
}

Tween Tweens::MoveLocal(Node* node, const Vector3& end, float duration, bool snapping) {
    TweenRecord* r;
    return OnNode(node, TweenKind::Value, TweenValueKind::Vector3, TweenProperty::LocalPosition, V4(end),
                  duration, r)
        .SetSnapping(snapping);
}

// The end value goes in x whichever axis is moved, and the axis is stored apart: MoveY(node, 5, 1)
// gives end {5, 0, 0, 0} with axis 1. Callers pass 0, 1 or 2.
Tween Tweens::MoveAxis(Node* node, int axis, float end, float duration, bool local) {
    TweenRecord* r;
    Tween t = OnNode(node, TweenKind::Value, TweenValueKind::Float,
                     local ? TweenProperty::LocalPositionAxis : TweenProperty::PositionAxis, {end, 0, 0, 0},
                     duration, r);
    if (t.IsActive()) r->axis = static_cast<uint8_t>(axis);
    return t;
}

Tween Tweens::Scale(Node* node, const Vector3& end, float duration) {
    TweenRecord* r;
    return OnNode(node, TweenKind::Value, TweenValueKind::Vector3, TweenProperty::LocalScale, V4(end),
                  duration, r);
}

// The end stays in Euler angles instead of becoming a quaternion, so that the mode can still
// decide which way round to turn.
Tween Tweens::Rotate(Node* node, const Vector3& end, float duration, RotateMode mode) {
    TweenRecord* r;
    Tween t = OnNode(node, TweenKind::Value, TweenValueKind::Euler, TweenProperty::EulerAngles, V4(end),
                     duration, r);
    if (t.IsActive()) r->rotateMode = mode;
    return t;
}

Tween Tweens::RotateLocal(Node* node, const Vector3& end, float duration, RotateMode mode) {
    TweenRecord* r;
    Tween t = OnNode(node, TweenKind::Value, TweenValueKind::Euler, TweenProperty::LocalEulerAngles, V4(end),
                     duration, r);
    if (t.IsActive()) r->rotateMode = mode;
    return t;
}

Tween Tweens::RotateQuaternion(Node* node, const Quaternion& end, float duration) {
    TweenRecord* r;
    return OnNode(node, TweenKind::Value, TweenValueKind::Quaternion, TweenProperty::Rotation, V4(end),
                  duration, r);
}

Tween Tweens::RotateLocalQuaternion(Node* node, const Quaternion& end, float duration) {
    TweenRecord* r;
    return OnNode(node, TweenKind::Value, TweenValueKind::Quaternion, TweenProperty::LocalRotation, V4(end),
                  duration, r);
}

// Keeps the settings in range: a vibrato of 0 or less becomes 1, so there is at least one swing,
// and an elasticity of 1.5 becomes 1.
void Tweens::SetPunch(TweenRecord& r, int vibrato, float elasticity) {
    r.vibrato = std::max(1, vibrato);
    r.elasticity = std::clamp(elasticity, 0.0f, 1.0f);
}

// Vibrato is a rate per second here, not a count over the whole tween as in a punch. Randomness is
// stored as given, without a clamp.
void Tweens::SetShake(TweenRecord& r, int vibrato, float randomness, bool fadeOut) {
    r.vibrato = std::max(1, vibrato);
    r.randomness = randomness;
    r.fadeOut = fadeOut;
}

// Stores the points with the distance travelled up to each, which lets a share of the total length
// be turned into a segment. Closed points (0,0,0), (3,0,0), (3,4,0) gain a fourth equal to the
// first, and the lengths become 0, 3, 7, 12.
bool Tweens::SetPath(TweenRecord& r, const std::vector<Vector3>& points, bool closed) {
    if (points.empty()) {
        Log::Warning("path tween not made: the path has no points");
        return false;
    }
    r.points.assign(points.begin(), points.end());
    // A single point is not repeated, as it would only add a segment of no length.
    if (closed && points.size() > 1) r.points.push_back(points.front());
    r.closed = closed;
    r.lengths.resize(r.points.size());
    float total = 0;
    // Written explicitly because resize keeps existing elements, and records are reused.
    r.lengths[0] = 0;
    for (size_t i = 1; i < r.points.size(); ++i) {
        total += Vector3::Distance(r.points[i - 1], r.points[i]);
        r.lengths[i] = total;
    }
    // Zero when there is one point or all points coincide.
    r.pathLength = total;
    return true;
}

// For punches the record's end holds an offset from rest, not a destination.
Tween Tweens::PunchPosition(Node* node, const Vector3& punch, float duration, int vibrato, float elasticity,
                            bool snapping) {
    TweenRecord* r;
    Tween t = OnNode(node, TweenKind::Punch, TweenValueKind::Vector3, TweenProperty::LocalPosition, V4(punch),
                     duration, r);
    if (t.IsActive()) SetPunch(*r, vibrato, elasticity);
    return t.SetSnapping(snapping);
}

Tween Tweens::PunchRotation(Node* node, const Vector3& punch, float duration, int vibrato, float elasticity) {
    TweenRecord* r;
    Tween t = OnNode(node, TweenKind::Punch, TweenValueKind::Euler, TweenProperty::LocalEulerAngles,
                     V4(punch), duration, r);
    if (t.IsActive()) SetPunch(*r, vibrato, elasticity);
    return t;
}

Tween Tweens::PunchScale(Node* node, const Vector3& punch, float duration, int vibrato, float elasticity) {
    TweenRecord* r;
    Tween t = OnNode(node, TweenKind::Punch, TweenValueKind::Vector3, TweenProperty::LocalScale, V4(punch),
                     duration, r);
    if (t.IsActive()) SetPunch(*r, vibrato, elasticity);
    return t;
}

// The record's end holds the strength of each axis here, so an axis given 0 has no strength of its
// own.
Tween Tweens::ShakePosition(Node* node, float duration, const Vector3& strength, int vibrato,
                            float randomness, bool snapping, bool fadeOut) {
    TweenRecord* r;
    Tween t = OnNode(node, TweenKind::Shake, TweenValueKind::Vector3, TweenProperty::LocalPosition,
                     V4(strength), duration, r);
    if (t.IsActive()) SetShake(*r, vibrato, randomness, fadeOut);
    return t.SetSnapping(snapping);
}

Tween Tweens::MovePath(Node* node, const std::vector<Vector3>& points, float duration, bool closed) {
    TweenRecord* r;
    Tween t =
        OnNode(node, TweenKind::Path, TweenValueKind::Vector3, TweenProperty::Position, {}, duration, r);
    // The record is already spawned when an empty path is found, so the tween has to be killed
    // rather than left running without points. The caller then gets the handle of a killed tween.
    if (t.IsActive() && !SetPath(*r, points, closed)) t.Kill();
    return t;
}

Tween Tweens::MoveLocalPath(Node* node, const std::vector<Vector3>& points, float duration, bool closed) {
    TweenRecord* r;
    Tween t =
        OnNode(node, TweenKind::Path, TweenValueKind::Vector3, TweenProperty::LocalPosition, {}, duration, r);
    if (t.IsActive() && !SetPath(*r, points, closed)) t.Kill();
    return t;
}

}  // namespace engine
