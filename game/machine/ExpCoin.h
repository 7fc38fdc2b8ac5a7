#pragma once
#include <memory>

#include "game/economy/ExpType.h"
#include "game/machine/Coin.h"
#include "game/machine/ExpCoinBuilder.h"

namespace engine {
class Material;
}

namespace TavrelGame::GameShuvel {

struct ExpCoinMaterial;

// A coin that pays experience by its kind; the experience table gives each
// kind its look and its amount. A random kind draws its amount once.
class ExpCoin : public Coin, public ExpCoinBuilder::Target {
public:
    // Turns a look of the experience table into the coin's material.
    using MaterialSource = std::shared_ptr<engine::Material> (*)(const ExpCoinMaterial& look);

    // Set with the template.
    ExpType _expType = ExpType::ExpRandom;
    MaterialSource _materialSource = nullptr;

    ExpType m_expType() const { return _expType; }
    // Writing the kind: its look, then its experience drawn afresh.
    void SetExpType(ExpType expType) override;
    // 0 until computed.
    int m_awardExp() const { return _awardExp; }

    int GetExpCount();
    int GetRewardExp() override;

    void OnSave(GameItemSerialization::BaseItem& item) override;
    void OnRestore(const GameItemSerialization::BaseItem& item) override;
    std::unique_ptr<GameItemSerialization::BaseItem> GetSerializationItem() override;

private:
    void RecomputeExp();

    int _awardExp = 0;
};

}  // namespace TavrelGame::GameShuvel
