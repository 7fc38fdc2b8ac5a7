/*
 * Turns game events into praise: combo changes drive the left banner, rewarded special coins the
 * right one, while prizes and level-ups share the middle. A handler picks the pictures, puts them
 * on the banner, then plays the banner and a sound. The event subscriptions last from OnEnable to
 * OnDisable. The automation state section, published in Awake, reads the banners afresh on each
 * request.
 */
#include "game/hud/PraisePopupManager.h"

#include <utility>

#include "engine/automation/AutomationServer.h"
#include "engine/core/Node.h"
#include "game/audio/AudioManager.h"
#include "game/economy/GameEvents.h"
#include "game/effects/EffectManager.h"
#include "game/framework/Finder.h"
#include "game/hud/MiddlePraisePopup.h"
#include "game/hud/PraisePicture.h"
#include "game/hud/SidePraisePopup.h"
#include "game/machine/GameItem.h"

namespace TavrelGame::GameShuvel {

namespace {
// The manager whose state section is published now; OnDestroy consults it before removing the
// section.
engine::Ref<PraisePopupManager> g_sectionOwner;

// With no audio manager found the sound is skipped and the banner still plays.
void PlaySound(Audio::SfxName name) {
    if (auto* audio = Finder::FindObjectInCached<Audio::AudioManager>()) audio->PlaySound(name);
}

// What the state tells of one banner: whether it is up, and its pictures by name.
engine::AutomationServer::Json Describe(
    const PraisePopup* popup, std::initializer_list<std::pair<const char*, const engine::UIImage*>> lines) {
    engine::AutomationServer::Json out = engine::AutomationServer::Json::object();
    // A missing banner still yields a full entry, with both flags false and the picture names
    // empty, so a reader of the state finds the same keys either way.
    out["showing"] = popup && popup->m_isPlaying();
    out["leaving"] = popup && popup->m_isLeaving();
    for (const auto& [key, image] : lines)
        out[key] = PraisePicture::NameOf(image);
    return out;
}
}  // namespace

void PraisePopupManager::Awake() {
    engine::Ref<PraisePopupManager> self(this);
    g_sectionOwner = self;
    // The lambda can outlast the manager, so it holds a Ref and checks it on each call instead of
    // capturing this; an empty Ref makes the section read null.
    engine::AutomationServer::SetStateSection(STATE_SECTION, [self]() -> engine::AutomationServer::Json {
        const PraisePopupManager* manager = self.Get();
        if (!manager) return nullptr;
        const SidePraisePopup* left = manager->_leftPopup.Get();
        const SidePraisePopup* right = manager->_rightPopup.Get();
        const MiddlePraisePopup* middle = manager->m_middlePopup.Get();
        // A banner on its way out is still listed, because m_isPlaying stays true until its node
        // is switched off; the "leaving" flag tells the two apart.
        engine::AutomationServer::Json showing = engine::AutomationServer::Json::array();
        if (left && left->m_isPlaying()) showing.push_back("left");
        if (right && right->m_isPlaying()) showing.push_back("right");
        if (middle && middle->m_isPlaying()) showing.push_back("middle");
        // Describe accepts a null popup, but its list of images is built before the call, so each
        // member read needs its own null check here.
        auto side = [](const SidePraisePopup* p) {
            return Describe(p, {{"up", p ? p->m_upSpriteRenderer.Get() : nullptr},
                                {"down", p ? p->m_downSpriteRenderer.Get() : nullptr}});
        };
        return {{"showing", std::move(showing)},
                {"left", side(left)},
                {"right", side(right)},
                {"middle",
                 Describe(middle, {{"up", middle ? middle->m_spriteRendererUp.Get() : nullptr},
                                   {"down", middle ? middle->m_spriteRendererDown.Get() : nullptr},
                                   {"centre", middle ? middle->m_spriteRendererMiddle.Get() : nullptr}})}};
    });
}

void PraisePopupManager::OnDestroy() {
    // Awake of a newer manager takes the ownership over. If that happened before this one is
    // destroyed, the section now belongs to the newer manager and must stay. An owner Ref that
    // already reads empty has no live manager behind it, so the section goes then too.
    if (g_sectionOwner.Get() == this || !g_sectionOwner) {
        engine::AutomationServer::RemoveStateSection(STATE_SECTION);
        g_sectionOwner.Reset();
    }
}

void PraisePopupManager::OnEnable() {
    GameEvents::m_onGameItemCollectedEvent.Subscribe(this, &PraisePopupManager::OnGameItemCollected);
    GameEvents::m_onComboChangeEvent.Subscribe(this, &PraisePopupManager::OnComboChange);
    GameEvents::m_onPlayerLevelUpEvent.Subscribe(this, &PraisePopupManager::OnPlayerLevelUp);
}

// Keep this in step with OnEnable: a handler subscribed there but not removed here could still be
// called while the manager is disabled.
void PraisePopupManager::OnDisable() {
    GameEvents::m_onGameItemCollectedEvent.Unsubscribe(this, &PraisePopupManager::OnGameItemCollected);
    GameEvents::m_onComboChangeEvent.Unsubscribe(this, &PraisePopupManager::OnComboChange);
    GameEvents::m_onPlayerLevelUpEvent.Unsubscribe(this, &PraisePopupManager::OnPlayerLevelUp);
}

void PraisePopupManager::OnComboChange(int /*lastCombo*/, int newCombo) {
    SidePraisePopup* left = _leftPopup.Get();
    if (!left) return;
    // A combo back at 0 dismisses the banner at once, without waiting for any timeout, and plays
    // no sound.
    if (newCombo == 0) {
        left->StopAnim();
        return;
    }
    switch (newCombo) {
        case 1:
            left->SetSprites(nullptr, m_spriteCoin);
            break;
        case 2:
            left->SetSprites(_doubleCoinSprite_double, _doubleCoinSprite_coin);
            break;
        case 3:
            left->SetSprites(_tripleCoinSprite_triple, _tripleCoinSprite_coin);
            break;
        // Combos from 4 upwards share one pair of pictures, so a step from 4 to 5 puts up the same
        // words, and PlayAnim restarts the timeout of a banner still resting.
        default:
            left->SetSprites(_coinAttackSprite_coin, _coinAttackSprite_attack);
            break;
    }
    left->PlayAnim();
    PlaySound(Audio::SfxName::Praise2);
}

void PraisePopupManager::OnGameItemCollected(GameItem* item) {
    // Items collected without a reward get no praise at all, prizes included.
    if (!item || !item->m_isCollectedWithReward()) return;
    if (item->m_itemGroup() == GameItemGroup::Prize) {
        ShowPrize();
        return;
    }
    if (item->m_itemGroup() != GameItemGroup::Coin) return;
    // Empty sprites stand for "no praise": a coin type that falls to the default case leaves both
    // unset, and the check after the switch then returns before any banner or sound.
    engine::SpriteRef up, down;
    switch (item->m_itemType()) {
        case GameItemType::WallCoin:
            up = _coinWallsSprite_coin, down = _coinWallsSprite_walls;
            break;
        case GameItemType::GiftCoin:
            up = _giftCoin_gift, down = _giftCoin_coin;
            break;
        case GameItemType::RainCoin:
            up = _coinRainSprite_rain, down = _coinRainSprite_coin;
            break;
        case GameItemType::GemCoin:
            up = m_spriteGem, down = m_spriteCollectec;
            break;
        case GameItemType::ExpCoin:
            up = m_spriteBonus, down = m_spriteXp;
            break;
        case GameItemType::SilverBurstCoin:
            up = _silverBurst_silver, down = _silverBurst_burst;
            break;
        case GameItemType::DrawCoin:
            up = m_spriteSpin, down = m_spriteChip;
            break;
        case GameItemType::RedCoin:
            up = _giantCoin_giant, down = _giantCoin_coin;
            break;
        default:  // gold, giant gold and silver coins are praised by the combo alone
            break;
    }
    SidePraisePopup* right = _rightPopup.Get();
    // Both pictures are required here, so a coin with only one of its two sprites set is passed
    // over rather than praised with half a phrase.
    if (!right || !up || !down) return;
    right->SetSprites(up, down);
    right->PlayAnim();
    PlaySound(Audio::SfxName::Praise1);
}

// The effect does not depend on the banner: without a middle popup ShowMiddle returns early, and
// the effect is still created if there is an EffectManager.
void PraisePopupManager::ShowPrize() {
    ShowMiddle(nullptr, nullptr, m_spritePrize);
    if (EffectManager* effects = EffectManager::Instance()) effects->CreatePrizeCollectedEffect();
}

// One event gives one banner however many levels it spans: a jump from 3 to 5 is praised once.
void PraisePopupManager::OnPlayerLevelUp(int /*oldLevel*/, int /*newLevel*/) {
    ShowMiddle(m_spriteLevel, m_spriteUp, nullptr);
}

void PraisePopupManager::ShowMiddle(engine::SpriteRef up, engine::SpriteRef down, engine::SpriteRef middle) {
    MiddlePraisePopup* popup = m_middlePopup.Get();
    if (!popup) return;
    // The pictures change before PlayAnim, so a banner already up shows the new ones as it
    // restarts its timeout. A level-up straight after a prize passes a null middle, which hides
    // the prize picture and leaves just the two lines.
    popup->SetSprites(std::move(up), std::move(down), std::move(middle));
    popup->PlayAnim();
    PlaySound(Audio::SfxName::Praise3);
}

}  // namespace TavrelGame::GameShuvel
