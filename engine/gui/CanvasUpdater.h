#pragma once
#include <vector>

#include "engine/gui/Rect.h"

namespace engine {

class Canvas;
class Graphic;

// One graphic of this frame's UI, in drawing order.
struct UIGraphicEntry {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    float alpha = 1;             // the canvas groups' opacity above it
    bool blocksRaycasts = true;  // no canvas group above lets the pointer through
    bool clipped = false;        // inside a clipping rectangle
    Rect clip;                   // that rectangle in screen pixels (origin top-left, y down)
    Rect screenRect;             // the bounds of the graphic's rectangle on the screen, likewise
};

// Walks the active canvases: lays them out for the current screen (anchors,
// layout groups, fitted sizes) and lists their graphics in drawing order.
class CanvasUpdater {
public:
    static void Collect(std::vector<UIGraphicEntry>& out);
    // Layout only.
    static void LayoutAll();
};

}  // namespace engine
