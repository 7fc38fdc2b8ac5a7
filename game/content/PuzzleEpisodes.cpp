/*
 * Loads the puzzle episodes named in a fixed table, hands them to a PuzzleManager on a new node
 * and reports puzzle progress as a state section. The managers are looked up whenever the state is
 * asked for, so the section can stay registered while there is no puzzle in the scene.
 */
#include "game/content/PuzzleEpisodes.h"

#include "engine/automation/AutomationServer.h"
#include "engine/core/Node.h"
#include "engine/io/Resources.h"
#include "engine/log/Log.h"
#include "game/economy/Inventory.h"
#include "game/economy/Player.h"
#include "game/features/PuzzleDropManager.h"
#include "game/features/PuzzleEpisodeData.h"
#include "game/features/PuzzleManager.h"

namespace TavrelGame::GameShuvel {

const std::vector<PuzzleEpisodes::Look>& PuzzleEpisodes::Looks() {
    // Built once on the first call, so the returned reference stays valid between calls. The names
    // must match the asset names under RESOURCE_FOLDER, because LoadAll joins the two into a path.
    static const std::vector<Look> looks = {
        {"Episode_1", "Sunny Meadow", 1},
        {"Episode_2", "Night Harbour", 2},
        {"Episode_3", "Candy Land", 3},
    };
    return looks;
}

// A missing asset is logged and skipped, so positions may differ from those in Looks: without
// Episode_2, Episode_3 lands at index 1.
std::vector<std::shared_ptr<const PuzzleEpisodeData>> PuzzleEpisodes::LoadAll() {
    std::vector<std::shared_ptr<const PuzzleEpisodeData>> episodes;
    for (const Look& look : Looks()) {
        std::string path = std::string(PuzzleEpisodeData::RESOURCE_FOLDER) + look.episodeName;
        if (auto data = engine::Resources::LoadAsset<PuzzleEpisodeData>(path))
            episodes.push_back(std::move(data));
        else
            engine::Log::Error("Puzzle episode " + path + " is missing");
    }
    return episodes;
}

void PuzzleEpisodes::Add(engine::Node* parent) {
    engine::Node* node = engine::Node::Create("Puzzle", parent);
    // The right side of an assignment runs first, so the assets are loaded before the manager is
    // added, but it receives them only once AddComponent has returned.
    node->AddComponent<PuzzleManager>()->_allEpisodes = LoadAll();
    node->AddComponent<PuzzleDropManager>();
}

void PuzzleEpisodes::Register(engine::AutomationServer&) {
    engine::AutomationServer::SetStateSection(STATE_SECTION, &State);
}

void PuzzleEpisodes::Unregister() {
    engine::AutomationServer::RemoveStateSection(STATE_SECTION);
}

nlohmann::json PuzzleEpisodes::State() {
    const PuzzleManager* puzzles = PuzzleManager::Instance();
    if (!puzzles) return nullptr;
    nlohmann::json s = nlohmann::json::object();
    const PuzzleEpisode* target = puzzles->m_curTargetEpisode();
    s["loaded"] = puzzles->m_isLoaded();
    s["target"] = target && target->m_episodeData() ? nlohmann::json(target->m_episodeData()->m_episodeName)
                                                    : nlohmann::json(nullptr);
    // Depends on the target alone, so pieces can be listed here even when "target" is null for
    // want of episode data.
    s["missing"] = target ? nlohmann::json(target->m_toCollectItems()) : nlohmann::json::array();
    nlohmann::json complete = nlohmann::json::array();
    for (const auto& episode : puzzles->_allEpisodes)
        if (episode && PuzzleManager::IsEpisodeComplete(episode->m_episodeName))
            complete.push_back(episode->m_episodeName);
    s["complete"] = complete;
    nlohmann::json held = nlohmann::json::array();
    const Player* player = Player::Instance();
    // Without a player or an inventory the list stays empty. Each held piece is named once per
    // entry in an episode's items, whatever its count: three copies of a piece listed once give
    // one name.
    if (const Inventory* inventory = player ? player->GetInventory() : nullptr)
        for (const auto& episode : puzzles->_allEpisodes)
            for (const std::string& piece : episode ? episode->m_items : std::vector<std::string>())
                if (inventory->GetItemCount(piece) > 0) held.push_back(piece);
    s["held"] = held;
    const PuzzleDropManager* drops = PuzzleDropManager::Instance();
    s["onBoard"] = drops ? nlohmann::json(drops->m_curDropList()) : nlohmann::json::array();
    // Null means no drop is being timed, which keeps it distinct from a time of 0.
    s["nextDropIn"] =
        drops && drops->IsTimerPending() ? nlohmann::json(drops->TimeUntilDrop()) : nlohmann::json(nullptr);
    return s;
}

}  // namespace TavrelGame::GameShuvel
