/*
 * Keeps one slot per popup kind and, apart from that, a stack of open popups whose last node is
 * the front one. Popups register themselves through AddPopup; the calls that take a kind look the
 * popup up in its slot and then work on the pointer. The stack links a node that each popup
 * carries itself, so a node's List() tells whether that popup is stacked. ShowPopup leaves the
 * stack alone, while PushPopup and the pop and hide calls keep it in step with what is shown.
 */
#include "game/ui/UIManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "game/ui/TextForm.h"
#include "game/ui/UIPopup.h"

namespace TavrelGame::UI {

void UIManager::Awake() {
    // The node made for it alone lives across scene loads, as the registry must.
    engine::Node* node = GetNode();
    // A parent or a second component means the node also serves something else, so its lifetime is
    // left as it is.
    if (!node->GetParent() && node->GetComponentCount() == 1)
        engine::Engine::Get().Scenes().KeepAcrossLoads(node);
}

// A popup whose destruction has been requested counts as gone, so a new one of its kind can take
// the slot before the old one has run OnDestroy.
UIPopup* UIManager::Live(const engine::Ref<UIPopup>& slot) {
    UIPopup* popup = slot.Get();
    return popup && !popup->IsDestroyRequested() ? popup : nullptr;
}

UIPopup* UIManager::GetPopupByName(UIPopupNameType name) const {
    // As an unsigned index a negative value becomes huge, so the one comparison rejects both ends.
    // Other (14) passes it but finds an empty slot, since AddPopup refuses that kind.
    auto index = static_cast<size_t>(name);
    return index < SLOT_COUNT ? Live(m_popupList[index]) : nullptr;
}

// Goes by slot order, not by stacking: with Settings (1) and Spin (9) both open it returns
// Settings, even if Spin is in front.
UIPopup* UIManager::GetFirstActivePopup() const {
    for (const auto& slot : m_popupList)
        if (UIPopup* popup = Live(slot); popup && popup->GetNode()->ActiveInHierarchy()) return popup;
    return nullptr;
}

bool UIManager::HasPopupActive() const {
    return GetFirstActivePopup() != nullptr;
}

void UIManager::AddPopup(UIPopup* popup) {
    if (!popup) return;
    auto index = static_cast<size_t>(popup->m_popupName);
    // Other needs its own test, because its value 14 lies inside the 15 slots.
    if (popup->m_popupName == UIPopupNameType::Other || index >= SLOT_COUNT) {
        engine::Log::Error(engine::Str("UIPopupNameType.", UIPopupNameTypeName(popup->m_popupName),
                                       " cannot be added to list ", TextForm(popup)));
        return;
    }
    if (Live(m_popupList[index])) {
        engine::Log::Error(engine::Str("popup has been added to list ", TextForm(popup)));
        return;
    }
    m_popupList[index] = popup;
}

void UIManager::RemovePopup(UIPopup* popup) {
    if (!popup) return;
    auto index = static_cast<size_t>(popup->m_popupName);
    // Only its own registration: a refused second popup of a kind leaves the first one registered.
    if (index < SLOT_COUNT && m_popupList[index] == popup) m_popupList[index] = nullptr;
}

UIPopup* UIManager::ShowPopup(UIPopupNameType name, bool instant) {
    UIPopup* popup = GetPopupByName(name);
    if (!popup) return nullptr;
    popup->Show(instant, false);
    m_onPopupShowEvent.Raise(popup);
    return popup;
}

UIPopup* UIManager::HidePopup(UIPopupNameType name, bool instant) {
    UIPopup* popup = GetPopupByName(name);
    if (popup) HidePopup(popup, instant);
    return popup;
}

UIPopup* UIManager::HidePopup(UIPopup* popup, bool instant) {
    if (!popup) return popup;
    LinkedListNode<UIPopup>* node = popup->m_stackNode();
    if (m_stack.Last() == node) {
        PopFrontPopup(instant);
        return popup;
    }
    // A popup further down leaves without the others being shown or hidden; one that was never
    // stacked is just hidden.
    if (LinkedList<UIPopup>* list = node->List()) list->Remove(node);
    popup->Hide(instant);
    return popup;
}

UIPopup* UIManager::PushPopup(UIPopupNameType name, bool hidePre, bool instant) {
    UIPopup* popup = GetPopupByName(name);
    PushPopup(popup, hidePre, instant);
    return popup;
}

void UIManager::PushPopup(UIPopup* popup, bool hidePrev, bool instant) {
    if (!popup) return;
    LinkedListNode<UIPopup>* node = popup->m_stackNode();
    if (node->List()) {
        engine::Log::Info(
            engine::Str("popup has been added to stack ", TextForm(popup), " bring it to front"));
        BringPopupToFront(popup, hidePrev, instant);
        return;
    }
    // Read before AddLast; afterwards Last() would be this popup, and hidePrev would hide what was
    // just shown.
    LinkedListNode<UIPopup>* last = m_stack.Last();
    UIPopup* previous = last ? last->Value() : nullptr;
    m_stack.AddLast(node);
    popup->Show(instant, false);
    // The one below stays on the stack while hidden.
    if (previous && hidePrev && previous->m_canHideOnStack) previous->Hide(instant);
}

void UIManager::BringPopupToFront(UIPopup* popup, bool hidePrev, bool instant) {
    if (!popup) return;
    LinkedListNode<UIPopup>* node = popup->m_stackNode();
    if (m_stack.Last() == node) {
        engine::Log::Info("Popup is the front, ignore");
        return;
    }
    // The node must be out of its list before the push, or PushPopup would find it stacked and
    // call back here without end. With A, B, C stacked, bringing A forward gives B, C, A, and C is
    // the one hidePrev applies to.
    if (LinkedList<UIPopup>* list = node->List()) list->Remove(node);
    PushPopup(popup, hidePrev, instant);
}

bool UIManager::PopFrontPopup(bool instant) {
    LinkedListNode<UIPopup>* last = m_stack.Last();
    if (!last) return false;
    UIPopup* popup = last->Value();
    m_stack.Remove(last);
    popup->Hide(instant);
    // If the one below was never hidden, Show only finishes its animations and brings it forward.
    if (LinkedListNode<UIPopup>* below = m_stack.Last()) below->Value()->Show(instant, false);
    return true;
}

void UIManager::ClearPopupStack(bool instant) {
    // Each round pops the front popup, so the ones below are briefly shown before their own turn
    // to hide.
    while (LinkedListNode<UIPopup>* last = m_stack.Last())
        HidePopup(last->Value(), instant);
}

bool UIManager::BackKeyPressed() {
    LinkedListNode<UIPopup>* last = m_stack.Last();
    if (!last) return false;
    last->Value()->GetNode()->BroadcastMessage(UIPopup::ON_BACK_KEY_PRESSED);
    // True means that a popup was told, not that it closed: it may ignore the key.
    return true;
}

}  // namespace TavrelGame::UI
