#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/io/Json.h"
#include "game/economy/VirtualItemType.h"
#include "game/features/ProductDescType.h"

namespace TavrelGame::GameShuvel::Shop {

// One product of the catalogue.
struct ProductDesc {
    ProductDescType descType = ProductDescType::Coin50;
    // What a granted pack adds; a value above Spin adds no virtual item.
    VirtualItemType buyItemType = VirtualItemType::Count;
    // The store's identifier; a grant names it exactly.
    std::string id;
    std::string name;
    std::string desc;
    // How many of buyItemType a grant adds; also the number on its card.
    int buyCount = 0;

    // Whether a grant adds a virtual item (coins, gems or spins).
    bool AddsVirtualItem() const;
};

// The shop's catalogue ("DB/ShopDef"): one product per ProductDescType, in
// its order, so that every lookup indexes the list by the type's value.
class DataDef {
public:
    static constexpr const char* RESOURCE_PATH = "DB/ShopDef";

    std::vector<ProductDesc> m_productList;

    // Loaded on first use and kept; a missing asset is an empty catalogue (logged once).
    static const DataDef& Default();
    // Replaces the held catalogue (a test); null forgets it so the next use loads the asset.
    static void SetDefault(std::shared_ptr<const DataDef> def);

    // Null when the catalogue has no entry for `type`.
    static const ProductDesc* Product(ProductDescType type);
    // Empty, 0 and no virtual item for a product the catalogue lacks.
    static std::string ProductId(ProductDescType type);
    static int ProductCount(ProductDescType type);
    static VirtualItemType ProductVirtuelItemType(ProductDescType type);
    // The product whose identifier is `id`, null for none.
    static const ProductDesc* FindById(const std::string& id);

private:
    static std::shared_ptr<const DataDef> s_default;
};

bool FromJson(const engine::Json& j, DataDef& def);

}  // namespace TavrelGame::GameShuvel::Shop
