#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace TavrelGame::GameShuvel::Shop {

// The shop's products; the value is also the product's place in the catalogue's list.
enum class ProductDescType : int32_t {
    Coin50 = 0,
    Coin300 = 1,
    Coin750 = 2,
    Coin1800 = 3,
    Gem20 = 4,
    Gem120 = 5,
    Gem400 = 6,
    NoAd = 7,
    BuyedBeginnerLuckyKit = 8,
    Count = 9,
};

const char* ProductDescTypeName(ProductDescType type);
// The product a name spells ("Coin300"), none for any other text.
std::optional<ProductDescType> ProductDescTypeFromName(std::string_view name);

}  // namespace TavrelGame::GameShuvel::Shop
