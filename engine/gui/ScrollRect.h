#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/DragHandler.h"
#include "engine/gui/Rect.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/UIEvent.h"
#include "engine/math/Vector2.h"

namespace engine {

// A content rectangle moved by dragging inside a viewport that clips it (put
// a RectMask on the viewport). Let go, the content glides on and slows down;
// dragged past an end it follows the finger less and less and springs back.
class ScrollRect : public Component, public DragHandler {
public:
    enum class MovementType {
        Unrestricted,  // the content may leave the viewport
        Elastic,       // it may be pulled past the ends and springs back
        Clamped        // it stops at the ends
    };

    RectTransform* GetContent() const { return m_content.Get(); }
    void SetContent(RectTransform* content) { m_content = Ref<RectTransform>(content); }
    // The clipping rectangle the content moves in; the scroll view's own rectangle when not set.
    RectTransform* GetViewport() const;
    void SetViewport(RectTransform* viewport) { m_viewport = Ref<RectTransform>(viewport); }

    bool GetHorizontal() const { return m_horizontal; }
    void SetHorizontal(bool h) { m_horizontal = h; }
    bool GetVertical() const { return m_vertical; }
    void SetVertical(bool v) { m_vertical = v; }
    MovementType GetMovementType() const { return m_movementType; }
    void SetMovementType(MovementType t) { m_movementType = t; }
    // Seconds the spring takes to bring an end back (roughly).
    float GetElasticity() const { return m_elasticity; }
    void SetElasticity(float e) { m_elasticity = e; }
    bool GetInertia() const { return m_inertia; }
    void SetInertia(bool i) { m_inertia = i; }
    // The share of the glide's speed left after one second.
    float GetDecelerationRate() const { return m_decelerationRate; }
    void SetDecelerationRate(float r) { m_decelerationRate = r; }

    Vector2 GetVelocity() const { return m_velocity; }
    void SetVelocity(Vector2 v) { m_velocity = v; }
    void StopMovement() { m_velocity = {}; }
    bool IsDragging() const { return m_dragging; }

    // Where the view is, 0 to 1 along each axis (0 at the left and at the bottom).
    Vector2 GetNormalizedPosition();
    void SetNormalizedPosition(Vector2 position);
    float GetVerticalNormalizedPosition() { return GetNormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float v);
    float GetHorizontalNormalizedPosition() { return GetNormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float h);
    // Raised with the normalised position whenever the content moves.
    UIEvent<Vector2>& OnValueChanged() { return m_onValueChanged; }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    // How far a drag of `overStretching` units past an end moves the content.
    static float RubberDelta(float overStretching, float viewSize);

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    void UpdateBounds();
    // The move that would bring the content back inside after moving it by `delta`.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);

    Ref<RectTransform> m_content;
    Ref<RectTransform> m_viewport;
    bool m_horizontal = false;
    bool m_vertical = true;
    MovementType m_movementType = MovementType::Elastic;
    float m_elasticity = 0.1f;
    bool m_inertia = true;
    float m_decelerationRate = 0.135f;

    Rect m_viewBounds;     // in the viewport's space
    Rect m_contentBounds;  // the content's rectangle in the viewport's space
    Vector2 m_velocity;
    bool m_dragging = false;
    Vector2 m_pointerStartLocal;
    Vector2 m_contentStartPosition;
    Vector2 m_prevPosition;
    bool m_hasPrev = false;
    UIEvent<Vector2> m_onValueChanged;
};

}  // namespace engine
