#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/DragHandler.h"

namespace engine {
class RectTransform;
}

namespace TavrelGame::GameShuvel::DebugBuild {

// A window the tester can drag aside to see the table behind it.
class Dragable : public engine::Component, public engine::DragHandler {
public:
    engine::Ref<engine::RectTransform> m_tr;

    void OnDrag(engine::PointerEventData& data) override;

protected:
    void Awake() override;
};

}  // namespace TavrelGame::GameShuvel::DebugBuild
