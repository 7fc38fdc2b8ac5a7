#include "game/debug/Dragable.h"

#include "engine/core/Node.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/PointerEventData.h"
#include "engine/gui/RectTransform.h"

namespace TavrelGame::GameShuvel::DebugBuild {

void Dragable::Awake() {
    if (!m_tr) m_tr = engine::RectTransform::Of(GetNode());
}

void Dragable::OnDrag(engine::PointerEventData& data) {
    engine::RectTransform* rect = m_tr.Get();
    if (!rect) return;
    // The pointer moves in screen pixels (y down), the window in canvas units (y up): it stays under
    // the finger.
    const engine::Canvas* canvas = GetNode()->GetComponentInParent<engine::Canvas>(true);
    const float scale = canvas && canvas->GetScaleFactor() > 0 ? canvas->GetScaleFactor() : 1.0f;
    rect->SetAnchoredPosition(rect->GetAnchoredPosition() +
                              engine::Vector2{data.delta.x, -data.delta.y} * (1.0f / scale));
}

}  // namespace TavrelGame::GameShuvel::DebugBuild
