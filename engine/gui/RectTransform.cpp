/*
 * Works out a UI element's rectangle from its anchors, size delta and pivot inside the parent's
 * rectangle, and keeps the node's local position in step with it. The local position is a
 * remembered reference point plus the anchored position, and Sync moves the node when that
 * reference point shifts. Setters that alter the rectangle settle the old state first, change the
 * fields, then sync the children, whose reference points depend on it. World and screen queries
 * sync the ancestors before using a matrix. Component and parent lookups are cached and redone
 * when the UIEpoch counter changes.
 */
#include "engine/gui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/gui/ContentSizeFitter.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/LayoutElement.h"
#include "engine/gui/LayoutGroup.h"
#include "engine/gui/RectMask.h"
#include "engine/gui/Selectable.h"
#include "engine/gui/UIEpoch.h"
#include "engine/platform/Input.h"

namespace engine {

namespace {
Vector2 Lerp(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
// The tolerance is absolute, in canvas units, so float noise in a recomputed reference point does
// not count as a move.
bool Near(Vector2 a, Vector2 b) {
    return std::fabs(a.x - b.x) < 1e-5f && std::fabs(a.y - b.y) < 1e-5f;
}
}  // namespace

RectTransform::RectTransform() {
    // Other elements may have cached a null for this node; the new epoch makes them look again.
    UIEpoch::Bump();
}
RectTransform::~RectTransform() {
    // Parent and children may still hold this raw pointer in their caches, so those must go stale
    // before they are next read.
    UIEpoch::Bump();
}

// The result refers to a member that is rebuilt in place, so a reference held across a component
// or child change shows different contents after the next call.
const RectTransform::Parts& RectTransform::GetParts() const {
    Node* node = GetNode();
    if (!node) return m_parts;
    // The epoch covers UI components only, so the children are compared in order too: swapping two
    // of them keeps the count but makes the list stale.
    bool fresh = m_partsEpoch == UIEpoch::Current() && m_parts.children.size() == node->GetChildCount();
    for (size_t i = 0; fresh && i < m_parts.children.size(); ++i)
        fresh = m_parts.children[i].first == node->GetChild(i);
    if (fresh) return m_parts;
    m_parts = Parts{};
    // A component lands in the first list or slot whose cast fits. For the single slots the first
    // one found wins and later ones are ignored.
    for (size_t i = 0; i < node->GetComponentCount(); ++i) {
        Component* c = node->GetComponentAt(i);
        if (auto* g = dynamic_cast<Graphic*>(c))
            m_parts.graphics.push_back(g);
        else if (auto* cg = dynamic_cast<CanvasGroup*>(c))
            m_parts.groups.push_back(cg);
        else if (auto* m = dynamic_cast<RectMask*>(c))
            m_parts.mask = m_parts.mask ? m_parts.mask : m;
        else if (auto* l = dynamic_cast<LayoutGroup*>(c))
            m_parts.layout = m_parts.layout ? m_parts.layout : l;
        else if (auto* f = dynamic_cast<ContentSizeFitter*>(c))
            m_parts.fitter = m_parts.fitter ? m_parts.fitter : f;
        else if (auto* cv = dynamic_cast<Canvas*>(c))
            m_parts.canvas = m_parts.canvas ? m_parts.canvas : cv;
        else if (auto* s = dynamic_cast<Selectable*>(c))
            m_parts.selectable = m_parts.selectable ? m_parts.selectable : s;
        else if (auto* le = dynamic_cast<LayoutElement*>(c))
            m_parts.layoutElement = m_parts.layoutElement ? m_parts.layoutElement : le;
    }
    for (size_t i = 0; i < node->GetChildCount(); ++i) {
        Node* child = node->GetChild(i);
        m_parts.children.push_back({child, Of(child)});
    }
    m_partsEpoch = UIEpoch::Current();
    return m_parts;
}

RectTransform* RectTransform::Create(std::string name, Node* parent) {
    Node* node = Node::Create(std::move(name), parent);
    return node->AddComponent<RectTransform>();
}

RectTransform* RectTransform::Of(const Node* node) {
    return node ? node->GetComponent<RectTransform>() : nullptr;
}

RectTransform* RectTransform::GetParentRectTransform() const {
    Node* node = GetNode();
    if (!node) return nullptr;
    // Asked on every layout step: remembered while the parent and the set of UI components stay.
    if (m_parentCacheNode != node->GetParent() || m_parentCacheEpoch != UIEpoch::Current()) {
        m_parentCacheNode = node->GetParent();
        m_parentCache = Of(node->GetParent());
        m_parentCacheEpoch = UIEpoch::Current();
    }
    return m_parentCache;
}

Rect RectTransform::GetParentRect() const {
    RectTransform* parent = GetParentRectTransform();
    return parent ? parent->GetRect() : Rect{};
}

// The size is the anchors' share of the parent plus the size delta. With a parent 800 wide,
// anchors 0 to 1 and a delta of -20, the width is 780, and a pivot of 0.5 puts x at -390. The
// parent's size is worked out the same way, so the call recurses up the chain.
Rect RectTransform::GetRect() const {
    Vector2 parentSize = GetParentRect().Size();
    float w = parentSize.x * (m_anchorMax.x - m_anchorMin.x) + m_sizeDelta.x;
    float h = parentSize.y * (m_anchorMax.y - m_anchorMin.y) + m_sizeDelta.y;
    return {-m_pivot.x * w, -m_pivot.y * h, w, h};
}

// Depends on the parent's size and pivot but not on where the parent is. For a parent spanning
// -400 to 400, anchors 0 and 0.5 with pivot 0.5 give t = 0.25 and so x = -200.
Vector2 RectTransform::ReferencePoint() const {
    Rect parent = GetParentRect();
    Vector2 t = Lerp(m_anchorMin, m_anchorMax, m_pivot);
    return {parent.x + parent.width * t.x, parent.y + parent.height * t.y};
}

void RectTransform::Sync() const {
    Node* node = GetNode();
    if (!node) return;
    if (!m_referenceValid) {
        // A fresh element takes the node's position as its anchored position.
        m_referenceValid = true;
        // A zero reference makes the local position read as the anchored one; the code below then
        // shifts the node by the real reference point.
        m_reference = {};
        m_referenceParent = node->GetParent();
    }
    if (node->GetParent() != m_referenceParent) {
        // Moved to another parent: the node's new local position is the truth.
        m_referenceParent = node->GetParent();
        // Only the reference is replaced and the node stays put, so its anchored position changes
        // to fit the new parent.
        m_reference = ReferencePoint();
        return;
    }
    Vector2 reference = ReferencePoint();
    // The stored reference is left alone here, so tiny shifts add up against it until they pass
    // the tolerance and none is lost.
    if (Near(reference, m_reference)) return;
    Vector3 local = node->GetLocalPosition();
    // Must be taken against the old reference before that is overwritten. A node at 30 with
    // reference 0 has anchored position 30; when the reference becomes 50 the node goes to 80.
    Vector2 anchored{local.x - m_reference.x, local.y - m_reference.y};
    m_reference = reference;
    node->SetLocalPosition({reference.x + anchored.x, reference.y + anchored.y, local.z});
}

// A child without a RectTransform ends the descent, so elements below it are not reached from
// here.
void RectTransform::SyncChildren() {
    Node* node = GetNode();
    if (!node) return;
    for (size_t i = 0; i < node->GetChildCount(); ++i)
        if (RectTransform* child = Of(node->GetChild(i))) child->SyncTree();
}

void RectTransform::SyncTree() {
    Sync();
    SyncChildren();
}

// Recurses to the topmost linked ancestor first and syncs on the way back down. The chain ends at
// the first parent node that has no RectTransform.
void RectTransform::SyncChain() const {
    if (RectTransform* parent = GetParentRectTransform()) parent->SyncChain();
    Sync();
}

Vector3 RectTransform::GetAnchoredPosition3D() const {
    Node* node = GetNode();
    if (!node) return {};
    Sync();
    Vector3 local = node->GetLocalPosition();
    return {local.x - m_reference.x, local.y - m_reference.y, local.z};
}

Vector2 RectTransform::GetAnchoredPosition() const {
    Vector3 p = GetAnchoredPosition3D();
    return {p.x, p.y};
}

void RectTransform::MoveTo(const Vector3& anchored) {
    Node* node = GetNode();
    if (!node) return;
    // Settles a first use or a change of parent. Without it, a fresh element's next Sync would
    // take the position set below for an anchored one and add the reference again.
    Sync();
    // Sync may have kept a reference that is off by less than the tolerance; this stores the exact
    // one.
    m_reference = ReferencePoint();
    Vector3 target{m_reference.x + anchored.x, m_reference.y + anchored.y, anchored.z};
    if (node->GetLocalPosition() != target) node->SetLocalPosition(target);
}

void RectTransform::SetAnchoredPosition3D(const Vector3& position) {
    MoveTo(position);
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    Node* node = GetNode();
    float z = node ? node->GetLocalPosition().z : 0.0f;
    MoveTo({position.x, position.y, z});
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    SetAnchors(anchor, m_anchorMax);
}
void RectTransform::SetAnchorMax(Vector2 anchor) {
    SetAnchors(m_anchorMin, anchor);
}

// The anchored position survives the change, and so does the size delta, so a wider anchor span
// resizes the element: going from point anchors to 0 and 1 under a parent 800 wide turns a width
// of 100 into 900.
void RectTransform::SetAnchors(Vector2 anchorMin, Vector2 anchorMax) {
    if (anchorMin == m_anchorMin && anchorMax == m_anchorMax) return;
    Vector3 anchored = GetAnchoredPosition3D();
    m_anchorMin = anchorMin;
    m_anchorMax = anchorMax;
    MoveTo(anchored);
    SyncChildren();
}

// With coinciding anchors the node stays and the rectangle slides around it: at width 100, pivot
// 0.5 to 0 changes the span from -50..50 to 0..100. The children's reference points slide along
// with it.
void RectTransform::SetPivot(Vector2 pivot) {
    if (pivot == m_pivot) return;
    Vector3 anchored = GetAnchoredPosition3D();
    m_pivot = pivot;
    MoveTo(anchored);
    SyncChildren();
}

void RectTransform::SetSizeDelta(Vector2 sizeDelta) {
    if (sizeDelta == m_sizeDelta) return;
    // The element's own reference point does not depend on its size, so no move follows; only the
    // children need placing again.
    Sync();
    m_sizeDelta = sizeDelta;
    SyncChildren();
}

void RectTransform::Stretch() {
    SetAnchors({0, 0}, {1, 1});
    SetSizeDelta({0, 0});
    SetAnchoredPosition({0, 0});
}

// Solves GetRect for the size delta: for a width of 300 with anchors 0 and 1 in a parent 800 wide,
// the delta is -500.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vector2 parentSize = GetParentRect().Size();
    Vector2 delta = m_sizeDelta;
    if (axis == Axis::Horizontal)
        delta.x = size - parentSize.x * (m_anchorMax.x - m_anchorMin.x);
    else
        delta.y = size - parentSize.y * (m_anchorMax.y - m_anchorMin.y);
    SetSizeDelta(delta);
}

void RectTransform::SetSize(Vector2 size) {
    Vector2 parentSize = GetParentRect().Size();
    SetSizeDelta({size.x - parentSize.x * (m_anchorMax.x - m_anchorMin.x),
                  size.y - parentSize.y * (m_anchorMax.y - m_anchorMin.y)});
}

// Both anchors on the axis go to the chosen edge, so the parent adds nothing to the size and the
// delta is the size itself. For Right with inset 10, size 100 and pivot 0.5 the anchored x is -60,
// which puts the right side at -10. The other axis is kept.
void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    bool horizontal = edge == Edge::Left || edge == Edge::Right;
    bool far = edge == Edge::Right || edge == Edge::Top;  // measured from the maximum side
    float anchor = far ? 1.0f : 0.0f;
    Vector2 anchorMin = m_anchorMin, anchorMax = m_anchorMax, size2 = m_sizeDelta;
    Vector3 anchored = GetAnchoredPosition3D();
    if (horizontal) {
        anchorMin.x = anchorMax.x = anchor;
        size2.x = size;
        anchored.x = far ? -inset - size * (1 - m_pivot.x) : inset + size * m_pivot.x;
    } else {
        anchorMin.y = anchorMax.y = anchor;
        size2.y = size;
        anchored.y = far ? -inset - size * (1 - m_pivot.y) : inset + size * m_pivot.y;
    }
    // Written directly rather than through the setters, so the node and the children are placed
    // once, with all three values in force.
    m_anchorMin = anchorMin;
    m_anchorMax = anchorMax;
    m_sizeDelta = size2;
    MoveTo(anchored);
    SyncChildren();
}

