/*
 * Keeps the enabled canvases in one shared list and turns a screen size into each root canvas's
 * scale, size and node transform. The setters that affect scaling, and enabling itself, end in
 * UpdateForScreen(), which works out the factor and then has Apply() write the result to the
 * RectTransform and node. ActiveCanvases() filters that list to roots and sorts it for drawing.
 */
#include "engine/gui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/gui/RectTransform.h"
#include "engine/platform/Input.h"

namespace engine {

namespace {
// A function-local static is built at first use, whatever order other static objects are
// initialised in.
std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> list;
    return list;
}
// Grows at each enable, so a canvas switched off and on again comes last among those of equal sort
// order.
uint64_t g_enableSerial = 0;
}  // namespace

Canvas* Canvas::Create(std::string name, int sortOrder) {
    RectTransform* rt = RectTransform::Create(std::move(name));
    Canvas* canvas = rt->GetNode()->AddComponent<Canvas>();
    canvas->SetSortOrder(sortOrder);
    canvas->UpdateForScreen(Input::ScreenSize());
    return canvas;
}

void Canvas::OnEnable() {
    m_enableSerial = ++g_enableSerial;
    Enabled().push_back(this);
    UpdateForScreen(Input::ScreenSize());
}

void Canvas::OnDisable() {
    std::erase(Enabled(), this);
}

Canvas::Canvas() {
    UIEpoch::Bump();
}

Canvas::~Canvas() {
    // Erasing an absent pointer does nothing, so this also works after OnDisable() has removed the
    // canvas.
    std::erase(Enabled(), this);
    UIEpoch::Bump();
}

bool Canvas::IsRootCanvas() const {
    // The search starts at the parent; a disabled canvas above doesn't count, and a canvas without
    // a node is a root.
    for (Node* n = GetNode() ? GetNode()->GetParent() : nullptr; n; n = n->GetParent())
        if (Canvas* c = n->GetComponent<Canvas>(); c && c->IsActiveAndEnabled()) return false;
    return true;
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : Enabled())
        if (c->IsRootCanvas()) out.push_back(c);
    // Orders 0, 1, 0 with serials 1, 2, 3 come out as serials 1, 3, 2.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->m_sortOrder != b->m_sortOrder) return a->m_sortOrder < b->m_sortOrder;
        return a->m_enableSerial < b->m_enableSerial;
    });
    return out;
}

RectTransform* Canvas::GetRectTransform() const {
    return RectTransform::Of(GetNode());
}

Vector2 Canvas::GetSize() const {
    float s = m_scaleFactor > 0 ? m_scaleFactor : 1.0f;
    return m_screenSize / s;
}

float Canvas::ScaleFactorFor(Vector2 screen, Vector2 reference, ScreenMatchMode mode, float match) {
    // Non-positive sizes give 1, which keeps the divisions and logarithms below finite.
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
    // A 1440 x 1280 screen with a 720 x 1280 reference gives sx 2 and sy 1: Expand takes 1, Shrink
    // takes 2, and match 0.5 gives about 1.41.
    float sx = screen.x / reference.x, sy = screen.y / reference.y;
    switch (mode) {
        case ScreenMatchMode::Expand:
            return std::min(sx, sy);
        case ScreenMatchMode::Shrink:
            return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            // Blending in log space makes a screen twice as wide and half as
            // tall come out at scale 1 with match 0.5.
            float t = std::clamp(match, 0.0f, 1.0f);
            return std::exp2(std::log2(sx) * (1 - t) + std::log2(sy) * t);
        }
    }
}

void Canvas::UpdateForScreen(Vector2 screenSize) {
    m_screenSize = screenSize;
    m_scaleFactor = m_scaleMode == ScaleMode::ConstantPixelSize
                        ? m_constantScale
                        : ScaleFactorFor(screenSize, m_referenceResolution, m_matchMode, m_match);
    // Written as a negation so that NaN is replaced too, along with zero and negative factors.
    if (!(m_scaleFactor > 0)) m_scaleFactor = 1;
    Apply();
}

void Canvas::Apply() {
    Node* node = GetNode();
    RectTransform* rt = GetRectTransform();
    // A nested canvas keeps its own scale factor but leaves its rectangle and node untouched.
    if (!node || !rt || !IsRootCanvas()) return;
    Vector2 size = GetSize();
    // Compared before the fields are overwritten, as the children are synced only when the
    // rectangle differs. A 1080 x 1920 screen at scale 1.5 gives size 720 x 1280 and position
    // (540, 960).
    bool changed = rt->m_sizeDelta != size || rt->m_anchorMin != Vector2{} || rt->m_anchorMax != Vector2{} ||
                   rt->m_pivot != Vector2{0.5f, 0.5f};
    rt->m_anchorMin = rt->m_anchorMax = {};
    rt->m_pivot = {0.5f, 0.5f};
    rt->m_sizeDelta = size;
    // The canvas root sits at the middle of the screen in pixel space, scaled to pixels.
    Vector3 position{m_screenSize.x * 0.5f, m_screenSize.y * 0.5f, 0};
    Vector3 scale{m_scaleFactor, m_scaleFactor, 1};
    if (node->GetLocalPosition() != position) node->SetLocalPosition(position);
    if (node->GetLocalScale() != scale) node->SetLocalScale(scale);
    if (node->GetLocalRotation() != Quaternion::Identity()) node->SetLocalRotation(Quaternion::Identity());
    rt->m_referenceValid = true;
    rt->m_referenceParent = node->GetParent();
    rt->m_reference = {};
    if (changed) rt->SyncChildren();
}

void Canvas::SetScaleMode(ScaleMode mode) {
    m_scaleMode = mode;
    // The last screen size is reused, so a new setting takes effect at once.
    UpdateForScreen(m_screenSize);
}
void Canvas::SetReferenceResolution(Vector2 resolution) {
    m_referenceResolution = resolution;
    UpdateForScreen(m_screenSize);
}
void Canvas::SetScreenMatchMode(ScreenMatchMode mode) {
    m_matchMode = mode;
    UpdateForScreen(m_screenSize);
}
void Canvas::SetMatchWidthOrHeight(float match) {
    m_match = match;
    UpdateForScreen(m_screenSize);
}
void Canvas::SetConstantScaleFactor(float factor) {
    m_constantScale = factor;
    UpdateForScreen(m_screenSize);
}

}  // namespace engine
