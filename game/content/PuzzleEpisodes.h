#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {
class AutomationServer;
class Node;
}  // namespace engine

namespace TavrelGame::GameShuvel {

class PuzzleEpisodeData;

// The puzzle episodes the game ships, in play order, with the title and the
// picture each is shown with; the puzzle managers of the machine scene; and
// the automation's "puzzle" section of "state": the target episode
// ("target", null when none), its missing pieces in drop order ("missing"),
// the complete episodes ("complete"), every episode's pieces the inventory
// holds ("held"), the pieces on the table ("onBoard") and
// the seconds until the next drop ("nextDropIn", null when none is pending).
class PuzzleEpisodes {
public:
    static constexpr const char* STATE_SECTION = "puzzle";

    struct Look {
        const char* episodeName;
        const char* title;
        int picture;  // BoardItemLooks::PuzzlePicture
    };
    static const std::vector<Look>& Looks();
    // The episodes' data assets, in play order; a missing asset is logged and left out.
    static std::vector<std::shared_ptr<const PuzzleEpisodeData>> LoadAll();
    // The puzzle manager and its drops, under `parent` of the machine scene.
    static void Add(engine::Node* parent);

    static void Register(engine::AutomationServer& server);
    static void Unregister();
    static nlohmann::json State();
};

}  // namespace TavrelGame::GameShuvel
