/*
 * Keeps a meter in the player record and spends it on earthquakes. Gains from lost items and the
 * cost of a blast both go through SetBlastLevel, which clamps the value, stores it and raises the
 * change event, so the two share one set of limits. The thresholds turn the meter into a stage,
 * and that stage sets both the strength of a blast and its price.
 */
#include "game/effects/Blast.h"

#include <algorithm>

#include "engine/automation/AutomationServer.h"
#include "engine/log/Log.h"
#include "game/economy/GameEvents.h"
#include "game/economy/Player.h"
#include "game/effects/EffectManager.h"
#include "game/framework/Finder.h"
#include "game/machine/GameItem.h"
#include "game/machine/ItemManager.h"

namespace TavrelGame::GameShuvel {

namespace {
engine::Ref<Blast> g_sectionOwner;

PlayerData* Record() {
    Player* player = Player::Instance();
    return player ? player->m_playerData() : nullptr;
}
}  // namespace

void Blast::Awake() {
    if (static_cast<int>(m_levels.size()) < LEVEL_COUNT)
        engine::Log::Error(engine::Str("Blast needs ", LEVEL_COUNT, " stage thresholds, has ",
                                       m_levels.size(), ": the meter stays empty"));
    engine::Ref<Blast> self(this);
    // The latest instance to awake owns the section, so an older one destroyed afterwards leaves
    // it in place.
    g_sectionOwner = self;
    engine::AutomationServer::SetStateSection(STATE_SECTION, [self]() -> engine::AutomationServer::Json {
        const Blast* blast = self.Get();
        if (!blast) return nullptr;
        return {{"level", blast->m_blastLevel()},
                {"stage", blast->GetCurrentBlastLevel()},
                {"levels", blast->m_levels}};
    });
}

void Blast::OnDestroy() {
    if (g_sectionOwner.Get() == this || !g_sectionOwner) {
        engine::AutomationServer::RemoveStateSection(STATE_SECTION);
        g_sectionOwner.Reset();
    }
}

float Blast::m_blastLevel() const {
    const PlayerData* record = Record();
    return record ? record->blastLevel : 0;
}

float Blast::Top() const {
    return static_cast<int>(m_levels.size()) < LEVEL_COUNT ? 0 : m_levels[MAX_STAGE];
}

int Blast::StageOf(float level) const {
    if (static_cast<int>(m_levels.size()) < LEVEL_COUNT) return 0;
    // With thresholds 0, 0.2, 0.5 and 1.0, a level of 0.3 passes 0.2, stops at 0.5 and gives stage
    // 1; exactly 0.5 already gives stage 2.
    for (int stage = 1; stage <= MAX_STAGE; ++stage)
        if (level < m_levels[static_cast<size_t>(stage)]) return stage - 1;
    return MAX_STAGE;
}

int Blast::GetCurrentBlastLevel() const {
    return StageOf(m_blastLevel());
}

void Blast::IncreaseBlast(GameItem* gameItem) {
    if (!gameItem || m_blastLevelMax <= 0) return;
    // With a maximum of 90, a gold coin adds 1/90, another coin 4/90 and a prize 6/90, about
    // 0.067.
    float amount = 1 / m_blastLevelMax;
    if (gameItem->m_itemType() != GameItemType::GoldCoin) {
        if (gameItem->m_itemGroup() == GameItemGroup::Prize)
            amount *= PRIZE_SHARE;
        else if (gameItem->m_itemGroup() == GameItemGroup::Coin)
            amount *= COIN_SHARE;
    }
    IncreaseBlastLevel(amount);
}

void Blast::IncreaseBlastLevel(float amount) {
    SetBlastLevel(m_blastLevel() + amount);
}

void Blast::ConsumeBlastLevel(float amount) {
    SetBlastLevel(m_blastLevel() - amount);
}

void Blast::SetBlastLevel(float value) {
    PlayerData* record = Record();
    if (!record) return;
    float before = record->blastLevel;
    // Incomplete thresholds make the top 0, so any change then stores 0.
    float after = std::clamp(value, 0.0f, Top());
    // Gains on a full meter end here and raise no event.
    if (after == before) return;
    int oldStage = StageOf(before);
    record->blastLevel = after;
    GameEvents::OnBlastLevelChange(after, oldStage, StageOf(after));
}

bool Blast::UseBlast() {
    ItemManager* items = Finder::FindObjectInCached<ItemManager>();
    EffectManager* effects = EffectManager::Instance();
    if (!effects || (items && !items->m_droppingList().empty()) || !effects->m_effectTask().empty())
        return false;
    int stage = GetCurrentBlastLevel();
    if (stage == 0) return false;
    effects->DoEarthquarkEffect(m_blastEffectStartPoint.Get(), stage);
    // A stage above 0 implies a complete threshold list, so the index is valid. A meter of 0.6 is
    // at stage 2, pays 0.5 and keeps about 0.1.
    ConsumeBlastLevel(m_levels[static_cast<size_t>(stage)]);
    return true;
}

}  // namespace TavrelGame::GameShuvel
