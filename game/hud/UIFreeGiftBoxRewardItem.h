#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/economy/RewardData.h"

namespace engine {
class RectTransform;
class Text;
class UIImage;
}  // namespace engine

namespace TavrelGame::GameShuvel::Popup {

// What came out of the gift box: the reward's picture and its name.
class UIFreeGiftBoxRewardItem : public engine::Component {
public:
    static constexpr float ICON_SIZE = 200;

    // --- set with the scene ---
    engine::Ref<engine::UIImage> m_image;
    engine::Ref<engine::Text> m_name;
    engine::Ref<engine::RectTransform> m_rectTransform;

    std::optional<RewardData> m_itemRewardData;

    void SetItemRewardData(const RewardData* rewardData);
    // No reward: no picture; otherwise the reward's icon (a sprite of the UI's set) and its name.
    void UpdateUI();
};

}  // namespace TavrelGame::GameShuvel::Popup
