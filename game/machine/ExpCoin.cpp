/*
 * Turns an experience kind into a material and a stored amount, and saves the kind but not the
 * amount. Setting the kind by any route goes through SetExpType, which ends by recomputing the
 * amount, so the two stay in step. A random coin therefore draws a new amount when it is restored.
 */
#include "game/machine/ExpCoin.h"

#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/economy/ExpDB.h"

namespace TavrelGame::GameShuvel {

void ExpCoin::SetExpType(ExpType expType) {
    _expType = expType;
    const ExpInfo* info = ExpDB::Instance().GetExpInfo(expType);
    if (!info)
        engine::Log::Error(
            engine::Str("ExpCoin: the experience table has no entry for type ", static_cast<int>(expType)));
    else if (_materialSource && m_meshRender)
        m_meshRender->SetSharedMaterial(_materialSource(info->material));
    // Runs for a kind without a table entry too, which sets the amount to 0 and drops the old one.
    RecomputeExp();
}

void ExpCoin::RecomputeExp() {
    // The drawn kind stays local: _expType remains ExpRandom and is saved as such.
    ExpType type = _expType == ExpType::ExpRandom ? ExpDB::GetRandomExpType() : _expType;
    const ExpInfo* info = ExpDB::Instance().GetExpInfo(type);
    _awardExp = info ? info->expCount : 0;
}

int ExpCoin::GetExpCount() {
    // Zero doubles as "not computed", so a kind worth 0 is looked up again on each call.
    if (_awardExp == 0) RecomputeExp();
    return _awardExp;
}

int ExpCoin::GetRewardExp() {
    return m_defaultAwardExp + GetExpCount();
}

// OnSave can store the kind only in this record type.
std::unique_ptr<GameItemSerialization::BaseItem> ExpCoin::GetSerializationItem() {
    return std::make_unique<GameItemSerialization::ExpItem>();
}

void ExpCoin::OnSave(GameItemSerialization::BaseItem& item) {
    if (auto* exp = dynamic_cast<GameItemSerialization::ExpItem*>(&item)) exp->expType = _expType;
    Coin::OnSave(item);
}

void ExpCoin::OnRestore(const GameItemSerialization::BaseItem& item) {
    if (const auto* exp = dynamic_cast<const GameItemSerialization::ExpItem*>(&item)) {
        // The number comes from saved data and may lie outside the enum; such a kind becomes a
        // random one.
        int type = static_cast<int>(exp->expType);
        bool known =
            type >= static_cast<int>(ExpType::Invalid) && type <= static_cast<int>(ExpType::ExpRandom);
        SetExpType(known ? exp->expType : ExpType::ExpRandom);
    } else
        // A plain record for an experience coin: the file was not written by us. Keep the kind it has.
        engine::Log::Error(
            engine::Str("ExpCoin ", GetNode()->GetName(), ": restored from a record without expType"));
    Coin::OnRestore(item);
}

}  // namespace TavrelGame::GameShuvel
