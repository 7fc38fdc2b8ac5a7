#pragma once
#include <memory>
#include <string>

namespace engine {
class Material;
}

#include "game/machine/GameItem.h"
#include "game/machine/PrizeItemBuilder.h"
#include "game/prizes/PrizeColor.h"
#include "game/prizes/PrizeName.h"

namespace TavrelGame::GameShuvel {

// A prize toy on the table. Its template fixes which prize it is; its colour
// is chosen when it is made, by a copy of its material shifted onto one
// quarter of the four-colour prize texture, shared by every prize of that
// template material and colour.
class PrizeItem : public GameItem, public PrizeItemBuilder::Target {
public:
    // Set with the template.
    PrizeName m_prizeName = PrizeName::Prize_1;

    PrizeColor m_color() const { return _color; }
    PrizeColor GetPrizeColor() const { return _color; }
    void SetPrize(PrizeColor color) override;
    // The inventory name of this prize in this colour ("Prize_3#2").
    std::string GetPrizeFullName() const;

    void OnSave(GameItemSerialization::BaseItem& item) override;
    void OnRestore(const GameItemSerialization::BaseItem& item) override;
    std::unique_ptr<GameItemSerialization::BaseItem> GetSerializationItem() override;

protected:
    void Awake() override;

private:
    static std::shared_ptr<engine::Material> ColouredMaterial(const std::shared_ptr<engine::Material>& base,
                                                              PrizeColor color);

    PrizeColor _color = PrizeColor::Random;
    // The template's own material, which the coloured ones copy.
    std::shared_ptr<engine::Material> _templateMaterial;
};

}  // namespace TavrelGame::GameShuvel
