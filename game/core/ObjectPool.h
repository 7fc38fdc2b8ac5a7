#pragma once
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/log/Log.h"

namespace TavrelGame {

// A plain pool of ordinary objects: idle ones on a stack, new ones made when
// it is empty. The pool owns every element it made; users borrow them.
template <typename T>
class ObjectPool {
public:
    using Action = std::function<void(T&)>;

    explicit ObjectPool(Action onGet = {}, Action onRelease = {})
        : m_onGet(std::move(onGet)), m_onRelease(std::move(onRelease)) {}

    T* Get() {
        T* element;
        if (m_idle.empty()) {
            m_all.push_back(std::make_unique<T>());
            element = m_all.back().get();
        } else {
            element = m_idle.back();
            m_idle.pop_back();
            m_idleSet.erase(element);
        }
        if (m_onGet) m_onGet(*element);
        return element;
    }

    void Release(T* element) {
        if (!element) return;
        if (m_idleSet.count(element)) {
            // Pushing it again would hand it to two users later, wherever it waits in the stack.
            engine::Log::Error("Internal error. Trying to destroy object that is already released to pool.");
            return;
        }
        if (m_onRelease) m_onRelease(*element);
        m_idle.push_back(element);
        m_idleSet.insert(element);
    }

    int countAll() const { return static_cast<int>(m_all.size()); }
    int countInactive() const { return static_cast<int>(m_idle.size()); }
    int countActive() const { return countAll() - countInactive(); }

private:
    std::vector<std::unique_ptr<T>> m_all;
    std::vector<T*> m_idle;
    std::unordered_set<T*> m_idleSet;
    Action m_onGet;
    Action m_onRelease;
};

}  // namespace TavrelGame
