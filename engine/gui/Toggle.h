#pragma once
#include "engine/core/Ref.h"
#include "engine/gui/Selectable.h"
#include "engine/gui/ToggleGroup.h"
#include "engine/gui/UIEvent.h"

namespace engine {

// An on/off switch. A tap flips it; its check-mark graphic shows while it is
// on. In a group, switching one on switches the others off.
class Toggle : public Selectable {
public:
    Toggle();
    ~Toggle() override;

    bool IsOn() const { return m_isOn; }
    // Raises the value-changed event when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    UIEvent<bool>& OnValueChanged() { return m_onValueChanged; }

    Graphic* GetGraphic() const { return m_graphic.Get(); }
    void SetGraphic(Graphic* graphic);
    ToggleGroup* GetGroup() const { return m_group.Get(); }
    void SetGroup(ToggleGroup* group);

    // Flips the toggle as a tap would: nothing when it takes no input.
    void Press();
    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnEnable() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic(bool instant);

    bool m_isOn = false;
    Ref<Graphic> m_graphic;
    Ref<ToggleGroup> m_group;
    UIEvent<bool> m_onValueChanged;
};

}  // namespace engine
