/*
 * Turns products into names and back, with the switch as the single table for both directions.
 */
#include "game/features/ProductDescType.h"

namespace TavrelGame::GameShuvel::Shop {

const char* ProductDescTypeName(ProductDescType type) {
    switch (type) {
        case ProductDescType::Coin50:
            return "Coin50";
        case ProductDescType::Coin300:
            return "Coin300";
        case ProductDescType::Coin750:
            return "Coin750";
        case ProductDescType::Coin1800:
            return "Coin1800";
        case ProductDescType::Gem20:
            return "Gem20";
        case ProductDescType::Gem120:
            return "Gem120";
        case ProductDescType::Gem400:
            return "Gem400";
        case ProductDescType::NoAd:
            return "NoAd";
        case ProductDescType::BuyedBeginnerLuckyKit:
            return "BuyedBeginnerLuckyKit";
        // Count is listed and there is no default, so a compiler that warns about unhandled
        // enumerators points at a product added without a name.
        case ProductDescType::Count:
            break;
    }
    return "Unknown";
}

std::optional<ProductDescType> ProductDescTypeFromName(std::string_view name) {
    // Needs the values to run from 0 without gaps. "Gem20" matches at 4; "Unknown" and "Count"
    // match nothing.
    for (int i = 0; i < static_cast<int>(ProductDescType::Count); ++i) {
        auto type = static_cast<ProductDescType>(i);
        if (name == ProductDescTypeName(type)) return type;
    }
    return std::nullopt;
}

}  // namespace TavrelGame::GameShuvel::Shop
