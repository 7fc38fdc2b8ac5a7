#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class RenderTexture;

enum class CameraProjection { Perspective, Orthographic };
// What a camera does to its viewport before drawing: paint the sky gradient,
// fill one colour, clear only depth (draw over the cameras before it), or nothing.
enum class CameraClear { Sky, SolidColor, DepthOnly, Nothing };

// A part of the target, as fractions of its width and height, from its top-left corner.
struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;
};

// Looks down its node's -Z axis (the node's Forward) with the node's Up as up.
// Screen points are in pixels of its target, origin at the top-left corner,
// y growing downward, as engine::Input reports the pointer. Without a target
// texture the target is the screen (Input::ScreenSize).
class Camera : public Component {
public:
    CameraProjection GetProjection() const { return m_projection; }
    void SetProjection(CameraProjection p) { m_projection = p; }
    // Vertical field of view in degrees (perspective).
    float GetFieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees);
    // Half the viewport height in world units (orthographic).
    float GetOrthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size) { m_orthographicSize = size; }
    float GetNearClip() const { return m_near; }
    float GetFarClip() const { return m_far; }
    void SetClipPlanes(float nearClip, float farClip);
    ViewportRect GetViewport() const { return m_viewport; }
    void SetViewport(ViewportRect rect) { m_viewport = rect; }
    CameraClear GetClear() const { return m_clear; }
    void SetClear(CameraClear clear) { m_clear = clear; }
    Color GetBackgroundColor() const { return m_background; }
    void SetBackgroundColor(Color c) { m_background = c; }
    // Bit n set: nodes on layer n are drawn.
    uint32_t GetCullingMask() const { return m_cullingMask; }
    void SetCullingMask(uint32_t mask) { m_cullingMask = mask; }
    bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && (m_cullingMask >> layer) & 1u; }
    // Cameras draw in rising order; equal orders keep the order they were enabled in.
    int GetOrder() const { return m_order; }
    void SetOrder(int order) { m_order = order; }
    const std::shared_ptr<RenderTexture>& GetTargetTexture() const { return m_target; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> target) { m_target = std::move(target); }

    Vector2 TargetSize() const;
    // The viewport in target pixels: x, y (top-left), width, height.
    void PixelRect(float& x, float& y, float& width, float& height) const;
    float Aspect() const;

    Matrix4x4 ViewMatrix() const;
    Matrix4x4 ProjectionMatrix() const;
    Matrix4x4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }

    // From the near plane through the screen point.
    Ray ScreenPointToRay(Vector2 screen) const;
    // x and y in screen pixels; z the distance in front of the camera (negative behind it).
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // The inverse: a screen point at z world units in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;

    // Enabled cameras, in drawing order.
    static std::vector<Camera*> AllCameras();
    // The first enabled camera drawing to the screen, or null.
    static Camera* Main();

    ~Camera() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    CameraProjection m_projection = CameraProjection::Perspective;
    float m_fieldOfView = 60;
    float m_orthographicSize = 5;
    float m_near = 0.3f;
    float m_far = 1000;
    ViewportRect m_viewport;
    CameraClear m_clear = CameraClear::Sky;
    Color m_background = Color::FromHex(0x314D79);
    uint32_t m_cullingMask = 0xFFFFFFFFu;
    int m_order = 0;
    std::shared_ptr<RenderTexture> m_target;
    uint64_t m_enableSerial = 0;
};

}  // namespace engine
