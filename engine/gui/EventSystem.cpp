/*
 * Turns pointer events into handler calls on UI nodes, or passes them on as world events.
 * PointerEvents() hands each one to Down(), Move() or Up(), which share a PointerState per pointer
 * id: the press decides whether UI or world owns the pointer until its release. Hit tests search
 * the entries collected by CanvasUpdater, and the list is dropped after each event. Handlers may
 * destroy nodes or disable the system, so pressed and dragged nodes are held as Ref.
 */
#include "engine/gui/EventSystem.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/gui/DragHandler.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/PointerEventData.h"
#include "engine/gui/PointerHandler.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Selectable.h"

namespace engine {

namespace {

EventSystem* g_current = nullptr;

// Returns components rather than handlers so that Execute() can hold them by Ref. The dynamic_cast
// lets one component serve as several kinds of handler.
template <typename Handler>
std::vector<Component*> HandlersOn(Node* node) {
    std::vector<Component*> out;
    if (!node) return out;
    for (size_t i = 0; i < node->GetComponentCount(); ++i) {
        Component* c = node->GetComponentAt(i);
        if (c && !c->IsDestroyRequested() && c->IsActiveAndEnabled() && dynamic_cast<Handler*>(c))
            out.push_back(c);
    }
    return out;
}

// The nearest node at or above `node` with a handler of that kind.
template <typename Handler>
Node* FindHandlerNode(Node* node) {
    for (Node* n = node; n; n = n->GetParent())
        if (!HandlersOn<Handler>(n).empty()) return n;
    return nullptr;
}

// Calls every handler of that kind on the node; handlers may destroy what they like meanwhile.
template <typename Handler, typename Call>
void Execute(Node* node, Call&& call) {
    // All handlers are gathered before the first call and checked again just before their own, so
    // one disabled by an earlier handler is passed over.
    std::vector<Ref<Component>> handlers;
    for (Component* c : HandlersOn<Handler>(node))
        handlers.emplace_back(c);
    for (Ref<Component>& r : handlers)
        if (Component* c = r.Get(); c && c->IsActiveAndEnabled()) call(*dynamic_cast<Handler*>(c));
}

}  // namespace

EventSystem::EventSystem() {
    g_current = this;
}

EventSystem::~EventSystem() {
    if (g_current == this) g_current = nullptr;
}

EventSystem* EventSystem::Current() {
    return g_current;
}

float EventSystem::GetDragThreshold() const {
    if (m_dragThreshold > 0) return m_dragThreshold;
    float width = Input::ScreenSize().x;
    // A width of 1440 gives 20 pixels; 320 would give 4.4 but is held at the minimum of 5.
    return 10.0f * std::max(0.5f, width / 720.0f);
}

void EventSystem::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    // Changed before CancelAll(), so a handler that disables the system again returns at once.
    m_enabled = enabled;
    if (!enabled) CancelAll();
}

void EventSystem::Refresh() {
    CanvasUpdater::Collect(m_entries);
    m_entriesFresh = true;
}

EventSystem::RaycastHit EventSystem::Raycast(Vector2 screenPoint) {
    // Callers from outside may come after anything changed: look afresh.
    Refresh();
    return RaycastCached(screenPoint);
}

EventSystem::RaycastHit EventSystem::RaycastCached(Vector2 screenPoint) {
    if (!m_entriesFresh) Refresh();
    // Last drawn is topmost, hence the reverse order. Each `continue` lets the point through to
    // the graphic behind.
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        const UIGraphicEntry& e = *it;
        Graphic* g = e.graphic;
        if (!g->IsRaycastTarget() || !e.blocksRaycasts || !g->IsActiveAndEnabled()) continue;
        if (e.clipped && !e.clip.Contains(screenPoint)) continue;
        if (!e.screenRect.Contains(screenPoint)) continue;  // cheap bounds first
        // The bounds of a rotated graphic include corners outside it, so the point is tested again
        // in the graphic's own space.
        RectTransform* rt = g->GetRectTransform();
        Vector2 local;
        if (!rt || !rt->ScreenPointToLocalPoint(screenPoint, local) || !rt->GetRect().Contains(local))
            continue;
        if (!g->IsRaycastLocationValid(local)) continue;
        // A widget that takes no input is not there for the pointer.
        if (Selectable* s = Selectable::FindFor(g->GetNode()); s && !s->IsInteractable()) continue;
        return {g, g->GetNode()};
    }
    return {};
}

