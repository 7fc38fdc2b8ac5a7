#pragma once
#include <map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/gui/CanvasUpdater.h"
#include "engine/math/Vector2.h"
#include "engine/platform/Input.h"

namespace engine {

class Graphic;
class Node;
struct PointerEventData;

// Routes each frame's pointer events to the UI. The topmost graphic under
// the pointer that catches hits picks the handlers: the nearest node above
// it with a PointerHandler takes the press, the release and the click (down
// and up over the same node, no drag between), and the nearest with a
// DragHandler takes the drag once the pointer moved past the drag threshold.
// Events that meet no UI are the world's: the table's input reads them from
// WorldPointerEvents() in the frame's update, so UI in front keeps the
// pointer from reaching the table.
class EventSystem : public EngineSystem {
public:
    struct RaycastHit {
        Graphic* graphic = nullptr;
        Node* node = nullptr;
        explicit operator bool() const { return graphic != nullptr; }
    };

    EventSystem();
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The system made last that still exists, or null.
    static EventSystem* Current();

    int Order() const override { return -100; }
    void PointerEvents() override;

    // The topmost graphic catching hits at a screen point (pixels, origin top-left).
    RaycastHit Raycast(Vector2 screenPoint);
    // Whether UI catches the pointer at that point now.
    bool IsPointerOverUI(Vector2 screenPoint) { return static_cast<bool>(Raycast(screenPoint)); }
    // Whether the pointer is on UI: a press held by the UI, or the last pointer position over it.
    bool IsPointerOverUI();
    // This frame's pointer events that no UI caught: presses that began over
    // no UI, with their moves and release, and moves over no UI.
    const std::vector<PointerEvent>& WorldPointerEvents() const { return m_worldEvents; }

    // Pixels the pointer must move, while pressed, before a drag begins.
    // Zero (the default) means 10 pixels on a 720-pixel-wide screen, in proportion on others.
    float GetDragThreshold() const;
    void SetDragThreshold(float pixels) { m_dragThreshold = pixels; }

    // Turns the UI's pointer handling off (all events go to the world) or on.
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);

private:
    struct PointerState {
        bool pressed = false;
        bool onUI = false;  // the press began over UI: the UI owns it until release
        Ref<Node> press;
        Ref<Node> drag;
        Ref<Graphic> pressGraphic;
        Vector2 pressPosition;
        Vector2 position;
        bool dragging = false;
        bool eligibleForClick = true;
        bool useDragThreshold = true;
    };

    void Down(const PointerEvent& e);
    void Move(const PointerEvent& e);
    void Up(const PointerEvent& e);
    void CancelAll();
    PointerEventData Data(const PointerState& s, const PointerEvent& e, const RaycastHit& hit) const;
    void Refresh();
    RaycastHit RaycastCached(Vector2 screenPoint);

    std::map<int, PointerState> m_pointers;
    std::vector<PointerEvent> m_worldEvents;
    std::vector<UIGraphicEntry> m_entries;
    bool m_entriesFresh = false;
    float m_dragThreshold = 0;
    bool m_enabled = true;
};

}  // namespace engine
