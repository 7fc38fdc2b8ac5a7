#include "game/hud/MainHud.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace TavrelGame::GameShuvel {

namespace {

struct FrontUIList {
    uint64_t runId = 0;
    std::vector<engine::Ref<engine::Node>> nodes;
};

// Nodes of one engine run only: a new engine starts with none.
std::vector<engine::Ref<engine::Node>>& FrontNodes() {
    static FrontUIList list;
    engine::Engine* running = engine::Engine::Current();
    uint64_t run = running ? running->RunId() : 0;
    if (list.runId != run) {
        list.runId = run;
        list.nodes.clear();
    }
    return list.nodes;
}

}  // namespace

bool MainHud::HasAnyUIInFront() {
    auto& nodes = FrontNodes();
    std::erase_if(nodes, [](const engine::Ref<engine::Node>& n) { return !n.IsAlive(); });
    return std::any_of(nodes.begin(), nodes.end(),
                       [](const engine::Ref<engine::Node>& n) { return n->ActiveInHierarchy(); });
}

void MainHud::RegisterUIInFront(engine::Node* node) {
    if (!node) return;
    auto& nodes = FrontNodes();
    if (std::find(nodes.begin(), nodes.end(), engine::Ref<engine::Node>(node)) == nodes.end())
        nodes.emplace_back(node);
}

void MainHud::UnregisterUIInFront(engine::Node* node) {
    auto& nodes = FrontNodes();
    std::erase(nodes, engine::Ref<engine::Node>(node));
}

}  // namespace TavrelGame::GameShuvel
