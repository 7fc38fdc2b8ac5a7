/*
 * Gives stateless number helpers; the clamped interpolations are built on Clamp01, and the angle
 * difference on the wrap.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace engine {

// Scalar helpers in the game's terms (degrees, clamped interpolation).
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float DEG2RAD = PI / 180.0f;
    static constexpr float RAD2DEG = 180.0f / PI;
    static constexpr float EPSILON = 1e-6f;

    // min runs last, so hi wins when the limits are crossed: Clamp(5, 10, 0) gives 0.
    static float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static int Clamp(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Equal ends give 0 instead of a division by zero.
    static float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
    static float MoveTowards(float current, float target, float maxDelta) {
        // Landing on the target once within maxDelta keeps the step from overshooting it.
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + (target > current ? maxDelta : -maxDelta);
    }
    // Wraps an angle in degrees into [-180, 180).
    static float WrapAngle(float degrees) {
        float a = std::fmod(degrees + 180.0f, 360.0f);
        // fmod keeps the sign of its first operand, so a negative remainder is moved up one turn.
        // DeltaAngle(350, 10) passes -340: -160 becomes 200, and 20 is returned.
        if (a < 0) a += 360.0f;
        return a - 180.0f;
    }
    // The shortest signed difference from a to b, in degrees.
    static float DeltaAngle(float a, float b) { return WrapAngle(b - a); }
    static bool Approximately(float a, float b, float eps = 1e-5f) { return std::fabs(a - b) <= eps; }
};

}  // namespace engine
