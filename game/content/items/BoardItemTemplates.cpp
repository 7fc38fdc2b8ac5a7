/*
 * Describes the board's items as a list of tuning records and registers a template for each, under
 * the record's path. Register walks the list and picks a builder by group; the builder gives a
 * node its layer, mesh, collider and kinematic body, then the game component that carries the
 * tuning. Meshes, materials and hull points come from BoardItemLooks and ToyMeshes. The order of
 * the list matters: prizes and puzzle pieces get their numbers by counting through it.
 */
#include "game/content/items/BoardItemTemplates.h"

#include <algorithm>
#include <memory>

#include "engine/core/Node.h"
#include "engine/io/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/items/BoardItemLooks.h"
#include "game/content/items/ToyMeshes.h"
#include "game/economy/ExpDB.h"
#include "game/framework/Constants.h"
#include "game/machine/BonusBox.h"
#include "game/machine/Coin.h"
#include "game/machine/ExpCoin.h"
#include "game/machine/GemCoin.h"
#include "game/machine/GiantGoldCoin.h"
#include "game/machine/PrizeItem.h"
#include "game/machine/PuzzleItem.h"

namespace TavrelGame::GameShuvel::Content {

namespace {

using engine::PhysicsMaterial;
using Look = BoardItemLooks::CoinLook;
using Tuning = BoardItemTemplates::Tuning;

// Coins slide over each other and the table, but hold a stack; a falling coin
// bounces a little until it has settled, then lies dead still.
std::shared_ptr<PhysicsMaterial> CoinOnBoardMaterial() {
    // One object serves all coins, so a change to it at run time would reach each of them. The
    // last value is 0 here and 0.2 in the dropping material, which is where the bounce ends.
    static auto m = PhysicsMaterial::Create("CoinOnBoard", 0.35f, 0.45f, 0.0f);
    return m;
}
std::shared_ptr<PhysicsMaterial> CoinDroppingMaterial() {
    static auto m = PhysicsMaterial::Create("CoinDropping", 0.25f, 0.3f, 0.2f);
    return m;
}
// Toys and boxes grip a little more than metal, so they ride the heap instead of skating over it.
std::shared_ptr<PhysicsMaterial> ToyOnBoardMaterial() {
    static auto m = PhysicsMaterial::Create("ToyOnBoard", 0.45f, 0.55f, 0.0f);
    return m;
}
std::shared_ptr<PhysicsMaterial> ToyDroppingMaterial() {
    static auto m = PhysicsMaterial::Create("ToyDropping", 0.3f, 0.35f, 0.25f);
    return m;
}

// Fills in what the coins have in common; only the path's ending, the entity, the type and the two
// awards differ. The values go by position, so the numbers must stay in the order of the record's
// members.
Tuning CoinTuning(const char* name, EntityName entity, GameItemType type, int coin, int exp) {
    return {std::string("Prefabs/Coins/") + name,
            entity,
            GameItemGroup::Coin,
            type,
            coin,
            exp,
            1.0f,
            0.2f,
            1.0f,
            0.05f,
            0.5f};
}

std::vector<Tuning> MakeTunings() {
    std::vector<Tuning> tunings = {
        CoinTuning("GoldCoin", EntityName::GoldCoin, GameItemType::GoldCoin, 1, 1),
        CoinTuning("GiantGoldCoin", EntityName::GiantGoldCoin, GameItemType::GiantGoldCoin, 10, 10),
        CoinTuning("WallCoin", EntityName::WallCoin, GameItemType::WallCoin, 1, 3),
        CoinTuning("GiftCoin", EntityName::GiftCoin, GameItemType::GiftCoin, 1, 3),
        CoinTuning("RainCoin", EntityName::RainCoin, GameItemType::RainCoin, 1, 3),
        CoinTuning("GemCoin", EntityName::GemCoin, GameItemType::GemCoin, 1, 3),
        CoinTuning("ExpCoin", EntityName::ExpCoin, GameItemType::ExpCoin, 1, 0),
        CoinTuning("SilverCoin", EntityName::SilverCoin, GameItemType::SilverCoin, 2, 2),
        CoinTuning("SilverBurstCoin", EntityName::SilverBurstCoin, GameItemType::SilverBurstCoin, 2, 2),
        CoinTuning("DrawCoin", EntityName::DrawCoin, GameItemType::DrawCoin, 1, 3),
        CoinTuning("RedCoin", EntityName::RedCoin, GameItemType::RedCoin, 1, 3),
    };
    // The giant coin is five times a coin's volume: heavy enough to shove the heap, not to flatten it.
    Tuning& giant = tunings[1];
    // Set through the reference before the list grows again, since push_back may move the records
    // and leave it dangling. It also relies on the giant coin being second in the list. The
    // volumes compare as 0.9 x 0.9 x 0.2 to 0.5 x 0.5 x 0.12, or 5.4 to 1, against a mass of 4 to
    // 1.
    giant.onBoardMass = giant.droppingMass = 4.0f;
    // The one record that is neither coin, prize nor puzzle. Register sends whatever is left over
    // to BuildBonusBox, so another Misc item would need a branch of its own there.
    tunings.push_back({"Prefabs/Items/BonusBox", EntityName::BonusBox, GameItemGroup::Misc,
                       GameItemType::BonusBox, 10, 10, 2.0f, 0.3f, 2.0f, 0.05f, 0.8f});
    for (int i = 1; i <= 10; ++i)
        tunings.push_back({"Prefabs/Prizes/Prize_" + std::to_string(i), EntityName::None,
                           GameItemGroup::Prize, GameItemType::Prize, 5, 15, 1.5f, 0.3f, 1.5f, 0.05f, 0.8f});
    // Pieces must be listed episode by episode, ten to each, because Register works out both
    // numbers from the position alone. Ten is PUZZLE_COLUMNS times PUZZLE_ROWS.
    for (int episode = 1; episode <= BoardItemLooks::PUZZLE_EPISODES; ++episode)
        for (int i = 1; i <= 10; ++i)
            tunings.push_back(
                {"Prefabs/Puzzles/PuzzleItem_" + std::to_string(episode) + "_" + std::to_string(i),
                 EntityName::None, GameItemGroup::Puzzle, GameItemType::Puzzle, 1, 5, 1.0f, 0.3f, 1.0f, 0.05f,
                 0.8f});
    return tunings;
}

Look CoinLookOf(GameItemType type) {
    switch (type) {
        case GameItemType::GiantGoldCoin:
            return Look::GiantGold;
        case GameItemType::WallCoin:
            return Look::Wall;
        case GameItemType::GiftCoin:
            return Look::Gift;
        case GameItemType::RainCoin:
            return Look::Rain;
        case GameItemType::GemCoin:
            return Look::Gem;
        case GameItemType::SilverCoin:
            return Look::Silver;
        case GameItemType::SilverBurstCoin:
            return Look::SilverBurst;
        case GameItemType::DrawCoin:
            return Look::Draw;
        case GameItemType::RedCoin:
            return Look::Red;
        // Covers the plain gold coin and also the experience coin, whose material BuildCoin
        // replaces when the experience table has an entry for it.
        default:
            return Look::Gold;
    }
}

// Copies the values for both states into the item and leaves the body alone. The angular drag is
// not among them; AddBody sets it on the body.
void SetTuning(GameItem& item, const Tuning& tuning, bool toy) {
    item._itemGroup = tuning.group;
    item._itemType = tuning.type;
    item.m_defaultAwardCoin = tuning.awardCoin;
    item.m_defaultAwardExp = tuning.awardExp;
    item.m_onBoardMass = tuning.onBoardMass;
    item.m_onBoardDrag = tuning.onBoardDrag;
    item.m_droppingMass = tuning.droppingMass;
    item.m_droppingDrag = tuning.droppingDrag;
    item.m_onBoardPhysicsMaterial = toy ? ToyOnBoardMaterial() : CoinOnBoardMaterial();
    item.m_droppingPhysicsMaterial = toy ? ToyDroppingMaterial() : CoinDroppingMaterial();
}

// Items rest in their pools as kinematic bodies until they are dropped or placed.
engine::Rigidbody* AddBody(engine::Node& root, const Tuning& tuning) {
    auto* body = root.AddComponent<engine::Rigidbody>();
    // The body starts with the on-board mass and drag, the same numbers SetTuning stores in the
    // item.
    body->SetMass(tuning.onBoardMass);
    body->SetDrag(tuning.onBoardDrag);
    body->SetAngularDrag(tuning.angularDrag);
    body->SetIsKinematic(true);
    return body;
}

void BuildCoin(engine::Node& root, const Tuning& tuning) {
    root.SetLayer(BoardItemTemplates::ItemLayer());
    bool giant = tuning.type == GameItemType::GiantGoldCoin;
    // Radius and thickness are the constants the meshes are built from, so the collider fits the
    // visible coin.
    float radius = giant ? BoardItemLooks::GIANT_COIN_RADIUS : BoardItemLooks::COIN_RADIUS;
    float thickness = giant ? BoardItemLooks::GIANT_COIN_THICKNESS : BoardItemLooks::COIN_THICKNESS;
    auto* renderer = root.AddComponent<engine::MeshRenderer>(
        giant ? BoardItemLooks::GiantCoinMesh() : BoardItemLooks::CoinMesh(),
        BoardItemLooks::CoinMaterial(CoinLookOf(tuning.type)));
    auto* collider = root.AddComponent<engine::CylinderCollider>();
    collider->SetRadius(radius);
    collider->SetHeight(thickness);
    collider->SetDirection(1);
    AddBody(root, tuning);
    Coin* coin = nullptr;
    switch (tuning.type) {
        case GameItemType::GemCoin:
            coin = root.AddComponent<GemCoin>();
            break;
        case GameItemType::GiantGoldCoin:
            coin = root.AddComponent<GiantGoldCoin>();
            break;
        case GameItemType::ExpCoin: {
            auto* exp = root.AddComponent<ExpCoin>();
            exp->_expType = ExpType::ExpRandom;
            // Hands the coin the same function that is used just below, so materials asked for
            // through it come from the same cache.
            exp->_materialSource = &BoardItemLooks::ExpCoinMaterialOf;
            // With no entry in the table the coin keeps the gold material it was given above.
            if (const ExpInfo* info = ExpDB::Instance().GetExpInfo(ExpType::ExpRandom))
                renderer->SetSharedMaterial(BoardItemLooks::ExpCoinMaterialOf(info->material));
            coin = exp;
            break;
        }
        // The remaining kinds share the plain Coin class and differ here only in material and
        // tuning.
        default:
            coin = root.AddComponent<Coin>();
            break;
    }
    // Done once for whichever class was chosen, through the base pointer; false picks the coin
    // materials over the toy ones.
    SetTuning(*coin, tuning, false);
}

// The index counts from 0 while the path counts from 1, so Prize_1 is built with index 0. The same
// index picks the mesh, the hull and the PrizeName, so all three must keep one order.
void BuildPrize(engine::Node& root, const Tuning& tuning, int index) {
    root.SetLayer(BoardItemTemplates::ItemLayer());
    root.AddComponent<engine::MeshRenderer>(ToyMeshes::BoardMesh(index), BoardItemLooks::PrizeMaterial());
    auto* collider = root.AddComponent<engine::MeshCollider>();
    collider->SetMesh(ToyMeshes::HullPoints(index));
    collider->SetConvex(true);
    AddBody(root, tuning);
    auto* prize = root.AddComponent<PrizeItem>();
    prize->m_prizeName = static_cast<PrizeName>(index);
    SetTuning(*prize, tuning, true);
}

void BuildPuzzlePiece(engine::Node& root, const Tuning& tuning, int episode, int piece) {
    root.SetLayer(BoardItemTemplates::ItemLayer());
    auto mesh = BoardItemLooks::PuzzlePieceMesh(piece);
    root.AddComponent<engine::MeshRenderer>(mesh, BoardItemLooks::PuzzlePieceMaterial(piece, episode));
    auto* collider = root.AddComponent<engine::MeshCollider>();
    // The shape depends on the piece alone, so the same piece of each episode collides alike and
    // only the picture differs.
    collider->SetMesh(BoardItemLooks::PuzzlePieceHullPoints(piece));
    collider->SetConvex(true);
    AddBody(root, tuning);
    SetTuning(*root.AddComponent<PuzzleItem>(), tuning, true);
}

void BuildBonusBox(engine::Node& root, const Tuning& tuning) {
    root.SetLayer(BoardItemTemplates::ItemLayer());
    root.AddComponent<engine::MeshRenderer>(BoardItemLooks::BonusBoxMesh(),
                                            BoardItemLooks::BonusBoxMaterial());
    auto* collider = root.AddComponent<engine::BoxCollider>();
    float s = BoardItemLooks::BONUS_BOX_SIZE;
    // The full outer size of the box, 0.8 by 0.6 by 0.8, with square corners where the visible
    // mesh is rounded.
    collider->SetSize({s, s * 0.75f, s});
    AddBody(root, tuning);
    SetTuning(*root.AddComponent<BonusBox>(), tuning, true);
}

bool IsRegistered(const std::string& path) {
    std::vector<std::string> paths = engine::Templates::Paths();
    return std::find(paths.begin(), paths.end(), path) != paths.end();
}

}  // namespace

// Built once and never changed afterwards, so the reference stays valid and the order is the same
// on each call.
const std::vector<Tuning>& BoardItemTemplates::Tunings() {
    static const std::vector<Tuning> tunings = MakeTunings();
    return tunings;
}

int BoardItemTemplates::ItemLayer() {
    int layer = engine::PhysicsLayers::NameToLayer(ITEM_LAYER_NAME);
    // A layer that already bears the name wins; the constant is used when the name is unknown.
    return layer >= 0 ? layer : Constants::Collectable_Layer;
}

void BoardItemTemplates::Register() {
    // The name is given only if no layer has it and the constant's layer is still unnamed, so a
    // layer named elsewhere keeps its name.
    if (engine::PhysicsLayers::NameToLayer(ITEM_LAYER_NAME) < 0 &&
        engine::PhysicsLayers::LayerToName(Constants::Collectable_Layer).empty())
        engine::PhysicsLayers::SetLayerName(Constants::Collectable_Layer, ITEM_LAYER_NAME);
    // Both counters move on for each record of their group, even when its path turns out to be
    // registered already, so a skipped template doesn't shift the numbers of those after it.
    int prize = 0, piece = 0;
    for (const Tuning& tuning : Tunings()) {
        // The builders capture the record and their numbers by value, as they may run long after
        // this loop has ended.
        engine::ObjectTemplate::Builder builder;
        if (tuning.group == GameItemGroup::Coin)
            builder = [tuning](engine::Node& root) { BuildCoin(root, tuning); };
        else if (tuning.group == GameItemGroup::Prize)
            builder = [tuning, index = prize++](engine::Node& root) { BuildPrize(root, tuning, index); };
        else if (tuning.group == GameItemGroup::Puzzle) {
            // The thirteenth piece has piece = 12, which gives episode 12 / 10 + 1 = 2 and n = 12
            // % 10 + 1 = 3, in step with its path PuzzleItem_2_3.
            int episode = piece / 10 + 1, n = piece % 10 + 1;
            ++piece;
            builder = [tuning, episode, n](engine::Node& root) {
                BuildPuzzlePiece(root, tuning, episode, n);
            };
        } else
            builder = [tuning](engine::Node& root) { BuildBonusBox(root, tuning); };
        // The catalogue's pools hold on to the template they were made for, so it is never replaced.
        if (!IsRegistered(tuning.path)) engine::Templates::Register(tuning.path, std::move(builder));
    }
}

}  // namespace TavrelGame::GameShuvel::Content
