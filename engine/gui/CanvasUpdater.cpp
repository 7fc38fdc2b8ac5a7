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

struct Walk {
    std::vector<UIGraphicEntry>* out;
    Canvas* canvas;
};

void Visit(Walk& w, Node* node, float alpha, bool blocks, bool clipped, Rect clip) {
    RectTransform* rt = RectTransform::Of(node);
    if (rt) {
        rt->Sync();  // the parent is placed already: the walk goes down the tree
        if (auto* fitter = node->GetComponent<ContentSizeFitter>(); fitter && fitter->IsEnabled())
            fitter->Apply();
        if (auto* group = node->GetComponent<LayoutGroup>(); group && group->IsEnabled()) group->SetLayout();
    }
    if (!w.out) {
        for (size_t i = 0; i < node->GetChildCount(); ++i)
            if (Node* child = node->GetChild(i); child->ActiveSelf())
                Visit(w, child, alpha, blocks, clipped, clip);
        return;
    }
    for (size_t i = 0; i < node->GetComponentCount(); ++i) {
        auto* g = dynamic_cast<CanvasGroup*>(node->GetComponentAt(i));
        if (!g || !g->IsEnabled() || g->IsDestroyRequested()) continue;
        alpha = g->GetIgnoreParentGroups() ? g->GetAlpha() : alpha * g->GetAlpha();
        blocks = g->GetIgnoreParentGroups() ? g->GetBlocksRaycasts() : blocks && g->GetBlocksRaycasts();
    }
    if (auto* mask = node->GetComponent<RectMask>(); mask && mask->IsEnabled() && rt) {
        Rect r = rt->GetScreenRect();
        clip = clipped ? clip.Intersect(r) : r;
        clipped = true;
    }
    for (size_t i = 0; i < node->GetComponentCount(); ++i) {
        auto* g = dynamic_cast<Graphic*>(node->GetComponentAt(i));
        if (!g || !g->IsEnabled() || g->IsDestroyRequested()) continue;
        w.out->push_back({g, w.canvas, alpha, blocks, clipped, clip});
    }
    for (size_t i = 0; i < node->GetChildCount(); ++i)
        if (Node* child = node->GetChild(i); child->ActiveSelf())
            Visit(w, child, alpha, blocks, clipped, clip);
}

void WalkAll(std::vector<UIGraphicEntry>* out) {
    Vector2 screen = Input::ScreenSize();
    for (Canvas* canvas : Canvas::ActiveCanvases()) {
        Node* node = canvas->GetNode();
        if (!node || !node->ActiveInHierarchy()) continue;
        canvas->UpdateForScreen(screen);
        Walk w{out, canvas};
        Visit(w, node, 1.0f, true, false, {});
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
