#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/PointerHandler.h"
#include "engine/gui/UIEpoch.h"
#include "engine/math/Color.h"

namespace engine {

// The base of widgets the player works (buttons, toggles, sliders): whether
// it takes input, and the tint of its target graphic in each state. A widget
// that does not take input lets the pointer through to what lies behind it
// and raises nothing.
class Selectable : public Component, public PointerHandler {
public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Pressed, Disabled };
    struct ColorBlock {
        Color normal = Color::White();
        Color pressed = Color::FromBytes(200, 200, 200);
        Color disabled = Color::FromBytes(200, 200, 200, 128);
        float colorMultiplier = 1;
        float fadeDuration = 0.1f;  // real-time seconds
    };

    Selectable() { UIEpoch::Bump(); }
    ~Selectable() override { UIEpoch::Bump(); }

    // The widget's own flag.
    bool GetInteractable() const { return m_interactable; }
    void SetInteractable(bool interactable);
    // The flag, the canvas groups above and the node's activity together.
    bool IsInteractable() const;

    // The graphic tinted by the state: the one set, else the graphic on the widget's node.
    Graphic* GetTargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    Transition GetTransition() const { return m_transition; }
    void SetTransition(Transition transition) { m_transition = transition; }
    const ColorBlock& GetColors() const { return m_colors; }
    void SetColors(const ColorBlock& colors);

    bool IsPressed() const { return m_pressed; }
    State CurrentState() const;

    // The selectable at or nearest above a node, or null.
    static Selectable* FindFor(const Node* node);

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Shows the state; called when it changes (instantly on enable).
    virtual void ApplyState(State state, bool instant);
    void RefreshState(bool instant);

private:
    bool m_interactable = true;
    bool m_pressed = false;
    Transition m_transition = Transition::ColorTint;
    ColorBlock m_colors;
    Ref<Graphic> m_targetGraphic;
    bool m_targetGraphicSet = false;
    State m_shownState = State::Normal;
    bool m_stateShown = false;
};

}  // namespace engine
