/*
 * Builds a text report from the game's managers on a repeating timer, and turns button clicks into
 * calls on such managers. Managers are asked for again at each use, and a missing one makes the
 * report fall back to default values and a click do nothing. Text reaches the label only while a
 * game is under way. Start hides the whole node when the BuildDebugDB flag is off.
 */
#include "game/debug/GameDebugPanel.h"

#include <charconv>
#include <memory>

#include "engine/core/Node.h"
#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "game/debug/BuildDebugDB.h"
#include "game/economy/CoinRegenerationManager.h"
#include "game/economy/Inventory.h"
#include "game/economy/Player.h"
#include "game/effects/ComboManager.h"
#include "game/effects/EffectManager.h"
#include "game/effects/GemCoinCollectEffect.h"
#include "game/effects/ItemDropQueue.h"
#include "game/effects/RewardManager.h"
#include "game/features/PuzzleEpisode.h"
#include "game/features/PuzzleEpisodeData.h"
#include "game/features/PuzzleManager.h"
#include "game/framework/EntityBuildInfo.h"
#include "game/framework/Finder.h"
#include "game/framework/GameState.h"
#include "game/framework/PanelState.h"
#include "game/machine/CoinCannon.h"
#include "game/machine/ItemManager.h"
#include "game/machine/Wall.h"
#include "game/platform/AdvertisementManager.h"
#include "game/platform/GameOnline.h"

