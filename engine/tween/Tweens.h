#pragma once
#include <type_traits>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRecord.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

class Node;

// The tweening functions game code calls. Each makes a tween on the running
// engine's tween system (made on first use) and returns its handle:
//
//   Tweens::MoveLocal(panel, {0, 0, 0}, 0.5f).SetEase(Ease::OutBack).OnComplete([this] { Opened(); });
//   Tweens::To([this] { return m_alpha; }, [this](float a) { m_alpha = a; }, 0.0f, 0.25f).SetUpdate(true);
//
// Every tween eases with Easing::DEFAULT (out-quad) unless told otherwise,
// except punches and shakes, which run on linear time: their motion is their shape.
// Node tweens take the node as their target and end quietly when it is destroyed;
// a getter/setter tween should be given a target or link (SetTarget, SetLink)
// when its setter reaches into an object that may go first.
// Getters and setters of up to 48 bytes are kept without a heap block.
class Tweens {
public:
    template <typename Getter>
    using ValueOf = std::decay_t<std::invoke_result_t<Getter&>>;

    static TweenSystem& System();

    // --- any value through a getter and a setter: float, Vector2, Vector3, Quaternion, Color ---
    template <typename Getter, typename Setter>
    static Tween To(Getter getter, Setter setter, const std::type_identity_t<ValueOf<Getter>>& end,
                    float duration) {
        using T = ValueOf<Getter>;
        TweenRecord* r;
        return Custom(Wrap<T>(std::move(getter)), Unwrap<T>(std::move(setter)), TweenKind::Value,
                      TweenValueTraits<T>::KIND, TweenValueTraits<T>::To(end), duration, r);
    }

    // Euler angles in degrees through a getter and a setter of Vector3, turning by `mode`.
    template <typename Getter, typename Setter>
    static Tween RotateEuler(Getter getter, Setter setter, const Vector3& end, float duration,
                             RotateMode mode = RotateMode::Shortest) {
        TweenRecord* r;
        Tween t =
            Custom(Wrap<Vector3>(std::move(getter)), Unwrap<Vector3>(std::move(setter)), TweenKind::Value,
                   TweenValueKind::Euler, TweenValueTraits<Vector3>::To(end), duration, r);
        if (t.IsActive()) r->rotateMode = mode;
        return t;
    }

    // An opacity: through a float getter and setter, or the alpha of a Color one.
    template <typename Getter, typename Setter>
    static Tween Fade(Getter getter, Setter setter, float endAlpha, float duration) {
        if constexpr (std::is_same_v<ValueOf<Getter>, Color>) {
            auto alpha = [g = getter]() mutable { return g().a; };
            auto setAlpha = [g = getter, s = std::move(setter)](float a) mutable {
                Color c = g();
                c.a = a;
                s(c);
            };
            return To(std::move(alpha), std::move(setAlpha), endAlpha, duration);
        } else {
            return To(std::move(getter), std::move(setter), endAlpha, duration);
        }
    }

    // Out to rest + `punch` and back to rest exactly, turning `vibrato` times;
    // `elasticity` (0 to 1) is how far each swing back passes rest, as a share of the swing before.
    // For float, Vector2 and Vector3 values.
    template <typename Getter, typename Setter>
    static Tween Punch(Getter getter, Setter setter, const std::type_identity_t<ValueOf<Getter>>& punch,
                       float duration, int vibrato = 10, float elasticity = 1) {
        using T = ValueOf<Getter>;
        TweenRecord* r;
        Tween t = Custom(Wrap<T>(std::move(getter)), Unwrap<T>(std::move(setter)), TweenKind::Punch,
                         TweenValueTraits<T>::KIND, TweenValueTraits<T>::To(punch), duration, r);
        if (t.IsActive()) SetPunch(*r, vibrato, elasticity);
        return t;
    }

    // Random offsets around rest that never leave `strength` (per axis for vectors),
    // changing direction `vibrato` times a second, each new direction up to
    // `randomness` degrees off the way back; with `fadeOut` they shrink to nothing.
    // It ends at rest exactly. For float, Vector2 and Vector3 values.
    template <typename Getter, typename Setter>
    static Tween Shake(Getter getter, Setter setter, float duration,
                       const std::type_identity_t<ValueOf<Getter>>& strength, int vibrato = 10,
                       float randomness = 90, bool fadeOut = true) {
        using T = ValueOf<Getter>;
        TweenRecord* r;
        Tween t = Custom(Wrap<T>(std::move(getter)), Unwrap<T>(std::move(setter)), TweenKind::Shake,
                         TweenValueTraits<T>::KIND, TweenValueTraits<T>::To(strength), duration, r);
        if (t.IsActive()) SetShake(*r, vibrato, randomness, fadeOut);
        return t;
    }

