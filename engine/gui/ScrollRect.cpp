/*
 * Scrolls a content rectangle inside a viewport by changing its anchored position. Drag events
 * place the content relative to where the press began, while LateUpdate runs the glide and the
 * spring back, measures the drag's speed and reports movement. UpdateBounds expresses both
 * rectangles in the viewport's space, and the offset and normalised-position arithmetic reads
 * those stored bounds, so it has to run first. Moves go through SetContentAnchoredPosition, which
 * holds locked axes still and refreshes the bounds.
 */
#include "engine/gui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Node.h"
#include "engine/gui/PointerEventData.h"
#include "engine/gui/RectTransform.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// A critically damped spring towards `target` (the smooth follow of game cameras).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    // From 0 towards 10 at rest, with smoothTime 0.1 and dt 0.02: omega is 20, decay about 0.67
    // and temp -4, so the output is about 0.62 and the velocity about 54.
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    if ((target - current > 0) == (output > target)) {  // overshot: stop at the target
        output = target;
        velocity = 0;
    }
    return output;
}

// Index 0 is x and anything else is y. Get reads a copy, while Axis gives a reference, so the
// loops can write to either axis.
float Get(Vector2 v, int i) {
    return i == 0 ? v.x : v.y;
}
float& Axis(Vector2& v, int i) {
    return i == 0 ? v.x : v.y;
}

}  // namespace

RectTransform* ScrollRect::GetViewport() const {
    if (RectTransform* v = m_viewport.Get()) return v;
    return RectTransform::Of(GetNode());
}

// The result grows with the pull but stays below viewSize. A pull of 100 in a view of 200 gives k
// of about 0.216 and a move of about 43; the sign follows the pull.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    float k = 1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f);
    return k * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = GetViewport();
    RectTransform* content = m_content.Get();
    m_viewBounds = view ? view->GetRect() : Rect{};
    if (!view || !content) {
        m_contentBounds = {};
        return;
    }
    // The matrices below are only right once the content and its ancestors have been placed.
    content->SyncChain();
    Matrix4x4 toView = view->GetNode()->WorldToLocal() * content->GetNode()->LocalToWorld();
    Vector3 corners[4];
    content->GetLocalCorners(corners);
    // Starts with the extremes reversed so the first corner sets all four.
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (Vector3& c : corners) {
        Vector3 p = toView.MultiplyPoint3x4(c);
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    Rect bounds = Rect::MinMax(x0, y0, x1, y1);
    // Content smaller than the view sits where its pivot puts it: count it as filling the view.
    Vector2 pivot = content->GetPivot();
    // With a view 300 high and content 100 high, the excess is 200. Pivot y 1 puts all of it below
    // the content, so its top edge is what lines up with the view; pivot 0.5 splits it evenly.
    for (int i = 0; i < 2; ++i) {
        float excess = Get(m_viewBounds.Size(), i) - Get(bounds.Size(), i);
        if (excess <= 0) continue;
        float lo = Get(bounds.Min(), i) - excess * Get(pivot, i);
        float size = Get(m_viewBounds.Size(), i);
        if (i == 0)
            bounds.x = lo, bounds.width = size;
        else
            bounds.y = lo, bounds.height = size;
    }
    m_contentBounds = bounds;
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (m_movementType == MovementType::Unrestricted) return offset;
    bool enabled[2] = {m_horizontal, m_vertical};
    for (int i = 0; i < 2; ++i) {
        if (!enabled[i]) continue;
        float lo = Get(m_contentBounds.Min(), i) + Get(delta, i);
        float hi = Get(m_contentBounds.Max(), i) + Get(delta, i);
        float minOffset =
            Get(m_viewBounds.Min(), i) - lo;  // negative: the content's low end is inside the view
        float maxOffset = Get(m_viewBounds.Max(), i) - hi;  // positive: its high end is inside
        if (minOffset < -0.001f)
            Axis(offset, i) = minOffset;
        else if (maxOffset > 0.001f)
            Axis(offset, i) = maxOffset;
    }
    return offset;
}

// Locked axes take their current value back, so callers may pass both. The bounds are refreshed
// after a move because they describe the content's place at that moment.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = m_content.Get();
    if (!content) return;
    Vector2 current = content->GetAnchoredPosition();
    if (!m_horizontal) position.x = current.x;
    if (!m_vertical) position.y = current.y;
    if (position == current) return;
    content->SetAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // A press stops a running glide even if no drag follows.
    m_velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* view = GetViewport();
    if (!m_content || !view || !IsActiveAndEnabled()) return;
    UpdateBounds();
    // From where the finger went down, so the content keeps under the finger past the drag threshold.
    if (!view->ScreenPointToLocalPoint(data.pressPosition, m_pointerStartLocal)) return;
    m_contentStartPosition = m_content->GetAnchoredPosition();
    // Set only once both start points are known; until then OnDrag ignores the pointer.
    m_dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* view = GetViewport();
    if (!m_dragging || !m_content || !view) return;
    Vector2 local;
    if (!view->ScreenPointToLocalPoint(data.position, local)) return;
    UpdateBounds();
    // Worked out from the start of the drag rather than step by step, so earlier corrections do
    // not build up.
    Vector2 position = m_contentStartPosition + (local - m_pointerStartLocal);
    // The bounds describe the content where it is now, so the delta is taken from its current
    // position.
    Vector2 offset = CalculateOffset(position - m_content->GetAnchoredPosition());
    position += offset;
    // The offset has just pulled the content fully back to its end; Elastic gives part of the pull
    // back. In a view of 200, 100 too far ends up about 43 past the end.
    if (m_movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, m_viewBounds.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, m_viewBounds.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    m_dragging = false;
}

