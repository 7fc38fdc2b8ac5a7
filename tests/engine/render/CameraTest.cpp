/*
 * Checks the camera's conversions between screen pixels and world points, the pixel area it draws
 * to, and the order and layers of drawing. Results depend on the global screen size or on a target
 * texture, so tests that need a certain size set it before using the camera. Screen points start
 * at the top left, and their z is the depth in front of the camera, which makes the conversion
 * reversible.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/platform/Input.h"
#include "engine/render/RenderTexture.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

class CameraTest : public render_test::SceneTest {};

// Takes away the part of the offset that runs along the ray and measures the rest. The direction
// must have length 1. For a ray from the origin along (0, 0, -1) and the point (3, 0, -5), the
// part along it is 5 and the distance 3. Points behind the origin are measured the same way, so
// callers check the direction separately.
float DistanceToRay(const Ray& ray, const Vector3& p) {
    Vector3 d = p - ray.origin;
    return (d - ray.direction * Vector3::Dot(d, ray.direction)).Magnitude();
}

TEST_F(CameraTest, RayThroughTheScreenCentreHitsWhatTheCameraLooksAt) {
    struct Case {
        const char* name;
        Vector3 eye, target;
        CameraProjection projection;
        Vector2 screen;
    };
    const Case cases[] = {
        {"straight down -Z", {0, 0, 10}, {0, 0, 0}, CameraProjection::Perspective, {540, 960}},
        {"down on a table", {0, 9, 6}, {0, 0, -1}, CameraProjection::Perspective, {540, 960}},
        {"from the side, landscape", {-7, 2, 3}, {1, 0.5f, -2}, CameraProjection::Perspective, {1280, 720}},
        {"orthographic", {3, 8, 3}, {0, 0, 0}, CameraProjection::Orthographic, {540, 960}},
    };
    for (const Case& c : cases) {
        Input::SetScreenSize(c.screen);
        Camera* cam = MakeCamera(c.eye, c.target);
        cam->SetProjection(c.projection);
        Ray ray = cam->ScreenPointToRay(c.screen * 0.5f);
        EXPECT_LT(DistanceToRay(ray, c.target), 1e-3) << c.name;
        // Rules out a ray that lies on the right line but points away from the target.
        EXPECT_GT(Vector3::Dot(ray.direction, c.target - c.eye), 0) << c.name;
        Vector3 s = cam->WorldToScreenPoint(c.target);
        EXPECT_NEAR(s.x, c.screen.x / 2, 1e-2) << c.name;
        EXPECT_NEAR(s.y, c.screen.y / 2, 1e-2) << c.name;
        // The target is on the view axis, so its depth equals its full distance from the eye.
        EXPECT_NEAR(s.z, (c.target - c.eye).Magnitude(), 1e-3) << c.name;
        // Removed at once, so that the next case does not share the scene with this camera.
        Object::DestroyImmediate(cam->GetNode());
    }
}

TEST_F(CameraTest, ScreenPointsAndWorldPointsRoundTrip) {
    Camera* cam = MakeCamera({1, 6, 7}, {0, 0, 0});
    const Vector3 points[] = {{0, 0, 0}, {2, 0.5f, -1}, {-3, 0, 2}, {0.5f, 2, 1}};
    for (CameraProjection p : {CameraProjection::Perspective, CameraProjection::Orthographic}) {
        cam->SetProjection(p);
        for (const Vector3& w : points) {
            Vector3 s = cam->WorldToScreenPoint(w);
            EXPECT_LT(DistanceToRay(cam->ScreenPointToRay({s.x, s.y}), w), 1e-3);
            // Works only because s keeps its depth in z; x and y alone describe a whole ray.
            Vector3 back = cam->ScreenToWorldPoint(s);
            EXPECT_LT((back - w).Magnitude(), 1e-3);
        }
    }
}

TEST_F(CameraTest, ScreenOriginIsTheTopLeftCorner) {
    Camera* cam = MakeCamera({0, 0, 5}, {0, 0, 0});
    Vector3 topLeft = cam->ScreenPointToRay({0, 0}).direction;
    EXPECT_LT(topLeft.x, 0);
    EXPECT_GT(topLeft.y, 0);
    Vector3 s = cam->WorldToScreenPoint({0, 1, 0});  // above the centre: nearer the top
    EXPECT_LT(s.y, 480);
    // The screen here is 540x960, so 270 and 480 are its middle.
    EXPECT_NEAR(s.x, 270, 1e-3);
    // Vertical field of view: a point on the top edge at the target's distance.
    float half = std::tan(30 * Mathf::DEG2RAD) * 5;
    // tan(30 degrees) * 5 is about 2.89, half the height seen at distance 5 with a 60 degree field
    // of view, so the point lands on row 0.
    EXPECT_NEAR(cam->WorldToScreenPoint({0, half, 0}).y, 0, 1e-2);
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, 8}).z, 0);  // behind the camera
}

TEST_F(CameraTest, ViewportsAndTargetsSetThePixelRect) {
    Input::SetScreenSize({800, 600});
    Camera* cam = MakeCamera({0, 0, 5}, {0, 0, 0});
    cam->SetViewport({0.5f, 0.25f, 0.5f, 0.5f});
    float x, y, w, h;
    cam->PixelRect(x, y, w, h);
    // Fractions of 800x600: x is 0.5 * 800 = 400, y 0.25 * 600 = 150, and the size 400 by 300.
    EXPECT_EQ(Vector4(x, y, w, h), Vector4(400, 150, 400, 300));
    EXPECT_FLOAT_EQ(cam->Aspect(), 400.0f / 300.0f);
    Vector3 s = cam->WorldToScreenPoint({0, 0, 0});
    // Points are in pixels of the whole screen, not of the viewport: the centre is 400 + 400 / 2 =
    // 600 and 150 + 300 / 2 = 300.
    EXPECT_NEAR(s.x, 600, 1e-3);
    EXPECT_NEAR(s.y, 300, 1e-3);

    cam->SetViewport({});
    // With a target texture its size replaces the screen's, so the aspect is 256 / 128 = 2.
    cam->SetTargetTexture(RenderTexture::Create(256, 128));
    EXPECT_EQ(cam->TargetSize(), Vector2(256, 128));
    EXPECT_FLOAT_EQ(cam->Aspect(), 2);
}

TEST_F(CameraTest, CamerasDrawInOrderAndMainIsTheFirstOnScreen) {
    Camera* table = MakeCamera({0, 5, 5}, {0, 0, 0});
    Camera* prize = MakeCamera({0, 0, 3}, {0, 0, 0});
    prize->SetTargetTexture(RenderTexture::Create(64, 64));
    prize->SetOrder(-5);
    Camera* overlay = MakeCamera({0, 0, 3}, {0, 0, 0});
    overlay->SetOrder(10);
    // Sorted by order: -5, then the default of the table camera, then 10, whatever the order of
    // creation.
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{prize, table, overlay}));
    // The prize camera comes first but draws into a texture, so it does not count as the main one.
    EXPECT_EQ(Camera::Main(), table);
    table->SetEnabled(false);
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{prize, overlay}));
    EXPECT_EQ(Camera::Main(), overlay);
    overlay->GetNode()->SetActive(false);
    // Only the camera with a texture is left, and it is not used as a stand-by.
    EXPECT_EQ(Camera::Main(), nullptr);
    table->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), table);
}

TEST_F(CameraTest, CullingMaskSelectsLayers) {
    Camera* cam = MakeCamera({0, 0, 5}, {0, 0, 0});
    EXPECT_TRUE(cam->SeesLayer(0));
    EXPECT_TRUE(cam->SeesLayer(31));
    // Each layer is one bit of the mask; these are bits 5 and 11.
    cam->SetCullingMask((1u << 5) | (1u << 11));
    EXPECT_TRUE(cam->SeesLayer(5));
    EXPECT_TRUE(cam->SeesLayer(11));
    EXPECT_FALSE(cam->SeesLayer(0));
    // Layers outside 0 to 31 have no bit, and shifting a 32-bit value by such a number is
    // undefined in C++, so they must simply answer false.
    EXPECT_FALSE(cam->SeesLayer(32));
    EXPECT_FALSE(cam->SeesLayer(-1));
}

}  // namespace
