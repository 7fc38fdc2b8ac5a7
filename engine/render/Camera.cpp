/*
 * Turns a node's pose and the camera's settings into matrices, and converts points between the
 * world and the screen with them. Enabled cameras sit in a shared registry, from which AllCameras
 * derives the drawing order and Main picks the screen's camera. PixelRect underlies the aspect and
 * each conversion, so a change of viewport or target size takes effect at the next call.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Input.h"
#include "engine/render/RenderTexture.h"

namespace engine {

namespace {
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}
uint64_t g_serial = 0;
}  // namespace

Camera::~Camera() {
    // Covers a camera destroyed while still registered, which would leave a dangling pointer
    // behind.
    std::erase(Registry(), this);
}

void Camera::OnEnable() {
    if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
    // Renewed on every enable, so a camera switched off and on again draws after others of equal
    // order.
    m_enableSerial = ++g_serial;
}

void Camera::OnDisable() {
    std::erase(Registry(), this);
}

std::vector<Camera*> Camera::AllCameras() {
    // Sorts a copy, so a caller's list does not change when cameras are enabled or disabled during
    // its loop.
    std::vector<Camera*> out = Registry();
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) {
        if (a->m_order != b->m_order) return a->m_order < b->m_order;
        return a->m_enableSerial < b->m_enableSerial;
    });
    return out;
}

Camera* Camera::Main() {
    for (Camera* c : AllCameras())
        if (!c->m_target) return c;
    return nullptr;
}

void Camera::SetFieldOfView(float degrees) {
    // At 0 or 180 degrees the perspective projection degenerates.
    m_fieldOfView = Mathf::Clamp(degrees, 1e-3f, 179.0f);
}

void Camera::SetClipPlanes(float n, float f) {
    // Near stays above zero and far beyond near, as the projection divides by their difference:
    // (0, 0) becomes 0.0001 and 0.0011.
    m_near = std::max(n, 1e-4f);
    m_far = std::max(f, m_near + 1e-3f);
}

Vector2 Camera::TargetSize() const {
    if (m_target) return {float(m_target->Width()), float(m_target->Height())};
    return Input::ScreenSize();
}

void Camera::PixelRect(float& x, float& y, float& w, float& h) const {
    Vector2 size = TargetSize();
    float x0 = Mathf::Clamp01(m_viewport.x), y0 = Mathf::Clamp01(m_viewport.y);
    // The edges are clamped, not the size: x = -0.25 with width 0.5 on an 800 pixel target covers
    // pixels 0 to 200.
    float x1 = Mathf::Clamp01(m_viewport.x + m_viewport.width),
          y1 = Mathf::Clamp01(m_viewport.y + m_viewport.height);
    x = x0 * size.x;
    y = y0 * size.y;
    w = std::max(x1 - x0, 0.0f) * size.x;
    h = std::max(y1 - y0, 0.0f) * size.y;
}

float Camera::Aspect() const {
    float x, y, w, h;
    PixelRect(x, y, w, h);
    return h > 0 && w > 0 ? w / h : 1.0f;
}

Matrix4x4 Camera::ViewMatrix() const {
    Node* node = GetNode();
    if (!node) return Matrix4x4::Identity();
    // Built with unit scale, so that scaling the node does not distort the view.
    return Matrix4x4::TRS(node->GetPosition(), node->GetRotation(), Vector3::One()).Inverse();
}

Matrix4x4 Camera::ProjectionMatrix() const {
    float aspect = Aspect();
    if (m_projection == CameraProjection::Perspective)
        return Matrix4x4::Perspective(m_fieldOfView, aspect, m_near, m_far);
    float h = m_orthographicSize, w = h * aspect;
    return Matrix4x4::Ortho(-w, w, -h, h, m_near, m_far);
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    float x, y, w, h;
    PixelRect(x, y, w, h);
    // Maps pixels to the range -1 to 1 and turns y upward: in an 800 x 600 viewport at the origin,
    // (600, 150) becomes (0.5, 0.5). An empty viewport yields its centre.
    float nx = w > 0 ? (screen.x - x) / w * 2 - 1 : 0;
    float ny = h > 0 ? 1 - (screen.y - y) / h * 2 : 0;
    Matrix4x4 inv = ViewProjectionMatrix().Inverse();
    Vector3 nearPoint = inv.MultiplyPoint({nx, ny, -1});
    Vector3 farPoint = inv.MultiplyPoint({nx, ny, 1});
    return Ray(nearPoint, farPoint - nearPoint);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    float x, y, w, h;
    PixelRect(x, y, w, h);
    Vector4 clip = ViewProjectionMatrix() * Vector4(world.x, world.y, world.z, 1);
    // Under perspective, w is 0 for a point level with the eye, and the division must not blow up.
    float cw = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    float nx = clip.x / cw, ny = clip.y / cw;
    Vector3 view = ViewMatrix().MultiplyPoint3x4(world);
    return {x + (nx + 1) * 0.5f * w, y + (1 - ny) * 0.5f * h, -view.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    Ray ray = ScreenPointToRay({screen.x, screen.y});
    Node* node = GetNode();
    Vector3 forward = node ? node->Forward() : Vector3::Forward();
    Vector3 eye = node ? node->GetPosition() : Vector3::Zero();
    // Walk the ray to the plane screen.z in front of the camera.
    float along = Vector3::Dot(ray.direction, forward);
    float start = Vector3::Dot(ray.origin - eye, forward);
    // Depth is measured along the forward axis, not along the ray, to match the z of
    // WorldToScreenPoint. With the ray starting at 0.3, a depth of 10 and along = 0.5, t is 19.4.
    float t = std::fabs(along) > 1e-8f ? (screen.z - start) / along : 0;
    return ray.GetPoint(t);
}

}  // namespace engine
