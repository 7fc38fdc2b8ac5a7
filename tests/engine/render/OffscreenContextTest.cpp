#include "engine/render/OffscreenContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/Input.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;
using render_test::ColorDistance;

namespace {

// What the game reads of the screen in each frame's Update.
class ScreenProbe : public Component {
public:
    std::vector<Vector2> seen;

protected:
    void Update() override { seen.push_back(Input::ScreenSize()); }
};

class OffscreenContextTest : public render_test::GlSceneTest {};

TEST_F(OffscreenContextTest, InputHasTheFramesSizeFromTheFirstFrameAndAfterEveryResize) {
    // A red camera over the left half in front of a blue one over everything: the red edge
    // falls where the screen size that Input reports puts it.
    MakeCamera({0, 0, 6}, {0, 0, 0}, Color::Blue());
    Camera* left = MakeCamera({0, 0, 6}, {0, 0, 0}, Color::Red());
    left->SetViewport({0, 0, 0.5f, 1});
    left->SetOrder(1);
    auto* probe = MakeNode("Probe")->AddComponent<ScreenProbe>();

    struct Case {
        const char* name;
        int width, height;  // asked of the context; 0 keeps the fixture's
        int expectedWidth, expectedHeight;
    };
    const Case cases[] = {
        {"as the fixture made it", 0, 0, WIDTH, HEIGHT},
        {"landscape", 40, 30, 40, 30},
        {"larger than before", 150, 200, 150, 200},
        {"nothing left is still a pixel", 0, -3, 1, 1},
    };
    for (const Case& c : cases) {
        if (c.width || c.height) render_test::SharedContext()->SetSize(c.width, c.height);
        const Vector2 expected(float(c.expectedWidth), float(c.expectedHeight));
        EXPECT_EQ(Input::ScreenSize(), expected) << c.name << ": before the frame";
        Image image = Frame();
        ASSERT_FALSE(probe->seen.empty());
        EXPECT_EQ(probe->seen.back(), expected) << c.name << ": in the frame's Update";
        ASSERT_EQ(image.Width(), c.expectedWidth) << c.name;
        ASSERT_EQ(image.Height(), c.expectedHeight) << c.name;
        int redColumns = static_cast<int>(std::lround(c.expectedWidth * 0.5f));
        int row = c.expectedHeight / 2;
        EXPECT_LE(ColorDistance(image.GetPixel(redColumns - 1, row), Color::Red()), 2) << c.name;
        if (redColumns < c.expectedWidth) {
            EXPECT_LE(ColorDistance(image.GetPixel(redColumns, row), Color::Blue()), 2) << c.name;
        }
    }
}

}  // namespace
