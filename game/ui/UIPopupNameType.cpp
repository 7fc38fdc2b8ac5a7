/*
 * Turns popup kinds into names and back. The switch is the only table: the reverse lookup searches
 * through it, so both directions agree.
 */
#include "game/ui/UIPopupNameType.h"

namespace TavrelGame::UI {

const char* UIPopupNameTypeName(UIPopupNameType type) {
    // There is no default label, so compilers can warn when a new kind has no case.
    switch (type) {
        case UIPopupNameType::DailyReward:
            return "DailyReward";
        case UIPopupNameType::Settings:
            return "Settings";
        case UIPopupNameType::FreeCoin:
            return "FreeCoin";
        case UIPopupNameType::FreeGem:
            return "FreeGem";
        case UIPopupNameType::Boosts:
            return "Boosts";
        case UIPopupNameType::GameInfo:
            return "GameInfo";
        case UIPopupNameType::SpinShop:
            return "SpinShop";
        case UIPopupNameType::PrizeInfo:
            return "PrizeInfo";
        case UIPopupNameType::SellPrize:
            return "SellPrize";
        case UIPopupNameType::Spin:
            return "Spin";
        case UIPopupNameType::ActivateCoin:
            return "ActivateCoin";
        case UIPopupNameType::BeginnerKit:
            return "BeginnerKit";
        case UIPopupNameType::NoMoreCoin:
            return "NoMoreCoin";
        case UIPopupNameType::FreeGiftbox:
            return "FreeGiftbox";
        case UIPopupNameType::Other:
            return "Other";
        case UIPopupNameType::Count:
            return "Count";
    }
    // Reached by values outside the enum, such as a cast from 99.
    return "Unknown";
}

std::optional<UIPopupNameType> UIPopupNameTypeFromName(std::string_view name) {
    // Relies on the values running from 0 to Count without gaps. "Settings" matches at 1,
    // "settings" not at all, as case counts; "Other" and "Count" are accepted too.
    for (int i = 0; i <= static_cast<int>(UIPopupNameType::Count); ++i) {
        auto type = static_cast<UIPopupNameType>(i);
        if (name == UIPopupNameTypeName(type)) return type;
    }
    return std::nullopt;
}

}  // namespace TavrelGame::UI
