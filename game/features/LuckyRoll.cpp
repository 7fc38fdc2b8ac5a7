/*
 * Runs a prize wheel from a weighted draw to a stored reward. Init pairs the slots under the node
 * with the reward table and fills a bag by weight; OnStartSpin draws from the bag first and only
 * then turns the wheel to an angle inside the drawn slot. When the turn ends, OnRollEnded plays
 * the giftbox, whose opening stores and shows the reward, and FinishPlay readies the wheel again.
 * isPause is false during a play, and _rolledItem keeps the drawn slot for the callbacks that
 * follow.
 */
#include "game/features/LuckyRoll.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/economy/AbilityManager.h"
#include "game/economy/Player.h"
#include "game/features/LuckyItem.h"
#include "game/features/SpinDataDef.h"
#include "game/features/SpinHelper.h"
#include "game/features/UIRandGiftboxAnimControler.h"
#include "game/features/WrapItem.h"
#include "game/framework/Finder.h"
#include "game/framework/RandomHelper.h"
#include "game/platform/GameAnalyticsManager.h"

namespace TavrelGame::GameShuvel::Spin {

namespace {

// Without a player or abilities the answer is 0, which leaves the weights as the table has them.
int SpinWinValue() {
    Player* player = Player::Instance();
    AbilityManager* abilities = player ? player->m_playerAbility() : nullptr;
    return abilities ? abilities->GetSpinWinProbability() : 0;
}

void Report(Analytics::EventName name) {
    if (auto* analytics = Analytics::GameAnalyticsManager::Instance()) analytics->OnEvent(name);
}

void Play(Audio::SfxName sound, engine::Node* from) {
    if (auto* audio = Finder::FindObjectInCached<Audio::AudioManager>()) audio->PlaySound(sound, from);
}

void SetActive(const engine::Ref<engine::Node>& node, bool active) {
    if (engine::Node* n = node.Get()) n->SetActive(active);
}

}  // namespace

bool LuckyRoll::Init(bool) {
    mRoolPanel = engine::RectTransform::Of(GetNode());
    std::vector<WrapItem*> slots;
    GetNode()->GetComponentsInChildren<WrapItem>(slots, true);
    _allWarpItems.assign(slots.begin(), slots.end());
    // Emptied before the checks, so a failed set-up leaves nothing to draw and OnStartSpin refuses
    // to start.
    _bag.Clear();
    m_dataDef = &DataDef::Instance();
    // The slots' angles are measured from an unturned wheel.
    GetNode()->SetLocalEulerAngles({0, 0, 0});
    return InitWrapItemFromRewardData();
}

bool LuckyRoll::InitWrapItemFromRewardData() {
    const std::vector<RewardData>& data = m_dataDef->m_spinsDataList;
    if (_allWarpItems.size() != data.size()) {
        engine::Log::Error("warp item count not eq spins data define size!");
        return false;
    }
    int spinWin = SpinWinValue();
    for (size_t i = 0; i < data.size(); ++i) {
        WrapItem* slot = _allWarpItems[i].Get();
        const RewardObject& object = data[i].m_object;
        // Slots and table rows are paired by position alone, so a slot moved in the scene would
        // show one prize and pay another. Comparing the three types catches a swap between prizes
        // of different types.
        if (slot->m_coinType != object.m_coinType || slot->m_rewardType != object.m_rewardType ||
            slot->m_expType != object.m_expType) {
            engine::Log::Error("warp item define no match spins data setting");
            _bag.Clear();
            return false;
        }
        slot->SetRewardData(data[i]);
        int count = static_cast<int>(data[i].m_weight);
        // The ability makes the other prizes likelier by shrinking this one: a weight of 20 with a
        // value of 5 goes in as 15. It is read here, so a later change of the ability counts only
        // after the bag is filled again.
        if (object.m_rewardType == RewardType::ThankYou) count -= spinWin;
        // Held at 0 before the cast, as a weight of 3 less 5 would otherwise turn from -2 into a
        // huge unsigned count.
        _bag.Add(_allWarpItems[i], static_cast<unsigned>(std::max(0, count)));
    }
    return true;
}

void LuckyRoll::OnStartSpin() {
    // One play at a time: a second start during a turn would replace _rolledItem before its reward
    // is handled.
    if (!isPause || _bag.Count() == 0) return;
    isPause = false;
    Report(Analytics::EventName::event_click_spin);
    int turns = RandomHelper::Value() < 0.5f ? MIN_TURNS : MAX_TURNS;
    _rolledItem = _bag.NextItem();
    WrapItem* slot = _rolledItem.Get();
    float angle = slot->MinAngle + RandomHelper::Value() * (slot->MaxAngle - slot->MinAngle);
    // Turns backwards and still rests on the drawn angle. With 5 turns and an angle of 30 the end
    // is -(1800 + 330) = -2130, which is six full turns back from 30.
    float end = -(static_cast<float>(turns) * 360 + (360 - angle));
    engine::Ref<LuckyRoll> self(this);
    // Turned through every full turn (the shortest way would drop them), fast at first and slowing
    // to rest on the drawn angle; on the UI's clock, as the rest of the screen.
    _rollTween =
        engine::Tweens::RotateLocal(GetNode(), {0, 0, end}, TURN_SPEED, engine::RotateMode::FullBeyond360)
            .SetSpeedBased()
            .SetEase(engine::Ease::OutExpo)
            .SetUpdate(true)
            .SetLink(GetNode())
            .OnComplete([self] {
                if (LuckyRoll* roll = self.Get()) roll->OnRollEnded();
            });
}

void LuckyRoll::OnRollEnded() {
    WrapItem* slot = _rolledItem.Get();
    UIRandGiftboxAnimControler* box = gifboxAnimControler.Get();
    // A slot without a picture, or a wheel without a giftbox, ends the play here with no reward
    // stored.
    if (!slot || !slot->luckyItem.Get() || !box) {
        FinishPlay();
        return;
    }
    Report(Analytics::EventName::event_spin_winning);
    SetActive(shadeView, true);
    box->GetNode()->SetActive(true);
    engine::Ref<LuckyRoll> self(this);
    // Both handlers are assigned, not added, so each play replaces those of the one before. They
    // are set before PlayOpenAnim, so they are in place when the animation starts.
    box->m_onGiftboxOpenedEvent = [self] {
        LuckyRoll* roll = self.Get();
        WrapItem* won = roll ? roll->_rolledItem.Get() : nullptr;
        if (!won) return;
        Play(Audio::SfxName::SpinAwardPrize, roll->GetNode());
        if (won->m_rewardType == RewardType::RandomGiftbox) {
            // The contents of a random giftbox are drawn only now, as it opens, and the drawn gift
            // is stored and shown in place of the slot's own data.
            RewardData gift = roll->m_dataDef->GetRandomGiftboxReward();
            SpinHelper::StoreSpinResult(gift);
            roll->ShowWin(gift.m_object.m_icon, gift.m_numOfReward);
        } else {
            const LuckyItem* picture = won->luckyItem.Get();
            // The slot's own picture comes first, so the big display matches what the wheel shows;
            // the table's icon is used when the slot no longer has one.
            roll->ShowWin(picture ? picture->CurrentImage() : won->m_rewardData().m_object.m_icon,
                          won->m_rewardData().m_numOfReward);
            SpinHelper::StoreSpinResult(won->m_rewardData());
        }
        SetActive(roll->particleSys, true);
    };
    box->m_onGiftboxClosedEvent = [self] {
        LuckyRoll* roll = self.Get();
        if (!roll) return;
        if (LuckyItem* display = roll->LotteryItem.Get()) display->GetNode()->SetActive(false);
        SetActive(roll->shadeView, false);
    };
    // The play ends with this callback, not with the reward, so no new spin can start while the
    // box is still on the screen.
    box->PlayOpenAnim([self] {
        LuckyRoll* roll = self.Get();
        if (!roll) return;
        SetActive(roll->particleSys, false);
        if (UIRandGiftboxAnimControler* gift = roll->gifboxAnimControler.Get())
            gift->GetNode()->SetActive(false);
        roll->FinishPlay();
    });
    engine::Log::Warning("you spin a reward name is " + slot->m_rewardData().m_name);
}

void LuckyRoll::ShowWin(const std::string& icon, int amount) {
    LuckyItem* display = LotteryItem.Get();
    if (!display) return;
    display->GetNode()->SetActive(false);
    // A single prize shows its picture without a count; from 2 up the label reads "x2" and so on.
    if (engine::Text* label = display->mText.Get()) label->SetEnabled(amount > 1);
    display->updateText(amount);
    display->updateImage(icon);
    display->GetNode()->SetActive(true);
}

void LuckyRoll::FinishPlay() {
    // Set before the callback, so that the callback may start the next spin itself.
    isPause = true;
    // Called through a copy, so the callback can replace or clear OnRollAnimCompleted while it
    // runs.
    if (auto completed = OnRollAnimCompleted) completed();
}

}  // namespace TavrelGame::GameShuvel::Spin
