#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/framework/Event.h"
#include "game/ui/ClickBindings.h"

namespace engine {
class Button;
class SkeletonAnimation;
}  // namespace engine

namespace TavrelGame::GameShuvel::Popup {

// The gift box's moves: it comes in locked or unlocked (the very first box
// shakes its padlock off first), waits wobbling with a finger tapping at it,
// and bursts open. A tap on the box raises m_onGiftboxClickedEvent.
class UIGiftboxAnimControler : public engine::Component {
public:
    // --- set with the scene ---
    engine::Ref<engine::SkeletonAnimation> m_animation;  // on the box node
    std::string m_idleAnimationName = "Idle";
    std::string m_luckedAnimationName = "Locked";
    std::string m_entryLuckAnimationName = "EntryLocked";
    std::string m_startUnLuckAnimationName = "Unlock";
    std::string m_startOpenAnimationName = "Open";
    engine::Ref<engine::Button> m_giftboxBtn;
    engine::Ref<engine::SkeletonAnimation> m_fingerAnim;
    std::string m_fingerAnimationName = "Tap";

    Event<> m_onGiftboxClickedEvent;

    void PlayInitAnim(bool isLocked, bool isFistUnlock);
    // Bursts the box open; once the burst has played, `onCompleted` runs and the box and finger go.
    void PlayOpenAnim(std::function<void()> onCompleted);
    bool IsFingerShown() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnBoxClick();
    void OnAnimationComplete(std::string_view animation);
    void ShowFinger(bool shown);
    void SetBoxInteractable(bool interactable);

    UI::ClickBindings m_clicks;
};

}  // namespace TavrelGame::GameShuvel::Popup
