#pragma once
#include <cstddef>
#include <iterator>
#include <vector>

namespace TavrelGame::GameShuvel {

class GameItem;

// A doubly linked list of board items whose nodes live in the items
// themselves, so an item leaves its lists in constant time. A node unlinks
// itself when it dies, and a list that dies first lets go of its nodes, so
// neither side is ever left pointing at the other. Main thread only.
class GameItemList {
public:
    // One item's place in one list.
    class Node {
    public:
        explicit Node(GameItem* item) : m_item(item) {}
        ~Node() { Unlink(); }
        Node(const Node&) = delete;
        Node& operator=(const Node&) = delete;

        GameItem* Value() const { return m_item; }
        // The list the node is in; none when it is in no list.
        GameItemList* List() const { return m_list; }
        Node* Next() const { return m_next; }
        Node* Previous() const { return m_prev; }
        void Unlink();

    private:
        friend class GameItemList;
        GameItem* m_item;
        GameItemList* m_list = nullptr;
        Node* m_prev = nullptr;
        Node* m_next = nullptr;
    };

    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = GameItem*;
        using difference_type = std::ptrdiff_t;
        using pointer = GameItem* const*;
        using reference = GameItem*;

        explicit Iterator(const Node* node = nullptr) : m_node(node) {}
        GameItem* operator*() const { return m_node->Value(); }
        Iterator& operator++() {
            m_node = m_node->Next();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            m_node = m_node->Next();
            return before;
        }
        bool operator==(const Iterator& o) const { return m_node == o.m_node; }

    private:
        const Node* m_node;
    };

    GameItemList() = default;
    ~GameItemList() { Clear(); }
    GameItemList(const GameItemList&) = delete;
    GameItemList& operator=(const GameItemList&) = delete;

    // Appends the node; a node that is in a list already (this one or another) moves to the end here.
    void AddLast(Node& node);
    // Takes the node out when it is in this list; a node of another list is left alone.
    void Remove(Node& node);
    void Clear();

    int Count() const { return m_count; }
    bool Empty() const { return m_count == 0; }
    Node* First() const { return m_first; }
    Node* Last() const { return m_last; }
    bool Contains(const GameItem* item) const;
    // The item at that position counted from the first; none outside the list.
    GameItem* At(int index) const;
    // The items as they stand now, for walks that may change the list.
    std::vector<GameItem*> ToVector() const;

    // Walks must not change the list; use ToVector for those that do.
    Iterator begin() const { return Iterator(m_first); }
    Iterator end() const { return Iterator(nullptr); }

private:
    Node* m_first = nullptr;
    Node* m_last = nullptr;
    int m_count = 0;
};

}  // namespace TavrelGame::GameShuvel
