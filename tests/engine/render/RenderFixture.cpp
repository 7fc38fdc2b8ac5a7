/*
 * Gives render tests one offscreen GL context for the whole program and fixtures that build scenes
 * on it. SceneTest wraps the engine's own set-up and tear-down with resets of the global render
 * settings, and GlSceneTest registers a renderer for the shared context as an engine system. A
 * test places cameras and objects through the helpers, then Frame steps the engine and hands back
 * the pixels.
 */
#include "tests/engine/render/RenderFixture.h"

#include <algorithm>
#include <cmath>

#include "engine/render/GpuContext.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/RenderSettings.h"

namespace render_test {

namespace {
// Filled by the first SharedContext call, so later callers of HaveGl still get the cause of a
// failure that happened once.
std::string g_reason;
}  // namespace

// A failed creation is kept too: the static then holds null and later calls don't try again.
engine::OffscreenContext* SharedContext() {
    // Made once and never torn down: the driver outlives every test.
    static engine::OffscreenContext* context = engine::OffscreenContext::Create(&g_reason).release();
    return context;
}

bool HaveGl(std::string* why) {
    // Has to come before g_reason is read, as this call may be the one that fills it.
    engine::OffscreenContext* context = SharedContext();
    if (!context && why) *why = g_reason;
    return context != nullptr;
}

void RestoreSharedContext() {
    if (engine::OffscreenContext* context = SharedContext()) {
        context->MakeCurrent();
        engine::GpuContext::Begin();
    }
}

void SceneTest::SetUp() {
    EngineTest::SetUp();
    engine::RenderSettings::Reset();
}

void SceneTest::TearDown() {
    EngineTest::TearDown();
    engine::RenderSettings::Reset();
}

engine::Camera* SceneTest::MakeCamera(const engine::Vector3& position, const engine::Vector3& target,
                                      engine::Color background) {
    engine::Node* node = MakeNode("Camera");
    node->SetPosition(position);
    node->LookAt(target);
    auto* cam = node->AddComponent<engine::Camera>();
    cam->SetClear(engine::CameraClear::SolidColor);
    cam->SetBackgroundColor(background);
    return cam;
}

engine::MeshRenderer* SceneTest::MakeObject(const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                                            std::shared_ptr<engine::Material> material,
                                            const engine::Vector3& position,
                                            const engine::Quaternion& rotation, engine::Node* parent) {
    engine::Node* node = MakeNode(name, parent);
    node->SetPositionAndRotation(position, rotation);
    return node->AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
}

void GlSceneTest::SetUp() {
    SceneTest::SetUp();
    std::string why;
    if (!HaveGl(&why))
        GTEST_SKIP() << "no offscreen GL context here (" << why
                     << "); install libegl-mesa0 and libgl1-mesa-dri";
    // The context outlives a test and may have been resized by the one before, so the size is set
    // anew.
    SharedContext()->SetSize(WIDTH, HEIGHT);
    renderer = engine::Renderer::Offscreen(*SharedContext());
    ASSERT_NE(renderer, nullptr);
    engine->AddSystem(renderer.get());
}

void GlSceneTest::TearDown() {
    // TearDown also runs after a skipped SetUp, when renderer is still null. The engine was given
    // a raw pointer, so it is removed there before the renderer is destroyed.
    if (renderer) engine->RemoveSystem(renderer.get());
    renderer.reset();
    SceneTest::TearDown();
}

engine::Image GlSceneTest::Frame() {
    Frames(1);
    return renderer->ReadPixels();
}

int ColorDistance(engine::Color a, engine::Color b) {
    // The largest channel difference counts and alpha is ignored: 0.20 against 0.21 in one channel
    // is 2.55 steps, rounded to 3.
    float d = std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
    return static_cast<int>(std::lround(d * 255));
}

}  // namespace render_test
