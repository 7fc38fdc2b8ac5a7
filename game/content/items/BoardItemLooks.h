#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace TavrelGame::GameShuvel {
struct ExpCoinMaterial;
}

namespace TavrelGame::GameShuvel::Content {

// The meshes and materials of the board items, made on first use and shared
// by every instance, so that a table of coins of one kind draws in one call.
class BoardItemLooks {
public:
    enum class CoinLook { Gold, GiantGold, Wall, Gift, Rain, Gem, Silver, SilverBurst, Draw, Red, Count };

    // A regular coin: one unit across, as thick as a stack of eight is wide.
    static constexpr float COIN_RADIUS = 0.5f;
    static constexpr float COIN_THICKNESS = 0.12f;
    static constexpr float GIANT_COIN_RADIUS = 0.9f;
    static constexpr float GIANT_COIN_THICKNESS = 0.2f;
    static constexpr float PUZZLE_PIECE_SIZE = 0.9f;
    static constexpr float PUZZLE_PIECE_THICKNESS = 0.16f;
    static constexpr int PUZZLE_COLUMNS = 5;
    static constexpr int PUZZLE_ROWS = 2;
    // The puzzles there are pictures for: the meadow, the harbour at night, the land of sweets.
    static constexpr int PUZZLE_EPISODES = 3;
    static constexpr float BONUS_BOX_SIZE = 0.8f;
    // Sides of the coins' outline: 8 triangles each, 256 a coin.
    static constexpr int COIN_SEGMENTS = 32;
    // Every board item's mesh stays within this many triangles, and its shadow stand-in within fewer.
    static constexpr size_t MAX_ITEM_TRIANGLES = 300;

    static std::shared_ptr<engine::Mesh> CoinMesh();
    static std::shared_ptr<engine::Mesh> GiantCoinMesh();
    static std::shared_ptr<engine::Material> CoinMaterial(CoinLook look);
    // A coin of this look as the UI shows it (reward lists, the HUD's level
    // reward, the daily calendar): its face, round, lit from above, on a soft
    // shadow. AddCoinIcons puts one of each look into the UI's default sprite
    // set (those not there yet) under CoinIconName.
    static engine::Image CoinIcon(CoinLook look);
    static std::string CoinIconName(CoinLook look);
    static void AddCoinIcons();
    // The coin material of one experience kind, by its name in the experience table.
    static std::shared_ptr<engine::Material> ExpCoinMaterialOf(const ExpCoinMaterial& look);

    // The four-colour prize sheet: Blue lower left, Purple upper left, Red
    // upper right, Green lower right; a material shows one quarter.
    static std::shared_ptr<engine::Texture> PrizeSheet();
    static std::shared_ptr<engine::Material> PrizeMaterial();

    // Piece 1 to 10 of a puzzle: its jigsaw shape (the same in every puzzle)
    // and the part of its puzzle's picture it shows.
    static std::shared_ptr<engine::Mesh> PuzzlePieceMesh(int piece);
    // The corners of the piece's full outline, for its convex collider.
    static std::vector<engine::Vector3> PuzzlePieceHullPoints(int piece);
    static std::shared_ptr<engine::Material> PuzzlePieceMaterial(int piece, int episode = 1);
    // The whole picture of puzzle 1 to PUZZLE_EPISODES.
    static std::shared_ptr<engine::Texture> PuzzlePicture(int episode);

    static std::shared_ptr<engine::Mesh> BonusBoxMesh();
    static std::shared_ptr<engine::Material> BonusBoxMaterial();
};

}  // namespace TavrelGame::GameShuvel::Content
