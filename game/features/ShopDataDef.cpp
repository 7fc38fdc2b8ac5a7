/*
 * Loads the shop catalogue from JSON and answers lookups by product type or by identifier. The
 * parser accepts a list only if each entry's type equals its position, which lets Product index
 * the list directly. Default loads the asset on first use and holds it in a static pointer; the
 * lookups go through it, so they also see a catalogue given to SetDefault.
 */
#include "game/features/ShopDataDef.h"

#include "engine/io/Resources.h"
#include "engine/log/Log.h"

namespace TavrelGame::GameShuvel::Shop {

std::shared_ptr<const DataDef> DataDef::s_default;

bool ProductDesc::AddsVirtualItem() const {
    int type = static_cast<int>(buyItemType);
    // The type was cast from a plain JSON number, so values below zero have to be ruled out as
    // well as those above Spin.
    return type >= 0 && type <= static_cast<int>(VirtualItemType::Spin) && buyCount > 0;
}

bool FromJson(const engine::Json& j, DataDef& def) {
    if (!j.is_object()) return false;
    auto list = j.find("m_productList");
    if (list == j.end() || !list->is_array()) return false;
    for (const engine::Json& entry : *list) {
        if (!entry.is_object()) return false;
        ProductDesc product;
        // The entry's position is the starting value, so an entry that leaves descType out agrees
        // with its place in the list.
        int descType = static_cast<int>(def.m_productList.size());
        int itemType = static_cast<int>(product.buyItemType);
        engine::JsonGet(entry, "descType", descType);
        engine::JsonGet(entry, "buyItemType", itemType);
        engine::JsonGet(entry, "id", product.id);
        engine::JsonGet(entry, "name", product.name);
        engine::JsonGet(entry, "desc", product.desc);
        engine::JsonGet(entry, "buyCount", product.buyCount);
        product.descType = static_cast<ProductDescType>(descType);
        product.buyItemType = static_cast<VirtualItemType>(itemType);
        // A position that disagrees with its type would make every later lookup pay the wrong pack.
        if (descType != static_cast<int>(def.m_productList.size())) {
            engine::Log::Warning(engine::Str("ShopDef: entry ", def.m_productList.size(), " says descType ",
                                             descType, "; the catalogue is not used"));
            return false;
        }
        // A negative count becomes 0, for which AddsVirtualItem is false.
        if (product.buyCount < 0) product.buyCount = 0;
        def.m_productList.push_back(std::move(product));
    }
    return true;
}

const DataDef& DataDef::Default() {
    if (!s_default) {
        s_default = engine::Resources::LoadAsset<DataDef>(RESOURCE_PATH);
        if (!s_default) {
            engine::Log::Warning(engine::Str("no shop catalogue at ", RESOURCE_PATH));
            // Holding an empty catalogue keeps later calls from trying the load again.
            s_default = std::make_shared<const DataDef>();
        }
    }
    return *s_default;
}

void DataDef::SetDefault(std::shared_ptr<const DataDef> def) {
    s_default = std::move(def);
}

// The result points into the held catalogue, so it must not be kept across a SetDefault call,
// which may free that list.
const ProductDesc* DataDef::Product(ProductDescType type) {
    const std::vector<ProductDesc>& list = Default().m_productList;
    // A negative type turns into a huge unsigned index, so the one size test rejects values at
    // both ends.
    auto index = static_cast<size_t>(type);
    return index < list.size() ? &list[index] : nullptr;
}

std::string DataDef::ProductId(ProductDescType type) {
    const ProductDesc* product = Product(type);
    return product ? product->id : std::string();
}

int DataDef::ProductCount(ProductDescType type) {
    const ProductDesc* product = Product(type);
    return product ? product->buyCount : 0;
}

VirtualItemType DataDef::ProductVirtuelItemType(ProductDescType type) {
    const ProductDesc* product = Product(type);
    return product ? product->buyItemType : VirtualItemType::Count;
}

const ProductDesc* DataDef::FindById(const std::string& id) {
    // An entry without an id keeps an empty one, and an empty search would otherwise match it.
    if (id.empty()) return nullptr;
    for (const ProductDesc& product : Default().m_productList)
        if (product.id == id) return &product;
    return nullptr;
}

}  // namespace TavrelGame::GameShuvel::Shop
