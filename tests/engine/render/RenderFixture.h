#pragma once
#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "tests/support/EngineTest.h"

namespace engine {
class OffscreenContext;
}

namespace render_test {

// One offscreen GL context for the whole test program, made on first use.
// Null (with the reason) where the machine has none.
bool HaveGl(std::string* why = nullptr);
engine::OffscreenContext* SharedContext();
// Makes that context current again (after a test used a context of its own).
void RestoreSharedContext();

// A headless engine with render settings back at their defaults.
class SceneTest : public testing_support::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::Camera* MakeCamera(const engine::Vector3& position, const engine::Vector3& target,
                               engine::Color background = engine::Color::Blue());
    engine::MeshRenderer* MakeObject(const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                                     std::shared_ptr<engine::Material> material,
                                     const engine::Vector3& position,
                                     const engine::Quaternion& rotation = engine::Quaternion::Identity(),
                                     engine::Node* parent = nullptr);
};

// The same with a renderer drawing into an offscreen frame; skips without GL.
class GlSceneTest : public SceneTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Steps one frame and reads it back.
    engine::Image Frame();

    std::unique_ptr<engine::Renderer> renderer;
    static constexpr int WIDTH = 96;
    static constexpr int HEIGHT = 128;
};

// Channel distance between two colours, in 0..255 steps.
int ColorDistance(engine::Color a, engine::Color b);

}  // namespace render_test
