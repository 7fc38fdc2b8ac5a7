#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/gui/UIEvent.h"

namespace engine {
class Button;
}

namespace TavrelGame::GameShuvel {

// The click listeners a screen component adds to its buttons, removed together
// when it goes (a button may outlive the component that listens to it).
class ButtonBindings {
public:
    ButtonBindings() = default;
    ButtonBindings(const ButtonBindings&) = delete;
    ButtonBindings& operator=(const ButtonBindings&) = delete;
    ~ButtonBindings() { Clear(); }

    // Nothing for a missing button.
    void Bind(const engine::Ref<engine::Button>& button, std::function<void()> onClick);
    // Calls `handler` on `owner` while the owner lives.
    template <typename T>
    void Bind(const engine::Ref<engine::Button>& button, T* owner, void (T::*handler)()) {
        engine::Ref<T> self(owner);
        Bind(button, [self, handler] {
            if (T* o = self.Get()) (o->*handler)();
        });
    }
    void Clear();

private:
    std::vector<std::pair<engine::Ref<engine::Button>, engine::UIEvent<>::ListenerId>> m_bound;
};

}  // namespace TavrelGame::GameShuvel