namespace TavrelGame::GameShuvel::DebugBuild {

namespace {

// The report's number forms: whole numbers in decimal, truth as "True"/"False",
// fractions in their shortest form that reads back the same.
struct Report {
    std::string text;
    Report& Line(const std::string& s) {
        text += s;
        text += '\n';
        return *this;
    }
    // The value's type picks the overload: int, size_t, bool or float. A long or a double matches
    // none exactly and makes the call ambiguous, so convert it first.
    Report& Line(const std::string& label, int v) { return Line(label + std::to_string(v)); }
    Report& Line(const std::string& label, size_t v) { return Line(label + std::to_string(v)); }
    Report& Line(const std::string& label, bool v) { return Line(label + (v ? "True" : "False")); }
    Report& Line(const std::string& label, float v) {
        char buf[32];
        // The shortest form of a float fits easily in 32 characters, so only the end pointer is
        // used. No terminating zero is written, hence the string is built from both ends; 0.5f
        // gives 0.5.
        auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
        return Line(label + std::string(buf, end));
    }
};

bool GameStarted() {
    GameState* state = Finder::FindObjectInCached<GameState>();
    if (!state) return false;
    GameState::State s = state->m_state();
    // Paused and Leaving count as started, so the report is still built in them; in the remaining
    // states BuildReport returns an empty string.
    return s == GameState::State::Running || s == GameState::State::Paused || s == GameState::State::Leaving;
}

Inventory* TheInventory() {
    Player* player = Player::Instance();
    return player ? player->GetInventory() : nullptr;
}

// The change is booked under the Cheat reason. Without a player or an inventory nothing happens.
void Grant(VirtualItemType type, int amount) {
    if (Inventory* inventory = TheInventory())
        inventory->ChangeVirtualItem(type, amount, InventoryItemReasonType::Cheat);
}

ItemDropQueue* Drops() {
    return Finder::FindObjectInCached<ItemDropQueue>();
}

// Each drop gets its own EntityBuildInfo with just the prefab name set; the rest keeps its
// defaults. The random flag goes straight through as the last argument: OnDropWallOutClick passes
// true, OnDropSpinCoin false.
void DropCoinOfKind(EntityName kind, bool random) {
    ItemDropQueue* drops = Drops();
    if (!drops) return;
    auto info = std::make_shared<EntityBuildInfo>();
    info->prefabName = kind;
    drops->DropNormalCoin(info, true, random);
}

void BoardLines(Report& r) {
    ItemManager* items = Finder::FindObjectInCached<ItemManager>();
    engine::Node* container = items ? items->m_itemContainerTr.Get() : nullptr;
    // This counts the nodes under the container, while the next line counts the manager's own
    // list, so the two numbers need not agree.
    r.Line("object count = ", container ? container->GetChildCount() : size_t(0));
    r.Line("gameItem count = ", items ? items->GetOnBoardItemList().Count() : 0);
    r.Line("dropping count = ", items ? items->m_droppingList().size() : size_t(0));
    r.Line("  coin count = ", items ? items->GetItemListByItemType(GameItemType::GoldCoin).Count() : 0);
}

void PlayerLines(Report& r) {
    Player* player = Player::Instance();
    const PlayerData* data = player ? player->m_playerData() : nullptr;
    // Stands in when there is no player or no data yet. It must live as long as d, which may refer
    // to it.
    const PlayerData none;
    const PlayerData& d = data ? *data : none;
    r.Line("Player:");
    r.Line("  Level = ", d.level);
    r.Line("  Exp = ", d.expSum);
    // This value comes from the player and not from its data, so it needs its own null check.
    r.Line("  NextLevelExp = ", player ? player->m_nextLevelRequiredExp() : 0);
    r.Line("    Coin earned = ", d.coinEarn);
    r.Line("    Coin buy = ", d.coinFromBuy);
    r.Line("    Coin collected = ", d.coinFromCollected);
    r.Line("    Coin AD = ", d.coinFromAd);
    r.Line("    Coin regeneration = ", d.coinFromRegeneration);
    r.Line("    Gem earned = ", d.gemEarn);
    r.Line("    Gem collected = ", d.gemFromCollected);
    r.Line("    Gem AD = ", d.gemFromAd);
    r.Line("    Gem buy = ", d.gemFromBuy);
}

void ServiceLines(Report& r) {
    r.Line("Offline duration = ", GameOnline::m_appDurationFromLastStart);
    r.Line("paused duration = ", GameOnline::m_appPausedDuration);
    Advertisement::AdvertisementManager* ads = Advertisement::AdvertisementManager::Instance();
    r.Line("AD");
    // The && yields a bool, so a missing manager prints False instead of being called.
    r.Line("  IsVideoAdAvailable = ", ads && ads->IsVideoAdAvailable());
    r.Line("  HaveIconAd = ", ads && ads->HaveIconAd());
    CoinRegenerationManager* regen = Finder::FindObjectInCached<CoinRegenerationManager>();
    r.Line("Coin regeneration:");
    r.Line("  Is regeneration = ", regen && regen->IsRegeneratingCoin());
    r.Line("  Next time = ", regen ? regen->GetCoinRegenerationTimeLeft() : 0.0f);
    r.Line("  Offline gain = ", regen ? regen->GetCoinGainWhileOffline() : 0);
}

void PuzzleLines(Report& r) {
    PuzzleManager* puzzles = PuzzleManager::Instance();
    PuzzleEpisode* episode = puzzles ? puzzles->m_curTargetEpisode() : nullptr;
    // Without a target episode and its data the whole section is dropped, heading included, unlike
    // the other sections, which print fallbacks.
    if (!episode || !episode->m_episodeData()) return;
    r.Line("Puzzle:");
    r.Line("  Name = " + episode->m_episodeData()->m_episodeName);
    r.Line("  Item count = ", episode->m_episodeData()->m_items.size());
    r.Line("  Item Not collected Count = ", episode->m_toCollectItems().size());
}

void ComboLines(Report& r) {
    ComboManager* combo = Finder::FindObjectInCached<ComboManager>();
    r.Line("Combo:");
    r.Line("  Time Left = ", combo ? combo->m_comboTimeLeft() : 0.0f);
    r.Line("  Coin Attack Sum = ", combo ? combo->m_coinAttackSum() : 0);
    r.Line("  Is Coin Attack = ", combo && combo->m_hasCoinAttack());
    r.Line("  Combo count = ", combo ? combo->m_comboCount() : 0);
}

void WallLines(Report& r) {
    Wall* wall = Finder::FindObjectInCached<Wall>();
    r.Line("Wall:");
    // The state name is joined to the label first because Line has no overload for a text value: a
    // char pointer as second argument would turn into a bool and print True.
    r.Line(std::string("  State = ") + PanelStateName(wall ? wall->m_state() : PanelState::None));
    r.Line("  Stay Time = ", wall ? wall->m_wallStayTime() : 0.0f);
}

}  // namespace

std::string GameDebugPanel::BuildReport() {
    if (!GameStarted()) return {};
    Report r;
    BoardLines(r);
    PlayerLines(r);
    ServiceLines(r);
    PuzzleLines(r);
    ComboLines(r);
    WallLines(r);
    return r.text;
}

void GameDebugPanel::Refresh() {
    std::string report = BuildReport();
    // Empty can only mean that no game is started, since a report of a started one has at least
    // its headings.
    if (report.empty()) return;
    if (engine::Text* text = _text.Get()) text->SetText(std::move(report));
}

void GameDebugPanel::Start() {
    // The timer lives in the global manager and its callback captures this, so it must not outlast
    // the component; OnDestroy cancels it through the kept handle.
    m_timer = engine::TimerManager::Main().Repeat(FIRST_REFRESH, REFRESH_INTERVAL, [this] { Refresh(); });
    if (engine::Node* panel = _panel.Get())
        if (engine::RectTransform* rect = engine::RectTransform::Of(panel))
            if (engine::Canvas* canvas = panel->GetComponentInParent<engine::Canvas>(true)) {
                engine::Vector2 size = rect->GetSizeDelta();
                // The width stays and the height becomes half the canvas: a canvas 1280 units high
                // gives 640.
                rect->SetSizeDelta({size.x, canvas->GetSize().y / 2});
            }
    // This switches the component's own node, whereas OnToggleClick switches just _panel.
    GetNode()->SetActive(BuildDebugDB::Instance().m_isDebug);
}

void GameDebugPanel::OnDestroy() {
    engine::TimerManager::Main().Cancel(m_timer);
}

void GameDebugPanel::OnToggleClick() {
    if (engine::Node* panel = _panel.Get()) panel->SetActive(!panel->ActiveSelf());
}

// Successive clicks alternate between the two counters. The flag flips only after a flight has
// started, so a click that could not create one does not use up a turn. A null button makes the
// flight start from this node.
void GameDebugPanel::TestParticle(engine::Button* button) {
    EffectManager* effects = Finder::FindObjectInCached<EffectManager>();
    GemCoinCollectEffect* flight = effects ? effects->CreateGemCoinCollectEffect() : nullptr;
    if (!flight) return;
    // The target is chosen before MoveToTarget starts the flight towards it.
    flight->SetTarget(toogle);
    flight->MoveToTarget(button ? button->GetNode()->GetPosition() : GetNode()->GetPosition());
    toogle = !toogle;
}

void GameDebugPanel::OnAddCoinClick() {
    Grant(VirtualItemType::Coin, CHEAT_AMOUNT);
}

void GameDebugPanel::OnAddGemClick() {
    Grant(VirtualItemType::Gem, CHEAT_AMOUNT);
}

void GameDebugPanel::OnAddSpinClick() {
    Grant(VirtualItemType::Spin, CHEAT_SPINS);
}

void GameDebugPanel::OnOpenWallBtnClick() {
    // A stay of 0 is the abilities' stay time.
    if (Wall* wall = Finder::FindObjectInCached<Wall>()) wall->OpenWall(0);
}

void GameDebugPanel::OnCannonBtnClick() {
    if (CoinCannon* cannon = Finder::FindObjectInCached<CoinCannon>()) cannon->Shoot(CANNON_SHOTS);
}

void GameDebugPanel::OnDropSpecialRewardBtnClick() {
    if (RewardManager* rewards = RewardManager::Instance()) rewards->DoCoinAttackReward();
}

void GameDebugPanel::OnGiftBtnClick() {
    RewardManager* rewards = RewardManager::Instance();
    if (!rewards) return;
    // When no gift is drawn, the click does nothing.
    if (const RewardData* gift = rewards->GetRandomGiftReward())
        rewards->DoReward(gift->m_object, 1, false, false, false);
}

void GameDebugPanel::OnDropGiantClick() {
    if (ItemDropQueue* drops = Drops()) drops->DropGiantGoldCoin();
}

void GameDebugPanel::OnDropWallOutClick() {
    DropCoinOfKind(EntityName::WallCoin, true);
}

void GameDebugPanel::OnDropPrize() {
    if (ItemDropQueue* drops = Drops()) drops->DropRandomPrize(false, false);
}

void GameDebugPanel::OnDropCoinShower() {
    if (ItemDropQueue* drops = Drops()) drops->ShowSilverBurstEffect();
}

void GameDebugPanel::OnDropSpinCoin() {
    DropCoinOfKind(EntityName::DrawCoin, false);
}

}  // namespace TavrelGame::GameShuvel::DebugBuild
