#pragma once
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "game/framework/RandomHelper.h"

namespace TavrelGame::GameShuvel {

// A weighted draw without replacement per cycle: over as many draws as it
// holds entries, each entry comes up exactly as often as it was added. The
// entry standing at the cursor is never the first draw of a cycle. Draws come
// from RandomHelper, so a seeded run repeats them. Drawing from an empty bag
// is not allowed.
template <typename T>
class ShuffleBag {
public:
    void Add(const T& item, unsigned count) {
        m_entries.insert(m_entries.end(), count, item);
        m_cursor = static_cast<int>(m_entries.size()) - 1;
    }

    const T& NextItem() {
        if (m_cursor <= 0) {
            m_cursor = static_cast<int>(m_entries.size()) - 1;
            return m_entries[0];
        }
        // Uniform over 0 .. cursor-1 (a draw of exactly 1 falls on the last of them).
        int p =
            std::min(m_cursor - 1, static_cast<int>(RandomHelper::Value() * static_cast<float>(m_cursor)));
        std::swap(m_entries[static_cast<size_t>(p)], m_entries[static_cast<size_t>(m_cursor)]);
        return m_entries[static_cast<size_t>(m_cursor--)];
    }

    size_t Count() const { return m_entries.size(); }
    void Clear() {
        m_entries.clear();
        m_cursor = -1;
    }

private:
    std::vector<T> m_entries;
    int m_cursor = -1;
};

}  // namespace TavrelGame::GameShuvel
