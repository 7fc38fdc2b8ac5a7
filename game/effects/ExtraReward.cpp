/*
 * Draws chances at odds read from the player's abilities and acts on the lucky ones. Without a
 * loaded player every draw fails. The side gift is answered at once, the extra prize is drawn when
 * a timer fires, and the silver coin is drawn at once but carried out a frame later. Both delayed
 * paths hold references and check them again, because the component or the coin may be gone by
 * then.
 */
#include "game/effects/ExtraReward.h"

#include "engine/core/Node.h"
#include "game/economy/AbilityManager.h"
#include "game/economy/Player.h"
#include "game/effects/EffectManager.h"
#include "game/effects/RewardManager.h"
#include "game/framework/EntityFactory.h"
#include "game/framework/Finder.h"
#include "game/framework/GameState.h"
#include "game/framework/RandomHelper.h"
#include "game/machine/Coin.h"
#include "game/machine/ItemManager.h"

namespace TavrelGame::GameShuvel {

namespace {
const AbilityManager* Abilities() {
    Player* player = Player::Instance();
    return player ? player->m_playerAbility() : nullptr;
}
}  // namespace

bool ExtraReward::IsSideGiftPossible() const {
    const AbilityManager* abilities = Abilities();
    return abilities && RandomHelper::Probability(abilities->GetSideGiftProbability());
}

void ExtraReward::DoExtraGift() {
    // The valid handle marks a waiting draw: giant coins collected at 0 and 0.6 seconds share the
    // one draw at 1 second.
    if (m_timerhandler.IsValid()) return;
    engine::Ref<ExtraReward> self(this);
    m_timerhandler = engine::TimerManager::Main().Once(EXTRA_GIFT_DELAY, [self] {
        if (ExtraReward* live = self.Get()) live->RandomPrize();
    });
}

void ExtraReward::RandomPrize() {
    // Cleared before any early return; a handle left valid after a lost draw would block every
    // later DoExtraGift.
    m_timerhandler = {};
    const AbilityManager* abilities = Abilities();
    if (!abilities || !RandomHelper::Probability(abilities->GetExtraPrizeProbability())) return;
    if (RewardManager* rewards = RewardManager::Instance())
        rewards->DoReward(rewards->m_randomPrizeReward, 1, false, false, false);
}

void ExtraReward::OnDestroy() {
    if (m_timerhandler.IsValid()) engine::TimerManager::Main().Cancel(m_timerhandler);
    m_timerhandler = {};
}

void ExtraReward::TryToTurnNewCoinToSilverCoin(Coin* coin) {
    const AbilityManager* abilities = Abilities();
    if (!coin || !abilities || !RandomHelper::Probability(abilities->GetGoldCoinTurnToSilverProbability()))
        return;
    // The instance number is taken while the coin is known to be the one that landed, so the
    // routine can detect a recycled one.
    StartRoutine(TurnToSilver(engine::Ref<Coin>(coin), coin->InstanceNum));
}

engine::Routine ExtraReward::TurnToSilver(engine::Ref<Coin> coin, int instanceNum) {
    // A frame later, so that the landing has played out (its clink, the registry's lists).
    co_yield engine::Wait::Frame();
    Coin* gold = coin.Get();
    // Collected, recycled or taken away since it landed: nothing to turn.
    if (!gold || !gold->IsSpawned || gold->InstanceNum != instanceNum ||
        !gold->GetNode()->ActiveInHierarchy() || !gold->m_isOnBoard())
        co_return;
    const GameState* state = Finder::FindObjectInCached<GameState>();
    if (!state || state->m_state() != GameState::State::Running) co_return;
    ItemManager* items = Finder::FindObjectInCached<ItemManager>();
    if (!items) co_return;
    Entity* made = EntityFactory::CreateEntity(EntityName::SilverCoin);
    auto* silver = dynamic_cast<Coin*>(made);
    if (!silver || !items->ConvertCoin(gold, silver)) {
        // Covers both an entity that is no coin and a refused conversion: the new entity never
        // took the gold coin's place, so it is given back.
        if (made) EntityFactory::DestroyEntity(made);
        co_return;
    }
    // Reached only after a successful conversion, so the push-around starts from the silver coin.
    if (EffectManager* effects = EffectManager::Instance()) effects->DoPushAroundEffect(silver->GetNode());
}

}  // namespace TavrelGame::GameShuvel
