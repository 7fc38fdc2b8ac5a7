/*
 * Works out the combined opacity and flags for a node by visiting its enabled groups from the node
 * upward. Alphas multiply and flags are joined with "and".
 */
#include "engine/gui/CanvasGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/Node.h"
#include "engine/gui/RectTransform.h"

namespace engine {

namespace {
template <typename F>
void ForEachGroup(const Node* node, F&& f) {
    std::vector<CanvasGroup*> found;
    const RectTransform* rt = RectTransform::Of(node);
    // `rt` climbs in step with `n` and is looked up again when it belongs to another node.
    for (const Node* n = node; n; n = n->GetParent(), rt = rt ? rt->GetParentRectTransform() : nullptr) {
        // UI nodes remember their groups (and their parents); other nodes are searched.
        if (rt && rt->GetNode() != n) rt = RectTransform::Of(n);
        const std::vector<CanvasGroup*>* groups = nullptr;
        if (rt) {
            groups = &rt->GetParts().groups;
        } else {
            found.clear();
            n->GetComponents<CanvasGroup>(found);
            groups = &found;
        }
        bool stop = false;
        for (CanvasGroup* g : *groups) {
            // A skipped group can't end the climb either.
            if (!g->IsEnabled() || g->IsDestroyRequested()) continue;
            f(*g);
            stop = stop || g->GetIgnoreParentGroups();
        }
        // Tested after the whole node, so the ignoring group and its neighbours still count. Alpha
        // 0.5 on an ignoring group under one of 0.4 gives 0.5, not 0.2.
        if (stop) return;
    }
}
}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
    m_alpha = std::clamp(alpha, 0.0f, 1.0f);
}

float CanvasGroup::EffectiveAlpha(const Node* node) {
    // The starting value is also the answer for a null node.
    float alpha = 1;
    ForEachGroup(node, [&](const CanvasGroup& g) { alpha *= g.m_alpha; });
    return alpha;
}

bool CanvasGroup::EffectiveInteractable(const Node* node) {
    bool on = true;
    ForEachGroup(node, [&](const CanvasGroup& g) { on = on && g.m_interactable; });
    return on;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const Node* node) {
    bool on = true;
    ForEachGroup(node, [&](const CanvasGroup& g) { on = on && g.m_blocksRaycasts; });
    return on;
}

}  // namespace engine
