/*
 * Paints a prize by swapping its renderer's shared material for a cached, offset clone, and
 * carries the colour through saving and restoring. SetPrize does the painting, and OnRestore goes
 * through it too, so a restored prize gets its material the same way as a new one. The record and
 * the inventory name both read `_color`.
 */
#include "game/machine/PrizeItem.h"

#include <map>
#include <utility>

#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/prizes/PrizeDataDef.h"

namespace TavrelGame::GameShuvel {

void PrizeItem::Awake() {
    GameItem::Awake();
    _color = PrizeColor::Random;
}

void PrizeItem::SetPrize(PrizeColor color) {
    if (engine::MeshRenderer* renderer = m_meshRender.Get()) {
        // Taken at the first painting only: afterwards the renderer holds a coloured clone, and
        // cloning that would key the cache by the clone's id.
        if (!_templateMaterial) _templateMaterial = renderer->GetSharedMaterial();
        if (_templateMaterial) renderer->SetSharedMaterial(ColouredMaterial(_templateMaterial, color));
    }
    // Set even without a renderer or material, so the name and the record still carry the colour.
    _color = color;
}

std::shared_ptr<engine::Material> PrizeItem::ColouredMaterial(const std::shared_ptr<engine::Material>& base,
                                                              PrizeColor color) {
    // One material per template material and colour, shared, so the prizes of a colour draw in one call
    // however many lie on the table.
    static std::map<std::pair<uint64_t, PrizeColor>, std::shared_ptr<engine::Material>> cache;
    // A new pair inserts an empty pointer here; the reference lets the clone below fill that same
    // entry.
    auto& material = cache[{base->Id(), color}];
    if (!material) {
        material = base->Clone();
        material->SetMainTextureOffset(Prize::DataDef::PrizeColorToOffset(color));
    }
    return material;
}

std::string PrizeItem::GetPrizeFullName() const {
    return Prize::DataDef::GetPrizeFullName(m_prizeName, _color);
}

std::unique_ptr<GameItemSerialization::BaseItem> PrizeItem::GetSerializationItem() {
    // OnSave and OnRestore cast to this record type; another type would carry no colour.
    return std::make_unique<GameItemSerialization::PrizeItem>();
}

void PrizeItem::OnSave(GameItemSerialization::BaseItem& item) {
    if (auto* prize = dynamic_cast<GameItemSerialization::PrizeItem*>(&item)) prize->prizeColor = _color;
    GameItem::OnSave(item);
}

void PrizeItem::OnRestore(const GameItemSerialization::BaseItem& item) {
    if (const auto* prize = dynamic_cast<const GameItemSerialization::PrizeItem*>(&item)) {
        PrizeColor color = prize->prizeColor;
        // A record without a real colour would make a prize with no inventory name: give it one.
        if (static_cast<int>(color) < static_cast<int>(PrizeColor::Blue) ||
            static_cast<int>(color) > static_cast<int>(PrizeColor::Green))
            color = Prize::DataDef::GetRandomPrizeColor();
        SetPrize(color);
    } else
        engine::Log::Error(
            engine::Str("PrizeItem ", GetNode()->GetName(), ": restored from a record without prizeColor"));
    GameItem::OnRestore(item);
}

}  // namespace TavrelGame::GameShuvel
