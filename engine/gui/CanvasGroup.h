#pragma once
#include "engine/core/Component.h"
#include "engine/gui/UIEpoch.h"

namespace engine {

class Node;

// Settings for a whole branch of the UI: its opacity, whether its widgets
// take input and whether its elements catch the pointer at all. Nested
// groups multiply their opacities and combine their flags, unless a group
// ignores the groups above it.
class CanvasGroup : public Component {
public:
    CanvasGroup() { UIEpoch::Bump(); }
    ~CanvasGroup() override { UIEpoch::Bump(); }

    float GetAlpha() const { return m_alpha; }
    void SetAlpha(float alpha);
    bool IsInteractable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }
    bool GetBlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { m_blocksRaycasts = blocks; }
    bool GetIgnoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { m_ignoreParentGroups = ignore; }

    // What the enabled groups on a node and above it add up to.
    static float EffectiveAlpha(const Node* node);
    static bool EffectiveInteractable(const Node* node);
    static bool EffectiveBlocksRaycasts(const Node* node);

private:
    float m_alpha = 1;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

}  // namespace engine