bool EventSystem::IsPointerOverUI() {
    // A press that began on UI counts even after the pointer has left it. Without one, the answer
    // takes a fresh walk of the canvases.
    for (auto& [id, s] : m_pointers)
        if (s.pressed && s.onUI) return true;
    return m_enabled && IsPointerOverUI(Input::PointerPosition());
}

PointerEventData EventSystem::Data(const PointerState& s, const PointerEvent& e,
                                   const RaycastHit& hit) const {
    PointerEventData d;
    d.pointerId = e.pointerId;
    d.position = e.position;
    // Measured from the stored position, so callers must build the data before updating it: stored
    // (100, 100) and event (104, 97) give (4, -3).
    d.delta = e.position - s.position;
    d.pressPosition = s.pressPosition;
    d.hitGraphic = hit.graphic;
    d.hitNode = hit.node;
    d.pointerPress = s.press.Get();
    d.pointerDrag = s.drag.Get();
    d.dragging = s.dragging;
    d.eligibleForClick = s.eligibleForClick;
    d.useDragThreshold = s.useDragThreshold;
    return d;
}

void EventSystem::PointerEvents() {
    m_worldEvents.clear();
    const std::vector<PointerEvent>& events = Input::PointerEvents();
    if (!m_enabled) {
        m_worldEvents = events;
        return;
    }
    // Graphics may have gone since the last frame, and the entries hold plain pointers to them.
    m_entriesFresh = false;
    // Runs over a copy, so the loop holds even if a handler causes the input's list to change.
    for (const PointerEvent& e : std::vector<PointerEvent>(events)) {
        switch (e.type) {
            case PointerEvent::Type::Down:
                Down(e);
                break;
            case PointerEvent::Type::Move:
                Move(e);
                break;
            case PointerEvent::Type::Up:
                Up(e);
                break;
        }
        // Handlers may have opened, closed or moved UI: look again for the next event.
        m_entriesFresh = false;
    }
}

void EventSystem::Down(const PointerEvent& e) {
    PointerState& s = m_pointers[e.pointerId];
    if (s.pressed) {
        // A second press without a release (a lost event): end the first one quietly.
        PointerEvent up = e;
        up.type = PointerEvent::Type::Up;
        Up(up);
    }
    // Looked up again because Up() erases the entry that `s` referred to.
    PointerState& st = m_pointers[e.pointerId];
    st = PointerState{};
    st.pressed = true;
    st.pressPosition = st.position = e.position;
    RaycastHit hit = RaycastCached(e.position);
    // The state stays pressed with `onUI` false, so later moves and the release go to the world
    // even over UI.
    if (!hit) {
        m_worldEvents.push_back(e);
        return;
    }
    st.onUI = true;
    st.pressGraphic = Ref<Graphic>(hit.graphic);
    // Press and drag are searched for separately and may land on different nodes, such as a button
    // inside a draggable list.
    st.press = Ref<Node>(FindHandlerNode<PointerHandler>(hit.node));
    st.drag = Ref<Node>(FindHandlerNode<DragHandler>(hit.node));
    PointerEventData data = Data(st, e, hit);
    if (Node* press = st.press.Get())
        Execute<PointerHandler>(press, [&](PointerHandler& h) { h.OnPointerDown(data); });
    if (Node* drag = st.drag.Get()) {
        Execute<DragHandler>(drag, [&](DragHandler& h) { h.OnInitializePotentialDrag(data); });
        // A handler can clear the flag only in `data`, so it is copied back for Move() to read.
        m_pointers[e.pointerId].useDragThreshold = data.useDragThreshold;
    }
}

