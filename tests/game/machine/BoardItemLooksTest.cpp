/*
 * Checks the looks of the board's items by measuring them: materials are sampled for colour and
 * relief, and meshes are compared by triangles, size and texture coordinates. Materials are
 * fetched by kind and shared, so fetching one twice must give the same object, and a test that
 * changes one works on a clone. Distinct looks are proved by putting pixels, pointers, shapes or
 * offsets into a set and comparing its size with the number of kinds. The tests need no scene, but
 * the experience table needs the resources path set before it is read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>

#include "engine/platform/Device.h"
#include "engine/render/MeshFactory.h"
#include "game/content/items/BoardItemLooks.h"
#include "game/content/items/CoinFacePainter.h"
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
    // The sum starts at zero in all four channels, so alpha is averaged along with the colour. The
    // samples sit in the middle of a 16 by 16 grid, the first at 0.5 / 16 = 0.03125, which keeps
    // them off the borders where a neighbouring part of the texture could blend in.
    Color sum(0, 0, 0, 0);
    const int N = 16;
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
        // The raw pixels serve as the key, so two kinds with the same face fold into one entry and
        // the set comes out smaller than the number of kinds.
        faces.insert(std::string(pixels.begin(), pixels.end()));
        bool metal = look == BoardItemLooks::CoinLook::Gold || look == BoardItemLooks::CoinLook::GiantGold ||
                     look == BoardItemLooks::CoinLook::Silver ||
                     look == BoardItemLooks::CoinLook::SilverBurst;
        // Checked both ways: the four metal kinds must be exactly 1, and a kind outside them must
        // not be.
        EXPECT_EQ(material->GetMetallic() == 1.0f, metal) << material->GetName();
    }
    EXPECT_EQ(faces.size(), static_cast<size_t>(BoardItemLooks::CoinLook::Count));
    // Gold reads warm, silver reads neutral.
    Color gold = AverageAlbedo(*BoardItemLooks::CoinMaterial(BoardItemLooks::CoinLook::Gold));
    Color silver = AverageAlbedo(*BoardItemLooks::CoinMaterial(BoardItemLooks::CoinLook::Silver));
    // Warm means clearly more red than blue, while silver keeps the two within 0.1 of each other.
    EXPECT_GT(gold.r - gold.b, 0.3f);
    EXPECT_LT(std::abs(silver.r - silver.b), 0.1f);
}

TEST(BoardItemLooksTest, EachExperienceKindHasItsOwnSharedLookInItsTableColour) {
    // The path has to be set before ExpDB is first asked for its instance, because the table is
    // read from there.
    engine::Device::SetResourcesPath(COINPUSHER_RESOURCES_DIR);  // the experience table
    std::set<const engine::Material*> seen;
    for (const ExpInfo& info : ExpDB::Instance().m_expInfos) {
        auto material = BoardItemLooks::ExpCoinMaterialOf(info.material);
        EXPECT_EQ(material, BoardItemLooks::ExpCoinMaterialOf(info.material));
        EXPECT_EQ(material->GetName(), info.material.name);
        seen.insert(material.get());
    }
    // The set holds pointers, so two rows of the table that shared one material would make it
    // smaller than the table.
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
        // The offset is set on a clone. Set on the shared material, it would recolour whatever
        // else uses it and leak into later tests.
        auto m = shared->Clone();
        m->SetMainTextureOffset(Prize::DataDef::PrizeColorToOffset(c.color));
        Color a = AverageAlbedo(*m);
        // The margins tell the colours apart by their strongest channels. Purple needs both red
        // and blue at least 0.2 above green, so neither a plain red nor a plain blue would pass
        // for it.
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
    // A toy's shape is summed up by its vertex count and its size in whole thousandths, so a side
    // of 0.8504 is stored as 850. Two toys alike in all four numbers would count as one.
    std::set<std::tuple<size_t, int, int, int>> shapes;
    for (int i = 0; i < Content::ToyMeshes::COUNT; ++i) {
        auto mesh = Content::ToyMeshes::Mesh(i);
        ASSERT_NE(mesh, nullptr) << i;
        EXPECT_GT(mesh->TriangleCount(), 20u);
        engine::Vector3 size = mesh->BoundsSize();
        EXPECT_LT(std::max({size.x, size.y, size.z}), 1.3f) << Content::ToyMeshes::ToyName(i);
        EXPECT_GT(std::max({size.x, size.y, size.z}), 0.5f) << Content::ToyMeshes::ToyName(i);
        // The prize colour is chosen by shifting the texture to one quarter of the sheet. A
        // coordinate outside 0 to 1 would reach into the next quarter and show another colour; the
        // small tolerance allows for rounding.
        for (const engine::Vertex& v : mesh->Vertices())
            ASSERT_TRUE(v.uv.x >= -1e-4f && v.uv.x <= 1 + 1e-4f && v.uv.y >= -1e-4f && v.uv.y <= 1 + 1e-4f)
                << "a toy must stay inside its quarter of the sheet: " << Content::ToyMeshes::ToyName(i);
        shapes.insert({mesh->VertexCount(), int(size.x * 1000), int(size.y * 1000), int(size.z * 1000)});
        EXPECT_GE(Content::ToyMeshes::HullPoints(i).size(), 8u);
    }
    EXPECT_EQ(shapes.size(), static_cast<size_t>(Content::ToyMeshes::COUNT));
    // An index out of range gives null, so callers can test the result.
    EXPECT_EQ(Content::ToyMeshes::Mesh(10), nullptr);
}

// Every mesh the board draws, by item kind.
std::vector<std::pair<std::string, std::shared_ptr<engine::Mesh>>> BoardMeshes() {
    // The names serve the failure messages. Toys are numbered from 0 and puzzle pieces from 1,
    // hence the two different loops.
    std::vector<std::pair<std::string, std::shared_ptr<engine::Mesh>>> meshes = {
        {"coin", BoardItemLooks::CoinMesh()},
        {"giant coin", BoardItemLooks::GiantCoinMesh()},
        {"bonus box", BoardItemLooks::BonusBoxMesh()}};
    for (int i = 0; i < Content::ToyMeshes::COUNT; ++i)
        meshes.push_back({std::string(Content::ToyMeshes::ToyName(i)), Content::ToyMeshes::BoardMesh(i)});
    for (int piece = 1; piece <= 10; ++piece)
        meshes.push_back({"puzzle piece " + std::to_string(piece), BoardItemLooks::PuzzlePieceMesh(piece)});
    return meshes;
}

TEST(BoardItemLooksTest, EveryBoardItemKeepsToItsTriangleBudgetAndCastsAShadowWithFewerStill) {
    // Totals over one mesh of each kind, not weighted by how many of them lie on a board.
    size_t drawn = 0, shadowed = 0;
    for (const auto& [name, mesh] : BoardMeshes()) {
        ASSERT_NE(mesh, nullptr) << name;
        EXPECT_LE(mesh->TriangleCount(), BoardItemLooks::MAX_ITEM_TRIANGLES) << name;
        EXPECT_GT(mesh->TriangleCount(), 20u) << name;
        // A mesh without a proxy casts its shadow with its own triangles, so the mesh itself is
        // counted then.
        const engine::Mesh& shadow = mesh->GetShadowProxy() ? *mesh->GetShadowProxy() : *mesh;
        // Only a shape already at its simplest (the flat star's outline) casts itself.
        if (mesh->TriangleCount() > 40)
            EXPECT_LT(shadow.TriangleCount(), mesh->TriangleCount()) << name;
        else
            EXPECT_LE(shadow.TriangleCount(), mesh->TriangleCount()) << name;
        drawn += mesh->TriangleCount(), shadowed += shadow.TriangleCount();
    }
    // Simplifying a few items is not enough: for 1000 triangles drawn, the shadows must take fewer
    // than 500 in all.
    EXPECT_LT(shadowed * 2, drawn) << "the shadow map draws less than half the board's triangles";
}

TEST(BoardItemLooksTest, ToysOnTheBoardKeepTheShapeOfTheirCloseUps) {
    for (int i = 0; i < Content::ToyMeshes::COUNT; ++i) {
        auto fine = Content::ToyMeshes::Mesh(i), board = Content::ToyMeshes::BoardMesh(i);
        std::string name(Content::ToyMeshes::ToyName(i));
        EXPECT_LT(board->TriangleCount(), fine->TriangleCount()) << name;
        engine::Vector3 a = fine->BoundsSize(), b = board->BoundsSize();
        // Each side is compared by itself, so a toy squashed along one axis fails even if its
        // volume fits. A close-up side of 0.8 allows 0.744 to 0.856 on the board.
        for (float k : {b.x / a.x, b.y / a.y, b.z / a.z}) {
            EXPECT_GT(k, 0.93f) << name;
            EXPECT_LT(k, 1.07f) << name;
        }
        // Equal sizes do not show a shift, so the centres are compared as well.
        EXPECT_LT((board->BoundsCenter() - fine->BoundsCenter()).Magnitude(), 0.03f) << name;
        for (const engine::Vertex& v : board->Vertices())
            ASSERT_TRUE(v.uv.x >= -1e-4f && v.uv.x <= 1 + 1e-4f && v.uv.y >= -1e-4f && v.uv.y <= 1 + 1e-4f)
                << "inside its quarter of the sheet: " << name;
    }
    EXPECT_EQ(Content::ToyMeshes::BoardMesh(10), nullptr);
}

TEST(BoardItemLooksTest, ACoinsReliefRaisesItsLipRingAndEmblemAndLeavesTheEdgeFlat) {
    using Look = BoardItemLooks::CoinLook;
    const float S = Content::CoinFacePainter::SIZE;
    // The face's uv at a radius in texels, along the direction `angle` (radians).
    auto uvAt = [&](float texels, float angle) {
        // Radii are given in texels, as the painter's constants are, and divided by the face's
        // size to give uv around the centre at 0.5.
        return Vector2(0.5f + texels / S * std::cos(angle), 0.5f + texels / S * std::sin(angle));
    };
    std::set<std::string> maps;
    for (int i = 0; i < static_cast<int>(Look::Count); ++i) {
        auto material = BoardItemLooks::CoinMaterial(static_cast<Look>(i));
        ASSERT_NE(material->GetNormalMap(), nullptr) << material->GetName();
        const auto& pixels = material->GetNormalMap()->GetImage().Pixels();
        maps.insert(std::string(pixels.begin(), pixels.end()));
        // Steps of half a radian from 0 to 6.0 give 13 directions, stopping short of a full turn,
        // so relief missing on one side of the coin is noticed too.
        for (float angle = 0; angle < 6.2f; angle += 0.5f) {
            engine::Vector2 radial(std::cos(angle), std::sin(angle));
            // The lip's inner wall faces the centre, as a raised lip's does.
            engine::Vector3 wall = material->SampleNormal(uvAt(Content::CoinFacePainter::LIP_INNER, angle));
            // The normal's sideways part is projected on the direction away from the centre: below
            // zero it leans inwards, above zero outwards.
            EXPECT_LT(wall.x * radial.x + wall.y * radial.y, -0.3f) << material->GetName() << " at " << angle;
            // The inner ring's outer slope faces out.
            engine::Vector3 ring =
                material->SampleNormal(uvAt(Content::CoinFacePainter::INNER_RING + 2.5f, angle));
            EXPECT_GT(ring.x * radial.x + ring.y * radial.y, 0.1f) << material->GetName() << " at " << angle;
            // Where the edge reads the texture, the map is flat, so the edge keeps the mesh's normals.
            float edge = engine::MeshFactory::COIN_EDGE_UV * S;
            // A normal with z near 1 points straight out of the surface, so the map adds no tilt
            // there.
            EXPECT_GT(material->SampleNormal(uvAt(edge, angle)).z, 0.99f) << material->GetName();
        }
    }
    // The relief follows the emblem: gold and silver share the star, every other kind has its own.
    EXPECT_EQ(maps.size(), static_cast<size_t>(Look::Count) - 1);
    // Inside the inner ring the emblem's outline stands out of the flat field.
    for (Look look : {Look::Gold, Look::Wall, Look::Gem, Look::Draw}) {
        auto material = BoardItemLooks::CoinMaterial(look);
        int field = 0, slopes = 0;
        for (float y = -40; y <= 40; y += 1)
            for (float x = -40; x <= 40; x += 1) {
                // Cuts the square of samples down to a disc of 40 texels, so the ring around the
                // emblem is not counted as part of it.
                if (x * x + y * y > 40 * 40) continue;
                ++field;
                // A z below 0.985 is a tilt of about 10 degrees or more, which leaves out the
                // slight unevenness of a flat field.
                if (material->SampleNormal({0.5f + x / S, 0.5f + y / S}).z < 0.985f) ++slopes;
            }
        // More than a twentieth of the disc must slope. With about 5000 samples that is more than
        // about 250.
        EXPECT_GT(slopes * 20, field) << material->GetName() << ": " << slopes << " of " << field;
    }
}

TEST(BoardItemLooksTest, PuzzlePiecesTileThePictureAndLieFlat) {
    std::set<std::pair<float, float>> cells;
    for (int piece = 1; piece <= 10; ++piece) {
        auto mesh = BoardItemLooks::PuzzlePieceMesh(piece);
        EXPECT_LT(mesh->BoundsSize().y, BoardItemLooks::PUZZLE_PIECE_THICKNESS + 1e-3f) << "face up";
        // The collider follows the piece's full outline, so the lighter mesh never pokes out of it.
        engine::Vector3 lo(1e9f, 1e9f, 1e9f), hi(-1e9f, -1e9f, -1e9f);
        for (engine::Vector3 p : BoardItemLooks::PuzzlePieceHullPoints(piece))
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)},
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        // Width and depth of the collider must match the mesh within 0.01. The height is left out
        // of the comparison.
        EXPECT_NEAR((hi - lo).x, mesh->BoundsSize().x, 0.01f);
        EXPECT_NEAR((hi - lo).z, mesh->BoundsSize().z, 0.01f);
        Vector2 offset = BoardItemLooks::PuzzlePieceMaterial(piece)->GetMainTextureOffset();
        cells.insert({offset.x, offset.y});
    }
    // Pieces share one picture and differ by their texture offset, so ten different offsets mean
    // that no two pieces show the same part of it.
    EXPECT_EQ(cells.size(), 10u);
}

}  // namespace
