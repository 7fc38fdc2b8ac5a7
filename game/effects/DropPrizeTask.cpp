/*
 * Draws a prize name and a colour, builds the prize and drops it into the input or output region
 * with a falling sound. A prize for the output region ends the task as soon as it is let go. One
 * for the input region keeps the task running until it has stopped falling, and then gets a drop
 * effect.
 */
#include "game/effects/DropPrizeTask.h"

#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "game/audio/AudioManager.h"
#include "game/effects/DropTaskSupport.h"
#include "game/effects/EffectManager.h"
#include "game/framework/EntityFactory.h"
#include "game/framework/Finder.h"
#include "game/machine/DropRegionInfo.h"
#include "game/machine/GameItem.h"
#include "game/machine/ItemManager.h"
#include "game/machine/PrizeEntityBuild.h"
#include "game/prizes/PrizeDataDef.h"
#include "game/prizes/PrizeManager.h"

namespace TavrelGame::GameShuvel {

std::shared_ptr<TaskItem> DropPrizeTask::DoDropRandomPrize(bool output, bool random) {
    return TaskItem::Create(TASK_NAME, DropRandomPrize(_itemManager, output, random));
}

engine::Routine DropPrizeTask::DropRandomPrize(engine::Ref<ItemManager> itemManager, bool output,
                                               bool random) {
    co_yield engine::Wait::Frame();
    ItemManager* items = itemManager.Get();
    DropRegionInfo* regions = DropTaskSupport::Regions(items, TASK_NAME);
    if (!regions) co_return;
    const Prize::PrizeManager* prizes = Finder::FindObjectInCached<Prize::PrizeManager>();
    std::string name = prizes ? prizes->GetRandomPrizeName() : std::string();
    // An empty name stands for both a missing prize manager and a draw that gave nothing.
    if (name.empty()) {
        engine::Log::Error("DropRandomPrize: no prize to draw from, nothing dropped");
        co_return;
    }
    PrizeEntityBuild build;
    build.prizeColor = Prize::DataDef::GetRandomPrizeColor();
    engine::Log::Info("Start drop prize " + name);
    engine::Vector3 at =
        random ? regions->GetRandomDropPosition(output) : regions->GetDropCenterPosition(output);
    // Only input drops are raised; an output prize starts at the region's own height.
    if (!output) at += engine::Vector3{0, INPUT_LIFT, 0};
    GameItem* prize = DropTaskSupport::AsItem(EntityFactory::CreateEntity(name, &build), name);
    if (!prize) co_return;
    prize->GetNode()->SetPosition(at);
    // The turn is set before the drop, which is then told to keep the tilt.
    prize->GetNode()->SetLocalEulerAngles({0, TURN, 0});
    if (auto* audio = Finder::FindObjectInCached<Audio::AudioManager>())
        audio->PlaySound(Audio::SfxName::Fall, prize->GetNode());
    items->DropItem(prize, at, ItemManager::KEEP_TILT, SpawnSourceType::User);
    if (output) co_return;

    engine::Ref<GameItem> dropped(prize);
    // Noted before the wait, so a pooled object reused for another item is not taken for this
    // prize.
    int instance = prize->InstanceNum;
    // Any state other than Dropping ends the wait, so the prize need not have reached the board.
    while (DropTaskSupport::IsSame(dropped, instance) && dropped->m_state() == GameItem::State::Dropping)
        co_yield engine::Wait::Frame();
    // A prize that vanished during the fall gets no effect.
    if (!DropTaskSupport::IsSame(dropped, instance)) co_return;
    if (EffectManager* effects = EffectManager::Instance()) effects->CreatePrizeDropEffect(dropped.Get());
}

}  // namespace TavrelGame::GameShuvel
