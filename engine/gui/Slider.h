#pragma once
#include "engine/core/Ref.h"
#include "engine/gui/DragHandler.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Selectable.h"
#include "engine/gui/UIEvent.h"

namespace engine {

// A value between a minimum and a maximum, set by pressing or dragging along
// the slider. Its fill stretches from the start to the value and its handle
// sits at the value, both inside their parents' rectangles.
class Slider : public Selectable, public DragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float GetMinValue() const { return m_minValue; }
    float GetMaxValue() const { return m_maxValue; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    // Values snap to whole numbers.
    bool GetWholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool whole);

    float GetValue() const { return m_value; }
    // Clamped (and rounded with whole numbers); raises the value-changed event when the value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float GetNormalizedValue() const;
    void SetNormalizedValue(float t);
    UIEvent<float>& OnValueChanged() { return m_onValueChanged; }

    Direction GetDirection() const { return m_direction; }
    void SetDirection(Direction d);
    RectTransform* GetFillRect() const { return m_fillRect.Get(); }
    void SetFillRect(RectTransform* fill);
    RectTransform* GetHandleRect() const { return m_handleRect.Get(); }
    void SetHandleRect(RectTransform* handle);

    void OnPointerDown(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

private:
    void Set(float v, bool notify);
    float Clean(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& data);
    RectTransform* ClickRect() const;
    int Axis() const {
        return m_direction == Direction::LeftToRight || m_direction == Direction::RightToLeft ? 0 : 1;
    }
    bool Reversed() const {
        return m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom;
    }

    float m_minValue = 0;
    float m_maxValue = 1;
    bool m_wholeNumbers = false;
    float m_value = 0;
    Direction m_direction = Direction::LeftToRight;
    Ref<RectTransform> m_fillRect;
    Ref<RectTransform> m_handleRect;
    float m_dragOffset = 0;  // where on the handle it was grabbed, along the axis
    UIEvent<float> m_onValueChanged;
};

}  // namespace engine
