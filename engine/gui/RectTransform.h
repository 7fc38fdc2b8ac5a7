#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/gui/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class LayoutElement;
class LayoutGroup;
class Node;
class RectMask;
class Selectable;

// The layout of a UI element inside its parent's rectangle. The anchors are
// fractions of the parent's rectangle; where the two anchors differ the
// element stretches with the parent. The pivot is the point of the element's
// own rectangle that sits at the anchored position, measured from the point
// between the anchors that the pivot picks out. Positions are in canvas
// units with y growing upward.
//
// The node's local position stays the one truth of where the element is, so
// a tween or the game may move the node directly: the anchored position is
// read back from it. When the parent's rectangle changes, the element keeps
// its anchored position and the node moves with its anchors.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform();
    ~RectTransform() override;

    // A new node with a RectTransform (stretched-point anchors at the centre, 100 x 100).
    static RectTransform* Create(std::string name, Node* parent = nullptr);
    // The RectTransform of a node, or null.
    static RectTransform* Of(const Node* node);

    Vector2 GetAnchorMin() const { return m_anchorMin; }
    Vector2 GetAnchorMax() const { return m_anchorMax; }
    Vector2 GetPivot() const { return m_pivot; }
    Vector2 GetSizeDelta() const { return m_sizeDelta; }
    void SetAnchorMin(Vector2 anchor);
    void SetAnchorMax(Vector2 anchor);
    void SetAnchors(Vector2 anchorMin, Vector2 anchorMax);
    void SetPivot(Vector2 pivot);
    void SetSizeDelta(Vector2 sizeDelta);
    // Anchors on the parent's full rectangle with no inset: the element fills its parent.
    void Stretch();

    Vector2 GetAnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    Vector3 GetAnchoredPosition3D() const;
    void SetAnchoredPosition3D(const Vector3& position);

    // Rotation and scale are the node's own.
    Vector3 GetLocalScale() const;
    void SetLocalScale(const Vector3& scale);
    Vector3 GetLocalEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);

    // The element's rectangle in its own space, the pivot at the origin.
    Rect GetRect() const;
    float GetWidth() const { return GetRect().width; }
    float GetHeight() const { return GetRect().height; }
    // The parent's rectangle in the parent's space; empty at the origin without a parent RectTransform.
    Rect GetParentRect() const;
    RectTransform* GetParentRectTransform() const;
    // Sets the size along one axis, keeping the anchors (the size delta absorbs the change).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetSize(Vector2 size);
    // Anchors the element to one edge of the parent at `inset` units from it, with a fixed size.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Corners of the rectangle, in the order bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 corners[4]) const;
    // The same corners in the space of the canvas root (screen pixels, origin at the bottom-left, y up).
    void GetWorldCorners(Vector3 corners[4]) const;
    // The bounds of the world corners in screen pixels, origin top-left, y down (as pointer events).
    Rect GetScreenRect() const;
    // The point of this element's plane under a screen point (pixels, origin top-left), in
    // this element's own space. False when the element's plane is seen edge-on.
    bool ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    // The UI components on this element's node and its children's
    // RectTransforms, found once and kept until a UI component is made or
    // destroyed or the children change (the UI walks these every frame).
    struct Parts {
        std::vector<Graphic*> graphics;
        std::vector<CanvasGroup*> groups;
        RectMask* mask = nullptr;
        LayoutGroup* layout = nullptr;
        LayoutElement* layoutElement = nullptr;
        Selectable* selectable = nullptr;
        ContentSizeFitter* fitter = nullptr;
        Canvas* canvas = nullptr;
        std::vector<std::pair<Node*, RectTransform*>> children;  // every child; null without a RectTransform
    };
    const Parts& GetParts() const;

    // The canvas whose tree this element is in (the nearest enabled root canvas above), or null.
    Canvas* GetCanvas() const;

    // Moves the node so that it keeps its anchored position over the current
    // reference point, after the parent's rectangle changed; for this element
    // alone, or with its descendants.
    void Sync() const;
    void SyncTree();
    // Brings every ancestor and then this element in line, so world positions read true.
    void SyncChain() const;

private:
    friend class Canvas;
    // The point between the anchors picked out by the pivot, in the parent's space.
    Vector2 ReferencePoint() const;
    void MoveTo(const Vector3& anchored);
    void SyncChildren();

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_sizeDelta{100, 100};
    // The reference point the node's position was last placed against, and
    // under which parent: the anchored position is the node's local position
    // minus this point.
    mutable Vector2 m_reference;
    mutable const Node* m_referenceParent = nullptr;
    mutable bool m_referenceValid = false;

    mutable Parts m_parts;
    mutable uint64_t m_partsEpoch = 0;
    mutable const Node* m_parentCacheNode = nullptr;
    mutable RectTransform* m_parentCache = nullptr;
    mutable uint64_t m_parentCacheEpoch = 0;
};

}  // namespace engine
