/*
 * Stores a 4x4 transform and declares its builders, products and inverse. Translate and Scale both
 * go through TRS with neutral values for the other parts, so a change to TRS reaches them too.
 * Points and directions have separate multiply methods.
 */
#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// Column-major 4x4 matrix (m[column * 4 + row]), as OpenGL reads it.
struct Matrix4x4 {
    // Read the list four at a time as columns; a default matrix is the identity, which Identity()
    // relies on.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);
    static Matrix4x4 Translate(const Vector3& t) { return TRS(t, Quaternion::Identity(), Vector3::One()); }
    static Matrix4x4 Scale(const Vector3& s) { return TRS(Vector3::Zero(), Quaternion::Identity(), s); }
    // Right-handed perspective, clip depth in [-1, 1]; fov is vertical, in degrees.
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    static Matrix4x4 LookAt(const Vector3& eye, const Vector3& target, const Vector3& up);

    float& At(int row, int col) { return m[col * 4 + row]; }
    float At(int row, int col) const { return m[col * 4 + row]; }

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(const Vector4& v) const;
    Vector3 MultiplyPoint(const Vector3& p) const;  // with perspective divide
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    Vector3 MultiplyVector(const Vector3& v) const;
    Matrix4x4 Inverse() const;
    Matrix4x4 Transposed() const;
    // The translation is column 3: At(0, 3) is m[3 * 4 + 0] = m[12].
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
};

}  // namespace engine
