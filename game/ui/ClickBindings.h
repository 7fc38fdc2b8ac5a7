#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/gui/Button.h"
#include "engine/gui/UIEvent.h"

namespace TavrelGame::UI {

// A screen component's button clicks, each sent to one of its member
// functions (or to a function) while the component lives, and all taken back
// together (a button may outlive the component that listens to it). A click
// that comes after the component went does nothing; a missing button binds nothing.
class ClickBindings {
public:
    ClickBindings() = default;
    ClickBindings(const ClickBindings&) = delete;
    ClickBindings& operator=(const ClickBindings&) = delete;
    ~ClickBindings() { Clear(); }

    void Bind(const engine::Ref<engine::Button>& ref, std::function<void()> onClick);
    template <class T>
    void Bind(const engine::Ref<engine::Button>& ref, T* owner, void (T::*handler)()) {
        engine::Ref<T> self(owner);
        Bind(ref, [self, handler] {
            if (T* target = self.Get()) (target->*handler)();
        });
    }

    void Clear();

private:
    std::vector<std::pair<engine::Ref<engine::Button>, engine::UIEvent<>::ListenerId>> m_bound;
};

}  // namespace TavrelGame::UI