Vector3 RectTransform::GetLocalScale() const {
    return GetNode() ? GetNode()->GetLocalScale() : Vector3::One();
}
void RectTransform::SetLocalScale(const Vector3& scale) {
    if (Node* node = GetNode()) node->SetLocalScale(scale);
}
Vector3 RectTransform::GetLocalEulerAngles() const {
    return GetNode() ? GetNode()->GetLocalEulerAngles() : Vector3{};
}
void RectTransform::SetLocalEulerAngles(const Vector3& degrees) {
    if (Node* node = GetNode()) node->SetLocalEulerAngles(degrees);
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    Rect r = GetRect();
    corners[0] = {r.XMin(), r.YMin(), 0};
    corners[1] = {r.XMin(), r.YMax(), 0};
    corners[2] = {r.XMax(), r.YMax(), 0};
    corners[3] = {r.XMax(), r.YMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    GetLocalCorners(corners);
    Node* node = GetNode();
    if (!node) return;
    // An ancestor whose reference point has shifted may not have moved yet, and the matrix would
    // then hold its old place.
    SyncChain();
    const Matrix4x4& m = node->LocalToWorld();
    for (int i = 0; i < 4; ++i)
        corners[i] = m.MultiplyPoint3x4(corners[i]);
}

// The walk goes on to the top and overwrites earlier finds, so the outermost usable canvas wins.
// Cached parts serve while the RectTransform chain is unbroken; past a gap the nodes are asked
// directly.
Canvas* RectTransform::GetCanvas() const {
    Canvas* found = nullptr;
    const RectTransform* rt = this;
    Node* n = GetNode();
    while (n) {
        Canvas* c = rt ? rt->GetParts().canvas : n->GetComponent<Canvas>();
        if (c && c->IsEnabled() && !c->IsDestroyRequested()) found = c;
        n = n->GetParent();
        rt = rt ? rt->GetParentRectTransform() : nullptr;
        if (rt && rt->GetNode() != n) rt = nullptr;
    }
    return found;
}

namespace {
float ScreenHeightFor(const RectTransform& rt) {
    if (Canvas* canvas = rt.GetCanvas()) return canvas->GetScreenSize().y;
    return Input::ScreenSize().y;
}
}  // namespace

Rect RectTransform::GetScreenRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    float h = ScreenHeightFor(*this);
    // A rotated element can have its extremes at any corner, so all four are compared.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x), x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y), y1 = std::max(y1, c[i].y);
    }
    // Flipping y swaps the ends: at screen height 600, a span of 100 to 150 from the bottom
    // becomes 450 to 500 from the top.
    return Rect::MinMax(x0, h - y1, x1, h - y0);
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const {
    Node* node = GetNode();
    if (!node) return false;
    SyncChain();
    float h = ScreenHeightFor(*this);
    Matrix4x4 inverse = node->WorldToLocal();
    // The overlay is seen straight down the z axis: cast that ray into the element's plane.
    Vector3 origin = inverse.MultiplyPoint3x4({screenPoint.x, h - screenPoint.y, 0});
    Vector3 direction = inverse.MultiplyVector({0, 0, -1});
    // A ray parallel to the plane has no single crossing, and the division below would blow up.
    // The output point is left untouched.
    if (std::fabs(direction.z) < 1e-6f) return false;
    // The element's plane is z = 0 in its own space. A negative t is fine, since the ray is
    // treated as a full line.
    float t = -origin.z / direction.z;
    localPoint = {origin.x + direction.x * t, origin.y + direction.y * t};
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    Vector2 local;
    return ScreenPointToLocalPoint(screenPoint, local) && GetRect().Contains(local);
}

}  // namespace engine
