#pragma once

namespace TavrelGame::GameShuvel::Shop {

// The shop screens' openings: every second opening that ends without a sale
// on that screen ends with an interstitial; once the screen has sold
// something, none does.
struct ShopVisitCounter {
    int m_showCount = 0;
    bool m_isBuyed = false;

    // Opened in play: 1, 2, 1, 2, ...
    void OnShown() { m_showCount = m_showCount >= 2 ? 1 : m_showCount + 1; }
    // Closed: the interstitial request, when due (through the advertising policy).
    void OnClosed() const;
};

}  // namespace TavrelGame::GameShuvel::Shop
