/*
 * Keeps the links and the count in step. AddLast and Remove rewrite the links, and both Clear and
 * a node's own Unlink go through Remove, while Contains, At and ToVector walk from the first node.
 */
#include "game/machine/GameItemList.h"

namespace TavrelGame::GameShuvel {

void GameItemList::Node::Unlink() {
    if (m_list) m_list->Remove(*this);
}

void GameItemList::AddLast(Node& node) {
    // Must come before m_last is read: re-adding the last node would otherwise link it to itself.
    // With A, B, C, adding A again gives B, C, A and a count of 3.
    node.Unlink();
    node.m_list = this;
    node.m_prev = m_last;
    node.m_next = nullptr;
    if (m_last)
        m_last->m_next = &node;
    else
        m_first = &node;
    m_last = &node;
    ++m_count;
}

void GameItemList::Remove(Node& node) {
    if (node.m_list != this) return;
    if (node.m_prev)
        node.m_prev->m_next = node.m_next;
    else
        m_first = node.m_next;
    if (node.m_next)
        node.m_next->m_prev = node.m_prev;
    else
        m_last = node.m_prev;
    node.m_list = nullptr;
    node.m_prev = nullptr;
    node.m_next = nullptr;
    --m_count;
}

void GameItemList::Clear() {
    // Remove moves m_first on, which ends the loop.
    while (m_first)
        Remove(*m_first);
}

bool GameItemList::Contains(const GameItem* item) const {
    for (const Node* n = m_first; n; n = n->m_next)
        if (n->m_item == item) return true;
    return false;
}

GameItem* GameItemList::At(int index) const {
    if (index < 0 || index >= m_count) return nullptr;
    const Node* n = m_first;
    for (int i = 0; i < index; ++i)
        n = n->m_next;
    return n->m_item;
}

std::vector<GameItem*> GameItemList::ToVector() const {
    std::vector<GameItem*> items;
    items.reserve(static_cast<size_t>(m_count));
    for (const Node* n = m_first; n; n = n->m_next)
        items.push_back(n->m_item);
    return items;
}

}  // namespace TavrelGame::GameShuvel
