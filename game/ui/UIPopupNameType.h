#pragma once
#include <optional>
#include <string_view>

namespace TavrelGame::UI {

// The kinds of popup; the value indexes the popup registry of UIManager.
enum class UIPopupNameType : int {
    DailyReward = 0,
    Settings = 1,
    FreeCoin = 2,
    FreeGem = 3,
    Boosts = 4,
    GameInfo = 5,  // the game's description, opened from the settings
    SpinShop = 6,
    PrizeInfo = 7,
    SellPrize = 8,
    Spin = 9,
    ActivateCoin = 10,
    BeginnerKit = 11,
    NoMoreCoin = 12,
    FreeGiftbox = 13,
    Other = 14,  // a popup that is not registered by kind
    Count = 15,
};

const char* UIPopupNameTypeName(UIPopupNameType type);
// The kind a name spells ("DailyReward"), none for any other text.
std::optional<UIPopupNameType> UIPopupNameTypeFromName(std::string_view name);

}  // namespace TavrelGame::UI
