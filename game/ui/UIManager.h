#pragma once
#include <array>

#include "engine/core/Ref.h"
#include "game/framework/Event.h"
#include "game/framework/Singleton.h"
#include "game/ui/LinkedList.h"
#include "game/ui/UIPopupNameType.h"

namespace TavrelGame::UI {

class UIPopup;

// The registry of the game's popups, one per kind, and a stack on which
// popups can be pushed over one another and popped again. Screens ask it by
// kind and never hold each other's popups. Made on first use; it lives for
// the whole run. It never reads the back key: BackKeyPressed is for whoever
// does.
class UIManager : public Singleton<UIManager> {
public:
    // Raised by ShowPopup after the popup has been shown.
    Event<UIPopup*> m_onPopupShowEvent;

    // Show and hide by kind; none (and nothing done) when no popup of the kind exists.
    UIPopup* ShowPopup(UIPopupNameType name, bool instant = false);
    UIPopup* HidePopup(UIPopupNameType name, bool instant = false);
    // Hides the popup and takes it off the stack; the front one is popped, showing the one below.
    UIPopup* HidePopup(UIPopup* popup, bool instant = false);

    UIPopup* PushPopup(UIPopupNameType name, bool hidePre, bool instant);
    void PushPopup(UIPopup* popup, bool hidePrev, bool instant);
    void BringPopupToFront(UIPopup* popup, bool hidePrev, bool instant);
    bool PopFrontPopup(bool instant);
    void ClearPopupStack(bool instant);
    // Tells the front popup of the stack; false on an empty stack.
    bool BackKeyPressed();

    UIPopup* GetPopupByName(UIPopupNameType name) const;
    UIPopup* GetFirstActivePopup() const;
    // Whether a registered popup is open (also while it plays its Out).
    bool HasPopupActive() const;

    // Registration by the popups themselves.
    void AddPopup(UIPopup* popup);
    void RemovePopup(UIPopup* popup);

    // The stack, bottom first; its last node is the front popup.
    const LinkedList<UIPopup>& m_popupStack() const { return m_stack; }

protected:
    void Awake() override;

private:
    static constexpr size_t SLOT_COUNT = static_cast<size_t>(UIPopupNameType::Count);
    static UIPopup* Live(const engine::Ref<UIPopup>& slot);

    std::array<engine::Ref<UIPopup>, SLOT_COUNT> m_popupList;
    LinkedList<UIPopup> m_stack;
};

}  // namespace TavrelGame::UI
