/*
 * Lays out each root canvas from the top down and, when given an output list, collects graphics in
 * the same pass. WalkAll() updates each active canvas for the screen and starts Visit() at its
 * node. Visit() places a node before going to its children and hands opacity, raycast blocking and
 * clipping down by value, so one branch can't affect its siblings.
 */
#include "engine/gui/CanvasUpdater.h"

#include "engine/core/Node.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/gui/ContentSizeFitter.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/LayoutGroup.h"
#include "engine/gui/RectMask.h"
#include "engine/gui/RectTransform.h"
#include "engine/platform/Input.h"

namespace engine {

namespace {

// Fixed for one canvas's walk; a null `out` means layout only.
struct Walk {
    std::vector<UIGraphicEntry>* out;
    Canvas* canvas;
    float screenHeight;
};

// The bounds on the screen of an element's rectangle, from its node's matrix (placed already by the walk).
Rect ScreenBounds(const RectTransform& rt, float screenHeight) {
    Rect r = rt.GetRect();
    const Matrix4x4& m = rt.GetNode()->LocalToWorld();
    const Vector3 corners[4] = {
        {r.XMin(), r.YMin(), 0}, {r.XMin(), r.YMax(), 0}, {r.XMax(), r.YMax(), 0}, {r.XMax(), r.YMin(), 0}};
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    // Rotation or mirroring can put any corner outermost, so all four are compared; the first one
    // seeds the ranges.
    for (int i = 0; i < 4; ++i) {
        Vector3 p = m.MultiplyPoint3x4(corners[i]);
        if (i == 0 || p.x < x0) x0 = p.x;
        if (i == 0 || p.x > x1) x1 = p.x;
        if (i == 0 || p.y < y0) y0 = p.y;
        if (i == 0 || p.y > y1) y1 = p.y;
    }
    // Flips y from up to down, which swaps the edges: height 1280 with y from 100 to 300 gives 980
    // to 1180.
    return Rect::MinMax(x0, screenHeight - y1, x1, screenHeight - y0);
}

template <typename T>
bool Usable(const T* c) {
    return c && c->IsEnabled() && !c->IsDestroyRequested();
}

void Visit(Walk& w, Node* node, RectTransform* rt, float alpha, bool blocks, bool clipped, Rect clip) {
    if (!rt) {
        // A node without a layout rectangle: its subtree still draws, placed as its nodes say.
        for (size_t i = 0; i < node->GetChildCount(); ++i)
            if (Node* child = node->GetChild(i); child->ActiveSelf())
                Visit(w, child, RectTransform::Of(child), alpha, blocks, clipped, clip);
        return;
    }
    rt->Sync();  // the parent is placed already: the walk goes down the tree
    const RectTransform::Parts& parts = rt->GetParts();
    // The fitter goes first because it can resize the rectangle, and SetLayout() should see the
    // new size.
    if (Usable(parts.fitter)) parts.fitter->Apply();
    if (Usable(parts.layout)) parts.layout->SetLayout();
    if (w.out) {
        for (CanvasGroup* g : parts.groups) {
            if (!Usable(g)) continue;
            // An ignoring group drops what was inherited: 0.5 from above and 0.8 here give 0.4
            // normally, 0.8 when ignoring.
            alpha = g->GetIgnoreParentGroups() ? g->GetAlpha() : alpha * g->GetAlpha();
            blocks = g->GetIgnoreParentGroups() ? g->GetBlocksRaycasts() : blocks && g->GetBlocksRaycasts();
        }
        if (Usable(parts.mask)) {
            Rect r = ScreenBounds(*rt, w.screenHeight);
            // Nested masks narrow to their overlap. This comes before the graphics are listed, so
            // the mask node's own graphics are clipped too.
            clip = clipped ? clip.Intersect(r) : r;
            clipped = true;
        }
        if (!parts.graphics.empty()) {
            Rect bounds = ScreenBounds(*rt, w.screenHeight);
            for (Graphic* g : parts.graphics)
                if (Usable(g)) w.out->push_back({g, w.canvas, alpha, blocks, clipped, clip, bounds});
        }
    }
    // The walk goes by the list it started with, should anything change the children meanwhile.
    const std::vector<std::pair<Node*, RectTransform*>> children = parts.children;
    // ActiveSelf() is enough here, as the walk never goes below an inactive node and WalkAll()
    // checked the canvas node's ancestors.
    for (const auto& [child, childRt] : children)
        if (child->ActiveSelf()) Visit(w, child, childRt, alpha, blocks, clipped, clip);
}

void WalkAll(std::vector<UIGraphicEntry>* out) {
    Vector2 screen = Input::ScreenSize();
    for (Canvas* canvas : Canvas::ActiveCanvases()) {
        Node* node = canvas->GetNode();
        if (!node || !node->ActiveInHierarchy()) continue;
        // Done before the visit so that children are placed against the current screen's size and
        // scale.
        canvas->UpdateForScreen(screen);
        Walk w{out, canvas, canvas->GetScreenSize().y};
        Visit(w, node, RectTransform::Of(node), 1.0f, true, false, {});
    }
}

}  // namespace

void CanvasUpdater::Collect(std::vector<UIGraphicEntry>& out) {
    out.clear();
    WalkAll(&out);
}

void CanvasUpdater::LayoutAll() {
    WalkAll(nullptr);
}

}  // namespace engine
