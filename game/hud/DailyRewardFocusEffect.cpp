/*
 * Runs an endless tween along a rectangle just inside the parent's border and shows the particle
 * while it runs. The tween is tied to this node, and that is how stopping, restarting and
 * IsPlaying find it.
 */
#include "game/hud/DailyRewardFocusEffect.h"

#include <vector>

#include "engine/core/Node.h"
#include "engine/gui/RectTransform.h"
#include "engine/tween/Tweens.h"

namespace TavrelGame::GameShuvel::Popup {

void DailyRewardFocusEffect::Awake() {
    if (!m_particle && GetNode()->GetChildCount() > 0) m_particle = GetNode()->GetChild(0);
    if (engine::Node* particle = m_particle.Get()) particle->SetActive(false);
}

void DailyRewardFocusEffect::OnDestroy() {
    engine::Tweens::Kill(GetNode());
}

void DailyRewardFocusEffect::PlayAnim() {
    engine::Node* node = GetNode();
    // A restart would otherwise leave two tweens moving the same node.
    engine::Tweens::Kill(node);
    engine::RectTransform* rect = engine::RectTransform::Of(node);
    engine::RectTransform* parent = rect ? rect->GetParentRectTransform() : nullptr;
    if (!rect || !parent) return;
    // INSET is taken off the whole width and height, so half of it falls on each side: a 120 by
    // 140 parent gives 110 by 130 and corners at 55 and 65 from the centre.
    engine::Vector2 size{parent->GetWidth() - INSET, parent->GetHeight() - INSET};
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition({0, 0});
    float w = size.x / 2, h = size.y / 2;
    // The fifth point repeats the first, so one lap ends where the next begins and the loop shows
    // no jump.
    std::vector<engine::Vector3> lap{{-w, -h, 0}, {-w, h, 0}, {w, h, 0}, {w, -h, 0}, {-w, -h, 0}};
    // Along the anchored position: the tile's own layout decides where its centre is.
    engine::Ref<engine::RectTransform> ref(rect);
    rect->SetAnchoredPosition3D(lap[0]);
    engine::Tweens::Path([ref] { return ref ? ref->GetAnchoredPosition3D() : engine::Vector3{}; },
                         [ref](const engine::Vector3& p) {
                             if (ref) ref->SetAnchoredPosition3D(p);
                         },
                         lap, m_duration)
        .SetTarget(node)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1)
        .SetUpdate(true);
    if (engine::Node* particle = m_particle.Get()) particle->SetActive(true);
}

void DailyRewardFocusEffect::StopAnim() {
    engine::Tweens::Kill(GetNode());
    if (engine::Node* particle = m_particle.Get()) particle->SetActive(false);
}

bool DailyRewardFocusEffect::IsPlaying() const {
    return engine::Tweens::IsTweening(GetNode());
}

}  // namespace TavrelGame::GameShuvel::Popup
