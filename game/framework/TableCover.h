#pragma once
#include "engine/core/Component.h"

namespace TavrelGame {

// Whether a popup or a full-screen panel covers the table. The HUD, which
// knows the popups and panels, answers it; the layers below it (the drop
// queue, the pusher) ask here, so they hold back without knowing the HUD.
class TableCover : public engine::Component {
public:
    // False while no cover is in the loaded scenes.
    static bool IsTableCovered();

protected:
    virtual bool CoversTable() const = 0;
};

}  // namespace TavrelGame
