#include "game/play/GameSaves.h"

#include "game/economy/GameEvents.h"
#include "game/economy/Player.h"
#include "game/framework/Finder.h"
#include "game/machine/MachineSerializer.h"
#include "game/platform/GameOnline.h"
#include "game/storage/SaveSlot.h"

namespace TavrelGame::GameShuvel {

namespace {

MachineSerializer* Serializer() {
    return Finder::FindObjectInCached<MachineSerializer>();
}

// The order matters: the features hear the save event first and write their
// fields into the player record; the online time stamp lives in the record
// too, so it is taken before the player is saved; the player writes the
// inventory file before its own.
constexpr GameSaves::Saver SAVERS[] = {
    {"save event", [](bool async) { GameEvents::OnSaveData(async); }, nullptr, false},
    {"online time", [](bool) { GameOnline::TouchOnlineTime(); }, nullptr, false},
    {"machine file",
     [](bool async) {
         if (MachineSerializer* serializer = Serializer()) serializer->SaveMachine(async);
     },
     [] {
         if (MachineSerializer* serializer = Serializer()) serializer->WaitSave();
     },
     true},
    {"player and inventory files",
     [](bool async) {
         if (Player* player = Player::Instance()) player->Save(async);
     },
     [] {
         if (Player* player = Player::Instance()) player->WaitSave();
     },
     true},
};

}  // namespace

std::span<const GameSaves::Saver> GameSaves::Savers() {
    return SAVERS;
}

void GameSaves::SaveAll(bool async) {
    // Every file's snapshot is taken now, in this order, and they are written
    // as one batch: after the frame in the background, or at once.
    for (const Saver& saver : SAVERS)
        saver.save(saver.writesFiles || async);
    if (async) return;
    SaveSlot::FlushNow();
    for (const Saver& saver : SAVERS)
        if (saver.wait) saver.wait();
}

}  // namespace TavrelGame::GameShuvel
