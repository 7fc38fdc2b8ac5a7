#pragma once
#include <memory>

namespace engine {
class SkeletonData;
}

namespace TavrelGame::GameShuvel {

namespace Popup {
class UIFreeGiftPopup;
}

// The free gift box, built in code: a red present with a gold ribbon in a
// turning burst of light, a finger tapping at it, and the green get-gift
// button. The box wobbles while it waits, shakes its padlock off the first
// time, and bursts open (the lid flies off) to let the gift spring out in a
// shower of sparkles. It is the popup of kind FreeGiftbox.
class FreeGiftPopupScreen {
public:
    static constexpr const char* NAME = "FreeGiftPopup";
    static constexpr const char* BOX_PATH = "FreeGiftPopup/Panel/Stage/Giftbox";
    static constexpr const char* GET_GIFT_PATH = "FreeGiftPopup/Panel/GetGift";
    static constexpr const char* CLOSE_PATH = "FreeGiftPopup/Panel/Close";
    static constexpr int SORT_ORDER = 20;  // over the HUD, the panels and the windows

    // Builds it as a root of the scene being built; it hides itself when it wakes.
    static Popup::UIFreeGiftPopup* Build();
    // The box's animations, by the names the controller plays.
    static std::shared_ptr<const engine::SkeletonData> GiftboxAnimations();
};

}  // namespace TavrelGame::GameShuvel
