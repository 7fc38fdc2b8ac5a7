#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace TavrelGame {

// A multicast callback list of (object, handler) pairs, called in subscription
// order. Subscribing and unsubscribing build a new list, so a raise that is
// under way keeps calling the list it started with. Unsubscription matches
// the object and the handler, not a callback instance, and removes the last
// matching entry. Main thread only.
template <typename... Args>
class Event {
public:
    // A member function of `object` (any class).
    template <typename T>
    void Subscribe(T* object, void (T::*handler)(Args...)) {
        Add(MakeEntry(object, handler));
    }
    template <typename T>
    void Unsubscribe(T* object, void (T::*handler)(Args...)) {
        Remove(MakeKey(object, handler));
    }
    // A free function or a static member function.
    void Subscribe(void (*handler)(Args...)) { Add(MakeEntry(handler)); }
    void Unsubscribe(void (*handler)(Args...)) { Remove(MakeKey(handler)); }

    // A callable with no handler to match, removable through its owner only
    // (the last one it subscribed). A null owner makes it permanent.
    void Subscribe(const void* owner, std::function<void(Args...)> callable) {
        Add(Entry{KeyOf(owner, CallableTag{}), std::move(callable)});
    }
    void Unsubscribe(const void* owner) {
        if (owner) Remove(KeyOf(owner, CallableTag{}));
    }

    // Passes the arguments to every subscriber of the list as it stands now.
    void Raise(Args... args) const {
        std::shared_ptr<const std::vector<Entry>> list = m_list;
        if (!list) return;
        for (const Entry& e : *list)
            e.call(args...);
    }

    size_t Count() const { return m_list ? m_list->size() : 0; }
    bool Empty() const { return Count() == 0; }
    void Clear() { m_list.reset(); }

private:
    struct CallableTag {};
    struct Key {
        const void* object = nullptr;
        std::type_index handlerType = typeid(void);
        std::array<unsigned char, 2 * sizeof(void*)> handlerBytes{};
        bool operator==(const Key& o) const {
            return object == o.object && handlerType == o.handlerType && handlerBytes == o.handlerBytes;
        }
    };
    struct Entry {
        Key key;
        std::function<void(Args...)> call;
    };

    template <typename H>
    static Key KeyOf(const void* object, H handler) {
        static_assert(sizeof(H) <= 2 * sizeof(void*));
        Key k;
        k.object = object;
        k.handlerType = typeid(H);
        if constexpr (!std::is_empty_v<H>) std::memcpy(k.handlerBytes.data(), &handler, sizeof(H));
        return k;
    }
    template <typename T>
    static Key MakeKey(T* object, void (T::*handler)(Args...)) {
        return KeyOf(static_cast<const void*>(object), handler);
    }
    static Key MakeKey(void (*handler)(Args...)) { return KeyOf(nullptr, handler); }

    template <typename T>
    static Entry MakeEntry(T* object, void (T::*handler)(Args...)) {
        Entry e{MakeKey(object, handler), {}};
        if constexpr (std::is_base_of_v<engine::Object, T>) {
            // An engine object destroyed without unsubscribing is skipped, not called.
            engine::Ref<T> ref(object);
            e.call = [ref, handler](Args... args) {
                if (T* live = ref.Get()) (live->*handler)(args...);
            };
        } else {
            e.call = [object, handler](Args... args) { (object->*handler)(args...); };
        }
        return e;
    }
    static Entry MakeEntry(void (*handler)(Args...)) {
        return Entry{MakeKey(handler), [handler](Args... args) { handler(args...); }};
    }

    void Add(Entry entry) {
        auto next =
            m_list ? std::make_shared<std::vector<Entry>>(*m_list) : std::make_shared<std::vector<Entry>>();
        next->push_back(std::move(entry));
        m_list = std::move(next);
    }
    void Remove(const Key& key) {
        if (!m_list) return;
        for (size_t i = m_list->size(); i-- > 0;) {
            if ((*m_list)[i].key == key) {
                auto next = std::make_shared<std::vector<Entry>>(*m_list);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                m_list = std::move(next);
                return;
            }
        }
    }

    std::shared_ptr<const std::vector<Entry>> m_list;
};

}  // namespace TavrelGame
