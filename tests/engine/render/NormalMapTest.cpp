/*
 * Checks both ends of normal mapping: NormalMap::FromHeight turning a height picture into tilted
 * normals, and Material::SampleNormal reading such a map back. The first test runs HeightField,
 * FromHeight and Decode in turn and compares one pixel; the second paints encoded normals directly
 * and varies the material's offset and strength.
 */
#include "engine/render/NormalMap.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

Image HeightField(int size, const std::function<float(int x, int y)>& height) {
    Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float h = height(x, y);
            image.SetPixel(x, y, Color(h, h, h, 1));
        }
    return image;
}

TEST(NormalMapTest, SlopesTiltTheNormalDownhillAlongUAndV) {
    const int N = 16;
    struct Case {
        const char* name;
        std::function<float(int, int)> height;
        float depth;
        Vector3 expected;  // at the middle of the map
    };
    // A rise of 1/16 a texel with depth 16 is a slope of 1: 45 degrees.
    const float k = 0.70710678f;
    // The normal is (-slope, 0, 1) scaled to unit length. Depth 8 halves the slope to 0.5, giving
    // (-0.5, 0, 1) / 1.118 = (-0.447, 0, 0.894). Image y runs down while v runs up, so 1 - y / 16
    // rises toward +v.
    const Case cases[] = {
        {"flat", [](int, int) { return 0.5f; }, 16, {0, 0, 1}},
        {"rising toward +u", [](int x, int) { return x / 16.0f; }, 16, {-k, 0, k}},
        {"rising toward +v (up the image)", [](int, int y) { return 1 - y / 16.0f; }, 16, {0, -k, k}},
        {"falling toward +u", [](int x, int) { return 1 - x / 16.0f; }, 16, {k, 0, k}},
        {"the same rise, twice as shallow", [](int x, int) { return x / 16.0f; }, 8, {-0.4472f, 0, 0.8944f}},
    };
    for (const Case& c : cases) {
        Image map = NormalMap::FromHeight(HeightField(N, c.height), c.depth);
        Vector3 n = NormalMap::Decode(map.GetPixel(N / 2, N / 2));
        EXPECT_NEAR(n.x, c.expected.x, 0.02f) << c.name;
        EXPECT_NEAR(n.y, c.expected.y, 0.02f) << c.name;
        EXPECT_NEAR(n.z, c.expected.z, 0.02f) << c.name;
    }
}

TEST(NormalMapTest, AMaterialReadsItsMapAtItsTextureCoordinatesScaledByItsStrength) {
    // Left half tilted toward +u, right half toward -u.
    Image tilted = HeightField(8, [](int x, int) { return x < 4 ? 0.5f : 0.5f; });
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            tilted.SetPixel(x, y, x < 4 ? Color(0.8f, 0.5f, 0.9f, 1) : Color(0.2f, 0.5f, 0.9f, 1));
    Material m;
    EXPECT_EQ(m.SampleNormal({0.2f, 0.5f}), Vector3(0, 0, 1)) << "no map: the mesh's normal";
    // A red of 0.8 decodes to 2 * 0.8 - 1 = 0.6 and 0.2 to -0.6. Nearest filtering keeps the
    // halves from mixing.
    m.SetNormalMap(Texture::FromImage(tilted, TextureFilter::Nearest));
    EXPECT_GT(m.SampleNormal({0.2f, 0.5f}).x, 0.4f);
    EXPECT_LT(m.SampleNormal({0.8f, 0.5f}).x, -0.4f);
    m.SetMainTextureOffset({0.5f, 0});  // the map moves with the main texture
    // 0.2 + 0.5 = 0.7 falls in the right half.
    EXPECT_LT(m.SampleNormal({0.2f, 0.5f}).x, -0.4f);
    m.SetNormalStrength(0);
    EXPECT_NEAR(m.SampleNormal({0.2f, 0.5f}).z, 1, 1e-5);
}

}  // namespace
