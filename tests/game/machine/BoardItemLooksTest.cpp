/*
 * Checks the generated looks of board items: materials for coins, experience coins and prizes, and
 * the meshes of toys and puzzle pieces. Variants are put into sets keyed by pixels, pointers,
 * sizes or texture offsets, and the size of the set shows whether two of them coincide. Colours
 * are judged by averaging samples over the uv square, with margins between channels instead of
 * exact values. Shared materials must come back as the same object each time they are asked for.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "engine/platform/Device.h"
#include "game/content/items/BoardItemLooks.h"
#include "game/content/items/ToyMeshes.h"
#include "game/economy/ExpDB.h"
#include "game/economy/ExpInfo.h"
#include "game/prizes/PrizeDataDef.h"

namespace {

using namespace TavrelGame::GameShuvel;
using Content::BoardItemLooks;
using engine::Color;
using engine::Vector2;

// The average colour a material shows over the whole mesh uv square.
Color AverageAlbedo(const engine::Material& m) {
    // Alpha starts at 0 like the other channels, so that all four are plain sums before the
    // division.
    Color sum(0, 0, 0, 0);
    const int N = 16;
    // Samples lie at the centres of a 16 by 16 grid, from 0.5/16 to 15.5/16, which keeps them off
    // the edges of the uv square. The 256 values are then scaled by 1/256.
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x)
            sum = sum + m.SampleAlbedo({(x + 0.5f) / N, (y + 0.5f) / N});
    return sum * (1.0f / (N * N));
}

TEST(BoardItemLooksTest, EveryCoinKindHasAFaceOfItsOwnAndGoldAndSilverAreMetal) {
    std::set<std::string> faces;
    for (int i = 0; i < static_cast<int>(BoardItemLooks::CoinLook::Count); ++i) {
        auto look = static_cast<BoardItemLooks::CoinLook>(i);
        auto material = BoardItemLooks::CoinMaterial(look);
        ASSERT_NE(material, nullptr);
        ASSERT_NE(material->GetMainTexture(), nullptr);
        EXPECT_EQ(material, BoardItemLooks::CoinMaterial(look)) << "shared, so coins of a kind batch";
        const auto& pixels = material->GetMainTexture()->GetImage().Pixels();
        // The raw pixel bytes are the key, so two coins with the same picture count once even if
        // their textures are separate objects.
        faces.insert(std::string(pixels.begin(), pixels.end()));
        bool metal = look == BoardItemLooks::CoinLook::Gold || look == BoardItemLooks::CoinLook::GiantGold ||
                     look == BoardItemLooks::CoinLook::Silver ||
                     look == BoardItemLooks::CoinLook::SilverBurst;
        // Works in both directions: the four looks named above must have a metallic value of
        // exactly 1, and the others must not.
        EXPECT_EQ(material->GetMetallic() == 1.0f, metal) << material->GetName();
    }
    EXPECT_EQ(faces.size(), static_cast<size_t>(BoardItemLooks::CoinLook::Count));
    // Gold reads warm, silver reads neutral.
    Color gold = AverageAlbedo(*BoardItemLooks::CoinMaterial(BoardItemLooks::CoinLook::Gold));
    Color silver = AverageAlbedo(*BoardItemLooks::CoinMaterial(BoardItemLooks::CoinLook::Silver));
    // Red minus blue measures warmth: gold needs a clear surplus of red, while for silver the two
    // channels may differ only slightly either way.
    EXPECT_GT(gold.r - gold.b, 0.3f);
    EXPECT_LT(std::abs(silver.r - silver.b), 0.1f);
}

TEST(BoardItemLooksTest, EachExperienceKindHasItsOwnSharedLookInItsTableColour) {
    // The path has to be set before ExpDB is asked for its table in the loop below.
    engine::Device::SetResourcesPath(COINPUSHER_RESOURCES_DIR);  // the experience table
    std::set<const engine::Material*> seen;
    for (const ExpInfo& info : ExpDB::Instance().m_expInfos) {
        auto material = BoardItemLooks::ExpCoinMaterialOf(info.material);
        EXPECT_EQ(material, BoardItemLooks::ExpCoinMaterialOf(info.material));
        EXPECT_EQ(material->GetName(), info.material.name);
        seen.insert(material.get());
    }
    // Pointers are collected, so two table rows sharing one material would make the set smaller
    // than the table.
    EXPECT_EQ(seen.size(), ExpDB::Instance().m_expInfos.size());
    EXPECT_GE(seen.size(), 7u) << "one per kind, Invalid and ExpRandom included";
}

TEST(BoardItemLooksTest, EachPrizeColourOffsetShowsThatColourOfTheSheet) {
    auto shared = BoardItemLooks::PrizeMaterial();
    struct Case {
        PrizeColor color;
        const char* name;
    };
    for (Case c : {Case{PrizeColor::Blue, "blue"}, Case{PrizeColor::Purple, "purple"},
                   Case{PrizeColor::Red, "red"}, Case{PrizeColor::Green, "green"}}) {
        // The offset is set on a clone, because changing the shared material would shift the
        // colour of everything else that uses it.
        auto m = shared->Clone();
        m->SetMainTextureOffset(Prize::DataDef::PrizeColorToOffset(c.color));
        Color a = AverageAlbedo(*m);
        // The margins tell neighbouring colours apart. Purple needs both red and blue well above
        // green, while red has to beat blue as well by 0.3.
        switch (c.color) {
            case PrizeColor::Blue:
                EXPECT_TRUE(a.b > a.r + 0.2f && a.b > a.g) << c.name;
                break;
            case PrizeColor::Purple:
                EXPECT_TRUE(a.r > a.g + 0.2f && a.b > a.g + 0.2f) << c.name;
                break;
            case PrizeColor::Red:
                EXPECT_TRUE(a.r > a.g + 0.3f && a.r > a.b + 0.3f) << c.name;
                break;
            case PrizeColor::Green:
                EXPECT_TRUE(a.g > a.r + 0.2f && a.g > a.b) << c.name;
                break;
            default:
                break;
        }
    }
}

TEST(BoardItemLooksTest, TenDistinctToysOfAboutAPrizesSize) {
    // A toy's shape is identified by its vertex count and its bounds in thousandths of a unit, so
    // toys with equal vertex counts still differ if their sizes do.
    std::set<std::tuple<size_t, int, int, int>> shapes;
    for (int i = 0; i < Content::ToyMeshes::COUNT; ++i) {
        auto mesh = Content::ToyMeshes::Mesh(i);
        ASSERT_NE(mesh, nullptr) << i;
        EXPECT_GT(mesh->TriangleCount(), 20u);
        engine::Vector3 size = mesh->BoundsSize();
        // Only the longest side is limited, to between 0.5 and 1.3 units, so a toy may be thin in
        // the other directions.
        EXPECT_LT(std::max({size.x, size.y, size.z}), 1.3f) << Content::ToyMeshes::ToyName(i);
        EXPECT_GT(std::max({size.x, size.y, size.z}), 0.5f) << Content::ToyMeshes::ToyName(i);
        for (const engine::Vertex& v : mesh->Vertices())
            ASSERT_TRUE(v.uv.x >= -1e-4f && v.uv.x <= 1 + 1e-4f && v.uv.y >= -1e-4f && v.uv.y <= 1 + 1e-4f)
                << "a toy must stay inside its quarter of the sheet: " << Content::ToyMeshes::ToyName(i);
        shapes.insert({mesh->VertexCount(), int(size.x * 1000), int(size.y * 1000), int(size.z * 1000)});
        EXPECT_GE(Content::ToyMeshes::HullPoints(i).size(), 8u);
    }
    EXPECT_EQ(shapes.size(), static_cast<size_t>(Content::ToyMeshes::COUNT));
    // Index 10 gives null instead of wrapping round to an existing toy.
    EXPECT_EQ(Content::ToyMeshes::Mesh(10), nullptr);
}

TEST(BoardItemLooksTest, PuzzlePiecesTileThePictureAndLieFlat) {
    std::set<std::pair<float, float>> cells;
    // Pieces are numbered from 1 to 10, unlike the toys, which start at 0.
    for (int piece = 1; piece <= 10; ++piece) {
        auto mesh = BoardItemLooks::PuzzlePieceMesh(piece);
        // The height of the bounds may not exceed the thickness of a piece, which holds only if
        // the mesh lies in the horizontal plane.
        EXPECT_LT(mesh->BoundsSize().y, BoardItemLooks::PUZZLE_PIECE_THICKNESS + 1e-3f) << "face up";
        Vector2 offset = BoardItemLooks::PuzzlePieceMaterial(piece)->GetMainTextureOffset();
        cells.insert({offset.x, offset.y});
    }
    // Ten different offsets mean that no two pieces show the same part of the picture.
    EXPECT_EQ(cells.size(), 10u);
}

}  // namespace