void ScrollRect::OnDisable() {
    m_dragging = false;
    m_velocity = {};
    // Makes the next LateUpdate start afresh: no speed is measured against an old position, and
    // the value is reported once.
    m_hasPrev = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* content = m_content.Get();
    if (!content) return;
    UpdateBounds();
    // The list keeps moving while the game is paused: UI runs on real time.
    float dt = Time::UnscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    Vector2 position = content->GetAnchoredPosition();
    if (!m_dragging && dt > 0 && (offset != Vector2{} || m_velocity != Vector2{})) {
        for (int i = 0; i < 2; ++i) {
            // Past an end the spring takes over this axis, even with inertia off, and starts from
            // the glide's speed.
            if (m_movementType == MovementType::Elastic && Axis(offset, i) != 0) {
                float speed = Axis(m_velocity, i);
                Axis(position, i) =
                    SmoothDamp(Get(position, i), Get(position, i) + Axis(offset, i), speed, m_elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                Axis(m_velocity, i) = speed;
            } else if (m_inertia) {
                float& v = Axis(m_velocity, i);
                // The power makes the slowdown independent of frame rate: at rate 0.135, a speed
                // of 1000 falls to about 367 after half a second and 135 after a whole one,
                // however the time is split.
                v *= std::pow(m_decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                Axis(position, i) += v * dt;
            } else {
                Axis(m_velocity, i) = 0;
            }
        }
        if (m_movementType == MovementType::Clamped)
            position += CalculateOffset(position - content->GetAnchoredPosition());
        SetContentAnchoredPosition(position);
    }
    Vector2 now = content->GetAnchoredPosition();
    if (m_dragging && m_inertia && dt > 0 && m_hasPrev) {
        // Measured from how far the content really moved, so resistance past an end lowers the
        // speed handed to the glide.
        Vector2 fresh = (now - m_prevPosition) / dt;
        // Blends over several frames to even out jitter; a frame of 0.1 seconds or longer takes
        // the new speed outright.
        float t = std::min(1.0f, dt * 10);
        m_velocity = Vector2::LerpUnclamped(m_velocity, fresh, t);
    }
    bool moved = !m_hasPrev || now != m_prevPosition;
    m_prevPosition = now;
    m_hasPrev = true;
    if (moved) m_onValueChanged.Invoke(GetNormalizedPosition());  // last: a listener may destroy the view
}

// With a view 0..300 and content -350..650, 700 units are hidden and 350 lie below the view,
// giving 0.5. The value is not clamped, so content pulled past an end reads below 0 or above 1.
// When nothing is hidden the answer is 0 or 1, which avoids dividing by zero.
Vector2 ScrollRect::GetNormalizedPosition() {
    UpdateBounds();
    Vector2 out;
    for (int i = 0; i < 2; ++i) {
        float hidden = Get(m_contentBounds.Size(), i) - Get(m_viewBounds.Size(), i);
        float fromLow = Get(m_viewBounds.Min(), i) - Get(m_contentBounds.Min(), i);
        if (hidden <= 0.001f)
            Axis(out, i) = fromLow > 0.001f ? 1.0f : 0.0f;
        else
            Axis(out, i) = fromLow / hidden;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    RectTransform* content = m_content.Get();
    if (!content) return;
    UpdateBounds();
    Vector2 anchored = content->GetAnchoredPosition();
    for (int i = 0; i < 2; ++i) {
        float hidden = Get(m_contentBounds.Size(), i) - Get(m_viewBounds.Size(), i);
        // The place the content's low end must take. With 700 hidden and a view starting at 0,
        // position 1 asks for -700; content now at -350 moves by -350.
        float wantedLow = Get(m_viewBounds.Min(), i) - Get(position, i) * hidden;
        Axis(anchored, i) += wantedLow - Get(m_contentBounds.Min(), i);
    }
    SetContentAnchoredPosition(anchored);  // only the axes the view scrolls along
    // Otherwise a glide in progress would carry the content away from the position just set.
    m_velocity = {};
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
    Vector2 p = GetNormalizedPosition();
    SetNormalizedPosition({p.x, v});
}

void ScrollRect::SetHorizontalNormalizedPosition(float h) {
    Vector2 p = GetNormalizedPosition();
    SetNormalizedPosition({h, p.y});
}

}  // namespace engine
