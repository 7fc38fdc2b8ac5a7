#include "engine/gui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace engine {

namespace {
template <typename F>
void ForEachGroup(const Node* node, F&& f) {
    for (const Node* n = node; n; n = n->GetParent()) {
        bool stop = false;
        for (size_t i = 0; i < n->GetComponentCount(); ++i) {
            auto* g = dynamic_cast<CanvasGroup*>(n->GetComponentAt(i));
            if (!g || !g->IsEnabled() || g->IsDestroyRequested()) continue;
            f(*g);
            stop = stop || g->GetIgnoreParentGroups();
        }
        if (stop) return;
    }
}
}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
    m_alpha = std::clamp(alpha, 0.0f, 1.0f);
}

float CanvasGroup::EffectiveAlpha(const Node* node) {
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
