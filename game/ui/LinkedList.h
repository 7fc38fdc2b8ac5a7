#pragma once
#include <cstddef>

namespace TavrelGame::UI {

template <typename T>
class LinkedList;

// A place in a LinkedList, owned by whoever owns the value (a popup owns its
// stack node). A node belongs to at most one list and leaves it when it goes.
template <typename T>
class LinkedListNode {
public:
    explicit LinkedListNode(T* value) : m_value(value) {}
    ~LinkedListNode() {
        if (m_list) m_list->Remove(this);
    }
    LinkedListNode(const LinkedListNode&) = delete;
    LinkedListNode& operator=(const LinkedListNode&) = delete;

    T* Value() const { return m_value; }
    // The list it belongs to, or null.
    LinkedList<T>* List() const { return m_list; }
    LinkedListNode* Next() const { return m_next; }
    LinkedListNode* Previous() const { return m_previous; }

private:
    friend class LinkedList<T>;
    T* m_value;
    LinkedList<T>* m_list = nullptr;
    LinkedListNode* m_previous = nullptr;
    LinkedListNode* m_next = nullptr;
};

// A doubly linked list of nodes it does not own, in the manner of .NET's:
// membership is a property of the node, so "is it on the list" costs nothing.
template <typename T>
class LinkedList {
public:
    LinkedList() = default;
    ~LinkedList() { Clear(); }
    LinkedList(const LinkedList&) = delete;
    LinkedList& operator=(const LinkedList&) = delete;

    size_t Count() const { return m_count; }
    bool Empty() const { return m_count == 0; }
    LinkedListNode<T>* First() const { return m_first; }
    LinkedListNode<T>* Last() const { return m_last; }

    // False (and nothing done) for a node that already belongs to a list.
    bool AddLast(LinkedListNode<T>* node) {
        if (!node || node->m_list) return false;
        node->m_list = this;
        node->m_previous = m_last;
        node->m_next = nullptr;
        if (m_last)
            m_last->m_next = node;
        else
            m_first = node;
        m_last = node;
        ++m_count;
        return true;
    }
    // False for a node of another list or of none.
    bool Remove(LinkedListNode<T>* node) {
        if (!node || node->m_list != this) return false;
        if (node->m_previous)
            node->m_previous->m_next = node->m_next;
        else
            m_first = node->m_next;
        if (node->m_next)
            node->m_next->m_previous = node->m_previous;
        else
            m_last = node->m_previous;
        node->m_list = nullptr;
        node->m_previous = node->m_next = nullptr;
        --m_count;
        return true;
    }
    void Clear() {
        while (m_first)
            Remove(m_first);
    }

private:
    LinkedListNode<T>* m_first = nullptr;
    LinkedListNode<T>* m_last = nullptr;
    size_t m_count = 0;
};

}  // namespace TavrelGame::UI