void EventSystem::Move(const PointerEvent& e) {
    auto it = m_pointers.find(e.pointerId);
    // Without a press, a move reaches the world only where no UI catches it.
    if (it == m_pointers.end() || !it->second.pressed) {
        if (!RaycastCached(e.position)) m_worldEvents.push_back(e);
        return;
    }
    PointerState& s = it->second;
    if (!s.onUI) {
        s.position = e.position;
        m_worldEvents.push_back(e);
        return;
    }
    Node* drag = s.drag.Get();
    if (drag && !s.dragging) {
        float moved = Vector2::Distance(e.position, s.pressPosition);
        // With the threshold off, the first move starts the drag, whatever its distance.
        if (!s.useDragThreshold || moved >= GetDragThreshold()) {
            s.dragging = true;
            // Stays cleared, so a drag that ends over its starting node is no click.
            s.eligibleForClick = false;
            PointerEventData data = Data(s, e, {});
            // The first delta covers the whole way since the press. With a threshold of 10 and two
            // moves of 6 in one direction, OnBeginDrag() gets 12 and the OnDrag() that follows
            // gets 6.
            data.delta = e.position - s.pressPosition;
            data.dragging = true;
            Execute<DragHandler>(drag, [&](DragHandler& h) { h.OnBeginDrag(data); });
            // The press that became a drag of something else is released, not clicked.
            PointerState& st = m_pointers[e.pointerId];
            // When one node takes both press and drag, its OnPointerUp() waits for the real
            // release.
            if (Node* press = st.press.Get(); press && press != st.drag.Get()) {
                PointerEventData up = Data(st, e, {});
                Execute<PointerHandler>(press, [&](PointerHandler& h) { h.OnPointerUp(up); });
                // Forgotten here so that Up() doesn't release it a second time.
                m_pointers[e.pointerId].press.Reset();
            }
        }
    }
    // Looked up again, since a handler may have emptied the map through CancelAll(); the blank
    // state then made isn't dragging. Otherwise the event that began the drag also delivers its
    // first OnDrag().
    PointerState& st = m_pointers[e.pointerId];
    if (st.dragging) {
        if (Node* d = st.drag.Get()) {
            PointerEventData data = Data(st, e, {});
            Execute<DragHandler>(d, [&](DragHandler& h) { h.OnDrag(data); });
        }
    }
    // Comes last because Data() needs the previous position for its delta.
    m_pointers[e.pointerId].position = e.position;
}

void EventSystem::Up(const PointerEvent& e) {
    auto it = m_pointers.find(e.pointerId);
    if (it == m_pointers.end() || !it->second.pressed) {
        if (!RaycastCached(e.position)) m_worldEvents.push_back(e);
        return;
    }
    // Copied and erased before any handler runs, so a handler that disables the system can't have
    // this press released twice.
    PointerState s = it->second;
    m_pointers.erase(it);
    if (!s.onUI) {
        m_worldEvents.push_back(e);
        return;
    }
    RaycastHit hit = RaycastCached(e.position);
    PointerEventData data = Data(s, e, hit);
    Node* press = s.press.Get();
    if (press) Execute<PointerHandler>(press, [&](PointerHandler& h) { h.OnPointerUp(data); });
    // Fetched again because OnPointerUp() may have destroyed the node.
    press = s.press.Get();
    // The release must lead to the same handler node as the press, though the graphics hit may
    // differ. Off the UI the search returns null, so there is no click.
    if (press && s.eligibleForClick && FindHandlerNode<PointerHandler>(hit.node) == press)
        Execute<PointerHandler>(press, [&](PointerHandler& h) { h.OnPointerClick(data); });
    if (s.dragging)
        if (Node* drag = s.drag.Get()) Execute<DragHandler>(drag, [&](DragHandler& h) { h.OnEndDrag(data); });
}

void EventSystem::CancelAll() {
    std::map<int, PointerState> pointers;
    // Swapped out first, so handlers that call back in find no pressed pointers and the loop isn't
    // disturbed.
    pointers.swap(m_pointers);
    for (auto& [id, s] : pointers) {
        // A world press had no handler calls that need closing.
        if (!s.onUI) continue;
        PointerEvent e{PointerEvent::Type::Up, id, s.position};
        PointerEventData data = Data(s, e, {});
        // Handlers get their release and drag end, but no click follows.
        data.eligibleForClick = false;
        if (Node* press = s.press.Get())
            Execute<PointerHandler>(press, [&](PointerHandler& h) { h.OnPointerUp(data); });
        if (s.dragging)
            if (Node* drag = s.drag.Get())
                Execute<DragHandler>(drag, [&](DragHandler& h) { h.OnEndDrag(data); });
    }
}

}  // namespace engine
