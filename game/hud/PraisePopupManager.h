#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/Sprite.h"

namespace TavrelGame::GameShuvel {

class GameItem;
class MiddlePraisePopup;
class SidePraisePopup;

// Tells the player of their luck with short picture banners and a sound: on
// the left the running combo (up until the combo ends), on the right the
// special coin just paid, in the middle a prize paid or a level-up.
class PraisePopupManager : public engine::Component {
public:
    static constexpr const char* STATE_SECTION = "praise";

    // --- set with the screen ---
    engine::Ref<SidePraisePopup> _leftPopup;
    engine::Ref<SidePraisePopup> _rightPopup;
    engine::Ref<MiddlePraisePopup> m_middlePopup;
    // The pictures, each one line of a banner.
    engine::SpriteRef m_spriteCoin, m_spriteLevel, m_spriteUp;
    engine::SpriteRef _doubleCoinSprite_double, _doubleCoinSprite_coin;
    engine::SpriteRef _tripleCoinSprite_triple, _tripleCoinSprite_coin;
    engine::SpriteRef _coinAttackSprite_attack, _coinAttackSprite_coin;
    engine::SpriteRef _coinWallsSprite_coin, _coinWallsSprite_walls;
    engine::SpriteRef _coinRainSprite_coin, _coinRainSprite_rain;
    engine::SpriteRef m_spriteGem, m_spriteCollectec;
    engine::SpriteRef _giantCoin_giant, _giantCoin_coin;
    engine::SpriteRef _giftCoin_gift, _giftCoin_coin;
    engine::SpriteRef _silverBurst_silver, _silverBurst_burst;
    engine::SpriteRef m_spritePrize, m_spriteBonus, m_spriteXp, m_spriteSpin, m_spriteChip;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnComboChange(int lastCombo, int newCombo);
    void OnGameItemCollected(GameItem* item);
    void OnPlayerLevelUp(int oldLevel, int newLevel);
    void ShowPrize();
    void ShowMiddle(engine::SpriteRef up, engine::SpriteRef down, engine::SpriteRef middle);
};

}  // namespace TavrelGame::GameShuvel
