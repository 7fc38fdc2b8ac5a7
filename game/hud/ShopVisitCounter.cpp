/*
 * Requests the interstitial when the count stands at 2 without a sale; OnShown later turns that 2
 * back into 1.
 */
#include "game/hud/ShopVisitCounter.h"

#include "game/platform/AdvertisementPolicy.h"

namespace TavrelGame::GameShuvel::Shop {

void ShopVisitCounter::OnClosed() const {
    if (m_showCount != 2 || m_isBuyed) return;
    if (auto* policy = Advertisement::AdvertisementPolicy::Instance()) policy->ShowOnceGameFullAds(0);
}

}  // namespace TavrelGame::GameShuvel::Shop
