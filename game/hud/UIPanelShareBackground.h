#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/framework/PanelState.h"

namespace engine {
class UIImage;
}

namespace TavrelGame::GameShuvel::UIPanel {

// The backdrop the full-screen panels share. It is counted, not owned: it
// shows while at least one panel holds it, so a panel handing over to another
// in the same frame never lets the table flash through.
class UIPanelShareBackground : public engine::Component {
public:
    engine::Ref<engine::UIImage> m_image;          // set with the template
    PanelState m_panelState = PanelState::Closed;  // kept for the templates; the panels do not read it
    int m_refCount = 0;                            // how many panels hold it now

    // The first holder shows it.
    void Hold();
    // The last one to let go hides it; letting go of a backdrop nobody holds changes nothing.
    void Release();
};

}  // namespace TavrelGame::GameShuvel::UIPanel