    // Along straight segments through `points` at constant speed (a closed path
    // comes back to the first point); the value jumps to the first point at start.
    template <typename Getter, typename Setter>
    static Tween Path(Getter getter, Setter setter, const std::vector<Vector3>& points, float duration,
                      bool closed = false) {
        TweenRecord* r;
        Tween t = Custom(Wrap<Vector3>(std::move(getter)), Unwrap<Vector3>(std::move(setter)),
                         TweenKind::Path, TweenValueKind::Vector3, {}, duration, r);
        if (t.IsActive() && !SetPath(*r, points, closed)) t.Kill();
        return t;
    }

    // --- nodes ---
    static Tween Move(Node* node, const Vector3& end, float duration, bool snapping = false);
    static Tween MoveLocal(Node* node, const Vector3& end, float duration, bool snapping = false);
    static Tween MoveX(Node* node, float end, float duration) {
        return MoveAxis(node, 0, end, duration, false);
    }
    static Tween MoveY(Node* node, float end, float duration) {
        return MoveAxis(node, 1, end, duration, false);
    }
    static Tween MoveZ(Node* node, float end, float duration) {
        return MoveAxis(node, 2, end, duration, false);
    }
    static Tween MoveLocalX(Node* node, float end, float duration) {
        return MoveAxis(node, 0, end, duration, true);
    }
    static Tween MoveLocalY(Node* node, float end, float duration) {
        return MoveAxis(node, 1, end, duration, true);
    }
    static Tween MoveLocalZ(Node* node, float end, float duration) {
        return MoveAxis(node, 2, end, duration, true);
    }
    static Tween Scale(Node* node, const Vector3& end, float duration);
    static Tween Scale(Node* node, float end, float duration) {
        return Scale(node, Vector3{end, end, end}, duration);
    }
    // Rotations given as Euler angles (world, or local to the parent).
    static Tween Rotate(Node* node, const Vector3& end, float duration,
                        RotateMode mode = RotateMode::Shortest);
    static Tween RotateLocal(Node* node, const Vector3& end, float duration,
                             RotateMode mode = RotateMode::Shortest);
    // Rotations given as quaternions: always the shortest way.
    static Tween RotateQuaternion(Node* node, const Quaternion& end, float duration);
    static Tween RotateLocalQuaternion(Node* node, const Quaternion& end, float duration);
    // Punches of the local position, the local rotation (Euler angles) and the local scale.
    static Tween PunchPosition(Node* node, const Vector3& punch, float duration, int vibrato = 10,
                               float elasticity = 1, bool snapping = false);
    static Tween PunchRotation(Node* node, const Vector3& punch, float duration, int vibrato = 10,
                               float elasticity = 1);
    static Tween PunchScale(Node* node, const Vector3& punch, float duration, int vibrato = 10,
                            float elasticity = 1);
    // A shake of the local position.
    static Tween ShakePosition(Node* node, float duration, float strength = 1, int vibrato = 10,
                               float randomness = 90, bool snapping = false, bool fadeOut = true) {
        return ShakePosition(node, duration, Vector3{strength, strength, strength}, vibrato, randomness,
                             snapping, fadeOut);
    }
    static Tween ShakePosition(Node* node, float duration, const Vector3& strength, int vibrato = 10,
                               float randomness = 90, bool snapping = false, bool fadeOut = true);
    // Paths of the world or the local position.
    static Tween MovePath(Node* node, const std::vector<Vector3>& points, float duration,
                          bool closed = false);
    static Tween MoveLocalPath(Node* node, const std::vector<Vector3>& points, float duration,
                               bool closed = false);

    // --- every tween of a target (a node, any engine object, or an address) ---
    static int Kill(TweenTarget target, bool complete = false) { return System().Kill(target, complete); }
    static int Complete(TweenTarget target) { return System().Kill(target, true); }
    static int Pause(TweenTarget target) { return System().Pause(target); }
    static int Play(TweenTarget target) { return System().Play(target); }
    static bool IsTweening(TweenTarget target) { return System().IsTweening(target); }
    static int KillAll(bool complete = false) { return System().KillAll(complete); }

private:
    using Getter4 = InlineFunction<Vector4()>;
    using Setter4 = InlineFunction<void(const Vector4&)>;

    template <typename T, typename Getter>
    static Getter4 Wrap(Getter getter) {
        return [g = std::move(getter)]() mutable { return TweenValueTraits<T>::To(g()); };
    }
    template <typename T, typename Setter>
    static Setter4 Unwrap(Setter setter) {
        return [s = std::move(setter)](const Vector4& v) mutable { s(TweenValueTraits<T>::From(v)); };
    }

    static Tween Custom(Getter4 getter, Setter4 setter, TweenKind kind, TweenValueKind valueKind,
                        const Vector4& end, float duration, TweenRecord*& record);
    static Tween OnNode(Node* node, TweenKind kind, TweenValueKind valueKind, TweenProperty property,
                        const Vector4& end, float duration, TweenRecord*& record);
    static Tween MoveAxis(Node* node, int axis, float end, float duration, bool local);
    static void SetPunch(TweenRecord& r, int vibrato, float elasticity);
    static void SetShake(TweenRecord& r, int vibrato, float randomness, bool fadeOut);
    static bool SetPath(TweenRecord& r, const std::vector<Vector3>& points, bool closed);
};

}  // namespace engine
