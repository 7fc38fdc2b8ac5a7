#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/UIEvent.h"
#include "game/economy/ShuffleBag.h"
#include "game/features/MovablePushItem.h"
#include "game/framework/EntityName.h"

namespace engine {
class Button;
class Text;
class UIImage;
}  // namespace engine

namespace TavrelGame::GameShuvel {

// The special-coin offer: each time it slides in it offers the next coin of
// its bag (a giant gold coin, or the wall opened) for gems. A player short of
// the price is taken to the gem shop instead.
class GameItemPush : public MovablePushItem {
public:
    // The fewest gems with which the offer itself opens.
    static constexpr int GEM_PRICE = 6;

    struct ItemData {
        EntityName itemType = EntityName::GiantGoldCoin;
        engine::SpriteRef spriteIcon;
        unsigned weight = 1;
    };

    engine::Ref<engine::Button> m_buttonOk;
    engine::Ref<engine::UIImage> m_imageIcon;
    // The offer's name, set with each offer.
    engine::Ref<engine::Text> m_textName;
    // Set with the scene, before the card wakes.
    std::vector<ItemData> m_dataList;

    const ItemData& m_currentSelectItem() const { return m_current; }

    void Show() override;
    // What the card calls an offer of `itemType`.
    static const char* OfferName(EntityName itemType);
    const char* KindName() const override { return "GameItemPush"; }
    const engine::Component* ClickTarget() const override;
    // The card's tap.
    void OnClick();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    ShuffleBag<ItemData> m_shuffleBag;
    ItemData m_current;
    engine::UIEvent<>::ListenerId m_click = 0;
};

}  // namespace TavrelGame::GameShuvel
